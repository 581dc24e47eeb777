// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/line_styles.h"

#include <algorithm>

namespace quillbox {

// Gives each byte of a line its style in one pass, carrying the last word's style over the spaces
// that follow it. Leading spaces get the first word's style, and a line of spaces alone the plain
// text style.
void StyleLine(std::string_view line, std::span<const MarkupClass> classes,
               std::span<char> styles) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        std::fill_n(styles.begin(), line.size(), StyleOf(MarkupClass::Text, false));
        return;
    }
    const auto classAt = [&](std::size_t at) {
        return classes.empty() ? MarkupClass::Text : classes[at];
    };
    const bool byTurns = line.size() >= kLongLineBytes;
    bool otherWord = false;
    char style = StyleOf(classAt(first), false);
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != ' ') {
            // The turn changes at a word's first byte: in "ab  cd" at index 4. Testing at > first
            // spares the first word and keeps at - 1 inside the line.
            if (byTurns && at > first && line[at - 1] == ' ') otherWord = !otherWord;
            style = StyleOf(classAt(at), otherWord);
        }
        styles[at] = style;
    }
}

} // namespace quillbox
