// SPDX-License-Identifier: GPL-3.0-or-later
// An editor window: one MDI child editing one file in its text control, with the status
// bar under it and the editor's own menus (File, Edit, Format) that the frame shows in its
// menu bar while this editor is active. The document's life is Document's; the window is
// its view.
#pragma once

#include <QFont>
#include <QList>
#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/virtual_keys.h"
#include "editor/document/document.h"
#include "editor/document/editor_context.h"
#include "editor/document/findings.h"
#include "editor/document/search_commands.h"

class QAction;
class QMenu;

namespace quillbox {

namespace testing {
class EditorWindowProbe;
}

class FindingsWindow;
class KeyChain;
class QsciTextControl;
class RecoveryHook;
class SearchDialog;
class SpellingView;
class StatusBar;

class EditorWindow : public QMdiSubWindow, private DocumentView {
    Q_OBJECT
public:
    // The save dialog: given the current file name and filter index, the picked name, or
    // nothing when cancelled. Tests replace the real one.
    using SaveDialog =
        std::function<std::optional<std::string>(const std::string& fileName, int filterIndex)>;
    // The font dialog: given the window's font, the chosen one or nothing.
    using FontDialog = std::function<std::optional<QFont>(const QFont& current)>;
    // The print set-up dialog over the run's print target; true on OK.
    using PrintSetupDialog = std::function<bool(PrintTarget& target)>;

    explicit EditorWindow(const EditorContext& context, QWidget* parent = nullptr);
    ~EditorWindow() override;

    QsciTextControl* textControl = nullptr;
    // The key chain of textControl: what a command that types goes through.
    KeyChain& Keys();

    // The window number, 1 to the number of editors. Setting it does not change the status
    // bar; activation shows it.
    int WindowNumber() const { return document_.WindowNumber(); }
    void SetWindowNumber(int n) { document_.SetWindowNumber(n); }
    // The panels of a new editor: number n (also made the window number), tab interval,
    // insert mode, word wrap and dirty spaces. Run by the frame's New and by a load.
    void ShowNewWindowPanels(int n);

    const std::string& FileName() const { return document_.FileName(); }
    std::string Caption() const override;
    // The document's life in this window.
    Document& Doc() { return document_; }
    // Shows the window maximised in its area; until then it is no editor of the frame's.
    void Reveal() override;

    // The editor's menus, in menu-bar order: File, Edit, the added menus, Search, Format.
    QList<QMenu*> EditorMenus() const;

    // What a higher area (the markup commands) adds to this window: menus that stand after
    // Edit, owned by the window from then on; Edit-menu items put after "&Delete Line";
    // and a step run at the end of every activation.
    void AddMenus(const QList<QMenu*>& menus);
    void AddEditItems(const QList<QAction*>& items);
    void AddActivationStep(std::function<void()> step);

    // Document life.
    OpenOutcome Open(const std::string& name, OpenMode mode = OpenMode::AskAgain) {
        return document_.Open(name, mode);
    }
    void Save() { document_.Save(); }
    void SaveAs() { document_.SaveAs(); }
    bool CloseQuery() { return document_.CloseQuery(); } // true: the window may close
    // Hands the text to the rescue store's writer now if it is modified (the run is about
    // to end without closing its windows).
    void KeepUnsavedNow();

    // Printing (File menu and pop-up menu).
    void Print(); // the text, or the selection, to the run's print target

    // Status bar and activation.
    void OnActivated();
    void OnKeyUp(int key, ShiftState shift);
    void ToggleWordWrap();
    // The boilerplate button's click (the boilerplate list); set by the frame.
    std::function<void()> ShowBoilerplateList;

    // Edit menu.
    void Cut();
    void Copy();
    void SelectAll();
    void ToggleDanger();
    void ToggleDirtySpaces();
    void InsertEmptyLine();
    void StartTabInsert(); // Edit > Tab Insert (F8; Ctrl+Tab arrives as F8)
    void DeleteCaretLine();

    // Search menu (and the pop-up menu's Find): the Find dialog, its Find Next (also run by
    // Find Again, with the dialog's text and options, without showing it), the Replace
    // dialog and its buttons, Go To Line.
    void FindFromDialog();
    void FindAgain();
    void ReplaceFromDialog(ReplaceButton button);
    void GoToLine();

    // A check's findings, in the window's list of that kind (made at its first use; it
    // lasts as long as the editor does) under title; a jump from it brings this editor
    // up with the caret at the finding.
    void ShowFindings(const std::string& kind, const std::string& title,
                      std::vector<Finding> findings);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class testing::EditorWindowProbe;

