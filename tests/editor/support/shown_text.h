// SPDX-License-Identifier: GPL-3.0-or-later
// A document as the tests write it: "[" and "]" around the selection, or "|" at the caret;
// with neither, the caret is at the start.
#pragma once

#include <string>

namespace quillbox::testing {

struct ShownText {
    std::string text;
    int selStart = 0;
    int selLength = 0;
};

inline ShownText FromShown(std::string text) {
    int from = 0, to = 0;
    if (const auto open = text.find('['); open != std::string::npos) {
        text.erase(open, 1);
        const auto close = text.find(']');
        text.erase(close, 1);
        from = static_cast<int>(open);
        to = static_cast<int>(close);
    } else if (const auto caret = text.find('|'); caret != std::string::npos) {
        text.erase(caret, 1);
        from = to = static_cast<int>(caret);
    }
    return {std::move(text), from, to - from};
}

inline std::string AsShown(std::string text, int selStart, int selLength) {
    const auto start = static_cast<std::size_t>(selStart);
    if (selLength == 0) return text.insert(start, "|");
    text.insert(start + static_cast<std::size_t>(selLength), "]");
    return text.insert(start, "[");
}

} // namespace quillbox::testing
