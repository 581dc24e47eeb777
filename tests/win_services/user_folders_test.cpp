// SPDX-License-Identifier: GPL-3.0-or-later
// The portable copy and the user's XDG base folders.
#include "tests/support/temp_dir.h"
#include "win_services/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

// Checks how a portable copy is recognised and where the user's base folders lie. The portable
// check runs on a real temporary folder, where the marker must be a regular file but may be empty.
// The folder lookups take their environment as a function from a variable's name to its value,
// with "" for one that is not set, so the tests leave the process environment alone.
TEST(UserFolders, APortableCopyHasARegularQuillboxSetBesideThePrograms) {
    testsupport::TempDir programs;
    EXPECT_FALSE(winsvc::IsPortableCopy(programs.Path()));
    std::filesystem::create_directory(programs / "QUILLBOX.SET");
    EXPECT_FALSE(winsvc::IsPortableCopy(programs.Path())) << "a folder of that name";
    std::filesystem::remove(programs / "QUILLBOX.SET");
    testsupport::WriteFile(programs / "QUILLBOX.SET", "");
    EXPECT_TRUE(winsvc::IsPortableCopy(programs.Path()));
}

TEST(UserFolders, WithoutAnAbsoluteHomeThePasswordEntrysFolderServes) {
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    // Copied at once, because getpwuid returns storage that a later call may overwrite.
    const std::string home = user->pw_dir;
    for (const char* given : {"", "relative"}) {
        const auto env = [given](const char* name) {
            return std::string(name) == "HOME" ? std::string(given) : std::string();
        };
        EXPECT_EQ(winsvc::StateHome(env), home + "/.local/state") << given;
        EXPECT_EQ(winsvc::ConfigHome(env), home + "/.config") << given;
        EXPECT_EQ(winsvc::DataHome(env), home + "/.local/share") << given;
        // The runtime folder has no substitute below the home folder, so it stays empty.
        EXPECT_EQ(winsvc::RuntimeDir(env), "") << given;
    }
}

TEST(UserFolders, AnAbsoluteDataHomeIsTakenARelativeOneIsNot) {
    // The inner lambda captures data by value, since it outlives the call that made it.
    const auto env = [](std::string data) {
        return [data](const char* name) {
            const std::string n = name;
            return n == "XDG_DATA_HOME" ? data
                   : n == "HOME"        ? std::string("/home/u")
                                        : std::string();
        };
    };
    EXPECT_EQ(winsvc::DataHome(env("/data")), "/data");
    EXPECT_EQ(winsvc::DataHome(env("data")), "/home/u/.local/share");
}

} // namespace
