/*
 * Runs one editor window: it builds the text control, status bar and menus, loads and saves the
 * file, and keeps captions and check marks in step with an AppState shared by reference. Keys pass
 * from Memo1 to the nested Keys object, which hands them on and reports releases back to the form.
 * Message boxes take their caption and button style from the shared state, so those fields are set
 * just before each call. A close passes through closeEvent, FormCloseQuery and FormClose in that
 * order.
 */
#include "editor/document/qt/edit_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QVBoxLayout>

#include "editor/document/clean_spaces.h"
#include "editor/document/document_file.h"
#include "editor/document/editor_keys.h"
#include "editor/core/frame_commands.h"
#include "editor/document/key_commands.h"
#include "editor/document/qt/edit_form_texts.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/save_dialog.h"
#include "editor/document/qt/status_bar.h"
#include "editor/document/status_line.h"
#include "editor/document/typing_engine.h"
#include "editor/markup/qt/bp_dialog.h"
#include "editor/core/app_state.h"
#include "editor/core/dialog_service.h"
#include "editor/core/qt/qt_text.h"
#include "editor/shell/shell_texts.h"

namespace quillbox {

namespace {

// Replaces the first "%s" only and does not search the result again, so a file name that itself
// contains "%s" stays as it is. A text without the mark comes back unchanged.
std::string Fill(const char* text, const std::string& value) {
    std::string s = text;
    auto at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, value);
    return s;
}

// Suspends a window's redrawing while it lives.
class RedrawSuspended {
public:
    // The earlier setting is kept, not assumed to be on: a suspension inside another finds updates
    // off and puts back off, so painting resumes only when the outer one ends.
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

// The key handlers of Memo1: key-downs to the key commands, characters to the typing
// engine, releases to the status bar.
struct TEditForm::Keys : KeyCommandSite {
    // Members are built in the order they are declared, and handlers takes commands and engine, so
    // it must stay below both. Memo1 is dereferenced here and must exist already.
    explicit Keys(TEditForm& form)
        : form(form), engine(*form.Memo1, form.state_, form.dialogs_, form.input_),
          commands(*form.Memo1, form.state_, form.dialogs_, form.input_, *this),
          handlers(commands, engine,
                   [&form](int key, ShiftState shift) { form.Memo1KeyUp(key, shift); }) {}
    void CleanSpaces() override { quillbox::CleanSpaces(*form.Memo1, form.state_, false); }
    void ShowInsertMode() override { form.ShowInsertMode(); }
    void ShowHelp(bool) override {}

    TEditForm& form;
    TypingEngine engine;
    KeyCommands commands;
    EditorKeys handlers;
};

TEditForm::TEditForm(AppState& state, DialogService& dialogs, FrameCommands& frame,
                     InputQueue& input, QWidget* parent)
    : QMdiSubWindow(parent), state_(state), dialogs_(dialogs), frame_(frame), input_(input) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Memo1 = new QsciTextControl(body);
    Panel1 = new TStatusBar(body);
    column->addWidget(Memo1, 1);
    column->addWidget(Panel1);
    body->setFocusProxy(Memo1);
    setWidget(body);
    SetCaption(edit_text::kUntitled);

    keys_ = std::make_unique<Keys>(*this);
    Memo1->SetKeyHandlers(&keys_->handlers);
    // A default only: the member is public, and the Panel9 handler looks at it on each click, so a
    // later replacement takes effect and an empty one does nothing.
    BPlatesClick = [this] { quillbox::BPlatesClick(state_, input_, this); };
    Memo1->onMouseDown = [this] { Memo1MouseDown(); };
    Memo1->onClick = [this] { Memo1Click(); };
    Memo1->installEventFilter(this);

    connect(Panel1->Panel2, &StatusPanel::clicked, this, [this] { Panel2Click(); });
    connect(Panel1->Panel4, &StatusPanel::clicked, this, [this] { Panel4Click(); });
    connect(Panel1->Panel5, &StatusPanel::clicked, this, [this] { Panel5Click(); });
    connect(Panel1->Panel9, &StatusPanel::clicked, this, [this] {
        if (BPlatesClick) BPlatesClick();
    });
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // The signal also reports changes such as maximising, so only the step from
                // inactive to active counts. Maximising an active window has the flag in both
                // values and is passed over.
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) FormActivate();
            });

    BuildMenus();
    saveDialog_ = [this](const std::string& name, int filterIndex) {
        return RunSaveDialog(this, name, filterIndex);
    };

    // FormCreate.
    SetMemoMargins();
    state_.CurrentFileName = fileName_;
    setWindowState(Qt::WindowMaximized);
}

