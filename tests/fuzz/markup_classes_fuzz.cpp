// SPDX-License-Identifier: GPL-3.0-or-later
// The markup's classes and a line's styles, read from any bytes, against what the rules
// promise of them: every class and style is one there is; in HTML a run of references
// starts with & and ends with ;, and a < left as text starts no tag, no end tag, no comment
// and no declaration; in RTF every brace is a brace and every backslash starts a control
// word, and neither is ever text; no run of spaces has a style of its own.
//
// Input: one byte whose low bit picks the rules (1 RTF), then the document, its lines
// parted at LF, each read from the state the one before left.
#include "editor/document/line_styles.h"
#include "editor/document/markup_classes.h"
#include "tests/fuzz/fuzz_check.h"

#include <string_view>
#include <vector>

namespace {

using quillbox::MarkupClass;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void CheckHtml(std::string_view line, const std::vector<MarkupClass>& classes) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (classes[at] == MarkupClass::Reference &&
            (at == 0 || classes[at - 1] != MarkupClass::Reference))
            FUZZ_CHECK(line[at] == '&');
        if (classes[at] == MarkupClass::Reference &&
            (at + 1 == line.size() || classes[at + 1] != MarkupClass::Reference))
            FUZZ_CHECK(line[at] == ';');
        if (line[at] == '<' && classes[at] == MarkupClass::Text && at + 1 < line.size()) {
            const char next = line[at + 1];
            FUZZ_CHECK(!IsLetter(next) && next != '!' && next != '?');
            FUZZ_CHECK(next != '/' || at + 2 >= line.size() || !IsLetter(line[at + 2]));
        }
    }
}

void CheckRtf(std::string_view line, const std::vector<MarkupClass>& classes) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '{' || line[at] == '}')
            FUZZ_CHECK(classes[at] == MarkupClass::Brace ||
                       (at > 0 && line[at - 1] == '\\' && classes[at] == MarkupClass::ControlWord));
        if (line[at] == '\\' && classes[at] != MarkupClass::ControlWord) FUZZ_CHECK(false);
        if (classes[at] == MarkupClass::Text || classes[at] == MarkupClass::Hidden)
            FUZZ_CHECK(line[at] != '\\' && line[at] != '{' && line[at] != '}');
    }
}

void CheckStyles(std::string_view line, const std::vector<MarkupClass>& classes) {
    std::vector<char> styles(line.size(), -1);
    quillbox::StyleLine(line, classes, styles);
    const std::size_t first = line.find_first_not_of(' ');
    for (std::size_t at = 0; at < line.size(); ++at) {
        FUZZ_CHECK(styles[at] >= 0 && styles[at] < quillbox::kLineStyles);
        if (line[at] == ' ' && first != std::string_view::npos)
            FUZZ_CHECK(styles[at] == (at < first ? styles[first] : styles[at - 1]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto rules = (data[0] & 1) ? quillbox::MarkupRules::Rtf : quillbox::MarkupRules::Html;
    std::string_view text = fuzzsupport::Bytes(data + 1, size - 1);
    quillbox::MarkupState state = 0;
    while (true) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        std::vector<MarkupClass> classes(line.size(), MarkupClass::Text);
        state = quillbox::ClassifyLine(rules, line, state, classes);
        for (MarkupClass c : classes)
            FUZZ_CHECK(static_cast<int>(c) < quillbox::kMarkupClasses);
        if (rules == quillbox::MarkupRules::Rtf)
            CheckRtf(line, classes);
        else
            CheckHtml(line, classes);
        CheckStyles(line, classes);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
