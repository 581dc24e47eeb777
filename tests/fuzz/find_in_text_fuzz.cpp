// SPDX-License-Identifier: GPL-3.0-or-later
// The search routine against a model that says which positions may match rather than how
// to walk to them. A match compares equal byte for byte after folding (unless case
// matters). Down it starts at or after the selection's end, up it ends at or before the
// selection's start; the nearest one in the search direction is found. With whole word
// it starts a word (searching down, at or after the first position tried; searching
// up, a word that starts at or before it, and last of all offset 0 when that is a
// delimiter) and no word character follows it.
//
// Input: one byte of options (bit 0 up, bit 1 match case, bit 2 whole word, bit 3 UTF-8's
// folding), the selection's start and length (one byte each, taken modulo the text), the
// search text's length, then the search text and the document.
#include "editor/document/search.h"
#include "tests/editor/support/memory_text_control.h"
#include "tests/fuzz/fuzz_check.h"

#include <optional>
#include <string>

namespace {

using quillbox::DisplayEncoding;

bool Word(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

unsigned char Folded(unsigned char c, DisplayEncoding encoding) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (encoding == DisplayEncoding::Utf8) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
    if (c == 0xFF) return 0x9F;
    return c;
}

struct Query {
    std::string text, search;
    int selStart = 0, selLength = 0;
    quillbox::SearchOptions options;
    DisplayEncoding encoding = DisplayEncoding::Windows1252;
};

std::optional<int> Model(const Query& q) {
    const int n = static_cast<int>(q.text.size());
    const int len = static_cast<int>(q.search.size());
    if (len == 0 || n == 0) return std::nullopt;
    const auto at = [&](int i) { return i < n ? static_cast<unsigned char>(q.text[i]) : 0; };
    const auto matches = [&](int p) {
        if (p < 0 || p + len > n) return false;
        for (int i = 0; i < len; ++i) {
            const auto a = static_cast<unsigned char>(q.text[p + i]);
            const auto b = static_cast<unsigned char>(q.search[i]);
            if (q.options.matchCase ? a != b : Folded(a, q.encoding) != Folded(b, q.encoding))
                return false;
        }
        return !q.options.wholeWord || !Word(at(p + len));
    };
    const auto startsWord = [&](int p) { return Word(at(p)) && (p == 0 || !Word(at(p - 1))); };
    if (q.options.down) {
        const int first = q.selStart + q.selLength;
        for (int p = first; p + len <= n; ++p)
            if ((!q.options.wholeWord || startsWord(p)) && matches(p)) return p;
        return std::nullopt;
    }
    const int first = q.selStart - len;
    for (int p = first; p >= 0; --p)
        if ((!q.options.wholeWord || startsWord(p) || (p == 0 && !Word(at(0)))) && matches(p))
            return p;
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    Query q;
    const unsigned flags = data[0];
    q.options = {
        .down = !(flags & 1), .matchCase = (flags & 2) != 0, .wholeWord = (flags & 4) != 0};
    q.encoding = (flags & 8) ? DisplayEncoding::Utf8 : DisplayEncoding::Windows1252;
    const std::size_t searchLength = std::min<std::size_t>(data[3], size - 4);
    q.search.assign(reinterpret_cast<const char*>(data + 4), searchLength);
    q.text.assign(reinterpret_cast<const char*>(data + 4 + searchLength), size - 4 - searchLength);
    const int n = static_cast<int>(q.text.size());
    q.selStart = data[1] % (n + 1);
    q.selLength = data[2] % (n - q.selStart + 1);

    quillbox::testing::MemoryTextControl control;
    control.Load(q.text, q.selStart, q.selLength);
    control.display =
        DisplayEncoding::Windows1252; // the search's model counts bytes: no selection end moves
    const auto expected = Model(q);
    const bool found =
        quillbox::FindInText(control, q.search, q.options, quillbox::UpperCaseMap(q.encoding));
    FUZZ_CHECK(found == expected.has_value());
    FUZZ_CHECK(control.Text() == q.text);
    if (expected) {
        FUZZ_CHECK(control.GetSelStart() == *expected);
        FUZZ_CHECK(control.GetSelLength() == static_cast<int>(q.search.size()));
    } else {
        FUZZ_CHECK(control.GetSelStart() == q.selStart);
        FUZZ_CHECK(control.GetSelLength() == q.selLength);
    }
    return 0;
}
