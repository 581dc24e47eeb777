// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/frame_window.h"

#include "editor/core/file_menu_texts.h"
#include "editor/core/qt/dropped_files.h"
#include "editor/core/qt/menu_item.h"
#include "editor/core/qt/qt_text.h"
#include "editor/core/qt/redraw_suspended.h"
#include "editor/document/hunspell_checker.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/markup/qt/boilerplate_list_dialog.h"
#include "editor/markup/qt/markup_menus.h"
#include "editor/shell/frame_place.h"
#include "editor/shell/help_file.h"
#include "editor/shell/open_files.h"
#include "editor/shell/qt/about_box.h"
#include "editor/shell/qt/application_key_filter.h"
#include "editor/shell/qt/error_window.h"
#include "editor/shell/qt/help_viewer.h"
#include "editor/shell/qt/quillbox_application.h"
#include "editor/shell/qt/quillbox_icon.h"
#include "editor/shell/shell_texts.h"
#include "win_services/profile_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quillbox {

FrameWindow::FrameWindow(Options options, InputQueue& input, DialogService* dialogs,
                         QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs ? dialogs : &qtDialogs_), input_(input),
      frame_(std::move(options), *this, *dialogs_),
      runOpenDialog_([this](const OpenDialogState& state, QWidget* parent) {
          return quillbox::RunOpenDialog(state, parent, *dialogs_, CurrentSettings());
      }) {
    setObjectName(QStringLiteral("FrameWindow"));
    setWindowTitle(CaptionText(shell_text::kFrameCaption));
    setWindowIcon(QuillboxIcon());
    qtDialogs_.SetParentWindow(this);
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    setAcceptDrops(true);
    // The help viewer, one for the run; each request finds the help file anew.
    help_ = new HelpViewer(
        [] {
            return HelpFilePath(QCoreApplication::applicationDirPath().toStdString(),
                                [](const std::string& path) {
                                    std::error_code ignored;
                                    return std::filesystem::exists(path, ignored);
                                });
        },
        this);
    // The spelling check over the system's dictionaries, with the user's word list.
    spelling_ = std::make_unique<Spelling>(
        frame_.CurrentSettings(), InstalledDictionaries(kSystemDictionaryFolder),
        winsvc::EnvironmentVariable("LANG"), [](const std::string& dictionary) {
            return std::make_unique<HunspellChecker>(
                kSystemDictionaryFolder, dictionary,
                PersonalWordListPath(winsvc::EnvironmentVariable));
        });
    BuildMenus();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { MergeMenus(); });

    // The initial place, until the first activation moves the frame where it was.
    const FrameBounds initial;
    SetBounds(initial);
    HookApplication();
}

FrameWindow::~FrameWindow() {
    // Editors go first: they call back into the frame while they are destroyed. A window
    // closed just now has left the list but waits for its deletion: it goes too.
    std::vector<QPointer<QMdiSubWindow>> editors;
    for (QMdiSubWindow* w : mdi_->findChildren<QMdiSubWindow*>())
        editors.emplace_back(w);
    for (const QPointer<QMdiSubWindow>& w : editors)
        delete w.data();
}

void FrameWindow::HookApplication() {
    if (auto* app = qobject_cast<QuillboxApplication*>(QCoreApplication::instance())) {
        app->SetExceptionHook([this](const std::string& message) { ShowError(message); });
        InstallApplicationKeyFilter(*app, input_);
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) {
                    if (s == Qt::ApplicationActive) OnApplicationActivated();
                });
    }
}

QAction* FrameWindow::MenuItem(QMenu* menu, const char* caption, const char* shortcut,
                               std::function<void()> handler) {
    return quillbox::MenuItem(this, menu, caption, shortcut, *this, std::move(handler));
}

