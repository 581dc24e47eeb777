// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/directory_search.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sys/time.h>

namespace {

using namespace dossvc;

// Name and mask are each split into base and extension, and both parts have to match.
// "my.book.txt" fails "MY.*" because its base is "my.book", not "my".
TEST(DosMask, MatchesLikeDos) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"BOOK.TXT", "*.*", true},
        {".bashrc", "*.*", true},
        {"README", "*.*", true},
        {"book.txt", "BOOK.TXT", true}, // without regard to case
        {"BOOK.TXT", "book.tx", false},
        {"BOOK.PT1", "BOOK.PT?", true},
        {"BOOK.PT", "BOOK.PT?", true}, // "?" matches nothing at the end of its part
        {"BOOK.PT12", "BOOK.PT?", false},
        {"BOOK.TXT", "B?OK.TXT", true},
        {"BOK.TXT", "B?OK.TXT", false}, // "?" inside a part needs a character
        {"BOOK.TXT", "B*.TXT", true},
        {"BOOK.TXT", "B*X.TXT", true}, // what follows "*" in its part is ignored
        {"BOOK.TXT", "*", false},      // no extension in the mask: the name must have none
        {"README", "*", true},
        {"README", "*.", true},
        {"BOOK.TXT", "*.T*", true},
        {"BOOK.HTM", "*.T*", false},
        {"my.book.txt", "MY.BOOK.*", true}, // split at the last "."
        {"my.book.txt", "MY.*", false},
        {".bashrc", ".BASHRC", true}, // a leading "." starts no extension
        {".bashrc", "*.bashrc", false},
        {".", "*.*", true},
        {"..", "*.*", true},
        {"a", "??", true},
        {"abc", "??", false},
    };
    // The failure message shows the name and the mask, since the rows have no label, and EXPECT
    // lets the rows after a failure run too.
    for (const Case& c : cases)
        EXPECT_EQ(MatchesDosMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(DosName, SplitsAtTheLastDotThatIsNotFirst) {
    struct Case {
        const char* name;
        const char* base;
        const char* extension;
    };
    // ".." stays whole although its last dot is not its first character. "end." loses its dot: its
    // parts are the same as those of "end".
    const Case cases[] = {{"BOOK.TXT", "BOOK", "TXT"},
                          {"a.b.c", "a.b", "c"},
                          {".bashrc", ".bashrc", ""},
                          {".", ".", ""},
                          {"..", "..", ""},
                          {"README", "README", ""},
                          {"end.", "end", ""}};
    for (const Case& c : cases) {
        DosName parts = SplitDosName(c.name);
        EXPECT_EQ(parts.base, c.base) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

TEST(DirectoryOrder, DotsFirstThenWithoutRegardToCase) {
    std::vector<std::string> names = {"b.PT2", "B.PT1", "..",   "a",    "B.PTA",
                                      ".",     "B.PT9", "Zeta", "alpha"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return DirectoryOrderLess(a, b); });
    // Upper and lower case mix, so b.PT2 stands between B.PT1 and B.PT9, and Zeta comes last
    // although 'Z' has a lower byte value than 'a'. Digits come before letters, which puts B.PT9
    // ahead of B.PTA.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a", "alpha", "B.PT1", "b.PT2", "B.PT9",
                                               "B.PTA", "Zeta"}));
}

TEST(Attributes, SearchFindsHiddenSystemAndDirectoriesOnlyWhenAsked) {
    EXPECT_TRUE(AttributesMatch(kArchive, kArchive));
    // The second argument does not demand attributes, it admits them. Archive and read-only files
    // are found even with 0, while hidden, system and directory entries need their own bit.
    EXPECT_TRUE(AttributesMatch(kArchive | kReadOnly, 0));
    EXPECT_FALSE(AttributesMatch(kArchive | kHidden, kArchive));
    EXPECT_TRUE(AttributesMatch(kArchive | kHidden, kHidden));
    EXPECT_FALSE(AttributesMatch(kDirectory, kArchive));
    EXPECT_TRUE(AttributesMatch(kDirectory, 0x16));
    EXPECT_FALSE(AttributesMatch(kSystem, kArchive));
}

TEST(DosDateTime, PacksLikeDos) {
    // The year counts from 1980, so 1993 is 13, above four bits of month and five of day: 6656 +
    // 224 + 15 = 6895.
    EXPECT_EQ(PackDosDate(1993, 7, 15), (13 << 9) | (7 << 5) | 15);
    // Seconds are stored halved to fit five bits, so 59 becomes 29 and an odd second is lost.
    EXPECT_EQ(PackDosTime(13, 7, 59), (13 << 11) | (7 << 5) | 29);
    std::uint16_t date = 0, time = 0;
    // A time before 1980 has no packed form and is given as the first day that has one.
    PackDosDateTime(0, date, time); // 1970 is before DOS dates begin
    EXPECT_EQ(date, PackDosDate(1980, 1, 1));
}

