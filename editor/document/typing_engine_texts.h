// SPDX-License-Identifier: GPL-3.0-or-later
// The message texts of the typing engine, written once.
#pragma once

namespace quillbox::typing_text {

inline constexpr const char* kEmergencyCaption = "EMERGENCY";

// Word wrap meets a line longer than 255 characters.
inline constexpr const char* kLongLineWrap = "        TURN OFF WORDWRAP\r\n"
                                             "\r\n"
                                             "Lines of 255+ Chars not ordinary text.\r\n"
                                             "May need Dirty Spaces, too, if .RTF file.\r\n"
                                             "File may have lost spaces already.\r\n"
                                             "You may wish to discard && reOpen.";

// Tab Insert meets a line longer than 255 characters.
inline constexpr const char* kLongLineTabInsert = "          Don't use Tab Insert\r\n"
                                                  "\r\n"
                                                  "on Lines Longer than 255 Characters.\r\n"
                                                  "This can cause instability.";

} // namespace quillbox::typing_text
