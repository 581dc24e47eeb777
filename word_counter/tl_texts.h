// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the word counter shows, written once.
#pragma once

#include <string_view>

#include "quillbox_version.h"

namespace wordcount {

// Holds the program's fixed wording as compile-time string views. The name, version and help are
// bundled for answering the common options, while the usage line and the labels are written
// directly by the counting run or joined with a file name or number.
inline constexpr std::string_view kProgramName = "tl";
inline constexpr std::string_view kVersion = QUILLBOX_VERSION;
// Serves both as the option rule for parsing and as the key for looking the option up; the help
// spells it out again, so a change here has to be made there too.
inline constexpr std::string_view kNoWaitOption = "--no-wait";
inline constexpr std::string_view kHelp =
    "Usage: tl [--no-wait] FILE\n"
    "Counts the lines, words and characters of the text file FILE (\"-\": standard input)\n"
    "and shows them, then waits for a key when standard input is a terminal.\n"
    "A line ends at CR LF, a lone CR or a lone LF; a last line without a line end counts\n"
    "too. A word is a run of bytes other than space, tab, CR and LF. The characters are the\n"
    "bytes of the text, line ends included. A Ctrl-Z byte ends the text: nothing after it\n"
    "is counted.\n"
    "\n"
    "  --no-wait      show the counts without waiting for a key\n"
    "  -h, --help     show this text\n"
    "  -V, --version  show the version\n"
    "  --             ends the options (a FILE whose name starts with \"-\" follows)\n"
    "\n"
    "Exit codes: 0 done; the error number of a failed file operation; 1 for no FILE, a bad\n"
    "option, out of memory or another failure; an interrupted run dies by its signal (a\n"
    "shell shows 128 + the signal's number).\n";

inline constexpr std::string_view kUsage =
    "To count the lines, words and characters of a file, enter \"tl path/filename\".";
// The trailing space matters, as the file name is appended directly.
inline constexpr std::string_view kCountsOf = "Word count of ";
inline constexpr std::string_view kStandardInputName = "standard input"; // "-", in errors
// The three labels are padded to 12 characters each, so that the numbers start in the same column.
inline constexpr std::string_view kLines = "Lines:      ";
inline constexpr std::string_view kWords = "Words:      ";
inline constexpr std::string_view kCharacters = "Characters: ";

} // namespace wordcount
