// SPDX-License-Identifier: GPL-3.0-or-later
// Sheafer's command line: --help, --version, "--", and the runs without questions.
#include "tests/text_pager/sheafer_run.h"
#include "text_pager/sheafer_texts.h"

#include "dos_services/terminal_console.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace {

using namespace sheafertest;
namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Drives Sheafer's command line by passing argument lists to RunSheafer and checking the exit
// code, the two console texts and the files left in the fixture's folder. RunWith builds a new
// console for its run, so Out() and Errors() speak of the latest run alone. Its input is two
// characters long, and ExpectNoQuestionAndNoWait relies on that length to prove that no key was
// read, so it must follow RunWith and not a console the test scripted itself. Tests of the asked
// path build a MemoryConsole with answers instead. The last test swaps in a TerminalConsole on
// real file descriptors to make a write fail.
class SheaferOptions : public SheaferRun {
protected:
    // A run with these arguments; the input is there to show that nothing reads it.
    int RunWith(const std::vector<std::string>& arguments) {
        // The former console is destroyed here, so a reference taken from Out() must not be used
        // after the next run.
        console_ = std::make_unique<dossvc::MemoryConsole>("zz");
        return sheafer::RunSheafer(*console_, arguments);
    }
    void ExpectNoQuestionAndNoWait() const {
        // The 2 is the length of "zz" in RunWith; change them together.
        EXPECT_EQ(console_->InputLeft(), 2u);
        EXPECT_EQ(console_->ClearCount(), 0);
        EXPECT_EQ(Out().find("Press any key"), std::string::npos) << Out();
        EXPECT_EQ(Out().find("Do you wish"), std::string::npos);
    }
};

TEST_F(SheaferOptions, HelpAndVersionPrintAndEndWithZero) {
    EXPECT_EQ(RunWith({"--help"}), 0);
    // Whole-text equality: a banner or a key prompt around the help would fail here.
    EXPECT_EQ(Out(), sheafer::kHelp);
    ExpectNoQuestionAndNoWait();
    EXPECT_EQ(RunWith({"--version"}), 0);
    EXPECT_EQ(Out(), std::string("sheafer ") + QUILLBOX_VERSION + "\n" + QUILLBOX_VERSION_NOTICE);
}

TEST_F(SheaferOptions, UnknownOptionIsAMessageAndExitOne) {
    // The option is refused although a number and a file name follow it; a.txt is never created,
    // so a look at the file would have given another message.
    EXPECT_EQ(RunWith({"--splt", "3", "a.txt"}), 1);
    EXPECT_EQ(console_->Errors(),
              "sheafer: unknown option --splt\nTry 'sheafer --help' for more.\n");
    ExpectNoQuestionAndNoWait();
}

TEST_F(SheaferOptions, AfterTheEndOfOptionsAFileNamedLikeAnOptionIsAsked) {
    WriteFile(dir_ / "--help", "x\r\n");
    // The argument has to be the bare "--help" to look like an option, which works only from
    // inside the folder; with the folder's path in front it would not begin with dashes.
    ASSERT_EQ(::chdir(dir_.Path().c_str()), 0);
    // The s chooses split, "1" is the page size, and the last line feed is there for the closing
    // wait for a key.
    console_ = std::make_unique<dossvc::MemoryConsole>("s1\n\n");
    EXPECT_EQ(sheafer::RunSheafer(*console_, {"--", "--help"}), 0);
    EXPECT_NE(Out().find("Do you wish to split " + (dir_ / "--help") + " into pages"),
              std::string::npos);
    // The name has no extension to replace, so ".PT1" is simply added to it.
    EXPECT_EQ(ReadFile(dir_ / "--help.PT1"), "x\r\n");
    // The working directory belongs to the whole process, so it is moved out of this test's folder
    // before the next test runs.
    ASSERT_EQ(::chdir("/"), 0);
}

