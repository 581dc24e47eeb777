// SPDX-License-Identifier: GPL-3.0-or-later
// The styles of a line's bytes: the text's, or the markup's classes, and a long line's
// words in two look-alike styles by turns, spaces always with the word before them.
#include "editor/document/line_styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbox {
namespace {

std::vector<int> Styles(const std::string& line, const std::vector<MarkupClass>& classes) {
    std::vector<char> styles(line.size(), -1);
    StyleLine(line, classes, styles);
    return {styles.begin(), styles.end()};
}

// The classes a line of HTML reads as, from a document's start.
std::vector<MarkupClass> HtmlClasses(const std::string& line) {
    std::vector<MarkupClass> classes(line.size());
    ClassifyLine(MarkupRules::Html, line, 0, classes);
    return classes;
}

constexpr int kText = StyleOf(MarkupClass::Text, false);
constexpr int kOtherText = StyleOf(MarkupClass::Text, true);
constexpr int kTag = StyleOf(MarkupClass::Tag, false);
constexpr int kOtherTag = StyleOf(MarkupClass::Tag, true);

TEST(LineStyles, EachClassHasAPairOfItsOwn) {
    EXPECT_EQ(kText, 0);
    EXPECT_EQ(kOtherText, 1);
    for (int style = 0; style < kLineStyles; ++style)
        EXPECT_EQ(StyleOf(ClassOfStyle(style), style % 2 == 1), style);
    EXPECT_LT(kLineStyles, 32); // below Scintilla's predefined styles
}

TEST(LineStyles, AShortLineIsOneStyleWithoutColours) {
    const std::string line = "  a few words  ";
    EXPECT_EQ(Styles(line, {}), std::vector<int>(line.size(), kText));
    EXPECT_EQ(Styles("", {}), std::vector<int>{});
}

TEST(LineStyles, ALongLinesWordsTakeTurnsWithTheirSpaces) {
    std::string line = "  ";
    while (line.size() < kLongLineBytes)
        line += "ab  ";
    const std::vector<int> styles = Styles(line, {});
    // The leading spaces and the first word with its spaces, then the next word.
    EXPECT_EQ(std::vector<int>(styles.begin(), styles.begin() + 10),
              (std::vector<int>{kText, kText, kText, kText, kText, kText, kOtherText, kOtherText,
                                kOtherText, kOtherText}));
    EXPECT_EQ(styles[10], kText);
    // One byte short of a long line: one style.
    const std::string shorter = line.substr(0, kLongLineBytes - 1);
    EXPECT_EQ(Styles(shorter, {}), std::vector<int>(shorter.size(), kText));
}

TEST(LineStyles, ColoursGoOnTheBytesAndSpacesGoWithTheWordBefore) {
    struct Case {
        const char* line;
        std::vector<int> styles;
    };
    const int attribute = StyleOf(MarkupClass::Attribute, false);
    const int value = StyleOf(MarkupClass::Value, false);
    for (const Case& c : {
             Case{"<b> x", {kTag, kTag, kTag, kTag, kText}},
             Case{"  <b>", {kTag, kTag, kTag, kTag, kTag}},
             Case{"x  <b>", {kText, kText, kText, kTag, kTag, kTag}},
             Case{"<a b=1>", {kTag, kTag, kTag, attribute, attribute, value, kTag}},
             Case{"   ", {kText, kText, kText}},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Styles(c.line, HtmlClasses(c.line)), c.styles);
    }
}

TEST(LineStyles, ALongColouredLineTakesTurnsInEachClass) {
    std::string line;
    while (line.size() < kLongLineBytes)
        line += "<b> x ";
    const std::vector<int> styles = Styles(line, HtmlClasses(line));
    EXPECT_EQ(std::vector<int>(styles.begin(), styles.begin() + 12),
              (std::vector<int>{kTag, kTag, kTag, kTag, kOtherText, kOtherText, kTag, kTag, kTag,
                                kTag, kOtherText, kOtherText}));
    // The next pair of words: the other styles.
    line.insert(0, "y ");
    const std::vector<int> shifted = Styles(line, HtmlClasses(line));
    EXPECT_EQ(shifted[2], kOtherTag);
    EXPECT_EQ(shifted[6], kText);
}

// Wherever a run of spaces stands, it has the style of the byte before it, or at the line's
// start the style of the first word: no piece of spaces alone.
TEST(LineStyles, NoRunOfSpacesHasAStyleOfItsOwn) {
    std::string longLine;
    while (longLine.size() < 2 * kLongLineBytes)
        longLine += "a <i class=\"q r\">b</i>  &amp; <!-- c d -->   ";
    for (const std::string& line :
         {std::string("  <p>  text <!-- a  b -->  &lt;  x"), longLine, "   " + longLine}) {
        const std::vector<int> styles = Styles(line, HtmlClasses(line));
        const std::size_t first = line.find_first_not_of(' ');
        for (std::size_t at = 0; at < line.size(); ++at) {
            if (line[at] != ' ') continue;
            EXPECT_EQ(styles[at], at < first ? styles[first] : styles[at - 1]) << at;
        }
    }
}

} // namespace
} // namespace quillbox
