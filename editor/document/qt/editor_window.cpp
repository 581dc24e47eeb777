// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/findings_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMenu>
#include <QVBoxLayout>

#include "editor/core/file_menu_texts.h"
#include "editor/core/frame_commands.h"
#include "editor/core/qt/qt_text.h"
#include "editor/core/qt/redraw_suspended.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/document_file.h"
#include "editor/document/document_texts.h"
#include "editor/document/key_commands.h"
#include "editor/document/markup_colours.h"
#include "editor/document/qt/editor_window_texts.h"
#include "editor/document/qt/font_dialog.h"
#include "editor/document/qt/print_target.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/recovery_hook.h"
#include "editor/document/qt/save_dialog.h"
#include "editor/document/qt/search_dialog.h"
#include "editor/document/qt/spelling_view.h"
#include "editor/document/qt/status_bar.h"
#include "editor/document/status_line.h"
#include "editor/document/typing_engine.h"
#include "editor/input/key_chain.h"

namespace quillbox {

// The key chain of textControl with its handlers: key-downs to the key commands,
// characters to the typing engine, releases to the status bar.
struct EditorWindow::KeyParts : KeyCommandSite, KeyUpHandler {
    // The text control must exist already, since the chain is built on it. The chain comes first
    // because the engine and the commands both take it.
    explicit KeyParts(EditorWindow& window)
        : window(window), chain(*window.textControl),
          engine(chain, window.context_.settings, window.context_.session, window.context_.typing,
                 window.context_.dialogs, window.context_.input),
          commands(chain, window.context_.session, window.context_.dialogs, *this,
                   window.context_.boilerplates) {
        // This object is itself the handler of key releases.
        chain.SetHandlers(&commands, &engine, this);
    }
    void CleanSpaces() override {
        // The qualifier reaches the free function, which the member of the same name hides.
        quillbox::CleanSpaces(*window.textControl, window.context_.session, false);
    }
    void OnKeyUp(int key, ShiftState shift) override { window.OnKeyUp(key, shift); }
    void ShowInsertMode() override { window.ShowInsertMode(); }
    void ShowHelp(bool search) override {
        if (search)
            SearchHelp(window.context_.help);
        else
            ShowKeyboardMap(window.context_.help);
    }

    EditorWindow& window;
    // Members are built in the order they are declared, so the chain has to stay above the engine
    // and the commands that use it.
    KeyChain chain;
    TypingEngine engine;
    KeyCommands commands;
};

// Shows the "*" of a modified text in the title as the control tells of it.
struct EditorWindow::ModifiedMark : EditListener {
    explicit ModifiedMark(EditorWindow& window) : window(window) {
        window.textControl->AddEditListener(this);
    }
    // The control outlives this listener, so the listener has to take itself off its list.
    ~ModifiedMark() override { window.textControl->RemoveEditListener(this); }
    void TextEdited(const EditNotice&) override {}
    void ModifiedChanged(bool) override { window.ShowTitle(); }

