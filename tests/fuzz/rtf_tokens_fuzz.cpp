// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader against the bytes it read, and the help-source check over its tokens.
//
// Each token's line and column name a byte of the input (lines ending at CR LF, LF or a
// lone CR); the tokens stand in increasing order and each starts with what its kind says:
// "{", "}", "\" and the word's letters, "\" and the symbol (or "\'" and two hex digits
// giving its byte), or its text, which holds no brace, backslash or line end. Every byte
// that is not a line end lies in a token. The check's findings and topics name real
// lines, the findings in order.
#include "editor/markup/help_source_check.h"
#include "editor/markup/rtf_tokens.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using quillbox::RtfToken;

std::vector<std::size_t> LineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        starts.push_back(i + 1);
    }
    return starts;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The bytes of the input from `at` that the token takes, at least.
std::size_t CheckToken(std::string_view text, std::size_t at, const RtfToken& t) {
    switch (t.kind) {
    case RtfToken::Kind::Open:
        FUZZ_CHECK(text[at] == '{');
        return 1;
    case RtfToken::Kind::Close:
        FUZZ_CHECK(text[at] == '}');
        return 1;
    case RtfToken::Kind::Word:
        FUZZ_CHECK(text[at] == '\\');
        FUZZ_CHECK(!t.text.empty());
        FUZZ_CHECK(text.substr(at + 1, t.text.size()) == t.text);
        for (char c : t.text)
            FUZZ_CHECK(IsLetter(c));
        return 1 + t.text.size();
    case RtfToken::Kind::Symbol:
        FUZZ_CHECK(text[at] == '\\');
        FUZZ_CHECK(t.text.size() == 1);
        if (at + 1 == text.size()) {
            FUZZ_CHECK(t.text == "\\");
            return 1;
        }
        FUZZ_CHECK(text[at + 1] == t.text[0]);
        FUZZ_CHECK(!IsLetter(t.text[0]));
        if (t.hasNumber) {
            FUZZ_CHECK(t.text == "'");
            const std::string hex(text.substr(at + 2, 2));
            FUZZ_CHECK(hex.size() == 2);
            FUZZ_CHECK(std::strtol(hex.c_str(), nullptr, 16) == t.number);
            return 4;
        }
        return 2;
    case RtfToken::Kind::Text:
        FUZZ_CHECK(!t.text.empty());
        FUZZ_CHECK(text.substr(at, t.text.size()) == t.text);
        FUZZ_CHECK(t.text.find_first_of("{}\\\r\n") == std::string::npos);
        return t.text.size();
    }
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::Bytes(data, size);
    const std::vector<std::size_t> starts = LineStarts(text);
    const auto tokens = quillbox::ReadRtfTokens(text);

    std::vector<bool> covered(text.size(), false);
    std::size_t next = 0; // the first byte a token may start at
    for (const RtfToken& t : tokens) {
        FUZZ_CHECK(t.line >= 1 && static_cast<std::size_t>(t.line) <= starts.size());
        FUZZ_CHECK(t.column >= 1);
        const std::size_t at = starts[t.line - 1] + static_cast<std::size_t>(t.column) - 1;
        FUZZ_CHECK(at < text.size() && at >= next);
        if (static_cast<std::size_t>(t.line) < starts.size()) FUZZ_CHECK(at < starts[t.line]);
        for (std::size_t i = next; i < at; ++i) // skipped: line ends and a word's space
            FUZZ_CHECK(text[i] == '\r' || text[i] == '\n' || text[i] == ' ' || text[i] == '-' ||
                       (text[i] >= '0' && text[i] <= '9'));
        const std::size_t taken = CheckToken(text, at, t);
        for (std::size_t i = at; i < at + taken && i < text.size(); ++i)
            covered[i] = true;
        next = at + taken;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' && text[i] != '\n' && !covered[i])
            FUZZ_CHECK(text[i] == ' ' || text[i] == '-' || (text[i] >= '0' && text[i] <= '9'));

    const quillbox::HelpSourceCheck check = quillbox::CheckHelpSource(text);
    const int lines = static_cast<int>(starts.size());
    for (std::size_t i = 0; i < check.findings.size(); ++i) {
        const auto& f = check.findings[i];
        FUZZ_CHECK(f.line >= 1 && f.line <= lines && f.column >= 1 && !f.text.empty());
        if (i > 0) {
            const auto& b = check.findings[i - 1];
            FUZZ_CHECK(b.line < f.line || (b.line == f.line && b.column <= f.column));
        }
    }
    for (const auto& topic : check.topics)
        FUZZ_CHECK(topic.line >= 1 && topic.line <= lines && topic.column >= 1);
    FUZZ_CHECK(check.jumps >= 0 && check.keywords >= 0);
    return 0;
}
