// SPDX-License-Identifier: GPL-3.0-or-later
// What each byte of a line of markup is, for the markup's colours: HTML tags, attribute
// names, their values, character references and comments; RTF control words (and control
// symbols and escapes), braces, hidden text and footnote marks. A line is read from the
// state the line before it left; the state after it goes to the next line, so that a
// comment, a tag or a group may run over several lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quillbox {

enum class MarkupClass : std::uint8_t {
    Text,
    Tag,         // <, the tag's name, /, >, and a declaration (<!DOCTYPE ...>) whole
    Attribute,   // an attribute's name and its =
    Value,       // an attribute's value, with its quotes
    Reference,   // &name; &#123; &#x7B; in the text or in a value
    Comment,     // <!-- ... -->
    ControlWord, // \word, \word-12, its delimiting space, \'e9, \\ \{ \} \~ ...
    Brace,       // { and }
    Hidden,      // text under \v, up to \v0, \plain or the end of its group
    FootnoteMark // the mark before {\footnote, and the same mark first in its text
};
inline constexpr int kMarkupClasses = 10;

// HTML rules read any document that is no RTF.
enum class MarkupRules : std::uint8_t { Html, Rtf };

// The state a line ends in, as a number the text control keeps for the line; 0 is the state
// at the start of a document.
using MarkupState = std::uint32_t;

// Classifies `line` (without its line end) read from `start` into `classes`, which holds one
// entry per byte of the line; returns the state after the line's end.
MarkupState ClassifyLine(MarkupRules rules, std::string_view line, MarkupState start,
                         std::span<MarkupClass> classes);

} // namespace quillbox
