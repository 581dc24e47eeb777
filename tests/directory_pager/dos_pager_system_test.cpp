// SPDX-License-Identifier: GPL-3.0-or-later
// Foliscan's own directory search on a real folder: the same entries, in the same order
// and with the same details, as the shared directory search gives.
#include "directory_pager/dos_pager_system.h"
#include "dos_services/directory_search.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace foliscan {
namespace {

// Runs two directory searches over one temporary folder and expects equal results, so the details
// need not be written out by hand. SetUp fills the folder with awkward entries, All drains a
// PagerSystem through FirstMatch and NextMatch, and the first test compares that with
// DirectorySearch field by field. The second test changes the folder between two calls of one
// search.
class PagerSearch : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::WriteFile(dir_ / "b.txt", "12345");
        // A.TXT and the a.txt below must both exist, so the temporary folder has to be on a file
        // system that tells letter case apart.
        testsupport::WriteFile(dir_ / "A.TXT", "");
        testsupport::WriteFile(dir_ / "a.txt", "1");
        testsupport::WriteFile(dir_ / ".hidden", "");
        testsupport::WriteFile(dir_ / "readonly.txt", "");
        ::chmod((dir_ / "readonly.txt").c_str(), 0444);
        testsupport::WriteFile(dir_ / "日本.txt", "ab");
        std::filesystem::create_directory(dir_ / "sub.txt");
        // The target is never created, so following this link fails, while link.txt leads to a
        // real file.
        std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "dangling.txt");
        std::filesystem::create_symlink(dir_ / "b.txt", dir_ / "link.txt");
        ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    }
    static std::vector<dossvc::DirEntry> All(PagerSystem& system, const std::string& mask) {
        std::vector<dossvc::DirEntry> found;
        for (auto e = system.FirstMatch(mask, 0x16); e; e = system.NextMatch())
            found.push_back(*e);
        return found;
    }
    testsupport::TempDir dir_;
};

TEST_F(PagerSearch, GivesWhatTheSharedSearchGives) {
    // The masks vary the star, the question mark, letter case and a missing extension.
    for (const std::string mask : {"*.*", "*.txt", "?.TXT", "b*"}) {
        dossvc::DirectorySearch shared;
        std::vector<dossvc::DirEntry> expected;
        for (auto e = shared.FirstMatch(dir_ / mask, 0x16); e; e = shared.NextMatch())
            expected.push_back(*e);
        DosPagerSystem system;
        const auto found = All(system, dir_ / mask);
        // Stopping on unequal counts keeps the index below within both lists.
        ASSERT_EQ(found.size(), expected.size()) << mask;
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].name, expected[k].name) << mask;
            EXPECT_EQ(found[k].attributes, expected[k].attributes) << found[k].name;
            EXPECT_EQ(found[k].size, expected[k].size) << found[k].name;
            EXPECT_EQ(found[k].date, expected[k].date) << found[k].name;
            EXPECT_EQ(found[k].time, expected[k].time) << found[k].name;
        }
        // ENOENT is how a search that has run to its end reports that no more matches exist.
        EXPECT_EQ(system.LastError(), ENOENT);
    }
}

TEST_F(PagerSearch, ANameRemovedAfterTheSnapshotIsLeftOut) {
    DosPagerSystem system;
    auto first = system.FirstMatch(dir_ / "*.txt", 0x16);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "A.TXT");
    // a.txt would come next after A.TXT. NextMatch has to pass over it and go on to b.txt, neither
    // returning the vanished entry nor ending the search.
    std::filesystem::remove(dir_ / "a.txt");
    EXPECT_EQ(system.NextMatch()->name, "b.txt");
}

} // namespace
} // namespace foliscan