TEditForm::~TEditForm() {
    // Members are destroyed before the base class deletes the child widgets, so keys_ goes before
    // Memo1. Without this the control would be left with a dangling pointer to the handlers.
    Memo1->SetKeyHandlers(nullptr);
    // The menus were created without a parent, so Qt does not delete them with the window.
    delete file1_;
    delete edit1_;
    delete character1_;
}

void TEditForm::BuildMenus() {
    using namespace edit_text;
    auto item = [this](QMenu* menu, const char* caption, const char* shortcut, auto handler) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    file1_ = new QMenu(QString::fromLatin1(shell_text::kFileMenu));
    item(file1_, shell_text::kNewItem, shell_text::kNewShortcut, [this] { frame_.NewChild(); });
    item(file1_, shell_text::kOpenItem, shell_text::kOpenShortcut, [this] { frame_.OpenChild(); });
    item(file1_, kCloseItem, nullptr, [this] { close(); });
    item(file1_, kSaveItem, kSaveShortcut, [this] { Save1Click(); });
    item(file1_, kSaveAsItem, kSaveAsShortcut, [this] { SaveAs1Click(); });
    SetBackUp = item(file1_, kAutoBackupItem, kAutoBackupShortcut, [this] { SetBackUpClick(); });
    // Qt flips the mark of a checkable item before triggered is sent; the handler then sets it
    // from the shared state, which has the last word.
    SetBackUp->setCheckable(true);
    file1_->addSeparator();
    item(file1_, shell_text::kExitItem, nullptr, [this] { frame_.Exit(); });

    edit1_ = new QMenu(QString::fromLatin1(kEditMenu));
    TabwoSpaces1 = item(edit1_, kTabInsertItem, kTabInsertShortcut, [this] { CtrlTab(); });
    item(edit1_, kInsertLineItem, kInsertLineShortcut, [this] { InsertLine1Click(); });
    item(edit1_, kDeleteLineItem, kDeleteLineShortcut, [this] { DeleteLine1Click(); });
    edit1_->addSeparator();
    Danger1 = item(edit1_, kDangerItem, nullptr, [this] { Danger1Click(); });
    Danger1->setCheckable(true);
    edit1_->addSeparator();
    DirtySpaces1 = item(edit1_, kDirtySpacesItem, nullptr, [this] { SetDirtySpaces(); });
    DirtySpaces1->setCheckable(true);

    character1_ = new QMenu(QString::fromLatin1(kFormatMenu));
    WordWrap1 = item(character1_, kWordWrapItem, nullptr, [this] { SetWordWrap(); });
    WordWrap1->setCheckable(true);
}

QList<QMenu*> TEditForm::EditorMenus() const {
    return {file1_, edit1_, character1_};
}

std::string TEditForm::Caption() const {
    return ToPath(windowTitle());
}

void TEditForm::SetCaption(const std::string& caption) {
    setWindowTitle(FromPath(caption));
}

void TEditForm::SetNewChildPanels(int n) {
    tag_ = n;
    Panel1->Panel4->SetCaption(WindowNumberCaption(n));
    Panel1->Panel3->SetCaption(TabCaption(state_.Tabs, NumberField::RightAligned2));
    ShowInsertMode();
    Panel1->Panel6->SetCaption(
        WordWrapCaption(state_.WrdWrapOn, state_.LineEndColumn, NumberField::RightAligned2));
    ShowDirtySpaces();
}

void TEditForm::ShowInsertMode() {
    Panel1->Panel5->SetCaption(InsertCaption(state_.OverwriteMode));
}

void TEditForm::ShowDirtySpaces() {
    Panel1->Panel8->SetCaption(DirtySpacesCaption(state_.DirtySpaces));
}

// Document life.

