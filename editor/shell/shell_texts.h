// SPDX-License-Identifier: GPL-3.0-or-later
// Captions, menu items and messages of the frame window, each written once.
#pragma once

namespace quillbox::shell_text {

inline constexpr const char* kAppTitle = "Quillbox";
inline constexpr const char* kFrameCaption = "Quillbox";

// The command line: the program's name and what --help prints.
inline constexpr const char* kProgramName = "quillbox";
inline constexpr const char* kUsage =
    "Usage: quillbox [OPTION]... [--] [FILE | PATTERN]...\n"
    "Edit plain text, HTML pages and RTF help sources, one file to a window.\n"
    "\n"
    "Each FILE opens in an editor window of its own, in the order given; a PATTERN\n"
    "with ? or * (quoted from the shell) opens every matching file in its place.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         end of options: the names after it open even when they start with -\n"
    "\n"
    "Qt's own options (-display, -platform, -style ...) are taken in their one-dash form.\n"
    "Settings: QUILLBOX.SET beside the program when one is there, else\n"
    "$XDG_CONFIG_HOME/quillbox/QUILLBOX.SET (~/.config/quillbox/QUILLBOX.SET).\n";

// The window keys: Alt+n with no window n.
inline constexpr const char* kWindowCallCaption = "Window call";
inline constexpr const char* kNoWindowBefore = "No Win # ";
inline constexpr const char* kNoWindowAfter = " Exists.";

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
inline constexpr const char* kFileNotFound = "%s\nFile not found. Check the name and try again.";
// A settings value that is no whole number; %s the file, the key and the value, %d the
// default used instead.
inline constexpr const char* kNotAWholeNumberText = "%s: %s=%s is not a whole number; %d is used.";

} // namespace quillbox::shell_text