    EditorWindow& window;
};

// Builds the window from the inside out: the widgets first, then the helpers that attach to the
// text control, then the menus and dialogs. Much of the order matters, because later steps use
// pointers that earlier ones set.
EditorWindow::EditorWindow(const EditorContext& context, QWidget* parent)
    : QMdiSubWindow(parent), context_(context),
      document_(*this, context.session, context.dialogs, context.frame, context.rescue) {
    // Qt deletes the window once a close is accepted, so nothing may use it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    textControl = new QsciTextControl(body);
    statusBar = new StatusBar(body);
    column->addWidget(textControl, 1);
    column->addWidget(statusBar);
    // Focus given to the body goes on to the text, so typing works as soon as the window has
    // focus.
    body->setFocusProxy(textControl);
    setWidget(body);
    modifiedMark_ = std::make_unique<ModifiedMark>(*this);
    // The spelling view and the markup action do not exist yet; the checks in SetCaption skip them
    // here.
    SetCaption(document_text::kUntitledCaption);

    keys_ = std::make_unique<KeyParts>(*this);
    textControl->SetKeyChain(&keys_->chain);
    textControl->SetKeyboard(&context_.input.Keyboard());
    textControl->SetErrorReporter(&context_.frame);
    textControl->onMouseDown = [this] { OnTextMouseDown(); };
    textControl->onClick = [this] { OnTextClicked(); };
    textControl->fileName = [this] { return FileName(); };
    textControl->installEventFilter(this);
    // The hook gets functions rather than values, so that it sees the name and line ends of the
    // moment, also after a load or a save under another name.
    recovery_ = std::make_unique<RecoveryHook>(
        *textControl, context_.recovery, [this] { return document_.FileName(); },
        [this] { return document_.FileLineEnds(); });
    spelling_ = std::make_unique<SpellingView>(*textControl, context_.spelling, context_.frame);

    // Each panel's click runs through RunReported, which takes the frame to report failures to, as
    // closing the window does.
    const auto onClick = [this](StatusPanel* panel, auto handler) {
        connect(panel, &StatusPanel::clicked, this,
                [this, handler] { RunReported(context_.frame, [this, handler] { handler(); }); });
    };
    onClick(statusBar->lineColumn, [this] { OnLineColumnClicked(); });
    onClick(statusBar->windowNumber, [this] { OnPreviousWindowClicked(); });
    onClick(statusBar->insertMode, [this] { OnInsertModeClicked(); });
    // Tested at each click, so the list may be provided after the window is built, or not at all.
    onClick(statusBar->boilerplates, [this] {
        if (ShowBoilerplateList) ShowBoilerplateList();
    });
    // Only the change from inactive to active counts. Other state changes of an active window,
    // such as maximising, do not run the activation again.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) OnActivated();
            });

    BuildMenus();
    // Comes after the menus because it sets the check mark of the markup action.
    ShowMarkupColours();
    BuildPopUpMenu();
    BuildSearchDialogs();
    // Context menu events arrive at the viewport, not at the control, so both are filtered.
    textControl->viewport()->installEventFilter(this);
    onClick(statusBar->tabs, [this] { AskTabInterval(); });
    onClick(statusBar->wordWrap, [this] { AskWrapColumn(); });
    // The dialogs are kept as functions, so the code that asks, such as AskSaveName, does not
    // depend on the dialog behind them.
    saveDialog_ = [this](const std::string& name, int filterIndex) {
        return RunSaveDialog(this, context_.dialogs, context_.settings, name, filterIndex);
    };
    fontDialog_ = [this](const QFont& current) { return AskFont(this, current); };
    printSetupDialog_ = [this](PrintTarget& target) { return RunPrintSetupDialog(this, target); };

    // What a new window sets up once.
    SetTextMargins();
    setWindowState(Qt::WindowMaximized);
}

EditorWindow::~EditorWindow() {
    // Members are destroyed only after this body, and the text control later still, with the base
    // class's child widgets. What refers to the control or to the key chain therefore has to let
    // go in time.
    qDeleteAll(findingsWindows_);
    // The control would otherwise keep a pointer to the chain after keys_ is gone.
    textControl->SetKeyChain(nullptr);
    spelling_.reset();
    delete fileMenu_;
    delete editMenu_;
    delete searchMenu_;
    delete formatMenu_;
    delete popUpMenu;
    qDeleteAll(addedMenus_);
}

// Steps run in the order they were added, at each activation and before the check of the file.
// What a step captures must live as long as the window.
void EditorWindow::AddActivationStep(std::function<void()> step) {
    activationSteps_.push_back(std::move(step));
}

std::string EditorWindow::Caption() const {
    return caption_;
}

// Run whenever the file's name changes, which may change the document's kind.
void EditorWindow::SetCaption(const std::string& caption) {
    // Set before ShowTitle, which builds the title from it.
    caption_ = caption;
    ShowTitle();
    // A new caption follows a new file name, which may make the document another kind.
    if (spelling_) spelling_->Refresh();
    if (colourMarkupAction) ShowMarkupColours();
}

// The caption, and "*" after it while the text is modified (what the Window menu lists).
void EditorWindow::ShowTitle() {
    setWindowTitle(FromPath(caption_) +
                   (textControl->Modified() ? CaptionText(edit_text::kModifiedMark) : QString()));
}

// Also gives the document its number n. Numbers are right-aligned here, while OnActivated shows
// the same panels with the FirstTwo form.
void EditorWindow::ShowNewWindowPanels(int n) {
    document_.SetWindowNumber(n);
    statusBar->windowNumber->SetCaption(WindowNumberCaption(n));
    statusBar->tabs->SetCaption(TabCaption(context_.settings.Tabs, NumberField::RightAligned2));
    ShowInsertMode();
    statusBar->wordWrap->SetCaption(WordWrapCaption(
        context_.settings.WrdWrapOn, context_.settings.LineEndColumn, NumberField::RightAligned2));
    ShowDirtySpaces();
    statusBar->ShowLineEnds(LineEndsCaption(document_.FileLineEnds()));
}

