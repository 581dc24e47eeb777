#include "editor/shell/qt/frame_window.h"

#include "editor/core/qt/qt_text.h"
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/markup/qt/boilerplate_list_dialog.h"
#include "editor/shell/open_files.h"
#include "editor/shell/qt/about_box.h"
#include "editor/shell/qt/application_key_filter.h"
#include "editor/shell/qt/error_window.h"
#include "editor/shell/qt/quillbox_application.h"
#include "editor/shell/qt/window_keys.h"
#include "editor/shell/shell_texts.h"
#include "win_services/profile_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace quillbox {

namespace {

// Suspends a window's redrawing for the life of the object.
class RedrawOff {
public:
    explicit RedrawOff(QWidget* w) : w_(w) { w_->setUpdatesEnabled(false); }
    ~RedrawOff() { w_->setUpdatesEnabled(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    QWidget* w_;
};

QString Latin(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

FrameWindow::FrameWindow(Options options, InputQueue& input, DialogService* dialogs,
                         QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)), dialogs_(dialogs ? dialogs : &qtDialogs_),
      input_(input), boilerplates_(settings_, *dialogs_), runOpenDialog_(RunOpenDialog) {
    setObjectName(QStringLiteral("FrameWindow"));
    setWindowTitle(Latin(shell_text::kFrameCaption));
    qtDialogs_.SetParentWindow(this);
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    BuildMenus();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { MergeMenus(); });

    // The design-time place, until the first activation moves the frame where it was.
    const FrameBounds designed;
    SetBounds(designed);
    HookApplication();
}

FrameWindow::~FrameWindow() {
    // Editors go first: they call back into the frame while they are destroyed.
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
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

void FrameWindow::BuildMenus() {
    using namespace shell_text;
    auto item = [this](QMenu* menu, const char* caption, const char* shortcut, auto handler) {
        QAction* a = menu->addAction(Latin(caption));
        if (shortcut) a->setShortcut(QKeySequence(Latin(shortcut)));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    fileMenu = new QMenu(Latin(kFileMenu), this);
    newAction = item(fileMenu, kNewItem, kNewShortcut, [this] { NewChild(); });
    openAction = item(fileMenu, kOpenItem, kOpenShortcut, [this] { OpenChild(); });
    fileMenu->addSeparator();
    exitAction = item(fileMenu, kExitItem, nullptr, [this] { Exit(); });

    windowMenu = new QMenu(Latin(kWindowMenu), this);
    tileAction = item(windowMenu, kTileItem, nullptr, [this] { Tile(); });
    cascadeAction = item(windowMenu, kCascadeItem, nullptr, [this] { Cascade(); });
    arrangeIconsAction = item(windowMenu, kArrangeIconsItem, nullptr, [this] { ArrangeIcons(); });
    connect(windowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });

    helpMenu = new QMenu(Latin(kHelpMenu), this);
    aboutAction = item(helpMenu, kAboutItem, nullptr, [this] { ShowAbout(); });
    // The Tools menu, with the hidden window keys Alt+1..9.
    tools_ = InstallWindowKeys(*this, *mdi_, *dialogs_, input_);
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
    if (tools_) bar->addMenu(tools_);
    bar->addMenu(helpMenu);
}

void FrameWindow::SetToolsMenu(QMenu* menu) {
    tools_ = menu;
    MergeMenus();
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
    if (firstActivation_) QTimer::singleShot(0, this, [this] { OnActivated(); });
}

void FrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) OnActivated();
}

void FrameWindow::OnActivated() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    struct Done {
        FrameWindow* frame;
        ~Done() { emit frame->FirstActivationDone(); }
    } done{this};
    RunFirstActivation();
}

void FrameWindow::RunFirstActivation() {
    LoadSettings(options_.settingsPath, settings_, session_, *this);
    if (options_.parameters.empty()) return;
    const std::string& first = options_.parameters.front();
    if (IsWildcardPattern(first)) {
        for (const std::string& name : ExpandPattern(first))
            OpenNamedFile(name, OpenMode::ReportOnly);
    } else if (std::error_code ec; std::filesystem::is_regular_file(first, ec)) {
        // Tested on the bytes as given: a name that is not UTF-8 would not survive a QString.
        OpenNamedFile(first);
    }
}

