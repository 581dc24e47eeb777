// SPDX-License-Identifier: GPL-3.0-or-later
// The console-window starter with real programs started and a scripted console for the key
// wait: which endings keep the window open, the exit codes, the arguments as they arrive,
// and the signals passed on.
#include "dos_services/console_window.h"

#include "tests/support/case_name.h"
#include "tests/support/memory_console.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using dossvc::MemoryConsole;
using dossvc::RunConsoleWindow;
using Command = std::vector<std::string>;

constexpr const char* kTwoKeys = "xy";

struct EndingCase {
    const char* what;
    Command command;
    int exitCode;
    const char* line; // the failure line, "" for a clean run (no line, no key wait)
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.what;
}

class Ending : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Ending, ExitCodeLineAndKeyWait) {
    const EndingCase& c = GetParam();
    MemoryConsole console(kTwoKeys);
    EXPECT_EQ(RunConsoleWindow(console, c.command), c.exitCode);
    if (*c.line == '\0') {
        EXPECT_EQ(console.Errors(), "");
        EXPECT_EQ(console.Output(), "");
        EXPECT_EQ(console.InputLeft(), 2u) << "a clean run waits for no key";
    } else {
        EXPECT_EQ(console.Errors(), std::string(c.line) + "\n");
        EXPECT_EQ(console.Output(), "\nPress any key...\n");
        EXPECT_EQ(console.InputLeft(), 1u) << "one key closes the window";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleWindow, Ending,
    ::testing::Values(
        EndingCase{"status 0", {"true"}, 0, ""},
        EndingCase{"status 3", {"sh", "-c", "exit 3"}, 3, "sh ended with exit code 3."},
        EndingCase{
            "status 1 of a program found on PATH", {"false"}, 1, "false ended with exit code 1."},
        EndingCase{"died by a signal",
                   {"sh", "-c", "kill -TERM $$"},
                   128 + SIGTERM,
                   "sh was ended by signal 15 (Terminated)."},
        EndingCase{"missing path",
                   {"/nonexistent/tl", "book.txt"},
                   127,
                   "quillbox-console: cannot start /nonexistent/tl: No such file or directory"},
        EndingCase{"bare name not on PATH",
                   {"no-such-program-of-quillbox"},
                   127,
                   "quillbox-console: cannot start no-such-program-of-quillbox: No such file "
                   "or directory"},
        EndingCase{"a folder", {"/"}, 126, "quillbox-console: cannot start /: Permission denied"},
        EndingCase{"options end at the program",
                   {"--", "sh", "-c", "exit 4", "--help"},
                   4,
                   "sh ended with exit code 4."}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(ConsoleWindow, ArgumentsArriveAsTheyAre) {
    testsupport::TempDir dir;
    const std::string out = dir / "arguments";
    const Command given = {
        "two words", "$(touch " + dir / "shell" + ")", "a;b|c*&", "'\"\\", "", " lead and trail ",
        "--help"};
    Command command = {"sh", "-c", "printf '%s\\0' \"$@\" > \"$0\"", out};
    command.insert(command.end(), given.begin(), given.end());
    MemoryConsole console;
    ASSERT_EQ(RunConsoleWindow(console, command), 0) << console.Errors();
    std::string expected;
    for (const std::string& argument : given)
        expected += argument + '\0';
    EXPECT_EQ(testsupport::ReadFile(out), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "shell"));
}

// A parent may leave SIGCHLD ignored, which would have the child reaped unseen: its status
// is still the starter's.
TEST(ConsoleWindow, StatusKeptWhereChildEndsWereIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ::sigaction(SIGCHLD, &ignore, &before);
    MemoryConsole console;
    EXPECT_EQ(RunConsoleWindow(console, {"sh", "-c", "exit 3"}), 3);
    struct sigaction after {};
    ::sigaction(SIGCHLD, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the disposition found is put back";
}

// A file that is no program is refused, never handed to a shell (which would run its text).
TEST(ConsoleWindow, FileThatIsNoProgramIsNotStarted) {
    testsupport::TempDir dir;
    const std::string script = dir / "notes";
    testsupport::WriteFile(script, "touch " + dir / "ran" + "\n");
    ::chmod(script.c_str(), 0755);
    const std::string plain = dir / "plain";
    testsupport::WriteFile(plain, "text\n");
    ::chmod(plain.c_str(), 0644);
    for (const std::string& program : {script, plain}) {
        MemoryConsole console;
        EXPECT_EQ(RunConsoleWindow(console, {program}), 126) << program;
        EXPECT_NE(console.Errors().find("cannot start " + program + ": "), std::string::npos)
            << console.Errors();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
}

TEST(ConsoleWindow, CommonOptions) {
    struct Case {
        Command arguments;
        int exitCode;
        std::string output;
        std::string errors;
    };
    const Case cases[] = {
        {{"--version"},
         0,
         "quillbox-console " + std::string(QUILLBOX_VERSION) + "\n" + QUILLBOX_VERSION_NOTICE,
         ""},
        {{},
         1,
         "",
         "quillbox-console: no program given\nTry 'quillbox-console --help' for more.\n"},
        {{"--"},
         1,
         "",
         "quillbox-console: no program given\nTry 'quillbox-console --help' for more.\n"},
        {{"--bogus", "true"},
         1,
         "",
         "quillbox-console: unknown option --bogus\nTry 'quillbox-console --help' for more.\n"},
    };
    for (const Case& c : cases) {
        MemoryConsole console(kTwoKeys);
        EXPECT_EQ(RunConsoleWindow(console, c.arguments), c.exitCode);
        EXPECT_EQ(console.Output(), c.output);
        EXPECT_EQ(console.Errors(), c.errors);
        EXPECT_EQ(console.InputLeft(), 2u) << "a refused command line waits for no key";
    }
    MemoryConsole console;
    EXPECT_EQ(RunConsoleWindow(console, {"--help"}), 0);
    EXPECT_TRUE(console.Output().starts_with("Usage: quillbox-console PROGRAM"))
        << console.Output();
}

// The program's number, once it has written it into the file (by a rename, so whole).
pid_t ProgramPid(const std::string& file) {
    for (int i = 0; i < 400 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const std::string text = testsupport::ReadFile(file);
    return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
}

// The first command of a program that writes its number into the file.
std::string WritesItsPid(const std::string& file) {
    return "echo $$ > '" + file + ".new' && mv '" + file + ".new' '" + file + "'; ";
}

// The state letter of /proc/PID/stat ('T' for stopped).
char StateOf(pid_t pid) {
    const std::string stat = testsupport::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// The starter in a process of its own, signalled while its program runs: the program gets
// the signal; a SIGTERM or SIGHUP ends the starter by it once the program has ended (no key
// wait), a SIGINT leaves the program's status to decide. A program stopped by SIGSTOP is
// continued by a SIGTERM or SIGHUP, so that it can end.
struct SignalCase {
    const char* what;
    int signal;
    bool stoppedFirst;
    bool starterDiesBySignal;
    int exitCode; // when it does not
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.what;
}

class PassedOn : public ::testing::TestWithParam<SignalCase> {};

TEST_P(PassedOn, ToTheProgram) {
    const SignalCase& c = GetParam();
    testsupport::TempDir dir;
    const std::string ready = dir / "ready";
    const std::string caught = dir / "caught";
    // The program writes which signal it caught, then ends with 6.
    const std::string script = "for s in INT TERM HUP; do trap \"echo $s > '" + caught +
                               "'; exit 6\" $s; done; " + WritesItsPid(ready) +
                               "while :; do sleep 0.05; done";
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        MemoryConsole console;
        ::_exit(RunConsoleWindow(console, {"sh", "-c", script}));
    }
    const pid_t program = ProgramPid(ready);
    ASSERT_GT(program, 0);
    if (c.stoppedFirst) {
        ::kill(program, SIGSTOP);
        for (int i = 0; i < 400 && StateOf(program) != 'T'; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_EQ(StateOf(program), 'T');
    }
    ::kill(starter, c.signal);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 800 && ended == 0; ++i) {
        ended = ::waitpid(starter, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (ended != starter) {
        ::kill(program, SIGKILL);
        ::kill(starter, SIGKILL);
        ::waitpid(starter, &status, 0);
        FAIL() << "the starter did not end";
    }
    const char* name = c.signal == SIGINT ? "INT" : c.signal == SIGTERM ? "TERM" : "HUP";
    EXPECT_EQ(testsupport::ReadFile(caught), std::string(name) + "\n");
    if (c.starterDiesBySignal) {
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleWindow, PassedOn,
    ::testing::Values(SignalCase{"SIGTERM", SIGTERM, false, true, 0},
                      SignalCase{"SIGHUP", SIGHUP, false, true, 0},
                      SignalCase{"SIGINT", SIGINT, false, false, 6},
                      SignalCase{"SIGTERM to a stopped program", SIGTERM, true, true, 0},
                      SignalCase{"SIGHUP to a stopped program", SIGHUP, true, true, 0}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

} // namespace