void TEditForm::Open(const std::string& name) {
    fileName_ = name;
    // Each round tries the name in fileName_. After a failure the user is told why, and either the
    // window goes or a newly picked name starts the next round.
    for (;;) {
        LoadResult loaded = LoadDocument(fileName_);
        if (loaded.status == LoadStatus::Loaded) {
            RedrawSuspended suspended(window());
            Memo1->LoadText(loaded.text);
            Memo1->SetSelStart(0);
            SetCaption(BaseName(fileName_));
            Memo1->SetModified(false);
            SetNewChildPanels(frame_.EditorCount());
            state_.DangerMode = false;
            Danger1->setChecked(false);
            state_.CurrentFileName = fileName_;
            return;
        }
        state_.PlainDialogButtons = true;
        state_.UseDialogCaption = true;
        state_.DialogCaption = edit_text::kUnableToOpenCaption;
        dialogs_.ShowMessageBox(LoadFailureText(loaded.status, fileName_), MsgKind::Warning,
                                mbOKOnly);
        if (state_.CommandLineOpen || state_.MultiOpen) {
            // No other name is asked for when opening from the command line or several files at
            // once: the flag records the failure and the window goes without passing through
            // closeEvent.
            state_.OpenSucceeded = false;
            DestroyNow();
            return;
        }
        if (auto picked = frame_.RePromptOpen()) {
            fileName_ = *picked;
            state_.RetryOpen = true;
        } else {
            // FormClose skips the renumbering once when it finds this flag false, then sets it to
            // true again for the next close.
            state_.RenumberOnClose = false;
            close();
            return;
        }
        if (!state_.RetryOpen) return;
        state_.RetryOpen = false;
    }
}

// The window goes at once: no close query, no renumbering, and it no longer counts as an
// editor of the frame.
void TEditForm::DestroyNow() {
    hide();
    // removeSubWindow does not delete the window but leaves it without a parent, so it has to be
    // deleted here. deleteLater waits for the event loop because Open is still running in this
    // object.
    if (QMdiArea* area = mdiArea()) area->removeSubWindow(this);
    deleteLater();
}

void TEditForm::Save1Click() {
    // Save and Save As call each other: a missing name or a read-only file leads to the dialog,
    // and the picked name is tested here again. Picking another read-only file repeats the warning
    // and the dialog.
    if (fileName_.empty() || IsReadOnlyFile(fileName_)) {
        SaveAs1Click();
        return;
    }
    SaveDocument(fileName_, Memo1->GetTextBuffer(), state_.AutoBackup);
    // Reached only when SaveDocument returns; if it throws, the text still counts as modified.
    Memo1->SetModified(false);
}

void TEditForm::SaveAs1Click() {
    std::optional<std::string> picked = saveDialog_(fileName_, state_.FilterIndex);
    if (!picked) return;
    fileName_ = *picked;
    state_.CurrentFileName = fileName_;
    SetCaption(BaseName(fileName_));
    Save1Click();
}

// Does more than test: true means the warning has already been shown, so callers need no message
// of their own.
bool TEditForm::IsReadOnlyFile(const std::string& name) {
    if (!IsReadOnly(name)) return false;
    state_.PlainDialogButtons = true;
    state_.UseDialogCaption = true;
    state_.DialogCaption = edit_text::kUnableToSaveCaption;
    dialogs_.ShowMessageBox(Fill(edit_text::kReadOnlyText, BaseName(name)), MsgKind::Warning,
                            mbOKOnly);
    return true;
}

void TEditForm::MakeBackup(const std::string& name) {
    // Without the qualification this would call itself without end, since the member takes the
    // same argument.
    quillbox::MakeBackup(name);
}

void TEditForm::SetBackUpClick() {
    state_.AutoBackup = !state_.AutoBackup;
    SetBackUp->setChecked(state_.AutoBackup);
}

bool TEditForm::FormCloseQuery() {
    if (!Memo1->Modified()) return true;
    state_.PlainDialogButtons = true;
    state_.UseDialogCaption = true;
    state_.DialogCaption = edit_text::kClosingModifiedCaption;
    switch (dialogs_.ShowMessageBox(Fill(edit_text::kSaveChangesText, Caption()),
                                    MsgKind::Confirmation, mbYesNoCancel)) {
    case MsgResult::Yes:
        Save1Click();
        return true;
    case MsgResult::No:
        return true;
    default:
        return false;
    }
}

