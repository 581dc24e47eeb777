// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/open_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quillbox {
namespace {

TEST(FilterIndexFor, Table) {
    // The extension decides, in any case, and 2 is the index for a name that matches no filter.
    // Only the last extension of the last path part counts: "/dir.txt/readme" and "archive.tar.gz"
    // both give 2, while ".txt" alone gives 1. A digit after "pt" gives 3 for PT3 and pt9 but not
    // for PT0.
    const std::pair<const char*, int> cases[] = {
        {"/docs/a.txt", 1},    {"/docs/A.TXT", 1}, {"notes.asc", 4}, {"help.RTF", 5},
        {"NOTES.HTML", 6},     {"page.htm", 6},    {"prog.bas", 7},  {"unit.pas", 8},
        {"main.cpp", 9},       {"BOOK.PT3", 3},    {"book.pt9", 3},  {"BOOK.PT0", 2},
        {"book.ptx", 2},       {"book.pt", 2},     {"readme", 2},    {"/dir.txt/readme", 2},
        {"archive.tar.gz", 2}, {"a.textfile", 2},  {".txt", 1},      {"", 2},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(FilterIndexFor(name), index) << name;
}

// A history before cleaning and the history expected after it; name also serves as the test's
// name, so it must be unique and without spaces.
struct CleanCase {
    const char* name;
    std::vector<std::string> before, after;
};

// A history on one line, bytes outside printable ASCII as \x escapes: {"/a", "/\xC3\xA9"}.
// GoogleTest's own printer would add a second line for a UTF-8 name.
void PrintHistory(const std::vector<std::string>& history, std::ostream* os) {
    const char* const kHex = "0123456789ABCDEF";
    const char* separator = "";
    *os << '{';
    for (const std::string& name : history) {
        *os << separator << '"';
        // The bytes are taken as unsigned because a signed char above 127 would be negative and
        // index kHex before its start. Byte 0xC3 gives C from its high four bits and 3 from its
        // low four.
        for (unsigned char c : name) {
            // Quotes and backslashes are escaped too, so a name cannot be mistaken for the end of
            // its string or for an escape.
            if (c < 32 || c > 126 || c == '"' || c == '\\')
                *os << "\\x" << kHex[c >> 4] << kHex[c & 15];
            else
                *os << c;
        }
        *os << '"';
        separator = ", ";
    }
    *os << '}';
}

// The history of a case before and after cleaning, for GoogleTest's messages:
// {"/a", "/b", "/a"} -> {"/a", "/b"}.
void PrintTo(const CleanCase& c, std::ostream* os) {
    PrintHistory(c.before, os);
    *os << " -> ";
    PrintHistory(c.after, os);
}

class CleanOldOpenFilesTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanOldOpenFilesTest, RemovesLaterCopiesOfTheFirst) {
    // A copy, because the parameter is const and CleanOldOpenFiles changes the history in place.
    std::vector<std::string> history = GetParam().before;
    CleanOldOpenFiles(history);
    EXPECT_EQ(history, GetParam().after);
}

// Only copies of the first entry go: {"/a", "/b", "/b", "/a"} loses its last entry but keeps both
// "/b". Case is ignored for ASCII letters alone, so "/É" is not a copy of "/é".
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanOldOpenFilesTest,
    ::testing::Values(
        CleanCase{"Empty", {}, {}},
        CleanCase{"CaseBlind", {"/a.txt", "/b.txt", "/A.TXT"}, {"/a.txt", "/b.txt"}},
        CleanCase{
            "KeepsFirstSpelling", {"/Docs/A.txt", "/docs/a.txt", "/c"}, {"/Docs/A.txt", "/c"}},
        CleanCase{"OnlyCopiesOfTheFirst", {"/a", "/b", "/b", "/a"}, {"/a", "/b", "/b"}},
        CleanCase{"NonAsciiComparedAsBytes", {"/é", "/É", "/é"}, {"/é", "/É"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The old entry "/DOCS/A.TXT" is the same name but for case, so it is removed and the new spelling
// takes the front.
TEST(OpenHistory, AddPutsNameInFrontKeepingItsCase) {
    std::vector<std::string> history{"/docs/b.txt", "/DOCS/A.TXT"};
    AddToOpenHistory(history, "/docs/a.txt");
    EXPECT_EQ(history, (std::vector<std::string>{"/docs/a.txt", "/docs/b.txt"}));
    AddToOpenHistory(history, "/Docs/New.TXT");
    EXPECT_EQ(history.front(), "/Docs/New.TXT");
}

TEST(CommandLine, WildcardPatterns) {
    EXPECT_TRUE(IsWildcardPattern("/docs/ch?.txt"));
    EXPECT_TRUE(IsWildcardPattern("*"));
    EXPECT_FALSE(IsWildcardPattern("/docs/ch1.txt"));
}

class ExpandPatternTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("expand_pattern_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, which would otherwise
        // add files to the results.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "CH3.TXT"); // a directory: never found
        for (const char* n : {"ch2.txt", "CH1.TXT", ".ch4.txt", "ch10.txt", "notes.txt"})
            std::ofstream(dir_ / n) << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// "ch?.txt" finds CH1.TXT without regard to case but not ch10.txt, as ? stands for one character.
// "*.*" passes over the hidden .ch4.txt and the folder CH3.TXT. The order is by text, not by
// number, so ch10.txt comes before ch2.txt.
TEST_F(ExpandPatternTest, OrdinaryFilesInDirectoryOrderWithDirectoryPart) {
    const std::string d = dir_.string() + "/";
    EXPECT_EQ(ExpandPattern(d + "ch?.txt"),
              (std::vector<std::string>{d + "CH1.TXT", d + "ch2.txt"}));
    EXPECT_EQ(ExpandPattern(d + "*.*"), (std::vector<std::string>{d + "CH1.TXT", d + "ch10.txt",
                                                                  d + "ch2.txt", d + "notes.txt"}));
    EXPECT_TRUE(ExpandPattern(d + "*.doc").empty());
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(ExpandPattern(d + "missing/*.*").empty());
}

} // namespace
} // namespace quillbox
