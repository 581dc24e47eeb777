// SPDX-License-Identifier: GPL-3.0-or-later
// tl on a scripted console: the counts shown and the key wait, --no-wait, the usage, and
// the failures reported in one line with the error's number.
#include "word_counter/word_counter.h"

#include "tests/support/case_name.h"
#include "tests/support/memory_console.h"
#include "tests/support/temp_dir.h"

#include "dos_services/terminal_console.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <sys/wait.h>
#include <unistd.h>

#include "quillbox_version.h"

namespace {

using dossvc::MemoryConsole;
using wordcount::RunWordCounter;
using Arguments = std::vector<std::string>;

// Runs the whole tl command against a console held in memory and checks its output, its error
// text, its exit code and how many keys it took. Two keys are offered by default, so one left over
// means exactly one was read, and two left mean there was no wait. The fixture covers terminal and
// piped input, usage, options and failing files. Standard input and a full output device need real
// descriptors, so those tests use a child process and a TerminalConsole.
constexpr const char* kTwoKeys = "xy";

class WordCounterRun : public ::testing::Test {
protected:
    // A run with keys from a terminal (keyboard) or from piped bytes.
    int Run(const Arguments& arguments, std::string input = kTwoKeys, bool keyboard = true) {
        // Each run gets a new console, so Out, Errors and InputLeft speak of the latest run only.
        // Before the first Run the pointer is null and they must not be called.
        console_ = std::make_unique<MemoryConsole>(std::move(input));
        console_->SetInputIsTerminal(keyboard);
        return RunWordCounter(*console_, arguments);
    }
    const std::string& Out() const { return console_->Output(); }
    const std::string& Errors() const { return console_->Errors(); }

