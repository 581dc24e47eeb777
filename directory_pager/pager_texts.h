// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text Foliscan shows, written once.

#include <string>
#include <string_view>

#include "quillbox_version.h"

namespace foliscan {

// Keeps the wording of the help, header, prompts and messages as constants; only the help text is
// built at run time, because it repeats the program's name. The spaces and lengths of the screen
// texts belong to the layout, since callers put them at fixed columns, and they stay ASCII because
// Columns makes one column of each byte.
inline constexpr std::string_view kVersion = QUILLBOX_VERSION;

// The --help text, for the program as it was started ("fs", or "foliscan" installed).
inline std::string HelpText(std::string_view program) {
    // A std::string copy, because a string_view cannot be joined to literals with +.
    const std::string name(program);
    return "Usage: " + name +
           " [PATH-AND-MASK]\n"
           "       " +
           name +
           " -h | --help | -V | --version\n"
           "Shows the entries of a folder, or those matching a mask, 20 to a page.\n"
           "\n"
           "  PATH-AND-MASK  a folder, a file, or a folder and a mask with \"*\" and \"?\"\n"
           "                 in quotes, so that the shell leaves it to " +
           name +
           "\n"
           "                 (" +
           name +
           " '/usr/include/*.h'); none lists the current folder\n"
           "  -h, --help     show this text\n"
           "  -V, --version  show the version\n"
           "  --             end the options (a folder named \"--help\" still works)\n"
           "\n"
           "On a terminal of at least 80 x 25: type / for the next page; at the end, a\n"
           "page number shows that page again and / leaves. When standard output is not\n"
           "a terminal, every entry is written as a line of plain text.\n"
           "\n"
           "Exit codes: 0 done; the error number of a failed file operation (a folder\n"
           "that cannot be read, an entry that cannot be looked at, a name that does not\n"
           "exist, a write of the plain listing); 1 a bad option, a terminal too small or\n"
           "another failure; an interrupted run dies by its signal.\n";
}

// After the extra-operand refusal: a mask the shell expanded gives many operands.
inline constexpr std::string_view kQuoteTheMask =
    " (quote a mask, as in '/usr/include/*.h', so that the shell does not expand it)";

// The date starts right after this text, so a longer title moves it towards the notice at column
// 40.
inline constexpr std::string_view kTitle = " Foliscan";
// Row 1, columns 40 to 80: 41 characters beginning with two spaces.
inline constexpr std::string_view kNotice = "  Pages through a directory, 20 a screen.";
inline constexpr std::string_view kDirLabel = " Dir:";
inline constexpr std::string_view kVolumeLabel = " Volume Label:";
// Written from column 48, its 33 characters end at column 80. The gap covers columns 53 to 57, and
// the page number goes to column 54.
inline constexpr std::string_view kPageLabel = "Page:     [Arch,Dir,Hid,R/o,Sys] ";
inline constexpr std::string_view kNeedDos2 = " Need>=DOS 2.0 to get free space.";
inline constexpr std::string_view kNoFreeSpace = " Can't calc free space on drive.";
inline constexpr std::string_view kFreeSpaceBefore = " Free disk space: ";
inline constexpr std::string_view kFreeSpaceAfter = " bytes.";
inline constexpr std::string_view kRamBefore = "RAM for load: ";
inline constexpr std::string_view kRamAfter = " K.";
// The cursor column of each key prompt is a fixed number in PageFlow, so a change of length needs
// a new one there. kPressAnyKey, for example, starts at column 19 with 16 characters, and its
// cursor stands at 35.
inline constexpr std::string_view kNextPagePrompt = " For Next Page, type / :";
inline constexpr std::string_view kReviewPrompt =
    " To reVIEW a page, type page number ( / to DOS):";
// The 9 repeats kPageSlots in words; the two must change together.
inline constexpr std::string_view kBufferFull =
    " Buffer holds only 9 pages; You may review incomplete Dir. ";
inline constexpr std::string_view kPressAnyKey = "Press any key...";
inline constexpr std::string_view kNoEntriesPrompt = "  Press any key...";
// The mask is appended directly, so the closing space separates them.
inline constexpr std::string_view kNoEntries = "  No Directory entries that match ";
// Exactly as wide as the size field, which takes it without padding.
inline constexpr std::string_view kSubdirectory = "subdirec";
inline constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace foliscan
