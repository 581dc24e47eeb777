// SPDX-License-Identifier: GPL-3.0-or-later
// Re-wrap Paragraph on any text. An edit spans whole lines; it changes only spaces and
// line ends, never another byte or their order; the selection's ends keep as many of
// those other bytes before them as they had; in plain text every re-wrapped line of two
// words or more ends within the column, and none but a blank one keeps a trailing space
// without Dirty Spaces; with Dirty Spaces (which keeps every space a break leaves) a second
// re-wrap of the caret's paragraph changes nothing.
//
// Input: one byte of options (bits 0-1 the kind: plain, page, RTF; bit 2 Dirty Spaces), the
// column (modulo 100), the selection's start and length (one byte each, taken modulo the
// text), then the text (a lone LF taken as CR LF).
#include "editor/document/rewrap.h"
#include "tests/fuzz/fuzz_check.h"

#include <string>
#include <string_view>

namespace {

using namespace quillbox;

bool IsWhite(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

std::string Dark(std::string_view s) {
    std::string out;
    for (char c : s)
        if (!IsWhite(c)) out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    static constexpr DocumentKind kKinds[] = {DocumentKind::Other, DocumentKind::Html,
                                              DocumentKind::Rtf, DocumentKind::Other};
    const RewrapRules rules{data[1] % 100, (data[0] & 4) != 0, kKinds[data[0] & 3]};
    // The text as the editor holds it: every LF after a CR (a lone CR is a byte of its line).
    std::string text;
    for (const char c : fuzzsupport::Bytes(data + 4, size - 4)) {
        if (c == '\n' && !text.ends_with('\r')) text += '\r';
        text += c;
    }
    const int n = static_cast<int>(text.size());
    const int selStart = data[2] % (n + 1);
    const int selEnd = selStart + data[3] % (n - selStart + 1);

    const RewrapEdit edit = RewrapText(text, selStart, selEnd, rules);
    FUZZ_CHECK(0 <= edit.from && edit.from <= edit.to && edit.to <= n);
    if (edit.to > edit.from || !edit.bytes.empty()) {
        FUZZ_CHECK(edit.from == 0 || text[static_cast<std::size_t>(edit.from - 1)] == '\n');
        FUZZ_CHECK(edit.to == n || text[static_cast<std::size_t>(edit.to)] == '\r' ||
                   text[static_cast<std::size_t>(edit.to)] == '\n');
    }
    const std::string after = text.substr(0, static_cast<std::size_t>(edit.from)) + edit.bytes +
                              text.substr(static_cast<std::size_t>(edit.to));
    FUZZ_CHECK(Dark(after) == Dark(text));

    const int m = static_cast<int>(after.size());
    FUZZ_CHECK(0 <= edit.selStart && edit.selStart <= edit.selEnd && edit.selEnd <= m);
    const auto darkBefore = [](std::string_view s, int offset) {
        return Dark(s.substr(0, static_cast<std::size_t>(offset))).size();
    };
    FUZZ_CHECK(darkBefore(after, edit.selStart) == darkBefore(text, selStart));
    FUZZ_CHECK(darkBefore(after, edit.selEnd) == darkBefore(text, selEnd));

    if (rules.kind != DocumentKind::Other || !edit.Changes(text)) return 0;
    std::string_view lines(edit.bytes);
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        std::size_t textStart = 0;
        while (textStart < line.size() && line[textStart] == ' ')
            ++textStart;
        if (textStart == line.size()) continue; // a blank line, left as it was
        if (!rules.dirtySpaces) FUZZ_CHECK(line.back() != ' ');
        while (line.back() == ' ')
            line.remove_suffix(1);
        const bool words = line.find(' ', textStart) != std::string_view::npos;
        if (words) FUZZ_CHECK(static_cast<int>(line.size()) <= rules.column);
    }
    if (rules.dirtySpaces && selStart == selEnd) {
        const RewrapEdit again = RewrapText(after, edit.selStart, edit.selEnd, rules);
        FUZZ_CHECK(!again.Changes(after));
    }
    return 0;
}
