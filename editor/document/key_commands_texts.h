// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the key commands, each written once.
#pragma once

namespace quillbox::key_text {

// Alt+0.
inline constexpr const char* kKeyingWindowsCaption = "Keying Windows";
inline constexpr const char* kKeyingWindowsText = "Alt+1..Alt+9 obtains window 1..9\r\n"
                                                  "     Alt+W gets list of windows";

} // namespace quillbox::key_text
