// SPDX-License-Identifier: GPL-3.0-or-later
// Documents saved again and again while the saving process is killed, at random moments
// and at the moments a replace names. After each kill the file holds the whole old or the
// whole new text; on the rewrite in place it may be cut short, and then the next start
// offers its kept copy back and puts it in place.
#include "editor/document/document_file.h"
#include "editor/shell/rescue_offer.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/case_name.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

namespace quillbox {
namespace {

using safereplace::Point;
using testsupport::KillAt;
using testsupport::ReadFile;
namespace fs = std::filesystem;

struct SaveCase {
    const char* what;
    bool hardLinked;    // a second name links to the file
    bool refusedFolder; // the folder may not be written
    bool autoBackup;
    bool InPlace() const { return hardLinked || refusedFolder; }
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.what;
}

const std::string kOld = testsupport::KilledText('o', 220);
const std::string kNew = testsupport::KilledText('n', 300);

bool Whole(const std::string& text) {
    return text == kOld || text == kNew;
}

class SaveKillTest : public ::testing::TestWithParam<SaveCase> {
protected:
    void SetUp() override {
        testsupport::WriteFile(doc, kOld);
        if (GetParam().hardLinked) {
            ASSERT_EQ(::link(doc.c_str(), other.c_str()), 0);
        }
        inode = Inode(doc);
    }
    static ino_t Inode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    }

    // One child that saves until it is killed, then what is on disk and the next start.
    void KillOnce(KillAt at, std::chrono::microseconds delay) {
        const SaveCase c = GetParam();
        std::unique_ptr<testsupport::KillingFiles> files;
        std::unique_ptr<RescueStore> store;
        const bool killed = testsupport::SaveUntilKilled(
            [&](int round) {
                if (!store) {
                    files = std::make_unique<testsupport::KillingFiles>(at);
                    if (c.refusedFolder) files->RefuseFolder(dir.Path(), EACCES);
                    store = std::make_unique<RescueStore>(storeFolder);
                }
                SaveDocument(doc, round % 2 ? kOld : kNew, c.autoBackup, *store, *files);
            },
            delay);
        ASSERT_TRUE(killed) << "a save failed";
        ++kills;
        if (at.point) ++injected;

        const std::string onDisk = ReadFile(doc);
        if (c.hardLinked) {
            EXPECT_EQ(ReadFile(other), onDisk);
            EXPECT_EQ(Inode(doc), inode);
        }
        if (c.autoBackup && fs::exists(backup)) {
            EXPECT_TRUE(Whole(ReadFile(backup)));
        }
        if (!Whole(onDisk)) {
            ASSERT_TRUE(c.InPlace()) << "a rename path left a cut text";
            ++cut;
        }
        // The next start: whatever it offers is taken back.
        testing::ScriptedDialogs dialogs;
        dialogs.AnswerChecklist(MsgResult::Yes, std::vector<bool>(8, true));
        RescueStore next(storeFolder);
        OfferRescues(next, dialogs, [](const std::string&, const std::string&, LineEnds) {});
        if (!Whole(onDisk)) {
            EXPECT_EQ(dialogs.Checklists().size(), 1u) << "the cut text is offered back";
            ++restored;
        }
        ASSERT_TRUE(Whole(ReadFile(doc)));
        const std::size_t now = Leftovers();
        leftovers += now;
        mostAtOnce = std::max(mostAtOnce, now);
    }

    std::size_t Leftovers() const {
        std::size_t count = 0;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            const std::string path = e.path().string();
            if (path != doc && path != other && path != backup) ++count;
        }
        return count;
    }

    testsupport::TempDir dir;
    testsupport::TempDir state;
    const std::string doc = dir / "notes.txt";
    const std::string other = dir / "other.txt";
    const std::string backup = dir / "notes.BAK";
    const std::string storeFolder = state / "quillbox";
    ino_t inode = 0;
    int kills = 0, injected = 0, cut = 0, restored = 0;
    std::size_t leftovers = 0, mostAtOnce = 0;
};

TEST_P(SaveKillTest, TheFileIsWholeOrItsOldTextIsOfferedBack) {
    const SaveCase c = GetParam();
    std::mt19937 random(20261222);
    // Delays spread over every scale from microseconds to milliseconds.
    std::uniform_real_distribution<double> scale(0.0, std::log(4000.0));
    for (int i = 0; i < 100; ++i)
        KillOnce({}, std::chrono::microseconds(int(std::exp(scale(random)))));

    std::vector<Point> points;
    if (c.InPlace())
        points = {Point::CopyKept, Point::Marked, Point::Rewriting};
    else
        points = {Point::TemporaryWritten};
    if (c.autoBackup && !c.InPlace()) points.push_back(Point::BackupLinked);
    for (Point point : points)
        for (int nth = 1; nth <= 12; ++nth)
            KillOnce({point, 1 + nth % 3}, std::chrono::seconds(5));
    if (c.InPlace()) {
        EXPECT_GT(cut, 0) << "a rewrite was cut short at least once";
    }

    // Only the last killed save's files are ever there: each save removes the older ones.
    EXPECT_LE(mostAtOnce, 2u);
    RescueStore store(storeFolder);
    SaveDocument(doc, kNew, c.autoBackup, store);
    EXPECT_EQ(Leftovers(), 0u) << "the next save removes what killed saves left";
    EXPECT_EQ(ReadFile(doc), kNew);
    std::cout << c.what << ": " << kills << " kills (" << injected << " at injected points), "
              << cut << " cut texts, " << restored << " offered back and restored, " << leftovers
              << " temporary files left by them, at most " << mostAtOnce << " at once\n";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveKillTest,
    ::testing::Values(SaveCase{"a plain file", false, false, false},
                      SaveCase{"a plain file with Auto Backup", false, false, true},
                      SaveCase{"a hard-linked file", true, false, false},
                      SaveCase{"a hard-linked file with Auto Backup", true, false, true},
                      SaveCase{"a file in a read-only folder", false, true, false},
                      SaveCase{"a file in a read-only folder with Auto Backup", false, true, true}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

} // namespace
} // namespace quillbox
