// SPDX-License-Identifier: GPL-3.0-or-later
// Captions and menu items of an editor window, each written once. The File-menu items it
// shares with the frame are in editor/core/file_menu_texts.h.
#pragma once

namespace quillbox::edit_text {

// After the caption in the title while the text is modified.
inline constexpr const char* kModifiedMark = "*";

// File menu.
inline constexpr const char* kCloseItem = "&Close";
// The & marks the letter that picks the item while the menu is open. Letters should differ within
// one menu; here Save has S, Save As has A and Auto Backup has B.
inline constexpr const char* kSaveItem = "&Save";
inline constexpr const char* kSaveShortcut = "F2";
inline constexpr const char* kSaveAsItem = "Save &As...";
inline constexpr const char* kSaveAsShortcut = "Shift+F2";
inline constexpr const char* kAutoBackupItem = "Auto &Backup";
inline constexpr const char* kAutoBackupShortcut = "Ctrl+F2";
inline constexpr const char* kPrintItem = "&Print";
inline constexpr const char* kPrintShortcut = "F7";
inline constexpr const char* kPrintPreviewItem = "Print Pre&view...";
// P is taken by Print and v by the preview, so the marked letter is the t.
inline constexpr const char* kPrintSetupItem = "Prin&t Setup...";

// Edit menu.
inline constexpr const char* kEditMenu = "&Edit";
inline constexpr const char* kUndoItem = "&Undo";
inline constexpr const char* kUndoShortcut = "Ctrl+Z";
inline constexpr const char* kRedoItem = "&Redo";
// Stands first in the list BuildMenus gives the Redo item, so it is the key shown in the menu;
// kRedoOtherShortcut works without being shown.
inline constexpr const char* kRedoShortcut = "Ctrl+Shift+Z";
inline constexpr const char* kRedoOtherShortcut = "Ctrl+Y";
inline constexpr const char* kCutItem = "Cu&t";
inline constexpr const char* kCutShortcut = "Shift+Del";
inline constexpr const char* kCopyItem = "&Copy";
inline constexpr const char* kCopyShortcut = "Ctrl+Ins";
// No letter is marked: in this menu C belongs to Copy and A to Select All.
inline constexpr const char* kCopyAllItem = "Copy All";
inline constexpr const char* kCopyAllShortcut = "Shift+Ctrl+Ins";
inline constexpr const char* kPasteItem = "&Paste";
inline constexpr const char* kPasteShortcut = "Shift+Ins";
inline constexpr const char* kDeleteItem = "De&lete";
inline constexpr const char* kDeleteShortcut = "Ctrl+Del";
inline constexpr const char* kSetTabItem = "&Set Tab...";
inline constexpr const char* kSetTabShortcut = "F9";
// The caption is written to run on into the shortcut that the menu shows at its right, reading
// "Ctrl+Tab or F8". The spaces are part of the text, and the caption has to change along with
// kTabInsertShortcut.
inline constexpr const char* kTabInsertItem = "Tab I&nsert               Ctrl+Tab   or";
inline constexpr const char* kTabInsertShortcut = "F8";
inline constexpr const char* kInsertLineItem = "&Insert Line";
inline constexpr const char* kInsertLineShortcut = "Ctrl+Space";
inline constexpr const char* kDeleteLineItem = "&Delete Line";
inline constexpr const char* kDeleteLineShortcut = "Ctrl+BkSp";
inline constexpr const char* kSelectAllItem = "Select &All";
inline constexpr const char* kDangerItem = "Danger (codes directly into text)";
inline constexpr const char* kDirtySpacesItem = "Dirt&y Spaces (leave spaces at EOL)";

// Format menu.
inline constexpr const char* kFormatMenu = "F&ormat";
// This item switches wrapping on and off, while the next one asks for the column, so the marked
// letters W and S keep the two apart.
inline constexpr const char* kWordWrapItem = "&WordWrap";
inline constexpr const char* kSetWordWrapItem = "&Set WordWrap...";
inline constexpr const char* kSetWordWrapShortcut = "Shift+F9";
inline constexpr const char* kRewrapItem = "Re-wrap &Paragraph";
inline constexpr const char* kRewrapShortcut = "Ctrl+Shift+W";
inline constexpr const char* kFontItem = "&Font...";
inline constexpr const char* kColourMarkupItem = "Colour &Markup";

// The text's pop-up menu.
inline constexpr const char* kPopUpUndoItem = "Undo";
// The pop-up's captions are separate from the Edit menu's and mark no letters, so rewording an
// item in one menu leaves the other as it was. The pop-up's Find caption is with the search texts.
inline constexpr const char* kPopUpRedoItem = "Redo";
inline constexpr const char* kPopUpCutItem = "Cut";
inline constexpr const char* kPopUpCopyItem = "Copy";
inline constexpr const char* kPopUpCopyAllItem = "Copy All";
inline constexpr const char* kPopUpPasteItem = "Paste";
inline constexpr const char* kPopUpPrintItem = "Print";

// The two setting dialogs of the Edit and Format menus.
inline constexpr const char* kTabIntervalCaption = "Tab Stop Interval";
inline constexpr const char* kTabIntervalLabel = "Tab stops on multiples of";
inline constexpr const char* kWrapColumnCaption = "Word Wrap Column";
inline constexpr const char* kWrapColumnLabel = "Last column on the line";
inline constexpr const char* kSettingOkButton = "&OK";
inline constexpr const char* kSettingCancelButton = "&Cancel";

// The save dialog: the open dialog's filters with two texts of its own.
inline constexpr const char* kSaveDialogTitle = "Save File to Disk";
// A position in the open dialog's filter list, as is kBasicFilterIndex below. Adding or moving a
// filter ahead of it there means changing the number here, or the replacement text lands on
// another filter.
inline constexpr int kRtfFilterIndex = 5;
inline constexpr const char* kSaveRtfFilterText = "Rich Txt Fmt (*rtf)";
inline constexpr int kBasicFilterIndex = 7;
inline constexpr const char* kSaveBasicFilterText = "Basic Src Files (*.bas)";
// Its questions and refusal about the name picked.
inline constexpr const char* kSaveCreateText = "%s does not exist. Create it?";
// The %s stands for the picked name, as in "notes.txt already exists. Replace it?". A reworded
// text must keep exactly one %s. This question and the one above exclude each other, since a name
// either exists or does not.
inline constexpr const char* kSaveReplaceText = "%s already exists. Replace it?";
// The line break puts the name on a line of its own, so a long path does not run into the
// sentence. This text asks nothing: it tells the user to pick again.
inline constexpr const char* kSaveFolderMissingText =
    "%s\nThe folder does not exist. Pick a folder that does.";

} // namespace quillbox::edit_text