    testsupport::TempDir dir_;
    std::unique_ptr<MemoryConsole> console_;
};

TEST_F(WordCounterRun, ShowsTheCountsAndWaitsForOneKey) {
    const std::string file = dir_ / "book.txt";
    // One line end of each kind makes 3 lines. The words are 4 + 2 + 1 and the bytes 15 + 11 + 7,
    // line ends included.
    testsupport::WriteFile(file, "It was a dark\r\nand stormy\nnight.\r");
    EXPECT_EQ(Run({file}), 0);
    EXPECT_EQ(Out(), "Word count of " + file +
                         "\n\n"
                         "Lines:      3\n"
                         "Words:      7\n"
                         "Characters: 33\n"
                         "\n"
                         "Press any key...\n");
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(console_->InputLeft(), 1u);
}

TEST_F(WordCounterRun, ExtendedKeyIsOneKey) {
    testsupport::WriteFile(dir_ / "a", "a");
    // NUL and H together make one extended key, which leaves only z. The length is given because
    // the leading NUL would otherwise make the string empty.
    EXPECT_EQ(Run({dir_ / "a"}, std::string("\0Hz", 3)), 0);
    EXPECT_EQ(console_->InputLeft(), 1u);
}

TEST_F(WordCounterRun, NoWaitShowsTheCountsOnly) {
    testsupport::WriteFile(dir_ / "--help", "one\n");
    // The "--" ends the options and is not itself taken as the file.
    EXPECT_EQ(Run({"--no-wait", "--", dir_ / "--help"}), 0);
    EXPECT_EQ(Out(), "Word count of " + dir_ / "--help" +
                         "\n\nLines:      1\nWords:      1\nCharacters: 4\n");
    EXPECT_EQ(console_->InputLeft(), 2u);
}

TEST_F(WordCounterRun, WithoutAFileShowsHowToCallIt) {
    const std::string usage =
        "To count the lines, words and characters of a file, enter \"tl path/filename\".\n";
    // A missing file is exit code 1 in all three runs; what changes is the stream the usage goes
    // to and whether a key is awaited.
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(Out(), usage + "\nPress any key...\n");
    EXPECT_EQ(console_->InputLeft(), 1u);
    EXPECT_EQ(Run({"--no-wait"}), 1);
    EXPECT_EQ(Out(), usage);
    // No one to press a key: the usage is an error, without a wait.
    EXPECT_EQ(Run({}, kTwoKeys, false), 1);
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(Errors(), usage);
    EXPECT_EQ(console_->InputLeft(), 2u);
}

TEST_F(WordCounterRun, PipedInputGetsTheCountsWithoutAWait) {
    testsupport::WriteFile(dir_ / "a", "a b\n");
    EXPECT_EQ(Run({dir_ / "a"}, kTwoKeys, false), 0);
    EXPECT_EQ(Out(),
              "Word count of " + dir_ / "a" + "\n\nLines:      1\nWords:      2\nCharacters: 4\n");
    // Without a terminal the piped bytes are not taken for key presses, even though --no-wait was
    // not given.
    EXPECT_EQ(console_->InputLeft(), 2u);
}

// A failing file operation: one line on the error stream, its number the exit code, no
// counts and no wait.
TEST_F(WordCounterRun, FileFailures) {
    testsupport::WriteFile(dir_ / "plain", "x");
    struct Case {
        std::string path;
        int exitCode;
        std::string report;
    };
    // The exit code is the errno value: 2 is ENOENT, 21 EISDIR, 20 ENOTDIR. The folder is reported
    // as failing on reading, as Linux opens a folder for reading and refuses the read; a path that
    // leads through a plain file already fails to open.
    const Case cases[] = {
        {dir_ / "missing.txt", 2, "Error 2 (No such file or directory) opening "},
        {dir_.Path(), 21, "Error 21 (Is a directory) reading "},
        {dir_ / "plain/inside", 20, "Error 20 (Not a directory) opening "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({c.path}), c.exitCode) << c.path;
        EXPECT_EQ(Errors(), c.report + c.path + "\n");
        EXPECT_EQ(Out(), "");
        EXPECT_EQ(console_->InputLeft(), 2u);
    }
}

// "-" counts standard input (a pipe here, in a child whose standard input it is).
TEST_F(WordCounterRun, ADashCountsStandardInput) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The child can replace its standard input without disturbing the test process.
    const pid_t child = ::fork();
    // The child has to close its copy of the write end first: while that stays open, its own read
    // of the pipe never reaches the end.
    if (child == 0) {
        ::close(ends[1]);
        ::dup2(ends[0], STDIN_FILENO);
        MemoryConsole console;
        const int code = RunWordCounter(console, {"--no-wait", "-"});
        // The verdict travels back as the exit status, since a failed expectation in the child
        // would not be recorded in the parent. Leaving by _exit keeps the child from running the
        // rest of the test program.
        const bool right = console.Output() == "Word count of -\n\nLines:      2\nWords:      3\n"
                                               "Characters: 12\n";
        ::_exit(code == 0 && right ? 0 : 1);
    }
    ::close(ends[0]);
    ASSERT_EQ(::write(ends[1], "one two\nsix", 11), 11);
    // The last line end arrives in a write of its own, and the counts must still be 2 lines, 3
    // words and 8 + 4 = 12 bytes.
    ASSERT_EQ(::write(ends[1], "\n", 1), 1);
    ::close(ends[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(WordCounterRun, CommandLine) {
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(Out(), "tl " + std::string(QUILLBOX_VERSION) + "\n" + QUILLBOX_VERSION_NOTICE);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_TRUE(Out().starts_with("Usage: tl [--no-wait] FILE\n")) << Out();
    EXPECT_EQ(Run({"a", "b"}), 1);
    EXPECT_EQ(Errors(), "tl: extra operand 'b'\nTry 'tl --help' for more.\n");
    EXPECT_EQ(Run({"-x"}), 1);
    EXPECT_EQ(Errors(), "tl: unknown option -x\nTry 'tl --help' for more.\n");
    EXPECT_EQ(Run({"--wait", "a"}), 1);
    EXPECT_EQ(Errors(), "tl: unknown option --wait\nTry 'tl --help' for more.\n");
    // Wrong calls write only to the error stream and, even with a terminal, wait for no key.
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(console_->InputLeft(), 2u);
}

} // namespace

namespace {

// A name's control bytes reach the terminal as "?": a title sequence in a name sets no title.
TEST(WordCounterNames, ControlBytesShowAsQuestionMarks) {
    testsupport::TempDir dir;
    const std::string name = "t\x1b]0;owned\x07.txt";
    testsupport::WriteFile(dir / name, "a\n");
    MemoryConsole console;
    EXPECT_EQ(RunWordCounter(console, {"--no-wait", dir / name}), 0);
    // Each control byte becomes one "?" and the printable rest of the sequence stays, so \x1b]0;
    // shows as ?]0; and the \x07 as a second "?".
    EXPECT_NE(console.Output().find("Word count of " + dir / "t?]0;owned?.txt\n"),
              std::string::npos)
        << console.Output();
    // The name in an error report goes through the same replacement, while the exit code is still
    // that of the missing file.
    MemoryConsole missing;
    EXPECT_EQ(RunWordCounter(missing, {"--no-wait", dir / ("gone\x1b[2J")}), ENOENT);
    EXPECT_EQ(missing.Errors(),
              "Error 2 (No such file or directory) opening " + dir / "gone?[2J" + "\n");
    for (const std::string* text : {&console.Output(), &missing.Errors()})
        EXPECT_EQ(text->find_first_of("\x1b\x07"), std::string::npos);
}

} // namespace

namespace {

// Counts that cannot be written (`tl FILE > /dev/full`) end the run with the write's error,
// reported on the error stream, not with success.
TEST(WordCounterOutput, AFailedWriteEndsTheRunWithItsError) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "a", "a\n");
    // Opening /dev/full succeeds and each write to it fails with ENOSPC, so the error shows up
    // only when the counts are written.
    const int full = ::open("/dev/full", O_WRONLY);
    const int errorFile = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT, 0600);
    // /dev/null is no terminal, so the run has no key to wait for.
    const int input = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(full, 0);
    {
        // The console lives only in this block: it is gone before the error file is read and
        // before its descriptors are closed.
        dossvc::TerminalConsole console(input, full, errorFile);
        EXPECT_EQ(RunWordCounter(console, {dir / "a"}), ENOSPC);
    }
    EXPECT_EQ(testsupport::ReadFile(dir / "err"),
              "Error 28 (No space left on device) writing standard output\n");
    for (int fd : {full, errorFile, input})
        ::close(fd);
}

} // namespace
