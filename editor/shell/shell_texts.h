// Captions, menu items and messages of the frame window, each written once.
#pragma once

namespace quillbox::shell_text {

inline constexpr const char* kAppTitle = "Quillbox";
inline constexpr const char* kFrameCaption = "Quillbox";

// Menus and items, with their shortcuts where they have one.
inline constexpr const char* kWindowMenu = "&Window";
inline constexpr const char* kTileItem = "&Tile";
inline constexpr const char* kCascadeItem = "&Cascade";
inline constexpr const char* kArrangeIconsItem = "&Arrange Icons";
inline constexpr const char* kToolsMenu = "&Tools";
inline constexpr const char* kHelpMenu = "&Help";
inline constexpr const char* kContentsItem = "&Contents (F1 in editors)";
inline constexpr const char* kSearchHelpItem = "&Search Help (Shift+F1)";
inline constexpr const char* kAboutItem = "&About ";

// The open dialog; its filters are in editor/core/file_filters.h.
inline constexpr const char* kOpenDialogTitle = "Open Disk File";

// Messages.
inline constexpr const char* kNotAnInteger = "'%s' is not a valid integer value";

} // namespace quillbox::shell_text
