// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the key commands and the window keys, each written once.
#pragma once

namespace quillbox::key_text {

// Alt+0.
inline constexpr const char* kKeyingWindowsCaption = "Keying Windows";
inline constexpr const char* kKeyingWindowsText = "Alt+1..Alt+9 obtains window 1..9\r\n"
                                                  "     Alt+W gets list of windows";

// Alt+n with no window n.
inline constexpr const char* kWindowCallCaption = "Window call";
inline constexpr const char* kNoWindowBefore = "No Win # ";
inline constexpr const char* kNoWindowAfter = " Exists.";

} // namespace quillbox::key_text