TEST_F(SheaferOptions, OptionsInEveryFormAndPlace) {
    WriteFile(dir_ / "t.txt", NumberedLines(4));
    WriteFile(dir_ / "--d.txt", "d\r\n");
    ASSERT_EQ(::chdir(dir_.Path().c_str()), 0);
    // The value as a word of its own with "--" before the file, the value after "=", and the
    // option after the file: the three must give the same split.
    const std::vector<std::vector<std::string>> splits = {
        {"--split", "2", "--", "t.txt"}, {"--split=2", "t.txt"}, {"t.txt", "--split", "2"}};
    for (const auto& arguments : splits) {
        SCOPED_TRACE(arguments.front() + " " + arguments[1]);
        // Without this, the page from the previous form would satisfy the check even if the
        // present form wrote nothing.
        fs::remove(dir_ / "t.PT1");
        EXPECT_EQ(RunWith(arguments), 0) << console_->Errors();
        EXPECT_EQ(ReadFile(dir_ / "t.PT1"), "line 1\r\nline 2\r\n");
        ExpectNoQuestionAndNoWait();
    }
    // The page is laid down by hand, and its name also begins with dashes, so "--" is what lets
    // the main file's name through as an operand.
    WriteFile(dir_ / "--d.PT1", "d\r\n");
    EXPECT_EQ(RunWith({"--join", "--", "--d.txt"}), 0) << console_->Errors();
    EXPECT_NE(Out().find((dir_ / "--d.txt") + " is restored."), std::string::npos) << Out();
    ASSERT_EQ(::chdir("/"), 0);
}

TEST_F(SheaferOptions, RefusedCommandLinesDoNoWork) {
    // A file that could be split is present, so the file list at the end of the loop shows that a
    // refusal came before any page was written.
    WriteFile(dir_ / "a.txt", NumberedLines(3));
    struct Case {
        std::vector<std::string> arguments;
        std::string refusal;
    };
    const std::string a = dir_ / "a.txt";
    const std::vector<Case> cases = {
        {{"-x"}, "unknown option -x"},
        {{"--split", "3", a, "extra"}, "extra operand 'extra'"},
        {{a, "b"}, "extra operand 'b'"},
        {{"--join", "-"}, "'-' (standard input) cannot be split or joined: name a file"},
        {{"-"}, "'-' (standard input) cannot be split or joined: name a file"},
        {{"--split", "2"}, "option --split needs a FILE"},
        {{"--join"}, "option --join needs a FILE"},
        {{"--split", "2", "--join", a}, "--split and --join exclude each other"},
    };
    // Two of the cases expect the same refusal for "-", with and without --join, so the trace text
    // alone does not tell which of them failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(RunWith(c.arguments), 1);
        EXPECT_EQ(console_->Errors(),
                  "sheafer: " + c.refusal + "\nTry 'sheafer --help' for more.\n");
        // Refusals of the command line go to the error stream and leave the output empty, unlike a
        // refused page size, whose message is on the output.
        EXPECT_EQ(Out(), "");
        ExpectNoQuestionAndNoWait();
        EXPECT_EQ(Files(), (std::vector<std::string>{"a.txt"}));
    }
}

TEST_F(SheaferOptions, AMalformedPageSizeIsRefusedBeforeTheFileIsLookedAt) {
    for (const std::string lines : {"abc", "123456", "3a", " 5"}) {
        // The file does not exist, so looking at it first would end with ENOENT. Exit 1 and the
        // page size message prove that the form of the number is checked earlier.
        EXPECT_EQ(RunWith({"--split", lines, dir_ / "missing.txt"}), 1);
        EXPECT_EQ(Out(), "Lines per page " + lines +
                             " refused: up to five digits, from 1 to the line count.\n");
        EXPECT_EQ(console_->Errors(), "");
    }
}

TEST_F(SheaferOptions, SplitRunsWithoutQuestions) {
    WriteFile(dir_ / "ten.txt", NumberedLines(10));
    EXPECT_EQ(RunWith({"--split", "4", dir_ / "ten.txt"}), 0);
    ExpectNoQuestionAndNoWait();
    EXPECT_EQ(ReadFile(dir_ / "ten.PT1"), "line 1\r\nline 2\r\nline 3\r\nline 4\r\n");
    EXPECT_EQ(ReadFile(dir_ / "ten.PT3"), "line 9\r\nline 10\r\n");
    EXPECT_NE(Out().find("There are 10 Lines in " + (dir_ / "ten.txt")), std::string::npos);
    EXPECT_NE(Out().find("writing " + (dir_ / "ten.PT3") + "..."), std::string::npos);
}

