// SPDX-License-Identifier: GPL-3.0-or-later
// What each byte of a line of HTML or RTF is, for the markup's colours, with the states
// that run from one line into the next.
#include "editor/document/markup_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbox {
namespace {

// A class as one letter: . text, t tag, a attribute, v value, r reference, c comment,
// w control word, b brace, h hidden, f footnote mark.
constexpr char kLetters[kMarkupClasses + 1] = ".tavrcwbhf";

// The classes of each line as letters, each line read from the state the one before left.
std::vector<std::string> Classes(MarkupRules rules, const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    MarkupState state = 0;
    for (const std::string& line : lines) {
        std::vector<MarkupClass> classes(line.size(), MarkupClass::Text);
        state = ClassifyLine(rules, line, state, classes);
        std::string letters;
        for (MarkupClass c : classes)
            letters += kLetters[static_cast<int>(c)];
        shown.push_back(letters);
    }
    return shown;
}

struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> classes;
};

void Check(MarkupRules rules, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.lines.size(), c.classes.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            ASSERT_EQ(c.lines[i].size(), c.classes[i].size()) << "the case's own line " << i;
        EXPECT_EQ(Classes(rules, c.lines), c.classes);
    }
}

TEST(MarkupClasses, Html) {
    Check(
        MarkupRules::Html,
        {
            {"tag, attribute, value, reference",
             {R"(<p class="x">Hi &amp; bye</p>)"},
             {"tttaaaaaavvvt...rrrrr....tttt"}},
            {"a comment over two lines", {"a <!-- one", "two --> b"}, {"..cccccccc", "ccccccc.."}},
            {"a tag over two lines, a value over the line end",
             {"<img src=\"a", "b.png\" alt=x>text"},
             {"tttttaaaavv", "vvvvvvtaaaavt...."}},
            {"an attribute's = on the next line", {"<a href", "=\"x\">"}, {"tttaaaa", "avvvt"}},
            {"a stray < or & is text", {"a < b && c &x d &#; e <1"}, {"........................"}},
            {"numeric references", {"&#233;&#xE9;x"}, {"rrrrrrrrrrrr."}},
            {"a reference in a value", {R"(<a title="caf&eacute;">)"}, {"tttaaaaaavvvvrrrrrrrrvt"}},
            {"a declaration and an end tag", {"<!DOCTYPE html></b>"}, {"ttttttttttttttttttt"}},
            {"an unquoted value ends at a blank", {"<td width=5 nowrap>"}, {"ttttaaaaaavtaaaaaat"}},
            {"a comment ends only at -->", {"<!-- a -- > b --> c"}, {"ccccccccccccccccc.."}},
            {"a comment line between", {"<!--", "<b>", "-->"}, {"cccc", "ccc", "ccc"}},
            {"single quotes and a tag after the text", {"x<i id='a b'>y"}, {".tttaaavvvvvt."}},
            {"empty lines keep the state", {"<!--", "", "-->x"}, {"cccc", "", "ccc."}},
        });
}

TEST(MarkupClasses, Rtf) {
    Check(MarkupRules::Rtf,
          {
              {"control words, braces and a word's delimiting space",
               {R"({\rtf1\ansi {\b bold} plain})"},
               {"bwwwwwwwwwwwbwww....b......b"}},
              {"hidden text up to its group's end",
               {R"({\uldb Jump}{\v topic_id} more)"},
               {"bwwwwww....bbwwwhhhhhhhhb....."}},
              {"\\v0 and \\plain end hidden text",
               {R"(\v a\v0 b\v c\plain d)"},
               {"wwwhwwww.wwwhwwwwwww."}},
              {"a hidden group over two lines",
               {R"({\v hidden)", "still} shown"},
               {"bwwwhhhhhh", "hhhhhb......"}},
              {"a group inside hidden text is hidden and gives it back",
               {R"({\v a{\b b}c}d)"},
               {"bwwwhbwwwhbhb."}},
              {"escapes and control symbols", {R"(caf\'e9 \{ \\ \~)"}, {"...wwww.ww.ww.ww"}},
              {"footnote marks",
               {R"(#{\footnote # topic})", R"(K{\footnote K key}${\footnote Title})"},
               {"fbwwwwwwwwwwf......b", "fbwwwwwwwwwwf....bfbwwwwwwwwww.....b"}},
              {"a numbered control word, a negative one, a lone dash",
               {R"(\fi-360\li720 \-x)"},
               {"wwwwwwwwwwwwwwww."}},
              {"a backslash at the line end, and more closing braces than opened",
               {R"(a\)", "}}x"},
               {".w", "bb."}},
              {"HTML is text in RTF", {"<b>&amp;</b>"}, {"............"}},
          });
}

// Past the levels whose hidden state is kept, the deeper groups share the last one; the
// outer levels get theirs back as the groups close.
TEST(MarkupClasses, RtfGroupsDeeperThanTheKeptLevelsGiveTheOuterStateBack) {
    const std::string open(100, '{');
    const std::string close(100, '}');
    const std::vector<std::string> shown =
        Classes(MarkupRules::Rtf, {"\\v " + open + "\\v0 a" + close + "x", "y"});
    EXPECT_EQ(shown[0].substr(shown[0].size() - 102), "." + std::string(100, 'b') + "h");
    EXPECT_EQ(shown[1], "h");
}

TEST(MarkupClasses, AStateFromAnotherRuleReadsAsAStart) {
    std::vector<MarkupClass> classes(3);
    const MarkupState rtf = ClassifyLine(MarkupRules::Rtf, "{{{", 0, classes);
    std::vector<MarkupClass> html(2);
    ClassifyLine(MarkupRules::Html, "ab", 0xFFFF0000u | rtf, html);
    EXPECT_EQ(html, (std::vector<MarkupClass>{MarkupClass::Text, MarkupClass::Text}));
}

} // namespace
} // namespace quillbox
