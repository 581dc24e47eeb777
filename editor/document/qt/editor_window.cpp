#include "editor/document/qt/editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QVBoxLayout>

#include "editor/core/frame_commands.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/document_file.h"
#include "editor/document/editor_keys.h"
#include "editor/document/key_commands.h"
#include "editor/document/qt/editor_window_texts.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/save_dialog.h"
#include "editor/document/qt/status_bar.h"
#include "editor/document/status_line.h"
#include "editor/document/typing_engine.h"
#include "editor/shell/shell_texts.h"

namespace quillbox {

namespace {

std::string Fill(const char* text, const std::string& value) {
    std::string s = text;
    auto at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, value);
    return s;
}

// Suspends a window's redrawing while it lives.
class RedrawSuspended {
public:
    explicit RedrawSuspended(QWidget* w) : w_(w), was_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
    }
    ~RedrawSuspended() { w_->setUpdatesEnabled(was_); }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    QWidget* w_;
    bool was_;
};

} // namespace

// The key handlers of textControl: key-downs to the key commands, characters to the typing
// engine, releases to the status bar.
struct EditorWindow::Keys : KeyCommandSite {
    explicit Keys(EditorWindow& form)
        : form(form), engine(*form.textControl, form.settings_, form.session_, form.context_.typing,
                             form.dialogs_, form.context_.input),
          commands(*form.textControl, form.session_, form.dialogs_, form.context_.input, *this,
                   form.context_.boilerplates),
          handlers(commands, engine,
                   [&form](int key, ShiftState shift) { form.OnKeyUp(key, shift); }) {}
    void CleanSpaces() override { quillbox::CleanSpaces(*form.textControl, form.session_, false); }
    void ShowInsertMode() override { form.ShowInsertMode(); }
    void ShowHelp(bool) override {}

    EditorWindow& form;
    TypingEngine engine;
    KeyCommands commands;
    EditorKeys handlers;
};

EditorWindow::EditorWindow(const EditorContext& context, QWidget* parent)
    : QMdiSubWindow(parent), context_(context), settings_(context.settings),
      session_(context.session), dialogs_(context.dialogs), frame_(context.frame) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    textControl = new QsciTextControl(body);
    statusBar = new StatusBar(body);
    column->addWidget(textControl, 1);
    column->addWidget(statusBar);
    body->setFocusProxy(textControl);
    setWidget(body);
    SetCaption(edit_text::kUntitled);

    keys_ = std::make_unique<Keys>(*this);
    textControl->SetKeyHandlers(&keys_->handlers);
    textControl->SetKeyboard(&context_.input.Keyboard());
    textControl->onMouseDown = [this] { OnTextMouseDown(); };
    textControl->onClick = [this] { OnTextClicked(); };
    textControl->installEventFilter(this);

    connect(statusBar->lineColumn, &StatusPanel::clicked, this, [this] { OnLineColumnClicked(); });
    connect(statusBar->windowNumber, &StatusPanel::clicked, this,
            [this] { OnPreviousWindowClicked(); });
    connect(statusBar->insertMode, &StatusPanel::clicked, this, [this] { OnInsertModeClicked(); });
    connect(statusBar->boilerplates, &StatusPanel::clicked, this, [this] {
        if (ShowBoilerplateList) ShowBoilerplateList();
    });
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) OnActivated();
            });

    BuildMenus();
    saveDialog_ = [this](const std::string& name, int filterIndex) {
        return RunSaveDialog(this, name, filterIndex);
    };

    // What a new window sets up once.
    SetTextMargins();
    session_.CurrentFileName = fileName_;
    setWindowState(Qt::WindowMaximized);
}

EditorWindow::~EditorWindow() {
    textControl->SetKeyHandlers(nullptr);
    delete fileMenu_;
    delete editMenu_;
    delete formatMenu_;
}

