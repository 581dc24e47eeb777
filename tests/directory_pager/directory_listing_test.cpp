// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/directory_listing.h"
#include "fake_pager_system.h"

#include <gtest/gtest.h>

namespace foliscan {
namespace {

using testing::Dir;
using testing::FakePagerSystem;
using testing::File;

// Checks how an argument becomes a search mask and how the mask becomes an ordered list of
// entries, with a fake system in place of a disk. The first two tests call the mask functions
// directly; the others use ListingFixture, mostly through ListAll, which runs MakeSearchMask,
// ExpandMask, FirstEntry and then NextEntry until nothing comes back. Folders are keyed by paths
// ending in a slash, and relative arguments resolve against /d/.
TEST(MakeSearchMask, FromTheArgument) {
    struct Case {
        const char* argument;
        const char* cwd;
        const char* mask;
    } cases[] = {
        {"", "/home/ann", "/home/ann/*.*"}, {"", "/", "/*.*"},
        {"/", "/home/ann", "/*.*"},         {"//", "/home/ann", "/*.*"},
        {"docs/", "/home/ann", "docs"},     {"/usr/share/", "/home/ann", "/usr/share"},
        {"ab", "/home/ann", "ab"}, // no drive letters: a short name is just a name
        {"*.htm", "/home/ann", "*.htm"},    {"rep*2024.txt", "/x", "rep*2024.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeSearchMask(c.argument, c.cwd), c.mask) << "'" << c.argument << "'";
}

TEST(DosMask, MatchingAsTheListingUsesIt) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"index.HTM", "*.htm", true},
        {"index.html", "*.htm", false},
        {"README", "*.*", true},
        {".bashrc", "*.*", true},
        {"report.txt", "rep*", false},
        {"report", "rep*", true},
        {"rep2024.txt", "rep2024.txt", true},
        {"repX2024.txt", "rep?2024.txt", true},
        {"rep2024.txt", "rep?2024.txt", false},
        {"AB.TXT", "AB??.TXT", true},
        {"a.tar.gz", "*.gz", true},
        {"a.tar.gz", "a.*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dossvc::MatchesDosMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}

// One listing serves all ListAll calls of a test, so later calls also show that a new mask starts
// a fresh search.
struct ListingFixture : ::testing::Test {
    FakePagerSystem system;
    DirectoryListing listing{system};

    std::vector<std::string> ListAll(const std::string& argument) {
        listing.MakeSearchMask(argument);
        listing.ExpandMask();
        std::vector<std::string> names;
        // Names are kept in the order they arrive, so the tests fix the order as well as the
        // content.
        for (auto entry = listing.FirstEntry(); entry; entry = listing.NextEntry())
            names.push_back(entry->name);
        return names;
    }
};

TEST_F(ListingFixture, InnerStarReachesTheLongestName) {
    // The star stands for 0, 1, 2 and 10 characters in the expected results, so the search has to
    // go on past the widths 3 to 9, which match nothing.
    system.directories["/d/"] = {File("report-final-2024.txt"), File("rep2024.txt"),
                                 File("repA2024.txt"),          File("repBB2024.txt"),
                                 File("rep2024.doc"),           File("other.txt")};
    // Fewest characters in the star's place first; ten of them still found.
    EXPECT_EQ(ListAll("rep*2024.txt"),
              (std::vector<std::string>{"rep2024.txt", "repA2024.txt", "repBB2024.txt",
                                        "report-final-2024.txt"}));
    EXPECT_EQ(listing.SearchMask().substr(0, 6), "/d/rep");
    EXPECT_EQ(listing.EntryNumber(), 0); // counted only by ListingLine
}

TEST_F(ListingFixture, StarAtTheEndOrBeforeTheDotKeepsItsDosMeaning) {
    system.directories["/d/"] = {File("ab.txt"), File("abc.txt"), File("xab")};
    // The only name without an extension is xab, which does not begin with ab, so nothing is
    // found.
    EXPECT_EQ(ListAll("ab*"), (std::vector<std::string>{}));
    EXPECT_EQ(ListAll("ab*.txt"), (std::vector<std::string>{"ab.txt", "abc.txt"}));
    // The system received the mask with its star intact, so this form is not split into widths.
    EXPECT_EQ(system.searches.back(), "/d/ab*.txt");
}

TEST_F(ListingFixture, NamingADirectoryListsItsContents) {
    system.directories["/d/"] = {Dir("docs"), File("docs.txt")};
    system.directories["/d/docs/"] = {Dir("."), Dir(".."), File("a.txt")};
    // The mask made from docs/ has lost its slash, so the directory has to be recognised by
    // looking it up. The file docs.txt must not be taken for it.
    EXPECT_EQ(ListAll("docs/"), (std::vector<std::string>{".", "..", "a.txt"}));
    EXPECT_EQ(listing.SearchMask(), "/d/docs/*.*");
    // Named with other letter case, the directory found is the one listed.
    EXPECT_EQ(ListAll("/d/DOCS"), (std::vector<std::string>{".", "..", "a.txt"}));
}

TEST_F(ListingFixture, AWildcardMaskListsADirectoryAsAnEntry) {
    system.directories["/d/"] = {Dir("old.htm"), File("new.htm")};
    // The wildcard keeps old.htm from being opened as a folder. The result is in name order
    // although the fake holds old.htm first.
    EXPECT_EQ(ListAll("*.htm"), (std::vector<std::string>{"new.htm", "old.htm"}));
}

TEST_F(ListingFixture, NothingFoundAndUnreadable) {
    system.directories["/d/"] = {File("a.txt")};
    EXPECT_EQ(ListAll("*.htm"), (std::vector<std::string>{}));
    // The list is empty both for a mask without matches and for a locked folder; LastError tells
    // them apart, with ENOENT here and EACCES below.
    EXPECT_EQ(listing.LastError(), ENOENT);
    EXPECT_EQ(ListAll("/nowhere/x"), (std::vector<std::string>{}));
    system.unreadable["/locked/"] = EACCES;
    EXPECT_EQ(ListAll("/locked/"), (std::vector<std::string>{}));
    EXPECT_EQ(ListAll("/locked/*.*"), (std::vector<std::string>{}));
    EXPECT_EQ(listing.LastError(), EACCES);
}

TEST_F(ListingFixture, ListingLinesAreNumbered) {
    system.directories["/d/"] = {File("a"), File("b")};
    listing.MakeSearchMask("");
    listing.ExpandMask();
    auto first = listing.FirstEntry();
    ASSERT_TRUE(first);
    // Nine characters cover the six-column number, the colon, the space and the first letter of
    // the name.
    EXPECT_EQ(dossvc::Utf8Text(listing.ListingLine(*first)).substr(0, 9), "     1: a");
    EXPECT_EQ(dossvc::Utf8Text(listing.ListingLine(*listing.NextEntry())).substr(0, 9),
              "     2: b");
    EXPECT_FALSE(listing.NextEntry());
    // The NextEntry that found nothing leaves the count at the two lines made.
    EXPECT_EQ(listing.EntryNumber(), 2);
}

} // namespace
} // namespace foliscan