void FrameWindow::BuildMenus() {
    using namespace shell_text;
    using namespace file_menu_text;
    fileMenu = new QMenu(CaptionText(kFileMenu), this);
    newAction = MenuItem(fileMenu, kNewItem, kNewShortcut, [this] { NewChild(); });
    openAction = MenuItem(fileMenu, kOpenItem, kOpenShortcut, [this] { OpenChild(); });
    fileMenu->addSeparator();
    exitAction = MenuItem(fileMenu, kExitItem, nullptr, [this] { Exit(); });

    windowMenu = new QMenu(CaptionText(kWindowMenu), this);
    tileAction = MenuItem(windowMenu, kTileItem, nullptr, [this] { Tile(); });
    cascadeAction = MenuItem(windowMenu, kCascadeItem, nullptr, [this] { Cascade(); });
    arrangeIconsAction =
        MenuItem(windowMenu, kArrangeIconsItem, nullptr, [this] { ArrangeIcons(); });
    connect(windowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });

    helpMenu = new QMenu(CaptionText(kHelpMenu), this);
    contentsAction =
        MenuItem(helpMenu, kContentsItem, nullptr, [this] { ShowHelpContents(*help_); });
    searchHelpAction = MenuItem(helpMenu, kSearchHelpItem, nullptr, [this] { SearchHelp(*help_); });
    aboutAction = MenuItem(helpMenu, kAboutItem, nullptr, [this] { ShowAbout(); });
    BuildToolsMenu();
    MergeMenus();
}

// The active editor's menus stand in front of Window, Tools and Help; its File menu
// replaces the frame's.
void FrameWindow::MergeMenus() {
    QMenuBar* bar = menuBar();
    bar->clear();
    if (EditorWindow* editor = ActiveEditor()) {
        for (QMenu* m : editor->EditorMenus())
            bar->addMenu(m);
    } else {
        bar->addMenu(fileMenu);
    }
    bar->addMenu(windowMenu);
    bar->addMenu(tools_);
    bar->addMenu(helpMenu);
}

// The window list after the three commands: "&1 caption" for each editor, the active
// one checked.
void FrameWindow::FillWindowMenu() {
    for (QAction* a : windowMenu->actions())
        if (a != tileAction && a != cascadeAction && a != arrangeIconsAction) {
            windowMenu->removeAction(a);
            a->deleteLater();
        }
    const auto editors = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (editors.isEmpty()) return;
    windowMenu->addSeparator();
    int n = 0;
    for (QMdiSubWindow* w : editors) {
        if (w->isHidden()) continue;
        ++n;
        QAction* a = windowMenu->addAction(QStringLiteral("&%1 %2").arg(n).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == mdi_->activeSubWindow());
        QPointer<QMdiSubWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) mdi_->setActiveSubWindow(target);
        });
    }
}

std::vector<EditorWindow*> FrameWindow::Editors() const {
    std::vector<EditorWindow*> editors;
    const auto stack = mdi_->subWindowList(QMdiArea::StackingOrder); // back to front
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (auto* e = qobject_cast<EditorWindow*>(*it); e && !e->isHidden()) editors.push_back(e);
    return editors;
}

std::string FrameWindow::ActiveEditorFileName() const {
    const EditorWindow* editor = ActiveEditor();
    return editor ? editor->FileName() : std::string();
}

EditorWindow* FrameWindow::ActiveEditor() const {
    return qobject_cast<EditorWindow*>(mdi_->activeSubWindow());
}

void FrameWindow::ShowError(const std::string& message) {
    if (errorWindow_)
        errorWindow_->ShowError(message);
    else
        std::fprintf(stderr, "quillbox: %s\n", message.c_str());
}

// The window system may never activate a frame that has no window manager around it, so
// its first showing counts as its first activation too.
void FrameWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (frame_.FirstActivationPending()) QTimer::singleShot(0, this, [this] { OnActivated(); });
}

void FrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) OnActivated();
    if (event->type() == QEvent::WindowStateChange && restoredShownMaximized_ && !isMaximized())
        restoredNormalPlace_.reset();
}