void TEditForm::FormClose() {
    // The frame is given this window's number so that the remaining ones can close the gap. A
    // false flag holds for one close only.
    if (state_.RenumberOnClose)
        frame_.RenumberAbove(tag_);
    else
        state_.RenumberOnClose = true;
}

void TEditForm::closeEvent(QCloseEvent* e) {
    // Refused until the query agrees: a save that fails after "Yes" throws out of here, and
    // the window (with the unsaved text) must stay.
    e->ignore();
    if (!FormCloseQuery()) return;
    FormClose();
    QMdiSubWindow::closeEvent(e);
}

void TEditForm::SetMemoMargins() {
    QRect r = Memo1->viewport()->rect();
    // QRect's right() and bottom() name the last pixel inside, hence the + 1 to reach the outer
    // edge before the margin is taken off. A viewport of 400 by 300 gives left 3, top 2, right
    // 397, bottom 298.
    Memo1->SetFormatRect({r.left() + 3, r.top() + 2, r.right() + 1 - 3, r.bottom() + 1 - 2});
}

bool TEditForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Memo1 && e->type() == QEvent::Resize) SetMemoMargins();
    return QMdiSubWindow::eventFilter(watched, e);
}

// Status bar and activation.

void TEditForm::FormActivate() {
    {
        // The state may have been changed from another editor meanwhile, so the panels and check
        // marks that mirror it are set again.
        RedrawSuspended suspended(window());
        Panel1->Panel4->SetCaption(WindowNumberCaption(tag_));
        Panel1->Panel3->SetCaption(TabCaption(state_.Tabs, NumberField::FirstTwo));
        ShowInsertMode();
        state_.DangerMode = false;
        Danger1->setChecked(false);
        SetBackUp->setChecked(state_.AutoBackup);
        WordWrap1->setChecked(state_.WrdWrapOn);
        DirtySpaces1->setChecked(state_.DirtySpaces);
        Panel1->Panel6->SetCaption(
            WordWrapCaption(state_.WrdWrapOn, state_.LineEndColumn, NumberField::FirstTwo));
        ShowDirtySpaces();
    }
    state_.CurrentFileName = fileName_;
}

void TEditForm::ChkLnCol() {
    Panel1->Panel2->SetCaption(quillbox::ChkLnCol(*Memo1, state_));
}

void TEditForm::CtrlTab() {
    keys_->engine.CtrlTab();
}

void TEditForm::Memo1KeyUp(int key, ShiftState) {
    if (key != vk::Shift && key != vk::Control) ChkLnCol();
}

void TEditForm::Memo1Click() {
    // Cleaning comes first because it may alter the text from which the position is worked out.
    CleanSpaces(*Memo1, state_, false);
    ChkLnCol();
}

void TEditForm::Memo1MouseDown() {
    state_.CaretMark = Memo1->GetSelStart();
}

void TEditForm::Panel2Click() {
    Memo1Click();
}

void TEditForm::Panel4Click() {
    frame_.ActivatePreviousChild();
}

void TEditForm::Panel5Click() {
    // Sent as a key instead of changing OverwriteMode here, so the click and the Insert key share
    // one path.
    Memo1->SendKey(vk::Insert);
}

void TEditForm::SetWordWrap() {
    state_.WrdWrapOn = !state_.WrdWrapOn;
    WordWrap1->setChecked(state_.WrdWrapOn);
    Panel1->Panel6->SetCaption(
        WordWrapCaption(state_.WrdWrapOn, state_.LineEndColumn, NumberField::Whole));
    SetMemoMargins();
}

// Edit menu.

void TEditForm::Danger1Click() {
    // The check mark takes the free function's result, which overrides the flip Qt made on the
    // click.
    Danger1->setChecked(quillbox::Danger1Click(state_));
}

void TEditForm::SetDirtySpaces() {
    DirtySpaces1->setChecked(quillbox::SetDirtySpaces(state_));
    ShowDirtySpaces();
}

void TEditForm::InsertLine1Click() {
    quillbox::InsertLine1Click(*Memo1);
}

void TEditForm::DeleteLine1Click() {
    quillbox::DeleteLine1Click(*Memo1);
}

} // namespace quillbox