TEST_F(SheaferOptions, SplitRefusesWhatTheAnswerWouldAndWritesNothing) {
    struct Case {
        std::string lines;
        std::string message;
    };
    // The main file has 100 lines. 0 and 101 lie just outside the range, and "000050" is refused
    // for its six digits although 50 would fit. 2 is in range but would make 50 pages, while 3
    // makes 34, which is within the limit of 35.
    const std::vector<Case> cases = {
        {"0", "Lines per page 0 refused: up to five digits, from 1 to the line count."},
        {"", "Lines per page  refused: up to five digits, from 1 to the line count."},
        {"3a", "Lines per page 3a refused: up to five digits, from 1 to the line count."},
        {"101", "Lines per page 101 refused: up to five digits, from 1 to the line count."},
        {"000050", "Lines per page 000050 refused: up to five digits, from 1 to the line count."},
        {"2", "That would make more than 35 pages; the smallest size that fits is 3."},
    };
    WriteFile(dir_ / "h.txt", NumberedLines(100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(RunWith({"--split", c.lines, dir_ / "h.txt"}), 1);
        // The line feed is part of the search, so the message must end its line; nothing may be
        // added behind it.
        EXPECT_NE(Out().find(c.message + "\n"), std::string::npos) << Out();
        ExpectNoQuestionAndNoWait();
        EXPECT_EQ(Files(), (std::vector<std::string>{"h.txt"}));
    }
    // 5 is well formed, so this run gets as far as the file and ends with its errno, where a
    // malformed size would have ended with 1.
    EXPECT_EQ(RunWith({"--split", "5", dir_ / "missing.txt"}), ENOENT);
    EXPECT_NE(Out().find("unable to open file / redo your call.\n"), std::string::npos);
    ExpectNoQuestionAndNoWait();
}

TEST_F(SheaferOptions, JoinRunsWithoutQuestions) {
    WriteFile(dir_ / "j.PT1", "one\r\n");
    // This page has no line end, and the join must supply the CR LF.
    WriteFile(dir_ / "j.PT2", "two");
    EXPECT_EQ(RunWith({"--join", dir_ / "j.txt"}), 0);
    ExpectNoQuestionAndNoWait();
    EXPECT_EQ(ReadFile(dir_ / "j.txt"), "one\r\ntwo\r\n");
    EXPECT_NE(Out().find((dir_ / "j.txt") + " is restored.\n"), std::string::npos);

    // No page belongs to this name; the run ends with 1 and not with an errno.
    EXPECT_EQ(RunWith({"--join", dir_ / "none.txt"}), 1);
    EXPECT_NE(Out().find("unable to open .pt? files / redo your call.\n"), std::string::npos);
    ExpectNoQuestionAndNoWait();
}

} // namespace

namespace {

using namespace sheafertest;

// A file the split cannot take: the Part's line on the console, and on the error stream
// the file and why, with the errno as exit code where there is one.
TEST_F(SheaferOptions, AMainFileThatCannotBeSplitSaysWhy) {
    WriteFile(dir_ / ".hidden.txt", "x\r\n");
    fs::create_directory(dir_ / "folder.d");
    struct Case {
        std::string path;
        int exitCode;
        std::string reason;
    };
    // A failed lookup gives its errno, while something that is there but refused gives 1. The last
    // path goes through a regular file as if it were a folder, which is ENOTDIR and not ENOENT.
    const std::vector<Case> cases = {
        {dir_ / "missing.txt", ENOENT, "No such file or directory"},
        {dir_ / "folder.d", 1, "not a regular file"},
        {"/dev/null", 1, "not a regular file"},
        {dir_ / ".hidden.txt", 1, "hidden file"},
        {dir_ / ".hidden.txt/x", ENOTDIR, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RunWith({"--split", "1", c.path}), c.exitCode);
        // Equality also shows that no "Press any key" follows when the action came from an option.
        EXPECT_EQ(Out(), "unable to open file / redo your call.\n");
        EXPECT_EQ(console_->Errors(), "sheafer: " + c.path + ": " + c.reason + "\n");
    }
    // Asked on the console, the same, and the wait for a key.
    console_ = std::make_unique<dossvc::MemoryConsole>("sx");
    // The s answers the question about the action and the x is the key that ends the wait.
    EXPECT_EQ(sheafer::RunSheafer(*console_, {dir_ / "missing.txt"}), ENOENT);
    EXPECT_NE(Out().find("unable to open file / redo your call.\n\nPress any key to close"),
              std::string::npos);
    EXPECT_EQ(console_->Errors(),
              "sheafer: " + (dir_ / "missing.txt") + ": No such file or directory\n");
}

} // namespace

