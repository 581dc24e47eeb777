// Captions and menu items of an editor window, each written once. The File-menu items it
// shares with the frame are in editor/core/file_menu_texts.h.
#pragma once

namespace quillbox::edit_text {

// File menu.
inline constexpr const char* kCloseItem = "&Close";
inline constexpr const char* kSaveItem = "&Save";
inline constexpr const char* kSaveShortcut = "F2";
inline constexpr const char* kSaveAsItem = "Save &As...";
inline constexpr const char* kSaveAsShortcut = "Shift+F2";
inline constexpr const char* kAutoBackupItem = "Auto &Backup";
inline constexpr const char* kAutoBackupShortcut = "Ctrl+F2";

// Edit menu.
inline constexpr const char* kEditMenu = "&Edit";
inline constexpr const char* kTabInsertItem = "Tab I&nsert               Ctrl+Tab   or";
inline constexpr const char* kTabInsertShortcut = "F8";
inline constexpr const char* kInsertLineItem = "&Insert Line";
inline constexpr const char* kInsertLineShortcut = "Ctrl+Space";
inline constexpr const char* kDeleteLineItem = "&Delete Line";
inline constexpr const char* kDeleteLineShortcut = "Ctrl+Backspace";
inline constexpr const char* kDangerItem = "Danger (codes directly into text)";
inline constexpr const char* kDirtySpacesItem = "Dirt&y Spaces (leave spaces at EOL)";

// Format menu.
inline constexpr const char* kFormatMenu = "F&ormat";
inline constexpr const char* kWordWrapItem = "&WordWrap";

// The save dialog: the open dialog's filters with two texts of its own.
inline constexpr const char* kSaveDialogTitle = "Save File to Disk";
inline constexpr int kRtfFilterIndex = 5;
inline constexpr const char* kSaveRtfFilterText = "Rich Txt Fmt (*rtf)";
inline constexpr int kBasicFilterIndex = 7;
inline constexpr const char* kSaveBasicFilterText = "Basic Src Files (*.bas)";

} // namespace quillbox::edit_text