void EditorWindow::ShowInsertMode() {
    statusBar->insertMode->SetCaption(InsertCaption(context_.session.OverwriteMode));
}

void EditorWindow::ShowDirtySpaces() {
    statusBar->dirtySpaces->SetCaption(DirtySpacesCaption(context_.session.DirtySpaces));
}

// Document life.

void EditorWindow::Reveal() {
    // A window already on screen keeps the state and size it has.
    if (!isHidden()) return;
    // Maximised only once inside the area, so that it takes the area's size.
    setWindowState(Qt::WindowNoState);
    showMaximized();
}

// The text goes in before the caption, because SetCaption refreshes the spelling and the markup
// colours, which then work on the new text. The modified state is cleared after the load, so that
// the loaded text counts as unchanged.
void EditorWindow::ShowLoaded(const std::string& text, const std::string& caption,
                              int windowNumber) {
    RedrawSuspended suspended(window());
    textControl->LoadText(text);
    textControl->SetSelStart(0);
    SetCaption(caption);
    textControl->SetModified(false);
    ShowNewWindowPanels(windowNumber);
    dangerAction->setChecked(context_.session.DangerMode);
}

// The file is the same one, so caption and window number stay. The caret and the line ends may
// differ, and only their panels are shown anew.
void EditorWindow::ShowReloaded(const std::string& text) {
    RedrawSuspended suspended(window());
    textControl->LoadText(text);
    textControl->SetSelStart(0);
    textControl->SetModified(false);
    RefreshLineColumn();
    statusBar->ShowLineEnds(LineEndsCaption(document_.FileLineEnds()));
}

std::string EditorWindow::Text() const {
    return textControl->GetTextBuffer();
}

bool EditorWindow::Modified() const {
    return textControl->Modified();
}

void EditorWindow::SetModified(bool modified) {
    textControl->SetModified(modified);
    if (modified) recovery_->CopyNow(); // no edit tells the control of it
}

std::optional<std::string> EditorWindow::AskSaveName(const std::string& fileName, int filterIndex) {
    return saveDialog_(fileName, filterIndex);
}

// Skips closeEvent, so the user is not asked about unsaved text. The deletion waits for the event
// loop, which lets a caller still running inside this window finish.
void EditorWindow::Discard() {
    hide();
    if (QMdiArea* area = mdiArea()) area->removeSubWindow(this);
    deleteLater();
}

void EditorWindow::KeepUnsavedNow() {
    recovery_->CopyNow();
}

// The switch belongs to the session that the editors share; other windows set their check marks
// when they are activated.
void EditorWindow::ToggleAutoBackup() {
    context_.session.AutoBackup = !context_.session.AutoBackup;
    autoBackupAction->setChecked(context_.session.AutoBackup);
}

void EditorWindow::closeEvent(QCloseEvent* e) {
    // Refused until the query agrees: a save that fails after "Yes" is reported, and the
    // window (with the unsaved text) stays.
    e->ignore();
    // Stays false when the query fails before it gives an answer, so a failure keeps the window
    // open.
    bool mayClose = false;
    RunReported(context_.frame, [this, &mayClose] { mayClose = document_.CloseQuery(); });
    if (!mayClose) return;
    document_.Closed();
    // The base class accepts the event, and with WA_DeleteOnClose that leads to the window's
    // deletion.
    QMdiSubWindow::closeEvent(e);
}

void EditorWindow::SetTextMargins() {
    QRect r = textControl->viewport()->rect();
    // QRect's right and bottom are the last pixel inside, hence the + 1. A viewport of 800 by 600
    // gives 3, 2, 797, 598: margins of 3 at the sides and 2 above and below.
    textControl->SetFormatRect({r.left() + 3, r.top() + 2, r.right() + 1 - 3, r.bottom() + 1 - 2});
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* e) {
    // Not consumed: the control still handles its own resize below.
    if (watched == textControl && e->type() == QEvent::Resize) SetTextMargins();
    if (watched == textControl->viewport() && e->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(e);
        // The spelling items depend on the place clicked, so they are added just before the menu
        // opens.
        spelling_->AddPopUpItems(popUpMenu, textControl->OffsetAt(menuEvent->pos()));
        popUpMenu->popup(menuEvent->globalPos());
        // Consumes the event, so that the control does not open a menu of its own as well.
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, e);
}

// Status bar and activation.