namespace {

using namespace sheafertest;

// A name's control bytes reach the terminal as "?" in every line that shows it.
TEST_F(SheaferOptions, ControlBytesOfNamesShowAsQuestionMarks) {
    // The name holds an ESC and a BEL byte, both legal in a Linux file name.
    const std::string name = "e\x1b]0;t\x07.txt";
    WriteFile(dir_ / name, NumberedLines(2));
    console_ = std::make_unique<dossvc::MemoryConsole>("s1\n\n");
    EXPECT_EQ(sheafer::RunSheafer(*console_, {dir_ / name}), 0);
    // One "?" stands for each control byte and the printable bytes between them stay, so "]0;t" is
    // still shown.
    const std::string shown = dir_ / "e?]0;t?.txt";
    EXPECT_NE(Out().find("Do you wish to split " + shown), std::string::npos) << Out();
    EXPECT_NE(Out().find("Lines in " + shown), std::string::npos);
    EXPECT_NE(Out().find("writing " + dir_ / "e?]0;t?.PT1..."), std::string::npos);
    EXPECT_EQ(Out().find_first_of("\x1b\x07"), std::string::npos);
    // With the main file gone, the join has to find the pages by the real name, control bytes
    // included, and write the file anew.
    fs::remove(dir_ / name);
    EXPECT_EQ(RunWith({"--join", dir_ / name}), 0);
    EXPECT_NE(Out().find("adding in " + dir_ / "e?]0;t?.PT1..."), std::string::npos) << Out();
    EXPECT_NE(Out().find(shown + " is restored."), std::string::npos);
    EXPECT_EQ(RunWith({"--split", "1", dir_ / "gone\x1b[2J"}), ENOENT);
    EXPECT_EQ(console_->Errors(),
              "sheafer: " + dir_ / "gone?[2J" + ": No such file or directory\n");
    EXPECT_EQ(RunWith({"a", "b\x1b[2J"}), 1);
    EXPECT_NE(console_->Errors().find("extra operand 'b?[2J'"), std::string::npos);
    // These are the texts of the last run, the refused operand; the earlier runs were checked
    // before their consoles were replaced.
    for (const std::string* text : {&Out(), &console_->Errors()})
        EXPECT_EQ(text->find_first_of("\x1b\x07"), std::string::npos);
}

} // namespace

namespace {

using namespace sheafertest;

// A split whose messages cannot be written (`> /dev/full`) ends with the write's error
// before any page is written.
TEST_F(SheaferOptions, AFailedWriteOfTheOutputEndsTheRunWithItsError) {
    WriteFile(dir_ / "a.txt", NumberedLines(3));
    // Writes to this Linux device fail with ENOSPC, which stands in for an output on a full disk.
    const int full = ::open("/dev/full", O_WRONLY);
    // The error stream goes to a real file so that its text can be read back after the run.
    const int errorFile = ::open((dir_ / "err").c_str(), O_WRONLY | O_CREAT, 0600);
    const int input = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(full, 0);
    {
        // The inner block ends the console's life before the error file is read and before the
        // descriptors are closed.
        dossvc::TerminalConsole console(input, full, errorFile);
        EXPECT_EQ(sheafer::RunSheafer(console, {"--split", "1", dir_ / "a.txt"}), ENOSPC);
    }
    EXPECT_EQ(ReadFile(dir_ / "err"),
              "Error 28 (No space left on device) writing standard output\n");
    // The messages come before the pages, so a failed message must leave no page behind.
    EXPECT_FALSE(fs::exists(dir_ / "a.PT1"));
    for (int fd : {full, errorFile, input})
        ::close(fd);
}

} // namespace
