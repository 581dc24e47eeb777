// SPDX-License-Identifier: GPL-3.0-or-later
// The join's replace (streamed, in place where the file must keep its identity, its old
// content kept beside it) under SIGKILL, at random moments and at the moments a replace
// names, over a hard-linked file and a file of another owner. After each kill, and once
// what the kill left is settled as the next join settles it, the file holds the whole old
// or the whole new text.
#include "safe_replace/interrupted_rewrite.h"
#include "tests/support/case_name.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

namespace safereplace {
namespace {

using testsupport::KillAt;
using testsupport::ReadFile;
namespace fs = std::filesystem;

// Kills a process in the middle of replacing a file, settles what is left and checks the text, for
// a file with two names and for one whose owner is not the writer. KillOnce saves in a child until
// it dies, reads the file as the kill left it, has AsWriter run the settling step in another child
// and then compares content, inode and folder. The test repeats this with random delays and at
// chosen points, then makes one undisturbed replace that has to clear the folder. Each kill starts
// from what the last one left.
constexpr uid_t kOtherUser = 65534; // "nobody": the writer, while root owns the file

struct KillCase {
    const char* what;
    bool otherOwner; // the file is root's, written by another user; else it has two names
};

// Found by GoogleTest for its failure messages, which then show the case's name.
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.what;
}

const std::string kOld = testsupport::KilledText('o', 4000, 70);
const std::string kNew = testsupport::KilledText('n', 3000, 70);

bool Whole(const std::string& text) {
    return text == kOld || text == kNew;
}

// Runs what in a child process as the writer; its exit code.
int AsWriter(bool otherOwner, const std::function<int()>& what) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is given up before the user, while root still allows it.
        if (otherOwner && (::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                           ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0))
            ::_exit(99);
        ::_exit(what());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 stands for a child that died by a signal, 99 for one that could not change its user.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InPlaceKillTest : public ::testing::TestWithParam<KillCase> {
protected:
    void SetUp() override {
        if (GetParam().otherOwner) {
            if (::geteuid() != 0) GTEST_SKIP() << "giving the file another owner needs root";
            ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        }
        testsupport::WriteFile(doc, kOld);
        // The writer is not the owner here, so 0666 lets it write; otherwise a second name makes
        // the file one that must keep its inode.
        if (GetParam().otherOwner)
            ASSERT_EQ(::chmod(doc.c_str(), 0666), 0);
        else
            ASSERT_EQ(::link(doc.c_str(), other.c_str()), 0);
        inode = testsupport::InodeOf(doc);
    }

    void KillOnce(KillAt at, std::chrono::microseconds delay) {
        const KillCase c = GetParam();
        std::unique_ptr<testsupport::KillingFiles> files;
        const bool killed = testsupport::SaveUntilKilled(
            [&](int round) {
                // This body runs in the child, round after round until the kill. The empty pointer
                // marks the first round: the user is changed once, and a single KillingFiles
                // serves all rounds.
                if (!files) {
                    if (c.otherOwner && (::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                                         ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0))
                        ::_exit(99);
                    files = std::make_unique<testsupport::KillingFiles>(at);
                }
                Options options;
                options.inPlace = InPlace::Allowed;
                // SIGKILL does not lose what the kernel has already taken, so the test needs no
                // flush.
                options.flushNewFile = false;
                options.files = files.get();
                Replacement replacement(doc, options);
                if (replacement.StartFailure()) ::_exit(98);
                // Odd rounds write the old text and even ones the new, so consecutive saves
                // differ.
                const std::string& text = round % 2 ? kOld : kNew;
                if (::write(replacement.Descriptor(), text.data(), text.size()) !=
                    ssize_t(text.size()))
                    ::_exit(97);
                if (replacement.Commit().failure) ::_exit(96);
            },
            delay);
        ASSERT_TRUE(killed) << "a join failed";
        ++kills;
        if (at.point) ++injected;

        const bool cutByKill = !Whole(ReadFile(doc));
        if (cutByKill) ++cut;
        // What the next join does first.
        const int settled = AsWriter(c.otherOwner, [&] {
            const Settled s = SettleInterruptedRewrites(doc);
            // The answer comes back as an exit code, so 9 must stay clear of the values of
            // Interrupted.
            return s.failure ? 9 : int(s.found);
        });
        ASSERT_NE(settled, 9) << "the old text could not go back";
        if (cutByKill) {
            EXPECT_EQ(settled, int(Interrupted::PutBack));
            ++putBack;
        }
        const std::string onDisk = ReadFile(doc);
        // Counted before the assertion, which leaves the function when it fails.
        if (!Whole(onDisk)) ++neither;
        ASSERT_TRUE(Whole(onDisk));
        EXPECT_EQ(testsupport::InodeOf(doc), inode) << "the file keeps its identity";
        if (!c.otherOwner) {
            EXPECT_EQ(ReadFile(other), onDisk);
        }
        // Other temporaries may remain for now; the replace at the end of the test has to remove
        // them.
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.find(".old") == std::string::npos &&
                        name.find(".mark") == std::string::npos)
                << name << " is left once the kill is settled";
        }
    }

    testsupport::TempDir dir;
    const std::string doc = dir / "book.txt";
    const std::string other = dir / "other.txt";
    ino_t inode = 0;
    int kills = 0, injected = 0, cut = 0, putBack = 0, neither = 0;
};

TEST_P(InPlaceKillTest, TheFileIsWholeOnceTheKillIsSettled) {
    std::mt19937 random(20270103);
    // Drawing the logarithm spreads delays evenly over the scales from 1 to 6000 microseconds:
    // half of them fall below about 77.
    std::uniform_real_distribution<double> scale(0.0, std::log(6000.0));
    for (int i = 0; i < 140; ++i)
        KillOnce({}, std::chrono::microseconds(int(std::exp(scale(random)))));
    // nth % 3 runs the kill through the second, third and first pass of each point. The five
    // seconds only serve if the point is not reached.
    for (Point point : {Point::CopyKept, Point::Marked, Point::Rewriting})
        for (int nth = 1; nth <= 20; ++nth)
            KillOnce({point, 1 + nth % 3}, std::chrono::seconds(5));
    // Without a cut text the run would have proved nothing about putting one back.
    EXPECT_GT(cut, 0) << "a rewrite was cut short at least once";
    EXPECT_EQ(neither, 0);

    // The next join leaves nothing of the killed ones.
    EXPECT_EQ(AsWriter(GetParam().otherOwner,
                       [&] {
                           Options options;
                           options.inPlace = InPlace::Allowed;
                           Replacement replacement(doc, options);
                           if (::write(replacement.Descriptor(), kNew.data(), kNew.size()) < 0)
                               return 1;
                           return replacement.Commit().failure ? 1 : 0;
                       }),
              0);
    EXPECT_EQ(ReadFile(doc), kNew);
    std::size_t left = 0;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        left += e.path() != doc && e.path() != other;
    EXPECT_EQ(left, 0u);
    std::cout << GetParam().what << ": " << kills << " kills (" << injected
              << " at injected points), " << cut << " cut texts, " << putBack << " put back, "
              << neither << " neither old nor new\n";
}

INSTANTIATE_TEST_SUITE_P(Paths, InPlaceKillTest,
                         ::testing::Values(KillCase{"a hard-linked file", false},
                                           KillCase{"a file of another owner", true}),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

} // namespace
} // namespace safereplace