void EditorWindow::OnActivated() {
    {
        // Settings and session are shared by the editors and may have changed while another one
        // was active, so the panels and check marks are all set again. Redrawing resumes at the
        // end of this block, before the file is checked.
        RedrawSuspended suspended(window());
        statusBar->windowNumber->SetCaption(WindowNumberCaption(document_.WindowNumber()));
        statusBar->tabs->SetCaption(TabCaption(context_.settings.Tabs, NumberField::FirstTwo));
        ShowInsertMode();
        // Danger mode does not survive a change of window; it has to be switched on again in the
        // window that becomes active.
        EndDangerMode(context_.session);
        dangerAction->setChecked(false);
        autoBackupAction->setChecked(context_.session.AutoBackup);
        wordWrapAction->setChecked(context_.settings.WrdWrapOn);
        ShowMarkupColours();
        dirtySpacesAction->setChecked(context_.session.DirtySpaces);
        statusBar->wordWrap->SetCaption(WordWrapCaption(
            context_.settings.WrdWrapOn, context_.settings.LineEndColumn, NumberField::FirstTwo));
        ShowDirtySpaces();
        // Find Again repeats the last search made in any editor.
        findDialog->SetFindText(context_.settings.FindAgain);
        findAgainAction->setEnabled(true);
        spelling_->Refresh();
        for (const auto& step : activationSteps_)
            step();
    }
    // After the window shows itself as active: the question may replace its text.
    document_.CheckFileOnActivation();
}

// Uses the chain's caret mark, which OnTextMouseDown sets, together with the control's current
// state.
void EditorWindow::RefreshLineColumn() {
    statusBar->lineColumn->SetCaption(
        quillbox::CaretLineColumnCaption(*textControl, keys_->chain.caretMark));
}

// The reference is valid as long as the window is.
KeyChain& EditorWindow::Keys() {
    return keys_->chain;
}

void EditorWindow::StartTabInsert() {
    keys_->engine.StartTabInsert();
}

void EditorWindow::OnKeyUp(int key, ShiftState) {
    // Shift or Control alone does not move the caret, so releasing one needs no new caption.
    if (key != vk::Shift && key != vk::Control) RefreshLineColumn();
}

void EditorWindow::OnTextClicked() {
    // Comes before the caption, which then shows the caret as the cleaning left it. A click on the
    // line and column panel does the same.
    CleanSpaces(*textControl, context_.session, false);
    RefreshLineColumn();
}

void EditorWindow::OnTextMouseDown() {
    keys_->chain.caretMark = textControl->GetSelStart();
}

void EditorWindow::OnLineColumnClicked() {
    OnTextClicked();
}

void EditorWindow::OnPreviousWindowClicked() {
    context_.frame.ActivatePreviousChild();
}

void EditorWindow::OnInsertModeClicked() {
    // Sent as a press of the Insert key, so the click and the key share one path through the
    // handlers.
    keys_->chain.KeyDown(vk::Insert, 0);
}

void EditorWindow::ToggleWordWrap() {
    context_.settings.WrdWrapOn = !context_.settings.WrdWrapOn;
    wordWrapAction->setChecked(context_.settings.WrdWrapOn);
    statusBar->wordWrap->SetCaption(WordWrapCaption(
        context_.settings.WrdWrapOn, context_.settings.LineEndColumn, NumberField::Whole));
    // The format rectangle is set again after the switch, as after a resize.
    SetTextMargins();
}

// Flips only the switch that covers this document's kind: done in an HTML file, it leaves plain
// text files as they were. Other open windows follow when they are activated.
void EditorWindow::ToggleMarkupColours() {
    quillbox::ToggleMarkupColours(context_.settings, textControl->Kind());
    ShowMarkupColours();
}

void EditorWindow::ShowMarkupColours() {
    const bool on = MarkupColoursOn(context_.settings, textControl->Kind());
    colourMarkupAction->setChecked(on);
    textControl->SetMarkupColours(on);
}

// Edit menu.

void EditorWindow::ToggleDanger() {
    // The free function returns the new state, so the check mark cannot differ from the session.
    dangerAction->setChecked(quillbox::ToggleDanger(context_.session));
}

void EditorWindow::ToggleDirtySpaces() {
    dirtySpacesAction->setChecked(quillbox::ToggleDirtySpaces(context_.session));
    ShowDirtySpaces();
}

void EditorWindow::InsertEmptyLine() {
    // Goes through the chain's Run because the insertion works on the chain; deleting a line needs
    // only the control.
    keys_->chain.Run([this] { quillbox::InsertEmptyLine(keys_->chain); });
}

void EditorWindow::DeleteCaretLine() {
    quillbox::DeleteCaretLine(*textControl);
}

} // namespace quillbox