// A settings value that is not a whole number ends the first activation; it is reported
// in the error window and the rest of the start is skipped.
void FrameWindow::OnActivated() {
    if (!frame_.FirstActivationPending()) return;
    RunReported(*this, [this] { frame_.FirstActivation(); });
    GiveKeyboardToActiveEditor(); // after the boxes of files that failed to load
    emit FirstActivationDone();
}

// The open dialog and the boxes of a failed load took the keyboard; whatever the open's
// end (also when it fails), the active editor gets it back.
void FrameWindow::OpenChild() {
    struct GiveBack {
        FrameWindow* frame;
        ~GiveBack() { frame->GiveKeyboardToActiveEditor(); }
    } giveBack{this};
    frame_.OpenChild();
}

// Without a window manager nobody gives the frame the keyboard back when a dialog closes.
void FrameWindow::GiveKeyboardToActiveEditor() {
    if (!isVisible()) return;
    activateWindow();
    if (EditorWindow* editor = ActiveEditor()) editor->textControl->setFocus();
}

EditorWindow* FrameWindow::NewEditorWindow() {
    auto* editor = new EditorWindow(
        {frame_.CurrentSettings(), frame_.CurrentSession(), frame_.Typing(), *dialogs_, input_,
         frame_.Boilerplates(), *this, frame_.Rescue(), frame_.Recovery(), *help_, *spelling_});
    editor->ShowBoilerplateList = [this, editor] {
        quillbox::ShowBoilerplateList(frame_.CurrentSettings(), frame_.Boilerplates(),
                                      editor->Keys(), editor);
    };
    editor->textControl->onFilesDropped = [this](const std::vector<std::string>& files) {
        OpenDroppedSoon(files);
    };
    // The markup menus and Edit items, before the window first shows its menus.
    new MarkupMenus(*editor,
                    {frame_.CurrentSettings(), frame_.CurrentSession(), *dialogs_, input_, *this});
    editor->setWindowIcon(windowIcon()); // not the style's stand-in, a Qt logo
    mdi_->addSubWindow(editor);
    // Hidden until it is shown, so not yet among the editors; hidden explicitly, or the
    // area would show it together with itself.
    editor->hide();
    return editor;
}

Document& FrameWindow::CreateEditor() {
    return NewEditorWindow()->Doc();
}

std::vector<Document*> FrameWindow::Documents() const {
    std::vector<Document*> documents;
    for (EditorWindow* e : Editors())
        documents.push_back(&e->Doc());
    return documents;
}

void FrameWindow::Activate(Document& document) {
    for (EditorWindow* e : Editors())
        if (&e->Doc() == &document) {
            mdi_->setActiveSubWindow(e);
            return;
        }
}

std::optional<OpenDialogResult> FrameWindow::RunOpenDialog(const OpenDialogState& state) {
    return runOpenDialog_(state, this);
}

std::optional<FrameScreen> FrameWindow::ScreenOfFrame() const {
    const QScreen* on = screen();
    if (!on) return std::nullopt;
    const QRect f = frameGeometry(), a = on->availableGeometry();
    return FrameScreen{{f.x(), f.y(), f.width(), f.height()},
                       {a.x(), a.y(), a.width(), a.height()}};
}

void FrameWindow::NewChild() {
    RedrawSuspended suspended(this);
    EditorWindow* editor = NewEditorWindow();
    editor->Reveal();
    editor->ShowNewWindowPanels(EditorCount());
}

void FrameWindow::NewChildHolding(const std::string& text) {
    RedrawSuspended suspended(this);
    NewEditorWindow()->Doc().OpenUnsaved(text);
}

void FrameWindow::ActivatePreviousChild() {
    const auto stack = mdi_->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow* w : stack)
        if (!w->isHidden()) {
            mdi_->setActiveSubWindow(w);
            return;
        }
}

void FrameWindow::Tile() {
    mdi_->tileSubWindows();
}

void FrameWindow::Cascade() {
    mdi_->cascadeSubWindows();
}

