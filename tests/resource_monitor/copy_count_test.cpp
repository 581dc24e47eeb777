// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_monitor/copy_count.h"
#include "resource_monitor/copy_registration.h"
#include "resource_monitor/gaugit_paths.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gaugit {
namespace {

// Checks how running copies of the program are counted in an INI file and labelled from those
// counts. The table-driven tests call CountStart and CountEnd directly on a ProfileFile, while the
// others go through CopyRegistration, which works on the files itself. The fixture gives each test
// its own temporary folder, so counts and lock files don't mix between tests. Counts are read back
// from disk by opening the INI anew, so a test that changes a ProfileFile itself has to save it
// first.
class GaugitIniTest : public ::testing::Test {
protected:
    // Only the path is set here: a test starts with no INI file unless it writes one.
    void SetUp() override {
        dir_ = temp_.Path();
        ini_ = (dir_ / "GAUGIT.INI").string();
    }

    // Binary mode keeps the \r\n of the texts as written. The unnamed stream closes at the end of
    // the statement, so the text is on disk before the next one runs.
    void WriteIni(const std::string& text) const { std::ofstream(ini_, std::ios::binary) << text; }
    std::string ReadIni() const {
        std::ifstream in(ini_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The counts and the lock files in the fixture's folder, nothing to move.
    GaugitPlaces Here() const { return {ini_, dir_.string(), ""}; }
    // No test expects "(none)", so a key that is missing fails the comparison instead of looking
    // like an empty value.
    std::string Key(const char* key) const {
        return winsvc::ProfileFile(ini_).ReadString("Gaugit", key, "(none)");
    }

    testsupport::TempDir temp_; // removed with the fixture
    fs::path dir_;
    std::string ini_;
};

struct StartCase {
    const char* what;
    const char* before; // the INI file's text, or null for no file
    // Handed straight to CountStart; these cases start no real second copy.
    bool another;
    const char* label;
    const char* instUsed;
    const char* curOpen;
};

// A count is a single character stepped by one, so '9' is followed by ':', the next character
// code. Only that first character changes, and the value comes back cut to four characters:
// "2abcdef" gives "3abc". Without another copy the old counts are dropped and both restart at 1,
// with a capital "Copy" in the label.
const StartCase kStartCases[] = {
    {"first copy, no file", nullptr, false, "          [Copy #1]", "1", "1"},
    {"first copy, stale file", "[Gaugit]\r\nInstUsed=5\r\nCurOpen=3\r\n", false,
     "          [Copy #1]", "1", "1"},
    {"second copy", "[Gaugit]\r\nInstUsed=1\r\nCurOpen=1\r\n", true, "          [copy #2]", "2",
     "2"},
    {"tenth copy", "[Gaugit]\r\nInstUsed=9\r\nCurOpen=9\r\n", true, "          [copy #:]", ":",
     ":"},
    {"another copy, no file", nullptr, true, "          [copy #1]", "1", "1"},
    {"empty values read as 0", "[Gaugit]\r\nInstUsed=\r\nCurOpen=\r\n", true, "          [copy #1]",
     "1", "1"},
    {"garbage file", "\x7f\x01garbage\r\n[[[\r\n", true, "          [copy #1]", "1", "1"},
    {"only the first character changes", "[gaugit]\r\ninstused=3xyz\r\nCUROPEN=2abcdef\r\n", true,
     "          [copy #4]", "4xyz", "3abc"},
};

// The start a case makes and the counts it leaves, for GoogleTest's messages:
// another copy, INI file -> InstUsed "2", CurOpen "2".
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << (c.another ? "another copy" : "no other copy")
        << (c.before ? ", INI file" : ", no INI file") << " -> InstUsed "
        << ::testing::PrintToString(std::string(c.instUsed)) << ", CurOpen "
        << ::testing::PrintToString(std::string(c.curOpen));
}

class CountStartTest : public GaugitIniTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(CountStartTest, CountsAndLabels) {
    const StartCase& c = GetParam();
    // Null leaves the file out altogether, which is a different start from a file with empty
    // values.
    if (c.before) WriteIni(c.before);
    winsvc::ProfileFile ini(ini_);
    EXPECT_EQ(CountStart(ini, c.another), c.label) << c.what;
    // Key opens the INI by its path, so the counts have to be saved before they can be compared.
    ini.Save();
    EXPECT_EQ(Key("InstUsed"), c.instUsed) << c.what;
    EXPECT_EQ(Key("CurOpen"), c.curOpen) << c.what;
}

// GoogleTest needs unique test names, so the what texts must stay distinct once CaseName has
// converted them.
INSTANTIATE_TEST_SUITE_P(Cases, CountStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// Counting out steps the first character down with no floor: '0' becomes '/', the character before
// it, and an empty value is taken as 0 and ends there too. The rest of the value stays, as in
// "3zz" to "2zz", and InstUsed is left alone.
TEST_F(GaugitIniTest, CountEndTable) {
    struct Case {
        const char* curOpen;
        const char* after;
    } cases[] = {{"2", "1"}, {"1", "0"}, {"0", "/"}, {"", "/"}, {":", "9"}, {"3zz", "2zz"}};
    for (const Case& c : cases) {
        WriteIni(std::string("[Gaugit]\r\nInstUsed=7\r\nCurOpen=") + c.curOpen + "\r\n");
        winsvc::ProfileFile ini(ini_);
        CountEnd(ini);
        ini.Save();
        EXPECT_EQ(Key("CurOpen"), c.after) << c.curOpen;
        EXPECT_EQ(Key("InstUsed"), "7");
    }
}

TEST_F(GaugitIniTest, SecondCopyCountsInAndOut) {
    auto first = std::make_unique<CopyRegistration>(Here());
    EXPECT_EQ(first->Label(), "          [Copy #1]");
    {
        CopyRegistration second(Here());
        EXPECT_EQ(second.Label(), "          [copy #2]");
        EXPECT_EQ(Key("InstUsed"), "2");
        EXPECT_EQ(Key("CurOpen"), "2");
        // Ended by hand inside the block, so that the destructor then runs on a copy already
        // counted out. CurOpen still being 1 after the block shows that it took nothing off again.
        second.End();
        EXPECT_EQ(Key("CurOpen"), "1");
    }
    EXPECT_EQ(Key("CurOpen"), "1") << "End counts out once";
    CopyRegistration third(Here());
    EXPECT_EQ(third.Label(), "          [copy #3]") << "InstUsed never decreases while copies run";
    third.End();
    first->End();
    EXPECT_EQ(Key("CurOpen"), "0");
    first.reset();
    // The object third still exists here, ended but not destroyed, so this also checks that an
    // ended registration no longer passes for a running copy.
    CopyRegistration fresh(Here());
    EXPECT_EQ(fresh.Label(), "          [Copy #1]") << "no copy runs any more";
}

TEST_F(GaugitIniTest, CopiesStartingTogetherAreAllCounted) {
    constexpr int kCopies = 12;
    // Sized before the threads start, so each thread fills its own slot and the vector never
    // reallocates under them.
    std::vector<std::unique_ptr<CopyRegistration>> copies(kCopies);
    std::vector<std::thread> threads;
    for (int i = 0; i < kCopies; ++i)
        threads.emplace_back([&, i] { copies[i] = std::make_unique<CopyRegistration>(Here()); });
    for (auto& t : threads)
        t.join();
    std::set<std::string> labels;
    for (const auto& c : copies)
        labels.insert(c->Label());
    // Twelve different labels mean that no two copies read the same count before either had
    // written it back.
    EXPECT_EQ(labels.size(), std::size_t(kCopies));
    EXPECT_EQ(labels.count("          [Copy #1]"), 1u);
    // '0' + 12 is '<', the count character for twelve copies.
    EXPECT_EQ(Key("InstUsed"), std::string(1, char('0' + kCopies)));
    EXPECT_EQ(Key("CurOpen"), std::string(1, char('0' + kCopies)));

    // The joined threads must go first: the loop below joins every element, and joining a thread
    // twice throws.
    threads.clear();
    for (int i = 0; i < kCopies; ++i)
        threads.emplace_back([&, i] { copies[i]->End(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(Key("CurOpen"), "0");
}

TEST_F(GaugitIniTest, MissingDirectoriesAreMade) {
    std::string nested = (dir_ / "state" / "quillbox" / "GAUGIT.INI").string();
    // Kept apart from the INI's folder, so that the last check can tell whether the lock files
    // went to the folder they were given.
    const fs::path locks = dir_ / "run" / "quillbox";
    CopyRegistration copy({nested, locks.string(), ""});
    EXPECT_EQ(copy.Label(), "          [Copy #1]");
    EXPECT_EQ(winsvc::ProfileFile(nested).ReadString("Gaugit", "CurOpen", ""), "1");
    EXPECT_TRUE(fs::exists(locks / "GAUGIT.LCK"));
    EXPECT_TRUE(fs::exists(locks / "GAUGIT.RUN"));
    EXPECT_FALSE(fs::exists(dir_ / "state" / "quillbox" / "GAUGIT.RUN"));
}

// A path below a regular file can't be created whatever the user's permissions, so this fails in
// the same way for root.
TEST_F(GaugitIniTest, UnwritableIniStillGivesALabelAndSaysNothing) {
    std::ofstream(dir_ / "file") << "x";
    std::string inside = (dir_ / "file" / "GAUGIT.INI").string(); // its directory is a file
    CopyRegistration copy({inside, (dir_ / "file").string(), ""});
    EXPECT_EQ(copy.Label(), "          [Copy #1]");
    EXPECT_NO_THROW(copy.End());
    EXPECT_FALSE(fs::exists(inside));
}

TEST_F(GaugitIniTest, AnIniPastTheSizeLimitIsNeitherCountedInNorWrittenOver) {
    // The 21 bytes before the padding put the text just over the limit, and the semicolons make
    // the padding one long comment line.
    const std::string big =
        "[Gaugit]\r\nCurOpen=3\r\n" + std::string(winsvc::kProfileSizeLimit, ';');
    WriteIni(big);
    CopyRegistration copy(Here());
    EXPECT_EQ(copy.Label(), "          [Copy #1]") << "the defaults";
    copy.End();
    // Compares the raw bytes, since the whole file has to be left as it was, not just its counts.
    EXPECT_EQ(ReadIni(), big);
}

} // namespace
} // namespace gaugit