class SearchDir : public ::testing::Test {
protected:
    // Each test gets a fresh directory. Hidden file, folder and link all end in .txt as well, so
    // where "*.txt" misses them it is by their attributes and not by their names.
    void SetUp() override {
        testsupport::WriteFile(dir_ / "b.txt", "12345");
        testsupport::WriteFile(dir_ / "A.TXT", "");
        testsupport::WriteFile(dir_ / ".hidden.txt", "h");
        testsupport::WriteFile(dir_ / "readonly.txt", "r");
        ::chmod((dir_ / "readonly.txt").c_str(), 0444);
        std::filesystem::create_directory(dir_ / "sub.txt");
        // The target does not exist, so the link cannot be followed to a file; the listing below
        // expects it to be marked kSystem.
        std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "dangling.txt");
    }
    std::vector<DirEntry> All(const std::string& mask, std::uint8_t attributes) {
        std::vector<DirEntry> found;
        // search_ holds the place between calls, so one search must be finished before the next
        // begins. The loop ends on the empty result, and LastError then tells why.
        for (auto e = search_.FirstMatch(dir_ / mask, attributes); e; e = search_.NextMatch())
            found.push_back(*e);
        return found;
    }
    // The order is left as found, so comparing the names also checks the order in which the search
    // gives them.
    static std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
        std::vector<std::string> names;
        for (const DirEntry& e : entries)
            names.push_back(e.name);
        return names;
    }
    testsupport::TempDir dir_;
    DirectorySearch search_;
};

TEST_F(SearchDir, ArchiveSearchFindsOnlyOrdinaryFilesInOrder) {
    std::vector<DirEntry> found = All("*.txt", kArchive);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"A.TXT", "b.txt", "readonly.txt"}));
    // The index follows from the names checked above: entry 1 is b.txt with its five bytes.
    EXPECT_EQ(found[1].size, 5u);
    EXPECT_EQ(found[1].attributes, kArchive);
    EXPECT_EQ(found[2].attributes, kArchive | kReadOnly);
    // Running out of matches leaves ENOENT, the same as a search that finds none at all.
    EXPECT_EQ(search_.LastError(), ENOENT);
}

TEST_F(SearchDir, ListingSearchFindsEverythingWithAttributes) {
    std::vector<DirEntry> found = All("*.*", 0x16);
    EXPECT_EQ(Names(found), (std::vector<std::string>{".", "..", ".hidden.txt", "A.TXT", "b.txt",
                                                      "dangling.txt", "readonly.txt", "sub.txt"}));
    EXPECT_EQ(found[0].attributes, kDirectory);
    EXPECT_EQ(found[2].attributes, kArchive | kHidden);
    // Just the kSystem bit is checked here; the link's other attributes are left open.
    EXPECT_EQ(found[5].attributes & kSystem, kSystem);
    EXPECT_EQ(found[7].attributes, kDirectory);
}

TEST_F(SearchDir, ReportsNoMatchAndMissingDirectory) {
    EXPECT_FALSE(search_.FirstMatch(dir_ / "*.zip", kArchive));
    EXPECT_EQ(search_.LastError(), ENOENT);
    // b.txt is a file used as a folder, and its ENOTDIR must stay distinct from the ENOENT of a
    // mask without matches.
    EXPECT_FALSE(search_.FirstMatch(dir_ / "b.txt/*.*", kArchive));
    EXPECT_EQ(search_.LastError(), ENOTDIR);
}

TEST_F(SearchDir, EntryCarriesDosDateAndTime) {
    struct tm local {};
    // tm_year counts from 1900 and tm_mon from 0, so this is 5 January 2005. The -1 in tm_isdst
    // lets mktime work out daylight saving for the local zone.
    local.tm_year = 2005 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 13;
    local.tm_min = 7;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    // The first time is the last access, the second the last modification. The 30 seconds are
    // even, so halving them loses nothing.
    struct timeval times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    ASSERT_EQ(::utimes((dir_ / "b.txt").c_str(), times), 0);
    auto entry = EntryForPath(dir_ / "b.txt");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "b.txt");
    EXPECT_EQ(entry->date, PackDosDate(2005, 1, 5));
    EXPECT_EQ(entry->time, PackDosTime(13, 7, 30));
    EXPECT_FALSE(EntryForPath(dir_ / "B.TXT")); // the exact name, as the user gave it
}

} // namespace
