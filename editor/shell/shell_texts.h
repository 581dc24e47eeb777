// Captions, menu items and messages of the frame window, each written once.
#pragma once

#include <array>

namespace quillbox::shell_text {

inline constexpr const char* kAppTitle = "Quillbox";
inline constexpr const char* kFrameCaption = "Quillbox";
inline constexpr const char* kHelpFileName = "Quillbox.hlp";

// Menus and items, with their shortcuts where they have one.
inline constexpr const char* kFileMenu = "&File";
inline constexpr const char* kNewItem = "&New";
inline constexpr const char* kNewShortcut = "F4";
inline constexpr const char* kOpenItem = "&Open...";
inline constexpr const char* kOpenShortcut = "F3";
inline constexpr const char* kExitItem = "E&xit";
inline constexpr const char* kWindowMenu = "&Window";
inline constexpr const char* kTileItem = "&Tile";
inline constexpr const char* kCascadeItem = "&Cascade";
inline constexpr const char* kArrangeIconsItem = "&Arrange Icons";
inline constexpr const char* kToolsMenu = "&Tools";
inline constexpr const char* kHelpMenu = "&Help";
inline constexpr const char* kAboutItem = "&About ";

// The open dialog.
inline constexpr const char* kOpenDialogTitle = "Open Disk File";
struct FileFilter {
    const char* text;
    const char* pattern;
};
// The filter index used everywhere is the 1-based position in this list.
inline constexpr std::array<FileFilter, 9> kOpenFilters{{
    {"Text Files (*.txt) ", "*.txt "},
    {"All Files (*.*) ", "*.*"},
    {"Pages (*.pt?)", "*.pt?"},
    {"ASCII Files (*.asc)", "*.asc"},
    {"Rich Txt Fmt (*.rtf)", "*.rtf"},
    {"HTML files (*.htm)", "*.htm"},
    {"Basic src Files (*.bas)", "*.bas"},
    {"Pascal Files (*.pas)", "*.pas"},
    {"C++ Src Files (*.cpp)", "*.cpp"},
}};

// Messages.
inline constexpr const char* kNotAnInteger = "'%s' is not a valid integer value";

} // namespace quillbox::shell_text