void EditorWindow::BuildMenus() {
    using namespace edit_text;
    auto item = [this](QMenu* menu, const char* caption, const char* shortcut, auto handler) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    fileMenu_ = new QMenu(QString::fromLatin1(shell_text::kFileMenu));
    item(fileMenu_, shell_text::kNewItem, shell_text::kNewShortcut, [this] { frame_.NewChild(); });
    item(fileMenu_, shell_text::kOpenItem, shell_text::kOpenShortcut,
         [this] { frame_.OpenChild(); });
    item(fileMenu_, kCloseItem, nullptr, [this] { close(); });
    item(fileMenu_, kSaveItem, kSaveShortcut, [this] { Save(); });
    item(fileMenu_, kSaveAsItem, kSaveAsShortcut, [this] { SaveAs(); });
    autoBackupAction =
        item(fileMenu_, kAutoBackupItem, kAutoBackupShortcut, [this] { ToggleAutoBackup(); });
    autoBackupAction->setCheckable(true);
    fileMenu_->addSeparator();
    item(fileMenu_, shell_text::kExitItem, nullptr, [this] { frame_.Exit(); });

    editMenu_ = new QMenu(QString::fromLatin1(kEditMenu));
    tabInsertAction =
        item(editMenu_, kTabInsertItem, kTabInsertShortcut, [this] { StartTabInsert(); });
    item(editMenu_, kInsertLineItem, kInsertLineShortcut, [this] { InsertEmptyLine(); });
    item(editMenu_, kDeleteLineItem, kDeleteLineShortcut, [this] { DeleteCaretLine(); });
    editMenu_->addSeparator();
    dangerAction = item(editMenu_, kDangerItem, nullptr, [this] { ToggleDanger(); });
    dangerAction->setCheckable(true);
    editMenu_->addSeparator();
    dirtySpacesAction = item(editMenu_, kDirtySpacesItem, nullptr, [this] { ToggleDirtySpaces(); });
    dirtySpacesAction->setCheckable(true);

    formatMenu_ = new QMenu(QString::fromLatin1(kFormatMenu));
    wordWrapAction = item(formatMenu_, kWordWrapItem, nullptr, [this] { ToggleWordWrap(); });
    wordWrapAction->setCheckable(true);
}

QList<QMenu*> EditorWindow::EditorMenus() const {
    return {fileMenu_, editMenu_, formatMenu_};
}

std::string EditorWindow::Caption() const {
    return ToPath(windowTitle());
}

void EditorWindow::SetCaption(const std::string& caption) {
    setWindowTitle(FromPath(caption));
}

void EditorWindow::ShowNewWindowPanels(int n) {
    windowNumber_ = n;
    statusBar->windowNumber->SetCaption(WindowNumberCaption(n));
    statusBar->tabs->SetCaption(TabCaption(settings_.Tabs, NumberField::RightAligned2));
    ShowInsertMode();
    statusBar->wordWrap->SetCaption(
        WordWrapCaption(settings_.WrdWrapOn, settings_.LineEndColumn, NumberField::RightAligned2));
    ShowDirtySpaces();
}

void EditorWindow::ShowInsertMode() {
    statusBar->insertMode->SetCaption(InsertCaption(session_.OverwriteMode));
}

void EditorWindow::ShowDirtySpaces() {
    statusBar->dirtySpaces->SetCaption(DirtySpacesCaption(session_.DirtySpaces));
}

// Document life.

OpenOutcome EditorWindow::Open(const std::string& name, OpenMode mode) {
    fileName_ = name;
    for (;;) {
        LoadResult loaded = LoadDocument(fileName_);
        if (loaded.status == LoadStatus::Loaded) {
            RedrawSuspended suspended(window());
            textControl->LoadText(loaded.text);
            textControl->SetSelStart(0);
            SetCaption(BaseName(fileName_));
            textControl->SetModified(false);
            ShowNewWindowPanels(frame_.EditorCount());
            session_.DangerMode = false;
            dangerAction->setChecked(false);
            session_.CurrentFileName = fileName_;
            return OpenOutcome::Opened;
        }
        dialogs_.ShowMessageBox({.text = LoadFailureText(loaded.status, fileName_),
                                 .kind = MsgKind::Warning,
                                 .buttons = mbOKOnly,
                                 .caption = edit_text::kUnableToOpenCaption,
                                 .plainButtons = true});
        if (mode == OpenMode::ReportOnly) {
            DestroyNow();
            return OpenOutcome::Failed;
        }
        auto picked = frame_.RePromptOpen();
        if (!picked) {
            renumberOnClose_ = false;
            close();
            return OpenOutcome::GaveUp;
        }
        fileName_ = *picked;
    }
}

// The window goes at once: no close query, no renumbering, and it no longer counts as an
// editor of the frame.
void EditorWindow::DestroyNow() {
    hide();
    if (QMdiArea* area = mdiArea()) area->removeSubWindow(this);
    deleteLater();
}

void EditorWindow::Save() {
    if (fileName_.empty() || IsReadOnlyFile(fileName_)) {
        SaveAs();
        return;
    }
    SaveDocument(fileName_, textControl->GetTextBuffer(), session_.AutoBackup);
    textControl->SetModified(false);
}

void EditorWindow::SaveAs() {
    std::optional<std::string> picked = saveDialog_(fileName_, session_.FilterIndex);
    if (!picked) return;
    fileName_ = *picked;
    session_.CurrentFileName = fileName_;
    SetCaption(BaseName(fileName_));
    Save();
}

