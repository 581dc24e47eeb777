// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/directory_search.h"
#include "text_pager/page_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace sheafer;

// Checks the rules that turn a main file's name and line count into page names and a page size.
// The base name comes first, page names are built on it and recognised against it, and the size
// answer is then held to the number of pages those names allow. The tests call plain functions on
// fixed tables, touch no files and share no state, so their order does not matter.
TEST(BaseName, CutsAtTheFirstDotOfTheFilesOwnName) {
    struct Case {
        const char* mainFile;
        const char* baseName;
    };
    const Case cases[] = {
        {"/home/ann/BOOK.TXT", "/home/ann/BOOK"},
        {"/web.src/index.htm", "/web.src/index"}, // a "." in a directory does not count
        {"/home/ann/my.book.txt", "/home/ann/my"},
        {"/home/ann/README", "/home/ann/README"},
        {"/home/ann/.notes.txt", "/home/ann/.notes"}, // the leading "." of a hidden name
        {"/a.b/c.d/e", "/a.b/c.d/e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseNameOf(c.mainFile), c.baseName) << c.mainFile;
}

TEST(PageNames, RunOnPastNineInDirectoryOrder) {
    std::vector<std::string> names;
    // The suffix runs through 1 to 9 and then A to Z, which makes 35 names: index 8 is "9", index
    // 9 is "A" and index 34 is "Z".
    for (std::size_t i = 0; i < kMaxPages; ++i)
        names.push_back(PageName("/d/BOOK", i));
    EXPECT_EQ(names[0], "/d/BOOK.PT1");
    EXPECT_EQ(names[8], "/d/BOOK.PT9");
    EXPECT_EQ(names[9], "/d/BOOK.PTA");
    EXPECT_EQ(names[34], "/d/BOOK.PTZ");
    // Pages listed in directory order must already be in page order, or text joined from such a
    // listing would be shuffled.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return dossvc::DirectoryOrderLess(a, b);
    }));
    for (const std::string& name : names) {
        // Drops "/d/", since the mask and the found name are compared without a folder while the
        // base name keeps its own.
        std::string file = name.substr(3);
        EXPECT_TRUE(dossvc::MatchesDosMask(file, "*.pt?")) << file;
        EXPECT_TRUE(IsPageNameOf(file, "/d/BOOK"));
    }
    EXPECT_FALSE(IsPageNameOf("BOOK.PT", "/d/BOOK"));
}

// A "?" or "*" in a real file name acts as a wildcard in a search, so a hit must also be compared
// with the base name literally.
TEST(PageNames, FoundNameMustSpellTheBaseName) {
    struct Case {
        const char* found;
        const char* baseName;
        bool page;
    };
    const Case cases[] = {
        {"book.pt1", "/d/BOOK", true}, // case does not count
        {"what?.PT1", "/d/what?", true},
        {"whatX.PT1", "/d/what?", false}, // the "?" of the name matched another file
        {"aXb.PT2", "/d/a*b", false},
        {"BOOK.PX1", "/d/BOOK", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPageNameOf(c.found, c.baseName), c.page) << c.found << " " << c.baseName;
}

TEST(PageSizeAnswer, TakesOnlyDigitsWithinTheLineCount) {
    struct Case {
        const char* answer;
        std::uint64_t lineCount;
        AnswerVerdict verdict;
        std::uint64_t maxLines;
    };
    const Case cases[] = {
        {"3", 10, AnswerVerdict::Taken, 3},
        {"10", 10, AnswerVerdict::Taken, 10}, // equal to the line count: one page
        {"007", 10, AnswerVerdict::Taken, 7},
        {"11", 10, AnswerVerdict::Refused, 0},
        {"12a", 100, AnswerVerdict::Refused, 0},
        {" 5", 100, AnswerVerdict::Refused, 0},
        {"5 ", 100, AnswerVerdict::Refused, 0},
        {"-5", 100, AnswerVerdict::Refused, 0},
        {"", 100, AnswerVerdict::Refused, 0}, // empty reads as 0
        {"0", 100, AnswerVerdict::Refused, 0},
        {"", 0, AnswerVerdict::Taken, 0}, // an empty file takes only 0
        {"0", 0, AnswerVerdict::Taken, 0},
        {"1", 0, AnswerVerdict::Refused, 0},
        {"65541", 100, AnswerVerdict::Refused, 0}, // no 16-bit wrap to 5
        {"70000", 70000, AnswerVerdict::Taken, 70000},
        {"99999", 99999, AnswerVerdict::Taken, 99999},
        {"99999", 1000, AnswerVerdict::Refused, 0},
        {"1000099", 100000, AnswerVerdict::Taken, 10000}, // only five characters count
        {"1", 36, AnswerVerdict::TooManyPages, 0},
        {"2", 70, AnswerVerdict::Taken, 2}, // exactly 35 pages
        {"1", 35, AnswerVerdict::Taken, 1},
    };
    for (const Case& c : cases) {
        AnswerCheck check = CheckAnswer(c.answer, c.lineCount);
        EXPECT_EQ(check.verdict, c.verdict) << '"' << c.answer << "\" of " << c.lineCount;
        // maxLines has a meaning only for a taken answer; the 0 in the other rows is a filler.
        if (c.verdict == AnswerVerdict::Taken) {
            EXPECT_EQ(check.maxLines, c.maxLines);
        }
    }
}

TEST(PageSizeAnswer, SmallestFittingSizeFits) {
    // An empty file (0 lines) takes page size 0 and makes its one page.
    for (std::uint64_t lines :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{35}, std::uint64_t{36},
          std::uint64_t{1000}, std::uint64_t{1280000}, kMaxSplitLines}) {
        // For 1000 lines the size is 29, which makes 35 pages; 28 would make 36.
        std::uint64_t size = SmallestFittingSize(lines);
        EXPECT_LE(PagesNeeded(lines, size), kMaxPages) << lines;
        // Sizes 0 and 1 have no smaller usable size to try.
        if (size > 1) {
            EXPECT_GT(PagesNeeded(lines, size - 1), kMaxPages) << lines;
        }
    }
    EXPECT_EQ(SmallestFittingSize(kMaxSplitLines), kMaxPageLines);
}

} // namespace
