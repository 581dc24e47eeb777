// SPDX-License-Identifier: GPL-3.0-or-later
// The file filters of the open and save dialogs, in the order the dialogs show them.
#pragma once

#include <array>

namespace quillbox {

struct FileFilter {
    const char* text;
    const char* pattern;
};
// The filter index used everywhere is the 1-based position in this list.
inline constexpr std::array<FileFilter, 9> kOpenFilters{{
    {"Text Files (*.txt) ", "*.txt "},
    {"All Files (*.*) ", "*.*"},
    {"Pages (*.pt?)", "*.pt?"},
    {"ASCII Files (*.asc)", "*.asc"},
    {"Rich Txt Fmt (*.rtf)", "*.rtf"},
    {"HTML files (*.htm)", "*.htm"},
    {"Basic src Files (*.bas)", "*.bas"},
    {"Pascal Files (*.pas)", "*.pas"},
    {"C++ Src Files (*.cpp)", "*.cpp"},
}};

} // namespace quillbox
