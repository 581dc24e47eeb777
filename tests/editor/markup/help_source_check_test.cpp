// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source check over a sound help source and over copies of it with one line
// changed, each showing one fault alone; the topics list and the summary; and the RTF
// reader's tokens with their lines and columns.
#include "editor/markup/help_source_check.h"
#include "editor/markup/help_source_texts.h"
#include "editor/markup/rtf_tokens.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillbox {
namespace {

namespace text = help_source_text;

// Three topics, each reached (a jump, a pop-up, a browse sequence and keywords), jumps
// to another file and to a macro, tables and a picture whose text is no topic's.
const std::vector<std::string> kSound = {
    "{\\rtf1\\ansi\\deff0",                                                             // 1
    "{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}",              // 2
    "{\\super #}{\\footnote contents}",                                                 // 3
    "{\\super $}{\\footnote Contents}",                                                 // 4
    "{\\super K}{\\footnote contents; index;}",                                         // 5
    "Welcome. See {\\uldb the keys}{\\v keys} and {\\ul a word}{\\v word}.\\par",       // 6
    "Elsewhere: {\\uldb there}{\\v other@OTHER.HLP}, {\\uldb shut}{\\v !Exit()}.\\par", // 7
    "\\{bmc logo.bmp\\} {\\*\\bkmkstart x}\\page",                                      // 8
    "#{\\footnote keys}",                                                               // 9
    "${\\footnote Keys \\'e9}",                                                         // 10
    "+{\\footnote main:010}",                                                           // 11
    "The keys; back to {\\uldb the start}{\\v %contents}.",                             // 12
    "\\page",                                                                           // 13
    "{\\super #}{\\footnote word}{\\super $}{\\footnote Word}",                         // 14
    "A pop-up, {\\uldb\\v hidden text alone}.",                                         // 15
    "\\page",                                                                           // 16
    "}",                                                                                // 17
};

// Ends each line with CR LF, the last one too, so that element n - 1 of the vector is line n of
// the text and the numbers noted beside kSound are the lines the check reports.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// The sound source with line n (1-based) replaced.
std::string WithLine(std::size_t n, const std::string& line) {
    // Works on a copy, as the other cases still need kSound whole. The at() below throws for a
    // line number outside the source, so a wrong number in a case cannot write past the vector.
    std::vector<std::string> lines = kSound;
    lines.at(n - 1) = line;
    return Joined(lines);
}

// The sound source with the topic from line `first` to its \page on line `page` in a group.
std::string Wrapped(std::size_t first, std::size_t page) {
    std::vector<std::string> lines = kSound;
    // The added brace moves this line's text one column to the right. The case that uses it
    // expects no finding, so no expected column depends on that.
    lines.at(first - 1) = "{" + lines.at(first - 1);
    lines.at(page - 1) += "}";
    return Joined(lines);
}

// What one finding must match: its place, with line and column counted from 1, and its whole text.
// The defaulted comparison covers all three fields, so comparing two vectors also checks the order
// of the findings.
struct Expected {
    int line;
    int column;
    std::string text;
    bool operator==(const Expected&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints a mismatch as, for
// example, 12:40 followed by the text, instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << e.line << ":" << e.column << " " << e.text;
}

// One row of the table. The `what` text also becomes the test's name, so it has to differ from row
// to row even after CaseName has reshaped it.
struct FaultCase {
    const char* what;
    std::string source;
    std::vector<Expected> findings;
};

// Puts a name between two message parts, so the expected texts follow the constants in
// help_source_text. The std::string in the middle makes both + operators join strings, which two
// char pointers could not do.
std::string Quoted(const char* head, const std::string& name, const char* tail) {
    return head + name + tail;
}

const std::vector<FaultCase> kFaults = {
    {"sound source", Joined(kSound), {}},
    {"jump to a missing topic",
     WithLine(12, "The keys; back to {\\uldb the start}{\\v nowhere}."),
     {{12, 40, Quoted(text::kJumpTo, "nowhere", text::kUndefinedTarget)}}},
    {"pop-up to a missing topic",
     WithLine(6, "Welcome. See {\\uldb the keys}{\\v keys} and {\\ul a word}{\\v wordy}.\\par"),
     {{6, 60, Quoted(text::kPopupTo, "wordy", text::kUndefinedTarget)},
      {14, 9, text::kUnreachedTopic}}},
    {"context string compared without case",
     WithLine(12, "The keys; back to {\\uldb the start}{\\v CONTENTS}."),
     {}},
    {"window target not checked",
     WithLine(12, "The keys; back to {\\uldb the start}{\\v nowhere>main}."),
     {}},
    {"context string defined twice",
     WithLine(14,
              "{\\super #}{\\footnote word}{\\super #}{\\footnote KEYS}{\\super $}{\\footnote W}"),
     {{14, 35, Quoted(text::kContextAgain, "KEYS", text::kContextAgainFirst) + "9)"}}},
    {"topic with no title", WithLine(10, "K{\\footnote keys}"), {{9, 1, text::kNoTitle}}},
    {"topic nothing reaches",
     WithLine(6, "Welcome. See {\\uldb the keys}{\\v keys} and a word.\\par"),
     {{14, 9, text::kUnreachedTopic}}},
    {"empty keyword between two",
     WithLine(5, "{\\super K}{\\footnote contents;; index}"),
     {{5, 9, text::kEmptyKeyword}}},
    {"keyword footnote with nothing",
     WithLine(5, "{\\super K}{\\footnote }"),
     {{5, 9, text::kEmptyKeyword}}},
    {"footnote mark without a footnote",
     WithLine(11, "+{\\footnote main:010}{\\super K} The"),
     {{11, 30, Quoted(text::kMarkWithoutFootnote, "K", text::kWithoutFootnote)}}},
    {"mark left before a page",
     WithLine(15, "A pop-up. {\\super #}"),
     {{15, 19, Quoted(text::kMarkWithoutFootnote, "#", text::kWithoutFootnote)}}},
    {"brace left open",
     WithLine(12, "The keys; back to {\\uldb the start{\\v %contents}."),
     {{12, 19, text::kUnclosedBrace}}},
    {"topic in a group of its own, its page inside", Wrapped(9, 13), {}},
    {"brace that closes nothing", WithLine(17, "}}"), {{17, 2, text::kUnopenedBrace}}},
};

// Prints a row by its name only, since the full source would bury the message.
std::ostream& operator<<(std::ostream& os, const FaultCase& c) {
    return os << c.what;
}

class HelpSourceFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Copies the findings into Expected so that whole lists are compared: an extra, missing or
// misplaced finding fails the row, and an empty list demands that there be none.
TEST_P(HelpSourceFaultTest, ListsExactlyItsFindings) {
    const HelpSourceCheck check = CheckHelpSource(GetParam().source);
    std::vector<Expected> found;
    for (const Finding& f : check.findings)
        found.push_back({f.line, f.column, f.text});
    EXPECT_EQ(found, GetParam().findings);
}

// GoogleTest accepts only letters, digits and underscores in these names and refuses duplicates,
// hence the pass through CaseName.
INSTANTIATE_TEST_SUITE_P(Faults, HelpSourceFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(HelpSourceCheckTest, ListsTopicsAndCounts) {
    const HelpSourceCheck check = CheckHelpSource(Joined(kSound));
    // Stops the test here if the count is wrong, because the lines below index the list.
    ASSERT_EQ(check.topics.size(), 3u);
    EXPECT_EQ(check.topics[0].title, "Contents");
    EXPECT_EQ(check.topics[0].context, "contents");
    EXPECT_EQ(check.topics[0].line, 3);
    // The escape \'e9 in the footnote is read as the one byte 0xE9, not as its four source
    // characters.
    EXPECT_EQ(check.topics[1].title, "Keys \xe9");
    EXPECT_EQ(check.topics[1].context, "keys");
    EXPECT_EQ(check.topics[1].line, 9);
    EXPECT_EQ(check.topics[2].title, "Word");
    EXPECT_EQ(check.topics[2].line, 14);
    EXPECT_EQ(check.topics[2].column, 9);
    // Jumps: the keys, the word, another file, a macro, the start; the hidden text with
    // no hot text before it is none.
    EXPECT_EQ(check.jumps, 5);
    EXPECT_EQ(check.keywords, 2);
    EXPECT_EQ(HelpSourceSummary(check), "Topics: 3   Jumps: 5   Keywords: 2");
}

// The mark repeated inside a footnote must not count as a mark of its own, or it would be reported
// as lacking a footnote, and it must not get into the context string or title either.
TEST(HelpSourceCheckTest, ReadsWordsFootnotesAsWordProcessorsWriteThem) {
    // \up6 for the marks, the mark again inside the footnote, LF line ends.
    const HelpSourceCheck check = CheckHelpSource(
        "{\\rtf1 {\\up6 #}{\\footnote {\\up6 #} one}{\\up6 $}{\\footnote {\\up6 $} One}\n"
        "Go {\\strike two}{\\v two}\\page\n"
        "#{\\footnote two}${\\footnote Two}K{\\footnote Keyboard}\\page}");
    // The message is evaluated only when the check fails, which means there is a finding, so
    // front() is not called on an empty list.
    EXPECT_TRUE(check.findings.empty()) << check.findings.front().text;
    ASSERT_EQ(check.topics.size(), 2u);
    EXPECT_EQ(check.topics[0].context, "one");
    EXPECT_EQ(check.topics[0].title, "One");
    EXPECT_EQ(check.topics[1].line, 3);
    EXPECT_EQ(check.keywords, 1);
}

// An empty source is no fault. It gives no findings, and the summary still shows its three counts
// as zeros.
TEST(HelpSourceCheckTest, EmptyTextHasNoTopics) {
    const HelpSourceCheck check = CheckHelpSource("");
    EXPECT_TRUE(check.findings.empty());
    EXPECT_TRUE(check.topics.empty());
    // A "\'" without its two hex digits stands for no character.
    EXPECT_TRUE(CheckHelpSource("{\\rtf1 \\'}").topics.empty());
    EXPECT_EQ(HelpSourceSummary(check), "Topics: 0   Jumps: 0   Keywords: 0");
}

using Kind = RtfToken::Kind;

TEST(RtfTokensTest, ReadsGroupsWordsSymbolsAndText) {
    const auto tokens = ReadRtfTokens("{\\fs-24 a\\'e9\\{b\r\n\\par\\x\rc\\\n}\\");
    struct Want {
        Kind kind;
        std::string text;
        int number;
        bool hasNumber;
        int line;
        int column;
    };
    // The space after \fs-24 ends the control word and belongs to it, so "a" is a token of its own
    // at column 9. The escape \'e9 takes columns 10 to 13 and carries its value as a number, which
    // puts \{ at 14.
    const std::vector<Want> want = {
        {Kind::Open, "", 0, false, 1, 1},     {Kind::Word, "fs", -24, true, 1, 2},
        {Kind::Text, "a", 0, false, 1, 9},    {Kind::Symbol, "'", 0xe9, true, 1, 10},
        {Kind::Symbol, "{", 0, false, 1, 14}, {Kind::Text, "b", 0, false, 1, 16},
        {Kind::Word, "par", 0, false, 2, 1},  {Kind::Word, "x", 0, false, 2, 5},
        {Kind::Text, "c", 0, false, 3, 1},    {Kind::Symbol, "\n", 0, false, 3, 2},
        {Kind::Close, "", 0, false, 4, 1},    {Kind::Symbol, "\\", 0, false, 4, 2},
    };
    // The loop indexes both lists with one counter, so it may run only when their sizes agree.
    ASSERT_EQ(tokens.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Adds the token's index to each failure message inside the loop.
        SCOPED_TRACE(i);
        EXPECT_EQ(tokens[i].kind, want[i].kind);
        EXPECT_EQ(tokens[i].text, want[i].text);
        EXPECT_EQ(tokens[i].number, want[i].number);
        EXPECT_EQ(tokens[i].hasNumber, want[i].hasNumber);
        EXPECT_EQ(tokens[i].line, want[i].line);
        EXPECT_EQ(tokens[i].column, want[i].column);
    }
}

TEST(RtfTokensTest, HoldsHugeNumbersAndBrokenHexToTheirRange) {
    const auto tokens = ReadRtfTokens("\\li99999999999999 \\'4");
    ASSERT_EQ(tokens.size(), 3u);
    // A number too large for an int is held at the largest 32-bit value instead of overflowing.
    EXPECT_EQ(tokens[0].number, 2147483647);
    EXPECT_EQ(tokens[1].kind, Kind::Symbol);
    EXPECT_EQ(tokens[1].text, "'");
    // One hex digit is not enough for a character, so the symbol has no number and the "4" stays
    // behind as ordinary text.
    EXPECT_FALSE(tokens[1].hasNumber);
    EXPECT_EQ(tokens[2].text, "4");
}

} // namespace
} // namespace quillbox
