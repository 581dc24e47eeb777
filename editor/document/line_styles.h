// SPDX-License-Identifier: GPL-3.0-or-later
// The styles the text control gives the bytes of a line. A line of kLongLineBytes or more
// has its words (each with the spaces after it) in two styles by turns that look alike, so
// that the control measures it word by word; with the markup in colour each class of markup
// has such a pair of its own. A run of spaces always goes with the word before it (the
// spaces before a line's first word with that word): a piece of spaces alone would be drawn
// without the font's underline or stroke.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "editor/document/markup_classes.h"

namespace quillbox {

inline constexpr std::size_t kLongLineBytes = 300;
// The styles used: 0 and 1 are the text's, then a pair for each other class.
inline constexpr int kLineStyles = 2 * kMarkupClasses;

constexpr char StyleOf(MarkupClass c, bool otherWord) {
    return static_cast<char>(2 * static_cast<int>(c) + (otherWord ? 1 : 0));
}
constexpr MarkupClass ClassOfStyle(int style) {
    return static_cast<MarkupClass>(style / 2);
}

// The styles of `line` (without its line end) into `styles`, one per byte. `classes` holds
// the class of each byte when the markup is in colour, else it is empty and every word has
// the text's style.
void StyleLine(std::string_view line, std::span<const MarkupClass> classes, std::span<char> styles);

} // namespace quillbox
