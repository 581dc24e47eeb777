// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/file_filters.h"

#include <algorithm>

namespace quillbox {

namespace {

// The words of text, each once apart by a single blank.
std::string Simplified(std::string_view text) {
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            // A blank is only remembered, and not before the first word; it is written when
            // another word follows, so none is left at either end.
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

// Index 1 is the first entry; 0 or 10, being out of range, give the first as well.
const FileFilter& FilterAt(int index) {
    const bool inRange = index >= 1 && index <= static_cast<int>(kOpenFilters.size());
    return kOpenFilters[static_cast<std::size_t>(inRange ? index - 1 : 0)];
}

} // namespace

int FilterIndexOfText(std::string_view shown, const std::vector<std::string>& texts) {
    const std::string wanted = Simplified(shown);
    // Both sides are simplified, as some filter texts end in a blank. The first match wins.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (Simplified(texts[i]) == wanted) return static_cast<int>(i) + 1;
    return 1;
}

int FilterIndexOfText(std::string_view shown) {
    std::vector<std::string> texts;
    for (const FileFilter& filter : kOpenFilters)
        texts.emplace_back(filter.text);
    return FilterIndexOfText(shown, texts);
}

// "*.htm *.html" gives two masks, "*.htm" and "*.html".
std::vector<std::string> FilterMasks(int index) {
    std::vector<std::string> masks;
    const std::string words = Simplified(FilterAt(index).pattern);
    for (std::size_t start = 0; start < words.size();) {
        // After the last word find() gives npos, which min() turns into the length; start then
        // passes the end and the loop stops.
        const std::size_t end = std::min(words.find(' ', start), words.size());
        const std::string mask = words.substr(start, end - start);
        masks.push_back(mask == "*.*" ? "*" : mask);
        start = end + 1;
    }
    return masks;
}

} // namespace quillbox
