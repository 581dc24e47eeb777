// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/dos_info.h"

#include <gtest/gtest.h>

namespace {

// Compares path expansion with a table built partly from the real current directory, then asks the
// running system for version, disk space, memory and date. Since those answers differ between
// machines, they are held only to bounds, and a missing directory must give no disk space at all.
TEST(ExpandPath, ResolvesStepsAndKeepsCase) {
    std::string cwd = dossvc::CurrentDirectory();
    std::string parent = cwd.substr(0, cwd.rfind('/'));
    // For a directory such as /home, rfind gives 0 and the parent comes out empty, meaning the
    // root.
    if (parent.empty()) parent = "/";
    struct Case {
        std::string path;
        std::string expanded;
    };
    const Case cases[] = {
        {"/home/Ann/Book.TXT", "/home/Ann/Book.TXT"},
        {"/home/ann/./x/../Book.txt", "/home/ann/Book.txt"},
        {"/home/ann/", "/home/ann"},
        {"/", "/"},
        {"/..", "/"},
        {"Book.txt", cwd + "/Book.txt"},
        {"../Book.txt", (parent == "/" ? "" : parent) + "/Book.txt"},
        {".", cwd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dossvc::ExpandPath(c.path), c.expanded) << c.path;
}

TEST(DosInfo, ReportsWhatTheProgramsShow) {
    EXPECT_GE(dossvc::DosMajorVersion(), 2);
    auto space = dossvc::DiskSpace("/");
    ASSERT_TRUE(space);
    EXPECT_GT(space->bytesPerSector, 0u);
    EXPECT_FALSE(dossvc::DiskSpace("/no/such/directory"));
    auto ram = dossvc::RamForLoadKB();
    ASSERT_TRUE(ram);
    EXPECT_GT(*ram, 0u);
    dossvc::Date today = dossvc::TodayDate();
    EXPECT_GE(today.year, 2024);
    EXPECT_TRUE(today.month >= 1 && today.month <= 12);
}

} // namespace