    // Run by the window's own menus, panels and mouse hooks (and by tests through the probe).
    void ToggleAutoBackup();
    void SetTextMargins();
    void SetSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    void SetFontDialog(FontDialog dialog) { fontDialog_ = std::move(dialog); }
    void SetPrintSetupDialog(PrintSetupDialog dialog) { printSetupDialog_ = std::move(dialog); }
    void PreviewPrint(); // the same pages on screen: no question, no change
    void SetUpPrinter(); // the print set-up dialog
    void RefreshLineColumn();
    void OnTextClicked();
    void OnTextMouseDown();
    void OnLineColumnClicked();
    void OnPreviousWindowClicked();
    void OnInsertModeClicked();
    // Format menu: the Word Wrap Column dialog (also the word-wrap panel's click), the font.
    void AskWrapColumn();
    // Format menu: Re-wrap Paragraph at the wrap column (the beep when it would pass the
    // size limit).
    void RewrapParagraph();
    void ChooseFont();
    // Format menu: the markup in colour, switched for the files of this document's kind;
    // and its check mark and the text control brought up to the settings.
    void ToggleMarkupColours();
    void ShowMarkupColours();
    void Undo();
    void Redo();
    void CopyAll(); // the whole text to the clipboard, the caret at the start
    void Paste();
    void DeleteSelection();
    void AskTabInterval(); // the Tab Stop Interval dialog (also the tab panel's click)
    // Enables the items of the Edit menu and the pop-up menu for the text and clipboard
    // now; run whenever either of them opens.
    void EnableEditItems();
    void ShowFindDialog();
    void ShowReplaceDialog();

    StatusBar* statusBar = nullptr;
    // The window's own two dialogs, made with it.
    SearchDialog* findDialog = nullptr;
    SearchDialog* replaceDialog = nullptr;

    // The menu items whose check marks follow the session and the settings.
    QAction* autoBackupAction = nullptr;
    QAction* dangerAction = nullptr;
    QAction* tabInsertAction = nullptr;
    QAction* dirtySpacesAction = nullptr;
    QAction* wordWrapAction = nullptr;
    QAction* colourMarkupAction = nullptr;
    // Enabled by Find and by every activation.
    QAction* findAgainAction = nullptr;
    // The items whose enabling follows the text and the clipboard.
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* copyAllAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* deleteAction = nullptr;
    // The text's pop-up menu and its items.
    QMenu* popUpMenu = nullptr;
    QAction* popUpUndoAction = nullptr;
    QAction* popUpRedoAction = nullptr;
    QAction* popUpCutAction = nullptr;
    QAction* popUpCopyAction = nullptr;
    QAction* popUpCopyAllAction = nullptr;
    QAction* popUpPasteAction = nullptr;
    QAction* popUpFindAction = nullptr;

    // DocumentView.
    void ShowLoaded(const std::string& text, const std::string& caption, int windowNumber) override;
    void ShowReloaded(const std::string& text) override;
    std::string Text() const override;
    bool Modified() const override;
    void SetModified(bool modified) override;
    void SetCaption(const std::string& caption) override;
    std::optional<std::string> AskSaveName(const std::string& fileName, int filterIndex) override;
    void Close() override { close(); }
    void Discard() override;

    void BuildMenus();
    void BuildPopUpMenu();
    void EnableEditShortcuts();
    void ShowInsertMode();
    void ShowDirtySpaces();
    void BuildSearchDialogs();
    SearchContext SearchContextNow();

    EditorContext context_;
    Document document_;
    SaveDialog saveDialog_;
    FontDialog fontDialog_;
    PrintSetupDialog printSetupDialog_;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* searchMenu_ = nullptr;
    QMenu* formatMenu_ = nullptr;
    QList<QMenu*> addedMenus_;
    QAction* addedEditItemsPlace_ = nullptr; // the separator after "&Delete Line"
    std::vector<std::function<void()>> activationSteps_;
    struct KeyParts;
    std::unique_ptr<KeyParts> keys_; // the key chain of textControl and its handlers
    // The caption as messages name the document; the window's title adds "*" to it while
    // the text is modified, told by the text control.
    std::string caption_;
    struct ModifiedMark;
    std::unique_ptr<ModifiedMark> modifiedMark_;
    void ShowTitle();
    // Keeps the unsaved text; it goes before the text control does.
    std::unique_ptr<RecoveryHook> recovery_;
    // The squiggles, the Format menu's spelling items and the pop-up's suggestions.
    std::unique_ptr<SpellingView> spelling_;
    // The findings windows, by kind; they listen to the text control, so they go first.
    std::vector<FindingsWindow*> findingsWindows_;
    void JumpToFinding(int offset);
};

} // namespace quillbox
