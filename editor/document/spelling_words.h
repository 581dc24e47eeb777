// SPDX-License-Identifier: GPL-3.0-or-later
// The words a spelling check reads in a document's bytes, line by line. In plain text every
// word; in a page (HTML) the words outside tags and comments; in an RTF document the words
// outside control words, destinations, hidden text and the context strings of help
// footnotes (with their marks). A character reference or RTF escape inside a word is
// decoded and the whole word read; a word made of such characters alone is left out, and
// so is a word with a digit in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/text_encoding.h"
#include "editor/core/typed_text.h"

namespace quillbox {

// Where a scan stands at a line's start: what the lines before left open.
struct WordScanState {
    enum class Html : std::uint8_t { Text, Tag, Comment };
    Html html = Html::Text;
    char quote = 0; // the quote an open attribute value in a tag ends at
    // RTF: the group depth, the depth of the group whose text is left out (0: none), the
    // hidden-text flag of each depth (the lowest 64), and whether the group just opened.
    std::uint16_t depth = 0;
    std::uint16_t skipFrom = 0;
    std::uint64_t hidden = 0;
    bool groupStart = false;
    bool operator==(const WordScanState&) const = default;
};

// A word to check: its bytes [offset, offset + length) and its characters as UTF-8.
struct ScannedWord {
    int offset = 0;
    int length = 0;
    std::string text;
    bool operator==(const ScannedWord&) const = default;
};

// The words of one line's bytes (its line end may be included), with offsets counted from
// `base`; `state` goes from the line's start to the next line's.
void ScanLineWords(std::string_view line, int base, DocumentKind kind, DisplayEncoding display,
                   WordScanState& state, std::vector<ScannedWord>& words);

// The words of a whole text.
std::vector<ScannedWord> WordsToCheck(std::string_view text, DocumentKind kind,
                                      DisplayEncoding display);

} // namespace quillbox
