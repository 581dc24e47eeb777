// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's items that the frame and every editor window both show, written once.
#pragma once

namespace quillbox::file_menu_text {

inline constexpr const char* kFileMenu = "&File";
inline constexpr const char* kNewItem = "&New";
inline constexpr const char* kNewShortcut = "F4";
inline constexpr const char* kOpenItem = "&Open...";
inline constexpr const char* kOpenShortcut = "F3";
inline constexpr const char* kExitItem = "E&xit";

} // namespace quillbox::file_menu_text
