// SPDX-License-Identifier: GPL-3.0-or-later
// A small reader of RTF text: groups, control words, control symbols and plain text, each
// with the line and byte column where it starts. It knows no control word's meaning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillbox {

struct RtfToken {
    enum class Kind {
        Open,   // "{"
        Close,  // "}"
        Word,   // "\name" with an optional signed number: name and number
        Symbol, // "\" and one character that is not a letter; "\'hh" as the byte hh
        Text,   // a run of characters outside control words, without line ends
    };
    Kind kind = Kind::Text;
    std::string text; // the word's name, the symbol's character, the run of text
    int number = 0;   // the word's number (hasNumber) or the byte of "\'hh"
    bool hasNumber = false;
    int line = 1;   // 1-based, lines ending in CR LF, LF or a lone CR
    int column = 1; // 1-based byte column in the line
};

// The tokens of text, in order. A backslash at the end stands as a symbol of its own, one
// before a line end as the symbol of that end ("\n" or "\r"); numbers are held to the
// range of int; a "\'" without two hex digits is the symbol "'".
std::vector<RtfToken> ReadRtfTokens(std::string_view text);

} // namespace quillbox
