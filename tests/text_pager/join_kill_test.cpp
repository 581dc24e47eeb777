// SPDX-License-Identifier: GPL-3.0-or-later
// A join killed while it rewrites a hard-linked or another owner's main file in place
// (strace kills it at the cut, as in the report of the fault): the next join puts the old
// text back first, says so, and then joins; nothing of the killed join is left.
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "safe_replace/interrupted_rewrite.h"

namespace {

using testsupport::NamesIn;
using testsupport::ReadFile;
using testsupport::WriteFile;

constexpr uid_t kOtherUser = 65534;

std::string Lines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

struct Ran {
    int status = 0;
    std::string output;
};

bool BecomeWriter(bool otherUser) {
    return !otherUser || (::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                          ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0);
}

// Runs a program as the writer (root, or another user), its output caught.
Ran RunAs(bool otherUser, std::vector<const char*> argv) {
    int out[2];
    if (::pipe(out) != 0) return {};
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        if (!BecomeWriter(otherUser)) ::_exit(99);
        ::execvp(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(98);
    }
    ::close(out[1]);
    Ran ran;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        ran.output.append(buffer, std::size_t(n));
    ::close(out[0]);
    ::waitpid(child, &ran.status, 0);
    return ran;
}

// The main file is root's, in a folder anyone may write, for another user to join into;
// else it gets a second name.
void MustKeepItsIdentity(const testsupport::TempDir& dir, const std::string& main,
                         bool otherOwner) {
    if (otherOwner) {
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        ASSERT_EQ(::chmod(main.c_str(), 0666), 0);
    } else {
        ASSERT_EQ(::link(main.c_str(), (dir / "other.txt").c_str()), 0);
    }
}

struct KilledJoin {
    const char* what;
    bool otherOwner; // else the main file has a second name
};

void PrintTo(const KilledJoin& c, std::ostream* os) {
    *os << c.what;
}

class KilledJoinTest : public ::testing::TestWithParam<KilledJoin> {};

TEST_P(KilledJoinTest, TheNextJoinPutsTheOldTextBackFirst) {
    const bool otherOwner = GetParam().otherOwner;
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    if (otherOwner && ::geteuid() != 0) GTEST_SKIP() << "another owner's file needs root";
    testsupport::TempDir dir;
    const std::string main = dir / "book.txt";
    // The page is shorter than the main file, whose text is its own: a cut file is neither.
    const std::string joined = Lines(1, 3000);
    const std::string old = Lines(5, 9000);
    WriteFile(dir / "book.PT1", joined);
    WriteFile(main, old);
    ASSERT_NO_FATAL_FAILURE(MustKeepItsIdentity(dir, main, otherOwner));

    const Ran killed =
        RunAs(otherOwner, {"strace", "-o", "/dev/null", "-e", "inject=ftruncate:signal=KILL",
                           SHEAFER_PROGRAM, "--join", main.c_str()});
    ASSERT_TRUE(WIFSIGNALED(killed.status) || WEXITSTATUS(killed.status) == 128 + 9)
        << killed.output;
    const std::string cut = ReadFile(main);
    ASSERT_NE(cut, old) << "killed in the middle of the rewrite";
    ASSERT_NE(cut, joined);

    const Ran next = RunAs(otherOwner, {SHEAFER_PROGRAM, "--join", main.c_str()});
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(
        next.output.rfind(main + ": an interrupted join had cut it; its old text is back.\n", 0),
        0u)
        << next.output;
    EXPECT_EQ(ReadFile(main), joined);
    if (!otherOwner) {
        EXPECT_EQ(ReadFile(dir / "other.txt"), joined);
    }
    std::vector<std::string> expected = {"book.PT1", "book.txt"};
    if (!otherOwner) expected.push_back("other.txt");
    EXPECT_EQ(NamesIn(dir.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(MainFiles, KilledJoinTest,
                         ::testing::Values(KilledJoin{"a hard-linked main file", false},
                                           KilledJoin{"another owner's main file", true}),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// The kill loop over the real program: killed at random moments, and by strace at the
// nth call of each system call a replace makes. Once what the kill left is settled (as
// the next join settles it first), the main file holds the old or the joined text whole.
TEST_P(KilledJoinTest, AfterEveryKillTheMainFileIsWholeOnceSettled) {
    const bool otherOwner = GetParam().otherOwner;
    if (otherOwner && ::geteuid() != 0) GTEST_SKIP() << "another owner's file needs root";
    const bool strace = std::system("strace -V >/dev/null 2>&1") == 0;
    testsupport::TempDir dir;
    const std::string main = dir / "book.txt";
    const std::string joined = Lines(1, 30000) + Lines(30001, 60000);
    const std::string old = Lines(7, 90000);
    WriteFile(dir / "book.PT1", Lines(1, 30000));
    WriteFile(dir / "book.PT2", Lines(30001, 60000));
    WriteFile(main, old);
    ASSERT_NO_FATAL_FAILURE(MustKeepItsIdentity(dir, main, otherOwner));

    int kills = 0, injected = 0, cut = 0, putBack = 0, neither = 0;
    const auto once = [&](const std::vector<const char*>& program,
                          std::chrono::microseconds delay) {
        std::ofstream(main, std::ios::binary | std::ios::trunc) << old; // same file, old text
        std::vector<const char*> argv = program;
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (!BecomeWriter(otherOwner)) ::_exit(99);
            ::execvp(argv[0], const_cast<char* const*>(argv.data()));
            ::_exit(98);
        }
        if (delay.count() > 0) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                            (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
        if (!killed) return false;
        ++kills;
        if (delay.count() == 0) ++injected;
        const std::string left = ReadFile(main);
        const bool wasCut = left != old && left != joined;
        cut += wasCut;
        const pid_t settler = ::fork();
        if (settler == 0) {
            if (!BecomeWriter(otherOwner)) ::_exit(99);
            const safereplace::Settled settled = safereplace::SettleInterruptedRewrites(main);
            ::_exit(settled.failure ? 9 : int(settled.found));
        }
        ::waitpid(settler, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 9) << "the old text could not go back";
        if (wasCut) {
            EXPECT_EQ(WEXITSTATUS(status), int(safereplace::Interrupted::PutBack));
            ++putBack;
        }
        const std::string now = ReadFile(main);
        if (now != old && now != joined) ++neither;
        if (!otherOwner) {
            EXPECT_EQ(ReadFile(dir / "other.txt"), now);
        }
        return true;
    };

    std::mt19937 random(20270103);
    std::uniform_real_distribution<double> scale(std::log(300.0), std::log(20000.0));
    // strace's kills make up the rest of the 200, where it is installed.
    const int randomKills = strace ? 150 : 200;
    for (int run = 0; kills < randomKills && run < 800; ++run)
        once({SHEAFER_PROGRAM, "--join", main.c_str()},
             std::chrono::microseconds(int(std::exp(scale(random)))));
    if (strace) {
        for (const char* call : {"openat", "write", "fsync", "ftruncate", "rename", "unlink"}) {
            for (int nth = 1; nth <= 40; ++nth) {
                const std::string inject =
                    "inject=" + std::string(call) + ":signal=KILL:when=" + std::to_string(nth);
                if (!once({"strace", "-f", "-o", "/dev/null", "-e", inject.c_str(), SHEAFER_PROGRAM,
                           "--join", main.c_str()},
                          std::chrono::microseconds(0)))
                    break; // the join makes fewer such calls
            }
        }
    }
    EXPECT_EQ(neither, 0);
    EXPECT_GE(kills, 200);
    // The next whole join leaves nothing of the killed ones.
    EXPECT_EQ(RunAs(otherOwner, {SHEAFER_PROGRAM, "--join", main.c_str()}).status, 0);
    EXPECT_EQ(ReadFile(main), joined);
    std::vector<std::string> expected = {"book.PT1", "book.PT2", "book.txt"};
    if (!otherOwner) expected.push_back("other.txt");
    EXPECT_EQ(NamesIn(dir.Path()), expected);
    std::cout << GetParam().what << ": " << kills << " kills of the program (" << injected
              << " by strace at a system call), " << cut << " cut texts, " << putBack
              << " put back, " << neither << " neither old nor new\n";
}

} // namespace