// Minimised editors in a row along the bottom of the area, left to right.
void FrameWindow::ArrangeIcons() {
    int left = 0;
    const int bottom = mdi_->viewport()->height();
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isHidden() || !w->isMinimized()) continue;
        w->move(left, bottom - w->height());
        left += w->width();
    }
}

void FrameWindow::ShowAbout() {
    QPointer<AboutBox> box = new AboutBox(this); // frees itself when closed
    box->exec();
}

void FrameWindow::Exit() {
    close();
}

void FrameWindow::OnApplicationActivated() {
    EditorWindow* editor = ActiveEditor();
    if (!editor || EditorCount() == 0) return;
    QWidget* control = editor->textControl;
    if (editor->focusWidget() == control) control->setFocus();
}

void FrameWindow::KeepUnsavedTexts() {
    for (EditorWindow* e : Editors())
        e->KeepUnsavedNow();
    frame_.Recovery().WaitUntilIdle();
}

void FrameWindow::WriteSettingsAtEnd() {
    try {
        frame_.WriteSettings();
    } catch (const winsvc::ProfileWriteError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

// Writes the settings; a failed write is reported and keeps the frame open.
bool FrameWindow::WriteSettings() {
    return RunReported(*this, [this] { frame_.WriteSettings(); });
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // Refused until every editor agreed and the settings are written: an editor's save
    // that fails in the query, or a settings file that cannot be written, is reported and
    // the frame stays open.
    event->ignore();
    bool mayClose = false;
    RunReported(*this, [this, &mayClose] { mayClose = frame_.CloseQuery(); });
    if (!mayClose || !WriteSettings()) return;
    event->accept();
    if (errorWindow_) errorWindow_->hide();
}

// The client area both ways: under a reparenting window manager the frame's extents are
// known only once the window is mapped, while the client area is where the window asked
// to be from the start, so a saved place comes back as it was.
FrameBounds FrameWindow::Bounds() const {
    const bool maximized = isMaximized();
    QRect g = geometry();
    if (maximized && restoredNormalPlace_)
        g = *restoredNormalPlace_;
    else if (maximized && normalGeometry().isValid())
        g = normalGeometry();
    return {g.y(), g.x(), g.height(), g.width(), maximized};
}

void FrameWindow::SetBounds(const FrameBounds& wanted) {
    // The window manager's frame (known once mapped) must come onto the screen too.
    const QRect outer = frameGeometry(), inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect a = screen->availableGeometry().marginsRemoved(frame);
        screens.push_back({a.x(), a.y(), a.width(), a.height()});
    }
    const FrameBounds b = BroughtOnScreen(wanted, screens);
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(b.Left, b.Top, b.Width, b.Height);
    restoredNormalPlace_.reset();
    if (!b.Maximized) return;
    // A shown window's new size and state arrive from the window system later, the old
    // ones first, so Qt's own normal place would be the old size: the place given here
    // stays the normal place until the window has been seen maximised and left it.
    restoredNormalPlace_ = QRect(b.Left, b.Top, b.Width, b.Height);
    restoredShownMaximized_ = false;
    setWindowState(windowState() | Qt::WindowMaximized);
}

void FrameWindow::ShowLater(const MessageRequest& request) {
    // Queued to the frame's own thread; dropped with the frame should it go first.
    QMetaObject::invokeMethod(
        this, [this, request] { RunReported(*this, [&] { dialogs_->ShowMessageBox(request); }); },
        Qt::QueuedConnection);
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (restoredNormalPlace_ && isMaximized() && event->size() != restoredNormalPlace_->size())
        restoredShownMaximized_ = true;
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void FrameWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = DroppedFiles(event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    OpenDroppedSoon(files);
}

// The drag's source waits for the drop's answer: the files open once it has it.
void FrameWindow::OpenDroppedSoon(const std::vector<std::string>& files) {
    QTimer::singleShot(0, this, [this, files] {
        RunReported(*this, [this, &files] { frame_.OpenDropped(files); });
    });
}

} // namespace quillbox
