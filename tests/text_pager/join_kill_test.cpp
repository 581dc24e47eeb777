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

#include <cstdlib>
#include <string>
#include <vector>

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

// Runs a program as the writer (root, or another user), its output caught.
Ran RunAs(bool otherUser, std::vector<const char*> argv) {
    int out[2];
    if (::pipe(out) != 0) return {};
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        if (otherUser && (::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                          ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0))
            ::_exit(99);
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
    if (otherOwner) {
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        ASSERT_EQ(::chmod(main.c_str(), 0666), 0);
    } else {
        ASSERT_EQ(::link(main.c_str(), (dir / "other.txt").c_str()), 0);
    }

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

} // namespace