EditorWindow* FrameWindow::CreateEditor() {
    auto* editor =
        new EditorWindow({settings_, session_, typing_, *dialogs_, input_, boilerplates_, *this});
    editor->ShowBoilerplateList = [this, editor] {
        quillbox::ShowBoilerplateList(settings_, session_, input_, editor);
    };
    mdi_->addSubWindow(editor);
    // Maximised only once inside the area, so that it takes the area's size.
    editor->setWindowState(Qt::WindowNoState);
    editor->showMaximized();
    return editor;
}

void FrameWindow::AddToHistory(const std::string& name) {
    quillbox::AddToOpenHistory(settings_.OpenHistory, name);
    SetOpenDialogHistory(settings_.OpenHistory);
}

void FrameWindow::CleanOldOpenFiles() {
    quillbox::CleanOldOpenFiles(settings_.OpenHistory);
    SetOpenDialogHistory(settings_.OpenHistory);
}

// Names keep their case: on this system another case names another file.
void FrameWindow::OpenNamedFile(const std::string& name, OpenMode mode) {
    openDialog_.fileName = name;
    EditorWindow* editor = CreateEditor();
    // A failed load may destroy the editor.
    if (editor->Open(openDialog_.fileName, mode) != OpenOutcome::Failed) AddToHistory(name);
}

void FrameWindow::NewChild() {
    RedrawOff redrawOff(this);
    EditorWindow* editor = CreateEditor();
    editor->ShowNewWindowPanels(EditorCount());
}

std::optional<OpenDialogResult> FrameWindow::ShowOpenDialog() {
    auto result = runOpenDialog_(openDialog_, this);
    if (result) {
        openDialog_.filterIndex = result->filterIndex;
        if (!result->files.empty()) openDialog_.fileName = result->files.front();
    }
    return result;
}

void FrameWindow::OpenChild() {
    openDialog_.filterIndex = session_.FilterIndex;
    const auto picked = ShowOpenDialog();
    if (!picked || picked->files.empty()) return;
    if (picked->files.size() > 1) {
        for (const std::string& s : picked->files) {
            openDialog_.fileName = s;
            if (s.empty()) continue;
            EditorWindow* editor = CreateEditor();
            if (editor->Open(s, OpenMode::ReportOnly) != OpenOutcome::Opened) continue;
            session_.FilterIndex = FilterIndexFor(s);
            AddToHistory(s);
        }
        return;
    }
    EditorWindow* editor = CreateEditor();
    editor->Open(openDialog_.fileName);
    // After a failed load the editor may have run the dialog again: its name is the last pick.
    session_.FilterIndex = FilterIndexFor(openDialog_.fileName);
    AddToHistory(openDialog_.fileName);
}

std::optional<std::string> FrameWindow::RePromptOpen() {
    const auto picked = ShowOpenDialog();
    if (!picked || picked->files.empty()) return std::nullopt;
    return openDialog_.fileName;
}

int FrameWindow::EditorCount() const {
    return static_cast<int>(Editors().size());
}

void FrameWindow::RenumberAbove(int n) {
    for (EditorWindow* e : Editors())
        if (e->WindowNumber() > n) e->SetWindowNumber(e->WindowNumber() - 1);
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
    QWidget* memo = editor->textControl;
    if (editor->focusWidget() == memo) memo->setFocus();
}

// Every editor in child order may refuse; the first refusal stops the close.
bool FrameWindow::CloseQuery() {
    for (EditorWindow* e : Editors())
        if (!e->CloseQuery()) return false;
    return true;
}

// Writes the settings; a failed write is reported and keeps the frame open.
bool FrameWindow::WriteSettings() {
    try {
        SaveSettings(options_.settingsPath, settings_, *this);
        return true;
    } catch (const std::exception& e) {
        ShowError(e.what());
        return false;
    }
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // Refused until every editor agreed and the settings are written: an editor's failed
    // save throws out of the query, and the frame must then stay open.
    event->ignore();
    if (!CloseQuery() || !WriteSettings()) return;
    event->accept();
    if (errorWindow_) errorWindow_->hide();
}

FrameBounds FrameWindow::Bounds() const {
    const QRect g = geometry();
    const QPoint p = pos();
    return {p.y(), p.x(), g.height(), g.width()};
}

void FrameWindow::SetBounds(const FrameBounds& b) {
    move(b.Left, b.Top);
    resize(b.Width, b.Height);
}

void FrameWindow::SetOpenDialogHistory(const std::vector<std::string>& history) {
    openDialog_.history = history;
}

void FrameWindow::SetOpenDialogFileName(const std::string& name) {
    openDialog_.fileName = name;
}

} // namespace quillbox
