// SPDX-License-Identifier: GPL-3.0-or-later
// The file filters of the open and save dialogs, in the order the dialogs show them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillbox {

struct FileFilter {
    const char* text;
    const char* pattern; // masks apart by blanks
};
// The filter index used everywhere is the 1-based position in this list.
inline constexpr std::array<FileFilter, 9> kOpenFilters{{
    {"Text Files (*.txt) ", "*.txt "},
    {"All Files (*.*) ", "*.*"},
    {"Pages (*.pt?)", "*.pt?"},
    {"ASCII Files (*.asc)", "*.asc"},
    {"Rich Txt Fmt (*.rtf)", "*.rtf"},
    {"HTML files (*.htm)", "*.htm *.html"},
    {"Basic src Files (*.bas)", "*.bas"},
    {"Pascal Files (*.pas)", "*.pas"},
    {"C++ Src Files (*.cpp)", "*.cpp"},
}};

// The 1-based index of the text in texts that reads as shown, which a dialog may give with
// its blanks simplified (none at either end, one between words); 1 when none reads so.
int FilterIndexOfText(std::string_view shown, const std::vector<std::string>& texts);
// The same among the texts of kOpenFilters.
int FilterIndexOfText(std::string_view shown);

// The name masks a file list uses for the filter at index (an index out of range is the
// first filter's). The mask "*.*" means every file, names without a dot too.
std::vector<std::string> FilterMasks(int index);

} // namespace quillbox
