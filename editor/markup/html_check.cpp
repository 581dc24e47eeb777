// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/html_check.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>
#include <string>

namespace quillbox {

namespace {

// The bytes of the character at line[i] as tidy counts them.
std::size_t CharacterLength(std::string_view line, std::size_t i, DisplayEncoding display) {
    if (display != DisplayEncoding::Utf8) return 1;
    char32_t ch = 0;
    // A result above 0 is the length of a well-formed sequence; 0 falls through to the count for
    // malformed bytes.
    if (const std::size_t n = Utf8SequenceAt(line, i, ch); n > 0) return n;
    const auto lead = static_cast<unsigned char>(line[i]);
    // The lead byte says how many bytes should follow, and only continuation bytes are taken. E2
    // 82 before an ASCII letter expects three and yields 2, so the letter still starts its own
    // character; a stray 80 yields 1.
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    while (n < expected && i + n < line.size() &&
           (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Where each line starts; CR LF, a lone CR and a lone LF end one, as tidy reads them.
std::vector<std::size_t> LineStarts(std::string_view bytes) {
    // The first entry is there even for empty input, so CheckHtml can subtract 1 from the size
    // without wrapping.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Stepping onto the LF makes the pair end one line: "a", CR, LF, "b" gives the starts 0
        // and 3.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        if (bytes[i] == '\n' || bytes[i] == '\r') starts.push_back(i + 1);
    }
    return starts;
}

std::string_view LineAt(std::string_view bytes, const std::vector<std::size_t>& starts,
                        std::size_t index) {
    const std::size_t start = starts[index];
    std::size_t end = index + 1 < starts.size() ? starts[index + 1] : bytes.size();
    while (end > start && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r'))
        --end;
    return bytes.substr(start, end - start);
}

bool IsErrorOrWarning(TidyReportLevel level) {
    return level == TidyWarning || level == TidyError || level == TidyBadDocument ||
           level == TidyFatal;
}

struct Report {
    int line, column;
    std::string text;
};

// Tidy calls this while tidyParseBuffer runs, and the vector behind the app data grows with each
// report kept. The strings are copied because tidy owns the ones it returns.
Bool TIDY_CALL Collect(TidyMessage message) {
    if (IsErrorOrWarning(tidyGetMessageLevel(message))) {
        auto* reports =
            static_cast<std::vector<Report>*>(tidyGetAppData(tidyGetMessageDoc(message)));
        reports->push_back(
            {tidyGetMessageLine(message), tidyGetMessageColumn(message),
             std::string(tidyGetMessagePrefixDefault(message)) + tidyGetMessageDefault(message)});
    }
    return no; // nothing of it goes to tidy's own output
}

std::vector<Report> TidyReports(std::string_view bytes, DisplayEncoding display) {
    std::vector<Report> reports;
    TidyDoc doc = tidyCreate();
    tidySetAppData(doc, &reports);
    tidySetMessageCallback(doc, Collect);
    // Both encodings must match CharacterLength: win1252 is one byte per character, utf8 one to
    // four.
    tidyOptSetValue(doc, TidyInCharEncoding, display == DisplayEncoding::Utf8 ? "utf8" : "win1252");
    tidyOptSetInt(doc, TidyTabSize, kTidyTabSize);
    // Tidy stops showing errors past this count, so the limit is raised to keep a long list whole.
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    TidyBuffer sink;
    tidyBufInit(&sink);
    tidySetErrorBuffer(doc, &sink);
    TidyBuffer input;
    tidyBufInit(&input);
    // An empty view may have a null data pointer, so nothing is appended for it. The append copies
    // the bytes, so the const_cast leads to no write.
    if (!bytes.empty())
        tidyBufAppend(&input, const_cast<char*>(bytes.data()), static_cast<uint>(bytes.size()));
    tidyParseBuffer(doc, &input);
    tidyBufFree(&input);
    // The document still refers to the error buffer and to reports, so it is released before the
    // one is freed and the other returned.
    tidyRelease(doc);
    tidyBufFree(&sink);
    return reports;
}

} // namespace

int ByteColumnOf(std::string_view line, int tidyColumn, DisplayEncoding display) {
    int column = 1;
    std::size_t i = 0;
    while (i < line.size()) {
        // Integer division finds the tab stop: from column 1 the next is 9, from column 10 it is
        // 17. For a line of a tab and "ab", tidy's column 5 stops at the tab and returns 1, while
        // column 9 passes it and returns 2.
        const int next = line[i] == '\t'
                             ? (column - 1) / kTidyTabSize * kTidyTabSize + kTidyTabSize + 1
                             : column + 1;
        if (tidyColumn < next) break;
        column = next;
        i += CharacterLength(line, i, display);
    }
    return static_cast<int>(i) + 1;
}

std::vector<Finding> CheckHtml(std::string_view bytes, DisplayEncoding display) {
    const std::vector<std::size_t> starts = LineStarts(bytes);
    std::vector<Finding> findings;
    for (Report& r : TidyReports(bytes, display)) {
        // A line below 1 becomes the first and one past the end the last, so the index is valid in
        // starts.
        const std::size_t index = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(r.line, 1)) - 1, starts.size() - 1);
        std::string_view line = LineAt(bytes, starts, index);
        int bom = 0;
        // The mark is taken off before the columns are walked and its three bytes are added back
        // after: tidy's column 1 on the first line becomes byte column 4.
        if (index == 0 && display == DisplayEncoding::Utf8 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);
            bom = 3;
        }
        findings.push_back({static_cast<int>(index) + 1,
                            bom + ByteColumnOf(line, std::max(r.column, 1), display),
                            std::move(r.text)});
    }
    // Stable, so reports at the same place keep the order in which tidy made them.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return findings;
}

} // namespace quillbox
