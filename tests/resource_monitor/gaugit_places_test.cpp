// SPDX-License-Identifier: GPL-3.0-or-later
// Where Gaugit keeps its counts and lock files, and the counts moved once from the older
// place.
#include "resource_monitor/copy_registration.h"
#include "resource_monitor/gaugit_paths.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "win_services/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace gaugit {
namespace {

// Checks which paths ChooseGaugitPlaces picks for a programs folder and an environment, and when
// CopyRegistration takes over an INI from the older path. The path tests pass in a lookup function
// instead of changing the process environment, and compare the results as text. The move tests use
// real files: they write the old INI, start a registration, then look at which file is left and
// what it holds.
struct PlacesCase {
    const char* what;
    std::map<std::string, std::string> environment;
    GaugitPlaces expected;
};

// The expected values are in the order INI path, lock folder, older INI path. Without a usable
// XDG_RUNTIME_DIR the lock folder is the one holding the INI, and the older path comes from the
// configuration folder throughout.
const PlacesCase kPlacesCases[] = {
    {"session",
     {{"XDG_STATE_HOME", "/st"}, {"XDG_RUNTIME_DIR", "/run/user/7"}, {"XDG_CONFIG_HOME", "/cfg"}},
     {"/st/quillbox/GAUGIT.INI", "/run/user/7/quillbox", "/cfg/quillbox/GAUGIT.INI"}},
    {"defaults under home",
     {{"HOME", "/home/ann"}, {"XDG_RUNTIME_DIR", "/run/user/7"}},
     {"/home/ann/.local/state/quillbox/GAUGIT.INI", "/run/user/7/quillbox",
      "/home/ann/.config/quillbox/GAUGIT.INI"}},
    {"no session: locks beside the counts",
     {{"HOME", "/home/ann"}},
     {"/home/ann/.local/state/quillbox/GAUGIT.INI", "/home/ann/.local/state/quillbox",
      "/home/ann/.config/quillbox/GAUGIT.INI"}},
    {"empty values are unset",
     {{"HOME", "/home/ann"},
      {"XDG_STATE_HOME", ""},
      {"XDG_RUNTIME_DIR", ""},
      {"XDG_CONFIG_HOME", ""}},
     {"/home/ann/.local/state/quillbox/GAUGIT.INI", "/home/ann/.local/state/quillbox",
      "/home/ann/.config/quillbox/GAUGIT.INI"}},
    {"relative values are ignored",
     {{"HOME", "/home/ann"},
      {"XDG_STATE_HOME", "st"},
      {"XDG_RUNTIME_DIR", "run"},
      {"XDG_CONFIG_HOME", "relative/dir"}},
     {"/home/ann/.local/state/quillbox/GAUGIT.INI", "/home/ann/.local/state/quillbox",
      "/home/ann/.config/quillbox/GAUGIT.INI"}},
};

void PrintTo(const PlacesCase& c, std::ostream* os) {
    *os << c.what;
}

class ChooseGaugitPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(ChooseGaugitPlacesTest, InstalledCopy) {
    const PlacesCase& c = GetParam();
    testsupport::TempDir programs; // no QUILLBOX.SET in it
    // A variable absent from the map is returned as an empty string, so unset and empty look the
    // same to ChooseGaugitPlaces.
    const GaugitPlaces places = ChooseGaugitPlaces(programs.Path(), [&c](const char* name) {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? std::string() : found->second;
    });
    EXPECT_EQ(places.iniPath, c.expected.iniPath);
    EXPECT_EQ(places.lockFolder, c.expected.lockFolder);
    EXPECT_EQ(places.oldIniPath, c.expected.oldIniPath);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseGaugitPlacesTest, ::testing::ValuesIn(kPlacesCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(ChooseGaugitPlaces, APortableCopyKeepsEverythingBesideThePrograms) {
    testsupport::TempDir programs;
    // An empty QUILLBOX.SET is enough: its presence makes the copy portable, not its content.
    testsupport::WriteFile(programs / "QUILLBOX.SET", "");
    // Every variable answers "/elsewhere", so a path taken from the environment by mistake would
    // show up in the checks.
    const GaugitPlaces places =
        ChooseGaugitPlaces(programs.Path(), [](const char*) { return std::string("/elsewhere"); });
    EXPECT_EQ(places.iniPath, programs / "GAUGIT.INI");
    EXPECT_EQ(places.lockFolder, programs.Path());
    EXPECT_EQ(places.oldIniPath, "");
}

// A copy started with counts in the older place, and perhaps in the new one already.
class OldCountsTest : public ::testing::Test {
protected:
    // Three separate folders, none of them created here, so a registration has to make those for
    // the INI and the locks itself.
    GaugitPlaces Places() const {
        return {dir_ / "state/GAUGIT.INI", dir_ / "run", dir_ / "config/GAUGIT.INI"};
    }
    void WriteOld(const std::string& text) const {
        fs::create_directories(dir_ / "config");
        testsupport::WriteFile(Places().oldIniPath, text);
    }
    std::string Read(const std::string& path) const { return testsupport::ReadFile(path); }

    testsupport::TempDir dir_;
};

// The "; kept" line is no count, so finding it in the new INI proves that the old text was carried
// over and not that a fresh file was started.
constexpr const char* kOldCounts = "[Gaugit]\r\nInstUsed=4\r\nCurOpen=0\r\n; kept\r\n";

TEST_F(OldCountsTest, AreMovedToTheNewPlaceOnce) {
    WriteOld(kOldCounts);
    CopyRegistration copy(Places());
    EXPECT_FALSE(fs::exists(Places().oldIniPath));
    const std::string moved = Read(Places().iniPath);
    EXPECT_NE(moved.find("; kept\r\n"), std::string::npos) << moved;
    // The move comes before the counting: the CurOpen=0 brought over has already become 1 for this
    // copy.
    EXPECT_EQ(winsvc::ProfileFile(Places().iniPath).ReadString("Gaugit", "CurOpen", ""), "1");
    copy.End();
    WriteOld(kOldCounts); // made again later: the new place has counts, so it stays
    CopyRegistration next(Places());
    // The older file still being there, unchanged, is what shows that no second move took place.
    EXPECT_EQ(Read(Places().oldIniPath), kOldCounts);
    EXPECT_EQ(Read(Places().iniPath).find("InstUsed=4"), std::string::npos);
}

TEST_F(OldCountsTest, OverOneMebibyteStayWhereTheyAre) {
    // The counts take 41 bytes, so 1048536 semicolons bring the file to 1048577 bytes, one more
    // than 1 << 20.
    const std::string large =
        kOldCounts + std::string((1 << 20) + 1 - std::string(kOldCounts).size(), ';');
    WriteOld(large);
    CopyRegistration copy(Places());
    EXPECT_EQ(Read(Places().oldIniPath), large);
    EXPECT_EQ(Read(Places().iniPath).find("; kept"), std::string::npos);
    // A file too large to move doesn't stop the copy from being counted; it starts new counts in
    // the new place.
    EXPECT_EQ(winsvc::ProfileFile(Places().iniPath).ReadString("Gaugit", "CurOpen", ""), "1");
}

TEST_F(OldCountsTest, OfExactlyOneMebibyteAreMoved) {
    // One semicolon fewer than in the test above gives exactly 1048576 bytes, so the limit itself
    // still counts as movable.
    const std::string limit =
        kOldCounts + std::string((1 << 20) - std::string(kOldCounts).size(), ';');
    WriteOld(limit);
    CopyRegistration copy(Places());
    EXPECT_FALSE(fs::exists(Places().oldIniPath));
}

// A plain rename can't cross file systems, so here the move has to get the content over and remove
// the old file in some other way.
TEST_F(OldCountsTest, MoveAcrossFileSystems) {
    // The older place in a tmpfs, the new one where the temporary folders are.
    char pattern[] = "/dev/shm/quillbox-test-XXXXXX";
    // mkdtemp writes the chosen name into the array, so the path is copied out only after the
    // call.
    if (!::mkdtemp(pattern)) GTEST_SKIP() << "no /dev/shm";
    const std::string shm = pattern;
    struct stat a {
    }, b{};
    ::stat(shm.c_str(), &a);
    ::stat(dir_.Path().c_str(), &b);
    // On a single file system a rename would do and the test would prove nothing, so it is
    // skipped.
    if (a.st_dev == b.st_dev) {
        // GTEST_SKIP returns from the test, and the fixture removes only its own folder, so this
        // one has to go first.
        fs::remove_all(shm);
        GTEST_SKIP() << "/dev/shm and " << dir_.Path() << " are one file system";
    }
    GaugitPlaces places = Places();
    places.oldIniPath = shm + "/GAUGIT.INI";
    testsupport::WriteFile(places.oldIniPath, kOldCounts);
    { CopyRegistration copy(places); }
    // Looked up before the folder is deleted, since afterwards the old file would be gone in any
    // case.
    const bool oldGone = !fs::exists(places.oldIniPath);
    fs::remove_all(shm);
    EXPECT_TRUE(oldGone);
    EXPECT_NE(Read(places.iniPath).find("; kept\r\n"), std::string::npos);
}

} // namespace
} // namespace gaugit
