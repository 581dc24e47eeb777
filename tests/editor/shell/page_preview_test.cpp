// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's rules without a window: where links and images lead, the page's folder,
// the line marks and the caret line they stand for, and what is read of a local file.
#include "editor/shell/page_preview.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sys/stat.h>

namespace quillbox {

// This stands outside the unnamed namespace because argument-dependent lookup searches the
// namespace of PreviewLink itself. The printers further down are inside it, next to their own
// types.
void PrintTo(const PreviewLink& link, std::ostream* os) {
    // Indexed by the value of the kind, so the names must keep the order of LinkKind, and a new
    // kind needs its name here or the lookup runs past the array.
    static const char* const kinds[] = {"InPage", "LocalPage", "LocalOther", "Remote"};
    *os << kinds[int(link.kind)] << " " << link.target;
}

namespace {

// An href as written in a page, and the kind and target expected when that page lies in /web/site.
struct LinkCase {
    const char* name;
    const char* href;
    PreviewLink expected;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class ClassifyLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ClassifyLinkTest, LeadsWhereExpected) {
    EXPECT_EQ(ClassifyLink(GetParam().href, "/web/site"), GetParam().expected);
}

// A colon marks a scheme only when no slash comes before it, so "a/b:c.htm" is a path. Local
// targets are trimmed, unescaped, joined to the folder and folded: "../top.htm" becomes
// /web/top.htm. A percent sign without two hex digits stays as it is. The fragment of another page
// is dropped, so "other.htm#part" leads to the page alone. A file URL is local with no host or
// with localhost; with another host it is Remote and keeps its full text.
INSTANTIATE_TEST_SUITE_P(
    Links, ClassifyLinkTest,
    ::testing::Values(
        LinkCase{"Fragment", "#top", {LinkKind::InPage, "top"}},
        LinkCase{"EmptyIsThePage", "", {LinkKind::InPage, ""}},
        LinkCase{"QueryAloneIsThePage", "?a=1", {LinkKind::InPage, ""}},
        LinkCase{"RelativePage", "other.htm", {LinkKind::LocalPage, "/web/site/other.htm"}},
        LinkCase{
            "PageCaseAndHtml", "Up/INDEX.HTML", {LinkKind::LocalPage, "/web/site/Up/INDEX.HTML"}},
        LinkCase{
            "PageWithFragment", "other.htm#part", {LinkKind::LocalPage, "/web/site/other.htm"}},
        LinkCase{"ParentFolder", "../top.htm", {LinkKind::LocalPage, "/web/top.htm"}},
        LinkCase{"AbsolutePath", "/srv/a.html", {LinkKind::LocalPage, "/srv/a.html"}},
        LinkCase{"PercentEscapes", "my%20page.htm", {LinkKind::LocalPage, "/web/site/my page.htm"}},
        LinkCase{
            "Utf8Escapes", "caf%C3%A9.htm", {LinkKind::LocalPage, "/web/site/caf\xC3\xA9.htm"}},
        LinkCase{"BadEscapeKept", "100%.txt", {LinkKind::LocalOther, "/web/site/100%.txt"}},
        LinkCase{"OtherFile", "pics/cat.png", {LinkKind::LocalOther, "/web/site/pics/cat.png"}},
        LinkCase{"Blanks", "  notes.txt ", {LinkKind::LocalOther, "/web/site/notes.txt"}},
        LinkCase{"FileUrl", "file:///tmp/x.htm", {LinkKind::LocalPage, "/tmp/x.htm"}},
        LinkCase{
            "FileUrlLocalhost", "file://localhost/tmp/x.txt", {LinkKind::LocalOther, "/tmp/x.txt"}},
        LinkCase{"FileUrlOtherHost", "file://far/x.htm", {LinkKind::Remote, "file://far/x.htm"}},
        LinkCase{
            "Http", "http://example.org/a.htm", {LinkKind::Remote, "http://example.org/a.htm"}},
        LinkCase{"HttpsUpperCase", "HTTPS://x.org", {LinkKind::Remote, "HTTPS://x.org"}},
        LinkCase{"Mailto", "mailto:me@example.org", {LinkKind::Remote, "mailto:me@example.org"}},
        LinkCase{
            "ColonAfterSlashIsAPath", "a/b:c.htm", {LinkKind::LocalPage, "/web/site/a/b:c.htm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A relative file name is resolved against the current folder, and a page without a file name uses
// that folder itself.
TEST(PreviewFolderTest, TheFilesFolderElseTheCurrentOne) {
    EXPECT_EQ(PreviewFolder("/web/site/page.htm", "/home/me"), "/web/site");
    EXPECT_EQ(PreviewFolder("sub/page.htm", "/home/me"), "/home/me/sub");
    EXPECT_EQ(PreviewFolder("", "/home/me"), "/home/me");
}

// The result is empty for whatever is not a file on this machine: a web address, inline data, or a
// fragment of the page itself.
TEST(LocalResourcePathTest, OnlyLocalFilesAreRead) {
    EXPECT_EQ(LocalResourcePath("img/a.png", "/web"), "/web/img/a.png");
    EXPECT_EQ(LocalResourcePath("file:///web/b.gif", "/x"), "/web/b.gif");
    EXPECT_EQ(LocalResourcePath("http://example.org/a.png", "/web"), std::nullopt);
    EXPECT_EQ(LocalResourcePath("data:image/png;base64,AAAA", "/web"), std::nullopt);
    EXPECT_EQ(LocalResourcePath("#x", "/web"), std::nullopt);
}

// The target is passed as one argument to xdg-open, even for a script such as run.sh, which is not
// started directly. The page's folder becomes the working folder.
TEST(OpenLinkStartTest, GoesThroughTheDesktopsOpenerInThePagesFolder) {
    EXPECT_EQ(OpenLinkStart({LinkKind::Remote, "http://x.org/"}, "/web"),
              (ProgramStart{"xdg-open", {"http://x.org/"}, "/web"}));
    EXPECT_EQ(OpenLinkStart({LinkKind::LocalOther, "/web/run.sh"}, "/web"),
              (ProgramStart{"xdg-open", {"/web/run.sh"}, "/web"}));
}

TEST(ReadPreviewResourceTest, ReadsRegularFilesWithinTheLimitOnly) {
    testsupport::TempDir dir;
    std::ofstream(dir / "a.css", std::ios::binary) << "p { color: red }";
    EXPECT_EQ(ReadPreviewResource(dir / "a.css"), "p { color: red }");
    // The file has 16 bytes and the limit is 4. The answer is nothing at all, not the first 4
    // bytes.
    EXPECT_EQ(ReadPreviewResource(dir / "a.css", 4), std::nullopt);
    EXPECT_EQ(ReadPreviewResource(dir / "missing.png"), std::nullopt);
    EXPECT_EQ(ReadPreviewResource(dir.Path()), std::nullopt);
    // A pipe named like an image is never waited on.
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(ReadPreviewResource(dir / "pipe.png"), std::nullopt);
}

// The anchor MarkLines is expected to insert for a line, counted from 0. The table builds its
// expected pages with this, so the anchor's form is written in one place.
std::string Mark(int line) {
    return "<a name=\"quillbox-line-" + std::to_string(line) + "\"></a>";
}

// A page, the same page with its anchors, and the numbers of the lines that got one, in rising
// order.
struct MarkCase {
    const char* name;
    std::string html;
    std::string marked;
    std::vector<int> lines;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkLinesTest : public ::testing::TestWithParam<MarkCase> {};

// Both results are checked because they must agree: a line listed without an anchor in the page
// would be a place that cannot be scrolled to.
TEST_P(MarkLinesTest, MarksTheFirstTextOfEachLine) {
    const MarkedPage page = MarkLines(GetParam().html);
    EXPECT_EQ(page.html, GetParam().marked);
    EXPECT_EQ(page.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MarkLinesTest,
    ::testing::Values(
        MarkCase{"PlainLines",
                 "one two\r\n  three\r\n",
                 Mark(0) + "one two\r\n  " + Mark(1) + "three\r\n",
                 {0, 1}},
        MarkCase{"InsideElements",
                 "<h1>Title</h1>\r\n<p>Text <b>bold</b>\r\n",
                 "<h1>" + Mark(0) + "Title</h1>\r\n<p>" + Mark(1) + "Text <b>bold</b>\r\n",
                 {0, 1}},
        MarkCase{"TagOnlyLines",
                 "<ul>\r\n<li>a\r\n</ul>\r\n",
                 "<ul>\r\n<li>" + Mark(1) + "a\r\n</ul>\r\n",
                 {1}},
        MarkCase{"QuotedGreaterThan",
                 "<img alt=\"a>b\" src=x.png>c",
                 "<img alt=\"a>b\" src=x.png>" + Mark(0) + "c",
                 {0}},
        MarkCase{"TagOverLines", "<p\r\nclass=x>t\r\n", "<p\r\nclass=x>" + Mark(1) + "t\r\n", {1}},
        MarkCase{"Comment", "<!-- a\r\nb -->c", "<!-- a\r\nb -->" + Mark(1) + "c", {1}},
        MarkCase{"Doctype", "<!DOCTYPE html>x", "<!DOCTYPE html>" + Mark(0) + "x", {0}},
        MarkCase{"RawText",
                 "<title>T</title>\r\n<script>a<b\r\n</script>z",
                 "<title>T</title>\r\n<script>a<b\r\n</script>" + Mark(2) + "z",
                 {2}},
        MarkCase{"RawTextEndInAnyCase",
                 "<STYLE>p{}</Style>x",
                 "<STYLE>p{}</Style>" + Mark(0) + "x",
                 {0}},
        MarkCase{"NoMarkInALink",
                 "<a href=\"x.htm\">go\r\non</a> then",
                 "<a href=\"x.htm\">go\r\non</a> " + Mark(1) + "then",
                 {1}},
        MarkCase{"LessThanAsText", "a < b\r\n", Mark(0) + "a < b\r\n", {0}},
        MarkCase{"Reference", "&amp; more", Mark(0) + "&amp; more", {0}},
        MarkCase{"Empty", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The list is in rising order. A caret between two marks takes the earlier one, so 4 gives 2, and
// a caret past the end takes the last.
TEST(MarkedLineForTest, TheLastMarkedLineAtOrBeforeTheCaret) {
    const std::vector<int> lines = {2, 5, 9};
    EXPECT_EQ(MarkedLineFor(lines, 0), 2);
    EXPECT_EQ(MarkedLineFor(lines, 2), 2);
    EXPECT_EQ(MarkedLineFor(lines, 4), 2);
    EXPECT_EQ(MarkedLineFor(lines, 5), 5);
    EXPECT_EQ(MarkedLineFor(lines, 100), 9);
    // A page without any marked text has no line to offer, hence no value.
    EXPECT_EQ(MarkedLineFor({}, 3), std::nullopt);
}

// Two lines away, in either direction, is still near, and three lines is far.
TEST(MovedFarTest, ANextLineIsNear) {
    EXPECT_FALSE(MovedFar(10, 11));
    EXPECT_FALSE(MovedFar(10, 8));
    EXPECT_TRUE(MovedFar(10, 13));
    EXPECT_TRUE(MovedFar(10, 0));
    // From -1 to 0 is a step of one, yet it counts as far: a negative first line is not measured
    // as a position.
    EXPECT_TRUE(MovedFar(-1, 0));
}

} // namespace
} // namespace quillbox
