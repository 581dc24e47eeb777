// SPDX-License-Identifier: GPL-3.0-or-later
// An editor window's menus: File, Edit, Search and Format for the frame's menu bar, and the
// text's pop-up menu; the enabling of their editing items.
#include "editor/document/qt/editor_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "editor/core/file_menu_texts.h"
#include "editor/core/frame_commands.h"
#include "editor/core/qt/menu_item.h"
#include "editor/document/edit_items.h"
#include "editor/document/qt/editor_window_texts.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/spelling_view.h"
#include "editor/document/qt/status_bar.h"
#include "editor/document/search_texts.h"

namespace quillbox {

// Wires menu items to the window's commands through MenuItem, which is also handed the frame. The
// action pointers stored here tie the menus to the rest: opening the Edit menu or the pop-up runs
// EnableEditItems, which sets the editing items from the text and clipboard, and closing it runs
// EnableEditShortcuts, which turns them on again. Those two functions touch the actions of both
// menus, so BuildMenus and BuildPopUpMenu must both have run before either menu opens. BuildMenus
// also needs spelling_ to exist already, and AddEditItems needs the separator it stores.
void EditorWindow::BuildMenus() {
    using namespace edit_text;
    // The handler is taken as auto because every lambda below has a type of its own. A null
    // shortcut makes an item without a key.
    auto item = [this](QMenu* menu, const char* caption, const char* shortcut, auto handler) {
        return MenuItem(this, menu, caption, shortcut, context_.frame, handler);
    };
    fileMenu_ = new QMenu(QString::fromLatin1(file_menu_text::kFileMenu));
    item(fileMenu_, file_menu_text::kNewItem, file_menu_text::kNewShortcut,
         [this] { context_.frame.NewChild(); });
    item(fileMenu_, file_menu_text::kOpenItem, file_menu_text::kOpenShortcut,
         [this] { context_.frame.OpenChild(); });
    // close() sends the window a close event, so this item goes through closeEvent like other ways
    // of closing the window.
    item(fileMenu_, kCloseItem, nullptr, [this] { close(); });
    item(fileMenu_, kSaveItem, kSaveShortcut, [this] { Save(); });
    item(fileMenu_, kSaveAsItem, kSaveAsShortcut, [this] { SaveAs(); });
    autoBackupAction =
        item(fileMenu_, kAutoBackupItem, kAutoBackupShortcut, [this] { ToggleAutoBackup(); });
    // Qt flips a checkable action's mark before it emits triggered, so a toggle command has to
    // leave the mark equal to the setting rather than flip it a second time.
    autoBackupAction->setCheckable(true);
    item(fileMenu_, kPrintItem, kPrintShortcut, [this] { Print(); });
    item(fileMenu_, kPrintPreviewItem, nullptr, [this] { PreviewPrint(); });
    item(fileMenu_, kPrintSetupItem, nullptr, [this] { SetUpPrinter(); });
    fileMenu_->addSeparator();
    item(fileMenu_, file_menu_text::kExitItem, nullptr, [this] { context_.frame.Exit(); });

    editMenu_ = new QMenu(QString::fromLatin1(kEditMenu));
    undoAction = item(editMenu_, kUndoItem, kUndoShortcut, [this] { Undo(); });
    redoAction = item(editMenu_, kRedoItem, kRedoShortcut, [this] { Redo(); });
    // setShortcuts replaces the whole list, so the key already given to the item is repeated here;
    // with Ctrl+Y alone, Ctrl+Shift+Z would stop working. The first key in the list is the one the
    // menu shows.
    redoAction->setShortcuts({QKeySequence(QString::fromLatin1(kRedoShortcut)),
                              QKeySequence(QString::fromLatin1(kRedoOtherShortcut))});
    editMenu_->addSeparator();
    cutAction = item(editMenu_, kCutItem, kCutShortcut, [this] { Cut(); });
    copyAction = item(editMenu_, kCopyItem, kCopyShortcut, [this] { Copy(); });
    copyAllAction = item(editMenu_, kCopyAllItem, kCopyAllShortcut, [this] { CopyAll(); });
    pasteAction = item(editMenu_, kPasteItem, kPasteShortcut, [this] { Paste(); });
    deleteAction = item(editMenu_, kDeleteItem, kDeleteShortcut, [this] { DeleteSelection(); });
    editMenu_->addSeparator();
    item(editMenu_, kSetTabItem, kSetTabShortcut, [this] { AskTabInterval(); });
    tabInsertAction =
        item(editMenu_, kTabInsertItem, kTabInsertShortcut, [this] { StartTabInsert(); });
    editMenu_->addSeparator();
    item(editMenu_, kInsertLineItem, kInsertLineShortcut, [this] { InsertEmptyLine(); });
    item(editMenu_, kDeleteLineItem, kDeleteLineShortcut, [this] { DeleteCaretLine(); });
    // Kept because added items go in front of this separator, which puts them straight after
    // Delete Line.
    addedEditItemsPlace_ = editMenu_->addSeparator();
    item(editMenu_, kSelectAllItem, nullptr, [this] { SelectAll(); });
    editMenu_->addSeparator();
    dangerAction = item(editMenu_, kDangerItem, nullptr, [this] { ToggleDanger(); });
    dangerAction->setCheckable(true);
    editMenu_->addSeparator();
    dirtySpacesAction = item(editMenu_, kDirtySpacesItem, nullptr, [this] { ToggleDirtySpaces(); });
    dirtySpacesAction->setCheckable(true);
    // aboutToShow comes just before the menu appears, so the states are worked out at that moment
    // and nothing here has to watch the text or the clipboard in between.
    connect(editMenu_, &QMenu::aboutToShow, this, [this] { EnableEditItems(); });
    connect(editMenu_, &QMenu::aboutToHide, this, [this] { EnableEditShortcuts(); });

    searchMenu_ = new QMenu(QString::fromLatin1(search_text::kSearchMenu));
    item(searchMenu_, search_text::kFindItem, search_text::kFindShortcut,
         [this] { ShowFindDialog(); });
    findAgainAction = item(searchMenu_, search_text::kFindAgainItem,
                           search_text::kFindAgainShortcut, [this] { FindAgain(); });
    // Disabled until ShowFindDialog or an activation enables it; until then its shortcut does
    // nothing either.
    findAgainAction->setEnabled(false);
    item(searchMenu_, search_text::kReplaceItem, search_text::kReplaceShortcut,
         [this] { ShowReplaceDialog(); });
    item(searchMenu_, search_text::kGoToLineItem, search_text::kGoToLineShortcut,
         [this] { GoToLine(); });

    formatMenu_ = new QMenu(QString::fromLatin1(kFormatMenu));
    wordWrapAction = item(formatMenu_, kWordWrapItem, nullptr, [this] { ToggleWordWrap(); });
    wordWrapAction->setCheckable(true);
    item(formatMenu_, kSetWordWrapItem, kSetWordWrapShortcut, [this] { AskWrapColumn(); });
    item(formatMenu_, kRewrapItem, kRewrapShortcut, [this] { RewrapParagraph(); });
    formatMenu_->addSeparator();
    item(formatMenu_, kFontItem, nullptr, [this] { ChooseFont(); });
    formatMenu_->addSeparator();
    colourMarkupAction =
        item(formatMenu_, kColourMarkupItem, nullptr, [this] { ToggleMarkupColours(); });
    colourMarkupAction->setCheckable(true);
    // The callback reads statusBar when it runs, not when it is made, so the status bar need not
    // exist yet at this point, but spelling_ must.
    spelling_->AddFormatItems(
        formatMenu_, [this](const std::string& reason) { statusBar->ShowMessage(reason); });
}

// The pop-up menu's items carry no shortcuts: the Edit menu's own items hold the keys.
void EditorWindow::BuildPopUpMenu() {
    using namespace edit_text;
    popUpMenu = new QMenu;
    // In Qt a key held by two active actions is ambiguous and triggers neither, so giving these
    // items the Edit menu's keys could silence both.
    auto item = [this](const char* caption, auto handler) {
        return MenuItem(this, popUpMenu, caption, nullptr, context_.frame, handler);
    };
    popUpUndoAction = item(kPopUpUndoItem, [this] { Undo(); });
    popUpRedoAction = item(kPopUpRedoItem, [this] { Redo(); });
    popUpMenu->addSeparator();
    popUpCutAction = item(kPopUpCutItem, [this] { Cut(); });
    popUpCopyAction = item(kPopUpCopyItem, [this] { Copy(); });
    popUpCopyAllAction = item(kPopUpCopyAllItem, [this] { CopyAll(); });
    popUpPasteAction = item(kPopUpPasteItem, [this] { Paste(); });
    popUpMenu->addSeparator();
    item(kPopUpPrintItem, [this] { Print(); });
    popUpMenu->addSeparator();
    popUpFindAction = item(search_text::kPopUpFindItem, [this] { ShowFindDialog(); });
    // The same pair of functions serves the Edit menu, since each of them handles the items of
    // both menus.
    connect(popUpMenu, &QMenu::aboutToShow, this, [this] { EnableEditItems(); });
    connect(popUpMenu, &QMenu::aboutToHide, this, [this] { EnableEditShortcuts(); });
}

// Works out one set of states and applies it to both menus, whichever is opening. An item greyed
// here must also stand in the list in EnableEditShortcuts, or its shortcut stays dead after the
// menu closes.
void EditorWindow::EnableEditItems() {
    // Paste depends on the clipboard having text: with just a picture on it, text() is empty and
    // false is passed.
    const EditItemStates s =
        EditItemsFor(*textControl, !QGuiApplication::clipboard()->text().isEmpty());
    undoAction->setEnabled(s.undo);
    redoAction->setEnabled(s.redo);
    popUpUndoAction->setEnabled(s.undo);
    popUpRedoAction->setEnabled(s.redo);
    cutAction->setEnabled(s.cut);
    copyAction->setEnabled(s.copy);
    deleteAction->setEnabled(s.del);
    copyAllAction->setEnabled(s.copyAll);
    pasteAction->setEnabled(s.paste);
    popUpCutAction->setEnabled(s.cut);
    popUpCopyAction->setEnabled(s.copy);
    // Copy All has a separate state for the pop-up, so the two Copy All items can differ, while
    // undo, redo, cut, copy and paste share one state between the menus.
    popUpCopyAllAction->setEnabled(s.popUpCopyAll);
    popUpPasteAction->setEnabled(s.paste);
}

// A disabled item's shortcut does nothing, so greyed items would keep Ctrl+Z and the
// clipboard keys dead until the menu opened again. Once the menu is closed every item is
// enabled; a command with nothing to act on does nothing.
void EditorWindow::EnableEditShortcuts() {
    for (QAction* a : {undoAction, redoAction, cutAction, copyAction, deleteAction, copyAllAction,
                       pasteAction, popUpUndoAction, popUpRedoAction, popUpCutAction,
                       popUpCopyAction, popUpCopyAllAction, popUpPasteAction})
        a->setEnabled(true);
}

// The list is put together anew on each call, so one fetched before AddMenus lacks the menus added
// later.
QList<QMenu*> EditorWindow::EditorMenus() const {
    return QList<QMenu*>{fileMenu_, editMenu_} + addedMenus_ +
           QList<QMenu*>{searchMenu_, formatMenu_};
}

// Calls add up: later menus stand after earlier ones, still ahead of Search.
void EditorWindow::AddMenus(const QList<QMenu*>& menus) {
    addedMenus_ += menus;
}

// Inserting before the separator keeps the order of calls: adding A and then B gives Delete Line,
// A, B, separator. BuildMenus must have run first.
void EditorWindow::AddEditItems(const QList<QAction*>& items) {
    editMenu_->insertActions(addedEditItemsPlace_, items);
}

} // namespace quillbox
