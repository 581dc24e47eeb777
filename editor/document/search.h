// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's one search routine: it scans a document's whole text for a search text,
// down (towards the end) or up (towards the start) from the selection, with or without
// regard to case, and for whole words only if asked. Word characters are the 62 of
// "0"-"9", "A"-"Z" and "a"-"z"; every other byte, accented letters and "_" included,
// delimits words.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/core/text_control.h"
#include "editor/core/text_encoding.h"

namespace quillbox {

struct SearchOptions {
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
};

inline constexpr std::size_t kMaxSearchText = 255;

// Byte for byte, what a byte compares as when case does not matter.
using CaseMap = std::array<unsigned char, 256>;

// The upper-casing of a display encoding. Windows-1252: a-z and the code page's small
// letters (à-þ except ÷, and š, œ, ž, ÿ) become their capitals; ß, µ and the rest stay.
// UTF-8: a-z alone, since the other bytes are parts of characters, and folding them
// would make different letters match.
const CaseMap& UpperCaseMap(DisplayEncoding encoding);

bool IsWordCharacter(unsigned char c);

// Where the search text first matches in text, searching from the selection
// [selStart, selStart + selLength); nothing when it does not. Down, a match starts at or
// after the selection's end; up, it ends at or before the selection's start. With whole
// word, a match starts where a word starts (searching down, the first position tried
// included) and is not followed by a word character.
std::optional<int> FindIn(std::string_view text, int selStart, int selLength,
                          std::string_view searchText, const SearchOptions& options,
                          const CaseMap& upperCase);

// FindIn over the control's whole text and selection; on success the match is selected.
// The search text is cut to kMaxSearchText bytes.
bool FindInText(TextControl& control, std::string_view searchText, const SearchOptions& options,
                const CaseMap& upperCase);

} // namespace quillbox
