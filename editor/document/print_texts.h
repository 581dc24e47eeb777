// SPDX-License-Identifier: GPL-3.0-or-later
// The printout's fixed texts, each written once.
#pragma once

namespace quillbox::print_text {

// In front of every printed line, header included.
inline constexpr const char* kMargin = "       ";
// Between the page number and the file name in the header.
inline constexpr const char* kAfterPageNumber = "  ";

inline constexpr const char* kSelectionCaption = "Print Selected Text?";
inline constexpr const char* kSelectionText = "If any line in the selected passage\r\n"
                                              "> 84 Chars printing may be inaccurate.";

inline constexpr const char* kLongLineCaption = "Line over 84 chars!";
inline constexpr const char* kLongLineText = "Yes: Insert \"CRLF--\" to break line.\r\n"
                                             "No:  Print \"Skip Line, Length nnn\".\r\n"
                                             "Cancel: Cancel print job.";
// What Yes puts into the document after the line's 84th character.
inline constexpr const char* kLineBreak = "\r\n--";
// What No prints instead of the line: the note and the line's length.
inline constexpr const char* kSkipNote = "skipped long line, length %s bytes";

// The channel's failure.
inline constexpr const char* kPrinterFailed = "Printer not ready: %s";

} // namespace quillbox::print_text
