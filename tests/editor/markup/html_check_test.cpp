// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/html_check.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbox {
namespace {

// Checks two steps of one job: ByteColumnOf turns a column as tidy counts it into a byte position
// in the line, and CheckHtml returns findings that carry such positions. The display encoding
// matters because one character can take a different number of bytes in each, as é takes two in
// UTF-8 and one in Windows-1252.
constexpr auto kUtf8 = DisplayEncoding::Utf8;
constexpr auto kCp1252 = DisplayEncoding::Windows1252;

// Tidy counts characters and widens tabs to stops eight columns apart. In "<p>\t<img>" the tab
// covers columns 4 to 8, so column 9 is byte 5, and column 6, inside the tab, gives the tab's own
// byte 4. A column past the end gives the byte after the last one: "<b>" with column 9 gives 4.
TEST(ByteColumnOf, TidysCharacterColumnAsTheLinesByte) {
    struct Case {
        const char* name;
        std::string line;
        int tidyColumn;
        DisplayEncoding display;
        int byteColumn;
    } cases[] = {
        {"plain", "<p>ab<img>", 6, kUtf8, 6},
        {"the first column", "<img>", 1, kUtf8, 1},
        {"after a tab", "<p>\t<img>", 9, kUtf8, 5},
        {"within a tab's stretch", "<p>\t<img>", 6, kUtf8, 4},
        {"a tab on a stop", "1234567\t<b>", 9, kUtf8, 9},
        {"two tabs", "\t\t<b>", 17, kUtf8, 3},
        {"a tab and an e-acute (UTF-8)", "<p>\t\xC3\xA9 <img>", 11, kUtf8, 8},
        {"an e-acute and a tab (UTF-8)", "<p>\xC3\xA9\t<img>", 9, kUtf8, 7},
        {"a tab and an e-acute (Windows-1252)", "<p>\t\xE9 <img>", 11, kCp1252, 7},
        {"four bytes, one character", "<p>\xF0\x9F\x98\x80<img>", 5, kUtf8, 8},
        {"a malformed byte", "<p>\xFF<img>", 5, kUtf8, 5},
        {"a cut sequence, one character", "<p>\xE2\x80<img>", 5, kUtf8, 6},
        {"past the line's end", "<b>", 9, kUtf8, 4},
        {"an empty line", "", 1, kUtf8, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ByteColumnOf(c.line, c.tidyColumn, c.display), c.byteColumn) << c.name;
}

constexpr const char* kHead = "<!DOCTYPE html>\r\n<html><head><title>T</title></head><body>\r\n";
constexpr const char* kTail = "</body></html>\r\n";

std::string Page(const std::string& body) {
    return kHead + body + kTail;
}

TEST(CheckHtml, ASoundPageHasNoFinding) {
    EXPECT_TRUE(CheckHtml(Page("<p>x</p>\r\n"), kUtf8).empty());
}

// The fault after a tab and an "é": tidy's column 11 is the byte column 8 in UTF-8, 7 in
// Windows-1252; the findings come in the order of their places.
TEST(CheckHtml, EachFindingAtTheStatusBarsLineAndColumn) {
    const auto utf8 = CheckHtml(Page("<p>\t\xC3\xA9 <img src=\"a.png\"></p>\r\n"
                                     "<p>\t\xC3\xA9<b>x</p>\r\n"),
                                kUtf8);
    ASSERT_EQ(utf8.size(), 2u);
    EXPECT_EQ(utf8[0], (Finding{3, 8, "Warning: <img> lacks \"alt\" attribute"}));
    // A missing end tag is reported where its element opens: <b> follows three bytes of "<p>", the
    // tab and the two bytes of é, so it is at 7.
    EXPECT_EQ(utf8[1], (Finding{4, 7, "Warning: missing </b> before </p>"}));

    const auto cp1252 = CheckHtml(Page("<p>\t\xE9 <img src=\"a.png\"></p>\r\n"), kCp1252);
    ASSERT_EQ(cp1252.size(), 1u);
    EXPECT_EQ(cp1252[0], (Finding{3, 7, "Warning: <img> lacks \"alt\" attribute"}));
}

TEST(CheckHtml, ErrorsAndWarningsNotInformation) {
    // An unquoted value is only information for tidy; an unknown element is an error.
    const auto findings =
        CheckHtml(Page("<p><img src=a.png alt=x><blink2>x</blink2></p>\r\n"), kUtf8);
    ASSERT_FALSE(findings.empty());
    // The loop only rules out wrong kinds of finding; this flag makes sure that at least one real
    // error came through.
    bool error = false;
    for (const Finding& f : findings) {
        EXPECT_TRUE(f.text.starts_with("Error: ") || f.text.starts_with("Warning: ")) << f.text;
        EXPECT_EQ(f.text.find("quote marks"), std::string::npos) << f.text;
        error = error || f.text.starts_with("Error: ");
    }
    EXPECT_TRUE(error);
}

TEST(CheckHtml, EveryFindingIsListed) {
    std::string body;
    for (int i = 0; i < 40; ++i)
        body += "<p><img src=\"a.png\"></p>\r\n";
    const auto findings = CheckHtml(Page(body), kUtf8);
    ASSERT_EQ(findings.size(), 40u);
    EXPECT_EQ(findings.back().line, 42);
}

TEST(CheckHtml, ByteOrderMarkAndEdges) {
    const auto marked = CheckHtml("\xEF\xBB\xBF<p><img src=\"a.png\">", kUtf8);
    bool seen = false;
    for (const Finding& f : marked) {
        // Passes over the other findings this fragment may give; `seen` then proves that the
        // wanted one was there.
        if (f.text.find("alt") == std::string::npos) continue;
        EXPECT_EQ(f.line, 1);
        EXPECT_EQ(f.column, 7); // after the mark's 3 bytes and "<p>"
        seen = true;
    }
    EXPECT_TRUE(seen);
    // An empty text and a text of line ends still check, each finding in the text.
    for (const std::string& text : {std::string(), std::string("\r\n\r\n")}) {
        // The loop accepts an empty list. The upper bound is 3 because two line ends leave a
        // third, empty line.
        for (const Finding& f : CheckHtml(text, kUtf8)) {
            EXPECT_GE(f.line, 1);
            EXPECT_LE(f.line, 3);
            EXPECT_EQ(f.column, 1);
        }
    }
}

} // namespace
} // namespace quillbox