bool EditorWindow::IsReadOnlyFile(const std::string& name) {
    if (!IsReadOnly(name)) return false;
    dialogs_.ShowMessageBox({.text = Fill(edit_text::kReadOnlyText, BaseName(name)),
                             .kind = MsgKind::Warning,
                             .buttons = mbOKOnly,
                             .caption = edit_text::kUnableToSaveCaption,
                             .plainButtons = true});
    return true;
}

void EditorWindow::MakeBackup(const std::string& name) {
    quillbox::MakeBackup(name);
}

void EditorWindow::ToggleAutoBackup() {
    session_.AutoBackup = !session_.AutoBackup;
    autoBackupAction->setChecked(session_.AutoBackup);
}

bool EditorWindow::CloseQuery() {
    if (!textControl->Modified()) return true;
    switch (dialogs_.ShowMessageBox({.text = Fill(edit_text::kSaveChangesText, Caption()),
                                     .kind = MsgKind::Confirmation,
                                     .buttons = mbYesNoCancel,
                                     .caption = edit_text::kClosingModifiedCaption,
                                     .plainButtons = true})) {
    case MsgResult::Yes:
        Save();
        return true;
    case MsgResult::No:
        return true;
    default:
        return false;
    }
}

void EditorWindow::OnClosed() {
    if (renumberOnClose_) frame_.RenumberAbove(windowNumber_);
    renumberOnClose_ = true;
}

void EditorWindow::closeEvent(QCloseEvent* e) {
    // Refused until the query agrees: a save that fails after "Yes" throws out of here, and
    // the window (with the unsaved text) must stay.
    e->ignore();
    if (!CloseQuery()) return;
    OnClosed();
    QMdiSubWindow::closeEvent(e);
}

void EditorWindow::SetTextMargins() {
    QRect r = textControl->viewport()->rect();
    textControl->SetFormatRect({r.left() + 3, r.top() + 2, r.right() + 1 - 3, r.bottom() + 1 - 2});
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == textControl && e->type() == QEvent::Resize) SetTextMargins();
    return QMdiSubWindow::eventFilter(watched, e);
}

// Status bar and activation.

void EditorWindow::OnActivated() {
    {
        RedrawSuspended suspended(window());
        statusBar->windowNumber->SetCaption(WindowNumberCaption(windowNumber_));
        statusBar->tabs->SetCaption(TabCaption(settings_.Tabs, NumberField::FirstTwo));
        ShowInsertMode();
        session_.DangerMode = false;
        dangerAction->setChecked(false);
        autoBackupAction->setChecked(session_.AutoBackup);
        wordWrapAction->setChecked(settings_.WrdWrapOn);
        dirtySpacesAction->setChecked(session_.DirtySpaces);
        statusBar->wordWrap->SetCaption(
            WordWrapCaption(settings_.WrdWrapOn, settings_.LineEndColumn, NumberField::FirstTwo));
        ShowDirtySpaces();
    }
    session_.CurrentFileName = fileName_;
}

void EditorWindow::RefreshLineColumn() {
    statusBar->lineColumn->SetCaption(quillbox::CaretLineColumnCaption(*textControl, session_));
}

void EditorWindow::StartTabInsert() {
    keys_->engine.StartTabInsert();
}

void EditorWindow::OnKeyUp(int key, ShiftState) {
    if (key != vk::Shift && key != vk::Control) RefreshLineColumn();
}

void EditorWindow::OnTextClicked() {
    CleanSpaces(*textControl, session_, false);
    RefreshLineColumn();
}

void EditorWindow::OnTextMouseDown() {
    session_.CaretMark = textControl->GetSelStart();
}

void EditorWindow::OnLineColumnClicked() {
    OnTextClicked();
}

void EditorWindow::OnPreviousWindowClicked() {
    frame_.ActivatePreviousChild();
}

void EditorWindow::OnInsertModeClicked() {
    textControl->SendKey(vk::Insert);
}

void EditorWindow::ToggleWordWrap() {
    settings_.WrdWrapOn = !settings_.WrdWrapOn;
    wordWrapAction->setChecked(settings_.WrdWrapOn);
    statusBar->wordWrap->SetCaption(
        WordWrapCaption(settings_.WrdWrapOn, settings_.LineEndColumn, NumberField::Whole));
    SetTextMargins();
}

// Edit menu.

void EditorWindow::ToggleDanger() {
    dangerAction->setChecked(quillbox::ToggleDanger(session_));
}

void EditorWindow::ToggleDirtySpaces() {
    dirtySpacesAction->setChecked(quillbox::ToggleDirtySpaces(session_));
    ShowDirtySpaces();
}

void EditorWindow::InsertEmptyLine() {
    quillbox::InsertEmptyLine(*textControl);
}

void EditorWindow::DeleteCaretLine() {
    quillbox::DeleteCaretLine(*textControl);
}

} // namespace quillbox
