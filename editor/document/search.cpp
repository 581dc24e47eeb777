// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/search.h"

namespace quillbox {
namespace {

CaseMap IdentityMap() {
    CaseMap map{};
    for (int c = 0; c < 256; ++c)
        map[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    return map;
}

CaseMap AsciiUpperCase() {
    CaseMap map = IdentityMap();
    for (int c = 'a'; c <= 'z'; ++c)
        map[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 'A');
    return map;
}

// A capital lies 0x20 below its small letter: é, 0xE9, becomes É, 0xC9. The ÷ at 0xF7 is left out
// because the subtraction would make it match × at 0xD7.
CaseMap Windows1252UpperCase() {
    CaseMap map = AsciiUpperCase();
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) map[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
    map[0x9A] = 0x8A; // š Š
    map[0x9C] = 0x8C; // œ Œ
    map[0x9E] = 0x8E; // ž Ž
    // 0xFF cannot follow the loop's rule, since 0x20 below it lies ß, not a capital of ÿ.
    map[0xFF] = 0x9F; // ÿ Ÿ
    return map;
}

// The text as the search reads it: its bytes, and a terminating 0 (a delimiter) after
// them, so that the byte after a match at the end is there to look at.
class Buffer {
public:
    explicit Buffer(std::string_view text) : text_(text) {}
    int Size() const { return static_cast<int>(text_.size()); }
    unsigned char At(int p) const {
        return p < Size() ? static_cast<unsigned char>(text_[static_cast<std::size_t>(p)]) : 0;
    }

private:
    std::string_view text_;
};

} // namespace

const CaseMap& UpperCaseMap(DisplayEncoding encoding) {
    static const CaseMap ascii = AsciiUpperCase();
    static const CaseMap windows1252 = Windows1252UpperCase();
    return encoding == DisplayEncoding::Windows1252 ? windows1252 : ascii;
}

bool IsWordCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::optional<int> FindIn(std::string_view text, int selStart, int selLength,
                          std::string_view searchText, const SearchOptions& options,
                          const CaseMap& upperCase) {
    const Buffer b(text);
    const int n = b.Size();
    const int length = static_cast<int>(searchText.size());
    if (length == 0 || n == 0) return std::nullopt;

    // p: the first position tried; k: how many positions remain to be tried.
    int p = 0, k = 0;
    if (options.down) {
        p = selStart + selLength;
        k = n - p - length + 1;
        if (k < 0 || p + k > n) return std::nullopt;
    } else {
        p = selStart - length;
        k = p + 1;
    }
    if (p < 0 || p > n) return std::nullopt;

    static const CaseMap identity = IdentityMap();
    const CaseMap& map = options.matchCase ? identity : upperCase;
    std::string wanted(searchText);
    for (char& c : wanted)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);

    const int step = options.down ? 1 : -1;
    const auto skip = [&](bool overWordCharacters) {
        while (k > 0 && IsWordCharacter(b.At(p)) == overWordCharacters) {
            p += step;
            --k;
        }
    };
    const auto startsWord = [&](int q) {
        return IsWordCharacter(b.At(q)) && (q == 0 || !IsWordCharacter(b.At(q - 1)));
    };
    while (k > 0) {
        if (options.wholeWord) {
            // To the next word start; down, the first position tried counts when a word
            // starts there. Up, the position stepped back to is tried again.
            if (!(options.down && startsWord(p))) {
                skip(options.down);
                skip(!options.down);
            }
            if (!options.down) {
                ++p;
                ++k;
            }
            if (k <= 0) return std::nullopt;
        }
        int i = 0;
        while (i < length &&
               map[b.At(p + i)] == static_cast<unsigned char>(wanted[static_cast<std::size_t>(i)]))
            ++i;
        if (i == length && !(options.wholeWord && k > 0 && IsWordCharacter(b.At(p + length))))
            return p;
        p += step;
        --k;
    }
    return std::nullopt;
}

bool FindInText(TextControl& control, std::string_view searchText, const SearchOptions& options,
                const CaseMap& upperCase) {
    if (searchText.size() > kMaxSearchText) searchText = searchText.substr(0, kMaxSearchText);
    const std::string text = control.GetTextBuffer();
    const auto found =
        FindIn(text, control.GetSelStart(), control.GetSelLength(), searchText, options, upperCase);
    if (!found) return false;
    // searchText has been cut by now, so the selection covers exactly the bytes that matched.
    control.SetSelection(*found, *found + static_cast<int>(searchText.size()));
    return true;
}

} // namespace quillbox
