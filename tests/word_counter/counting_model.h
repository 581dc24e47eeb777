// SPDX-License-Identifier: GPL-3.0-or-later
// The word counter's rules byte by byte, for tests to check the counts against: lines end
// at CR LF, a lone CR or a lone LF, and a last line without an end counts; words are runs
// of bytes other than space, tab, CR and LF; characters are the bytes; a Ctrl-Z ends the
// text.
#pragma once

#include "word_counter/text_counts.h"

#include <string_view>

namespace wordcount::testing {

inline TextCounts CountByRules(std::string_view text) {
    text = text.substr(0, text.find('\x1a'));
    TextCounts counts;
    counts.characters = text.size();
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank && !inWord) ++counts.words;
        inWord = !blank;
        if (c == '\r' || (c == '\n' && (i == 0 || text[i - 1] != '\r'))) ++counts.lines;
    }
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++counts.lines;
    return counts;
}

} // namespace wordcount::testing
