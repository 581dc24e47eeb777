// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/interrupts.h"
#include "dos_services/program.h"
#include "dos_services/terminal_console.h"
#include "tests/support/memory_console.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A terminal in its ordinary cooked mode, as a shell leaves it.
class CookedTerminal {
public:
    CookedTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master_);
        ::unlockpt(master_);
        // The slave end opens only once grantpt and unlockpt have run on the master.
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        EXPECT_TRUE(Echoes());
    }
    ~CookedTerminal() {
        ::close(slave_);
        ::close(master_);
    }
    int Slave() const { return slave_; }
    bool Echoes() const {
        struct termios mode {};
        ::tcgetattr(slave_, &mode);
        // Both bits must be on: with ECHO set but ICANON clear, the masked value differs from the
        // pair and the terminal counts as raw.
        return (mode.c_lflag & (ECHO | ICANON)) == (ECHO | ICANON);
    }
    void Type(const std::string& bytes) {
        EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Everything shown so far, waiting until it holds what (or a few seconds pass).
    std::string ScreenOnceItShows(const std::string& what) {
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        // Idle passes sleep 10 ms, so 500 of them wait about five seconds. The text gathered by
        // earlier calls stays in screen_ and is searched first.
        for (int i = 0; i < 500 && screen_.find(what) == std::string::npos; ++i) {
            char buffer[256];
            ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got > 0)
                screen_.append(buffer, static_cast<std::size_t>(got));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return screen_;
    }
    // Gives up silently after about five seconds, so a test that depends on raw mode must check
    // Echoes itself.
    void WaitUntilRaw() const {
        for (int i = 0; i < 500 && Echoes(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string screen_;
};

// Runs body in a child process inside RunDosProgram; gives the child's wait status.
pid_t StartChild(const std::function<int()>& body) {
    // The child leaves through _exit, so the destructors of the caller's objects, copied by the
    // fork, run only in the parent.
    pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit noCore { 0, 0 }; // the signals that dump one dump none here
        ::setrlimit(RLIMIT_CORE, &noCore);
        dossvc::MemoryConsole console;
        ::_exit(dossvc::RunDosProgram(console, body));
    }
    return child;
}

// Blocks without a time limit and gives the raw wait status, to be taken apart with the WIF
// macros.
int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

class Interrupted : public ::testing::TestWithParam<int> {};

// Raw mode is the child's ready sign: it is entered only after both files are made and the page is
// registered, so the parent's signal cannot come too early.
TEST_P(Interrupted, RemovesTheFileBeingMadeRestoresTheTerminalAndDiesBySignal) {
    testsupport::TempDir dir;
    const std::string page = dir / "BOOK.PT1";
    const std::string kept = dir / "BOOK.TXT";
    CookedTerminal terminal;
    pid_t child = StartChild([&] {
        testsupport::WriteFile(kept, "whole");
        // Declared outside the block so that the page is still in progress while ReadLine waits.
        std::optional<dossvc::FileInProgress> making;
        {
            // A signal between writing the page and registering it would leave a half-made file
            // that no cleanup knows of; holding interrupts makes the two steps one.
            dossvc::InterruptsHeld held;
            testsupport::WriteFile(page, "half");
            making.emplace(page);
        }
        dossvc::TerminalConsole console(terminal.Slave(), terminal.Slave(), terminal.Slave());
        // Nothing is typed in this test, so only the signal ends the wait.
        console.ReadLine(5); // waits in raw mode
        return 0;
    });
    terminal.WaitUntilRaw();
    ASSERT_FALSE(terminal.Echoes());
    ::kill(child, GetParam());
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam());
    EXPECT_FALSE(fs::exists(page));
    EXPECT_EQ(testsupport::ReadFile(kept), "whole");
    // The modes belong to the terminal, not to the process, and would stay raw after the child's
    // death if nothing restored them.
    EXPECT_TRUE(terminal.Echoes());
}

// SIGKILL and SIGSTOP are absent because no process can catch them. The abbreviation names each
// case, as INT for SIGINT.
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
                                           SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                           SIGPOLL, SIGPWR, SIGSTKFLT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(Aborted, RestoresTheTerminalAndDiesByTheAbort) {
    CookedTerminal terminal;
    pid_t child = StartChild([&] {
        dossvc::TerminalConsole console(terminal.Slave(), terminal.Slave(), terminal.Slave());
        console.ReadLine(5);
        return 0;
    });
    terminal.WaitUntilRaw();
    ::kill(child, SIGABRT);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_TRUE(terminal.Echoes());
}

// A handler of the process's own, there before the run (a screen library's cleanup).
int gEarlierMarker = -1;
// Calls only write, which is allowed in a signal handler. A pipe carries the mark because the
// child's memory is not visible to the parent.
extern "C" void MarkEarlier(int) {
    const char byte = 'x';
    [[maybe_unused]] ssize_t put = ::write(gEarlierMarker, &byte, 1);
}

TEST(EarlierHandler, RunsAfterTheCleanupAndTheRunStillDies) {
    int marker[2];
    ASSERT_EQ(::pipe(marker), 0);
    // Forks by hand instead of through StartChild, since the earlier handler must be installed
    // before RunDosProgram begins.
    pid_t child = ::fork();
    if (child == 0) {
        gEarlierMarker = marker[1];
        ::signal(SIGTERM, MarkEarlier);
        dossvc::MemoryConsole console;
        ::_exit(dossvc::RunDosProgram(console, [] {
            ::raise(SIGTERM);
            // Reached only if the run survives the signal; the child would then exit normally and
            // fail the WIFSIGNALED check.
            return 0;
        }));
    }
    ::close(marker[1]);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    char byte = 0;
    // The parent has closed its own write end, so if the handler never ran this read meets end of
    // file and gives 0 instead of blocking.
    EXPECT_EQ(::read(marker[0], &byte, 1), 1);
    ::close(marker[0]);
}

TEST(HeldInterrupts, StepsEndBeforeTheSignalIsTaken) {
    testsupport::TempDir dir;
    const std::string made = dir / "made";
    pid_t child = StartChild([&] {
        // Lives until the body returns, so the SIGTERM raised next stays pending while the file is
        // written.
        dossvc::InterruptsHeld held;
        ::raise(SIGTERM);
        testsupport::WriteFile(made, "done");
        return 0;
    });
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(testsupport::ReadFile(made), "done");
}

TEST(FileInProgress, AFailureTakesTheHalfMadeFileAKeptOneStays) {
    testsupport::TempDir dir;
    const std::string failed = dir / "failed";
    const std::string done = dir / "done";
    dossvc::MemoryConsole console;
    // Runs in the test process itself, as no signal is involved. A FileError's number becomes the
    // result, here ENOSPC.
    EXPECT_EQ(dossvc::RunDosProgram(console,
                                    [&]() -> int {
                                        testsupport::WriteFile(done, "x");
                                        dossvc::FileInProgress ok(done);
                                        ok.Keep();
                                        testsupport::WriteFile(failed, "x");
                                        // Never kept, so unwinding from the throw removes its
                                        // file, while the one released by Keep stays.
                                        dossvc::FileInProgress half(failed);
                                        throw dossvc::FileError(ENOSPC, "writing", failed);
                                    }),
              ENOSPC);
    EXPECT_FALSE(fs::exists(failed));
    EXPECT_TRUE(fs::exists(done));
}

// Unlike a FileError, these failures carry no error number and all give 1. The thrown int is no
// std::exception, so it has no message to show.
TEST(RunDosProgram, AnyExceptionIsOneLineAndExitOne) {
    struct Case {
        std::function<int()> body;
        std::string line;
    };
    const Case cases[] = {
        {[]() -> int { throw std::bad_alloc(); }, "Out of memory.\n"},
        {[]() -> int { throw std::runtime_error("no way on"); }, "Failed: no way on\n"},
        {[]() -> int { throw 3; }, "Failed: unknown failure\n"},
    };
    for (const Case& c : cases) {
        // A fresh console for each case, so that Errors holds that case's line alone.
        dossvc::MemoryConsole console;
        EXPECT_EQ(dossvc::RunDosProgram(console, c.body), 1);
        EXPECT_EQ(console.Errors(), c.line);
    }
}

TEST(Continued, ThePromptAndTheAnswerSoFarAreDrawnAgain) {
    CookedTerminal terminal;
    pid_t child = StartChild([&] {
        // The redraw's sequences come from the terminal's description: name one that has
        // them, whatever the run's own terminal is.
        ::setenv("TERM", "xterm", 1);
        dossvc::TerminalConsole console(terminal.Slave(), terminal.Slave(), terminal.Slave());
        console.WriteText("Enter Max Lines per Segment: ");
        std::optional<std::string> answer = console.ReadLine(5);
        // Exit code 0 needs the 12 typed before SIGCONT and the 3 typed after it to arrive as one
        // answer.
        return answer && *answer == "123" ? 0 : 1;
    });
    terminal.WaitUntilRaw();
    terminal.Type("12");
    // Waits for the echo of 12, as a signal sent sooner could redraw the prompt before the digits
    // were read.
    terminal.ScreenOnceItShows("Segment: 12");
    ::kill(child, SIGCONT);
    // The first drawing is still in the gathered text, so the search includes the leading carriage
    // return and the closing erase-to-end-of-line sequence that mark the redraw.
    const std::string screen =
        terminal.ScreenOnceItShows("\rEnter Max Lines per Segment: 12\x1b[K");
    EXPECT_NE(screen.find("\rEnter Max Lines per Segment: 12\x1b[K"), std::string::npos) << screen;
    terminal.Type("3\r");
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
