// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/text_pager/sheafer_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace sheafertest;
namespace fs = std::filesystem;
using dossvc::MemoryConsole;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Plays whole sessions of Sheafer against a scripted console: the questions, the split into pages,
// the join back and the failures on the way. The input string is the user's typing in order, first
// the action key, then page sizes, then possibly a key for the closing wait. A test lays files in
// the fixture's folder, runs, and compares the exit code, the texts and the files left. Round
// trips split a file, remove it and join it again from its pages. Some tests take a special
// console, a pipe, a link or a small mounted disk to reach failures that plain files do not give.
TEST_F(SheaferRun, WithoutArgumentShowsUsageAndExitsWithOne) {
    const std::string usage = "To use enter \"Sheafer path\\filename\" at dos prompt.";
    console_ = std::make_unique<MemoryConsole>("x");
    // This setting decides the outcome: with a terminal for input the usage is normal output
    // followed by a wait for a key, without one it is an error line.
    console_->SetInputIsTerminal(true);
    EXPECT_EQ(sheafer::RunSheafer(*console_, {}), 1);
    EXPECT_EQ(console_->OutputLines(),
              (std::vector<std::string>{usage, "", "Press any key to close"}));
    EXPECT_EQ(console_->ClearCount(), 1);
    // The x was taken by the wait, which proves that the run really waited.
    EXPECT_EQ(console_->InputLeft(), 0u);

    // No one to press a key: the usage is an error, and nothing waits.
    EXPECT_EQ(Run("", "x"), 1);
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(console_->Errors(), usage + "\n");
    EXPECT_EQ(console_->InputLeft(), 1u);
}

TEST_F(SheaferRun, AsksForTheActionUntilLowerCaseSOrJ) {
    WriteFile(dir_ / "a.txt", "x\r\n");
    // Capital S, capital J and q are not accepted, and each makes the question appear again. The
    // small s is taken, then 1 as the page size.
    EXPECT_EQ(Run(dir_ / "a.txt", "SJqs1\n\n"), 0);
    const std::string ask = "Do you wish to split " + (dir_ / "a.txt") +
                            " into pages\n\n"
                            "or rejoin previously split pages into whole\n\n"
                            "file again? Type s for split, j for join: \n\n";
    // Searching backwards from position 0 can match at the start alone, so this checks that the
    // output begins with the banner.
    EXPECT_EQ(
        Out().rfind(
            "\n\nSheafer\nSplits a file into pages - or rejoins pages into a whole file\n\n\n", 0),
        0u);
    EXPECT_EQ(CountOf(Out(), ask), 4); // S, J, q and then s
    EXPECT_EQ(ReadFile(dir_ / "a.PT1"), "x\r\n");
}

// Exit 1 for a file that is there but refused; the errno for one that cannot be found.
TEST_F(SheaferRun, MainFileThatCannotBeFoundEndsWithItsReason) {
    WriteFile(dir_ / ".hidden.txt", "x\r\n");
    fs::create_directory(dir_ / "folder.txt");
    // The link itself exists but its target does not, so the run ends with ENOENT, as for a
    // missing name.
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling.txt");
    for (const auto& [name, code] :
         std::vector<std::pair<const char*, int>>{{"missing.txt", ENOENT},
                                                  {".hidden.txt", 1},
                                                  {"folder.txt", 1},
                                                  {"dangling.txt", ENOENT}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run(dir_ / name, "s\n"), code);
        EXPECT_NE(Out().find("unable to open file / redo your call.\n\nPress any key to close"),
                  std::string::npos);
        // The refusal comes before the file is measured.
        EXPECT_EQ(Out().find("Bytes Read"), std::string::npos);
    }
    EXPECT_EQ(Files().size(), 3u); // nothing written
}

TEST_F(SheaferRun, EmptyFileMakesOneEmptyPage) {
    WriteFile(dir_ / "e.txt", "");
    // With no lines, 1 is already above the line count and is refused. The empty answer after it
    // is accepted, which for a file with lines it would not be, and the third line feed serves the
    // closing wait.
    EXPECT_EQ(Run(dir_ / "e.txt", "s1\n\n\n"), 0);
    EXPECT_NE(Out().find("Bytes Read: 0\n\nThere are 0 Lines in " + (dir_ / "e.txt") + "\n\n"),
              std::string::npos);
    EXPECT_NE(Out().find(std::string(kPrompt) + "1\n" + kReenter + "\n"), std::string::npos);
    EXPECT_EQ(Out().find("Reading file bytes"), std::string::npos); // no block to read
    // Besides the page, a split leaves a hidden file named after the main file.
    EXPECT_EQ(Files(), (std::vector<std::string>{".e.sheafer", "e.PT1", "e.txt"}));
    EXPECT_EQ(ReadFile(dir_ / "e.PT1"), "");
}

TEST_F(SheaferRun, TenLinesByThreeMakeFourPages) {
    WriteFile(dir_ / "ten.txt", NumberedLines(10));
    // Ten lines by three give 3, 3, 3 and 1, so PT4 holds the single last line and PT5 must not
    // exist.
    EXPECT_EQ(Run(dir_ / "ten.txt", "s3\n\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / "ten.PT1"), "line 1\r\nline 2\r\nline 3\r\n");
    EXPECT_EQ(ReadFile(dir_ / "ten.PT3"), "line 7\r\nline 8\r\nline 9\r\n");
    EXPECT_EQ(ReadFile(dir_ / "ten.PT4"), "line 10\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "ten.PT5"));
    // Nine lines of 8 bytes and one of 9, the CR LF included, make the 81 bytes.
    EXPECT_NE(Out().find("Reading file bytes...\n\nCounting lines...\n\nBytes Read: 81\n\n"
                         "There are 10 Lines in "),
              std::string::npos);
    EXPECT_NE(Out().find("\nwriting " + (dir_ / "ten.PT1") + "...\n\nwriting " +
                         (dir_ / "ten.PT2") + "...\n"),
              std::string::npos);
    EXPECT_NE(Out().find("out of order, reorder them in directory & reJOIN the main file.\n\n"
                         "Press any key to close"),
              std::string::npos);
}

TEST_F(SheaferRun, AnswerEqualToTheLineCountMakesOnePage) {
    WriteFile(dir_ / "f.txt", NumberedLines(7));
    // 7 is the upper edge of the allowed range. The input ends before the closing wait, and the
    // run still ends with 0.
    EXPECT_EQ(Run(dir_ / "f.txt", "s7\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / "f.PT1"), NumberedLines(7));
    EXPECT_FALSE(fs::exists(dir_ / "f.PT2"));
}

TEST_F(SheaferRun, RefusedAnswersAskAgain) {
    WriteFile(dir_ / "r.txt", NumberedLines(100));
    // Seven answers are refused: a letter, a leading space, an empty line, 0, and three numbers
    // above 100. 65541 is 65536 + 5, so a value cut to 16 bits would pass as 5. Only 50 is taken.
    EXPECT_EQ(Run(dir_ / "r.txt", "s12a\n 5\n\n0\n101\n65541\n99999\n50\n\n"), 0);
    // One repeated prompt for each refused answer. The first prompt is spelled with a capital
    // "Enter" and is not counted.
    EXPECT_EQ(CountOf(Out(), kReenter), 7);
    EXPECT_NE(Out().find(std::string(kPrompt) + "12a\n" + kReenter + " 5\n" + kReenter + "\n"),
              std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "r.PT2"), NumberedLines(100).substr(NumberedLines(50).size()));
    EXPECT_FALSE(fs::exists(dir_ / "r.PT3"));
}

TEST_F(SheaferRun, TooManyPagesIsRefusedWithTheSmallestSizeThatFits) {
    WriteFile(dir_ / "m.txt", NumberedLines(100));
    // 100 lines by 2 would be 50 pages, over the limit of 35. By 3 they make 33 full pages and one
    // of a single line, 34 in all.
    EXPECT_EQ(Run(dir_ / "m.txt", "s2\n3\n\n"), 0);
    EXPECT_NE(Out().find(std::string(kPrompt) +
                         "2\nThat would make more than 35 pages; the "
                         "smallest size that fits is 3.\n" +
                         kReenter + "3\n"),
              std::string::npos);
    EXPECT_EQ(Files().size(), 36u); // 34 pages, the record and the main file
}

TEST_F(SheaferRun, InputEndingBeforeAnAnswerEndsWithOne) {
    WriteFile(dir_ / "i.txt", NumberedLines(5));
    EXPECT_EQ(Run(dir_ / "i.txt", ""), 1); // no action key
    EXPECT_NE(Out().find("Input ended before an answer was given."), std::string::npos);
    // 0 is refused and the input ends at the repeated prompt, so the run must stop there rather
    // than go on asking.
    EXPECT_EQ(Run(dir_ / "i.txt", "s0\n"), 1); // no page size taken
    EXPECT_NE(Out().find("Input ended before an answer was given."), std::string::npos);
    // Neither run may leave a page or a record behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"i.txt"}));
}

TEST_F(SheaferRun, LineEndsAndUnendedLastLineAreCarried) {
    // LF, CR and CR LF each end a line, and the byte 0x1A ends the text. That makes four lines, a
    // to d, the last without a line end; what follows 0x1A is not carried into the pages.
    WriteFile(dir_ / "l.txt", "a\nb\rc\r\nd\x1a"
                              "ignored\r\n");
    EXPECT_EQ(Run(dir_ / "l.txt", "s3\n"), 0);
    EXPECT_NE(Out().find("There are 4 Lines in "), std::string::npos);
    // The pages have CR LF throughout, whatever ended the line in the main file, and the unended d
    // gets one as well.
    EXPECT_EQ(ReadFile(dir_ / "l.PT1"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(ReadFile(dir_ / "l.PT2"), "d\r\n");
    EXPECT_EQ(ReadFile(dir_ / "l.txt"), "a\nb\rc\r\nd\x1a"
                                        "ignored\r\n"); // never changed
}

TEST_F(SheaferRun, DotInTheDirectoryDoesNotMoveThePages) {
    // The folder's name has a dot too. Cutting the path at the wrong dot would put the pages at
    // "web.PT1" beside the folder.
    fs::create_directory(dir_ / "web.src");
    WriteFile(dir_ / "web.src/index.htm", NumberedLines(4));
    EXPECT_EQ(Run(dir_ / "web.src/index.htm", "s2\n"), 0);
    EXPECT_TRUE(fs::exists(dir_ / "web.src/index.PT1"));
    EXPECT_TRUE(fs::exists(dir_ / "web.src/index.PT2"));
    fs::remove(dir_ / "web.src/index.htm");
    EXPECT_EQ(Run(dir_ / "web.src/index.htm", "j\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / "web.src/index.htm"), NumberedLines(4));
}

TEST_F(SheaferRun, MainFileNamedLikeItsOwnPageIsNotEmptied) {
    // The first page of book.PT1 would have the main file's own name, and writing it would destroy
    // the text still being split. The run must refuse and leave all four lines.
    WriteFile(dir_ / "book.PT1", NumberedLines(4));
    EXPECT_EQ(Run(dir_ / "book.PT1", "s2\n"), 1);
    EXPECT_EQ(ReadFile(dir_ / "book.PT1"), NumberedLines(4));
    EXPECT_FALSE(fs::exists(dir_ / "book.PT2"));
}

TEST_F(SheaferRun, FileTooLargeToSplitIsReportedBeforeThePrompt) {
    // 35 pages of at most 99999 lines, the largest five-digit size, hold 3499965 lines. One more
    // line makes a split impossible for any answer, so no prompt may appear.
    WriteFile(dir_ / "huge.txt", std::string(35 * 99999 + 1, '\n'));
    EXPECT_EQ(Run(dir_ / "huge.txt", "s\n"), 1);
    EXPECT_NE(Out().find("There are 3499966 Lines in "), std::string::npos);
    EXPECT_NE(Out().find("The file is too large to split: more than 3499965 lines."),
              std::string::npos);
    EXPECT_EQ(Out().find(kPrompt), std::string::npos);
    EXPECT_EQ(Files(), (std::vector<std::string>{"huge.txt"}));
}

TEST_F(SheaferRun, OnATerminalTheMeasuringMessagesShowOnce) {
    // Long enough that the measuring messages repeat when the output is not a terminal, as the
    // piped run below shows.
    WriteFile(dir_ / "t.txt", std::string(200000, 'x') + "\r\n");
    console_ = std::make_unique<MemoryConsole>("s1\n\n");
    console_->SetOutputIsTerminal(true);
    EXPECT_EQ(sheafer::RunSheafer(*console_, {dir_ / "t.txt"}), 0);
    EXPECT_EQ(CountOf(Out(), "Reading file bytes..."), 1);
    EXPECT_EQ(CountOf(Out(), "Counting lines..."), 1);
    // On a terminal the progress is rewritten in place after a carriage return and ends at 100%.
    EXPECT_NE(Out().find("\r200002 bytes, 100%\n\nBytes Read: 200002\n"), std::string::npos);

    MemoryConsole piped("s1\n\n");
    EXPECT_EQ(sheafer::RunSheafer(piped, {dir_ / "t.txt"}), 0);
    // Off a terminal the pair of messages repeats. The 4 belongs to this file of 200002 bytes, so
    // another size may need another count.
    EXPECT_EQ(CountOf(piped.Output(), "Reading file bytes...\n\nCounting lines...\n\n"), 4);

    // An empty file has no block to read, on a terminal as elsewhere.
    WriteFile(dir_ / "e.txt", "");
    MemoryConsole empty("s\n\n");
    empty.SetOutputIsTerminal(true);
    EXPECT_EQ(sheafer::RunSheafer(empty, {dir_ / "e.txt"}), 0);
    EXPECT_EQ(empty.Output().find("Reading file bytes"), std::string::npos);
    EXPECT_EQ(empty.Output().find("Counting lines"), std::string::npos);
    // The leading ": " is the end of the action question, so this shows that nothing was printed
    // between it and the byte count.
    EXPECT_NE(empty.Output().find(": \n\nBytes Read: 0\n\nThere are 0 Lines"), std::string::npos);
}

// ---- joins ----

TEST_F(SheaferRun, JoinWithoutPagesEndsWithOneAndLeavesTheMainFile) {
    WriteFile(dir_ / "j.txt", "keep\r\n");
    // A page needs one more character after ".PT"; this name has none and must not be joined.
    WriteFile(dir_ / "j.PT", "not a page\r\n");
    EXPECT_EQ(Run(dir_ / "j.txt", "j\n"), 1);
    EXPECT_NE(Out().find("unable to open .pt? files / redo your call.\n\nPress any key to close"),
              std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "j.txt"), "keep\r\n");
}

TEST_F(SheaferRun, JoinFollowsTheDirectoryOrderAndEndsTheLastLine) {
    // The second page is created first, so the order of the join cannot come from the order of
    // creation.
    WriteFile(dir_ / "o.pt2", "second\r\n"); // found without regard to case
    WriteFile(dir_ / "o.PT1", "first\r\nno end");
    WriteFile(dir_ / "o.txt", "old text that is replaced\r\n");
    EXPECT_EQ(Run(dir_ / "o.txt", "j\n"), 0);
    // "no end" gets its CR LF before the next page starts. Without it the two pages would run
    // together in one line.
    EXPECT_EQ(ReadFile(dir_ / "o.txt"), "first\r\nno end\r\nsecond\r\n");
    EXPECT_NE(Out().find("\n\nadding in " + (dir_ / "o.PT1") + "...\n\nadding in " +
                         (dir_ / "o.pt2") + "...\n\n" + (dir_ / "o.txt") + " is restored.\n"),
              std::string::npos);
    EXPECT_EQ(Files(), (std::vector<std::string>{"o.PT1", "o.pt2", "o.txt"}));
}

// A console that runs an action when a text is written: a page vanishes mid-join.
class HookedConsole : public MemoryConsole {
public:
    HookedConsole(std::string input, std::string trigger, std::function<void()> action)
        : MemoryConsole(std::move(input)), trigger_(std::move(trigger)),
          action_(std::move(action)) {}
    // The text is written before the action runs, so the output shows the line that set it off.
    void WriteLine(std::string_view text) override {
        MemoryConsole::WriteLine(text);
        // The exchange empties action_ before calling it, so the action runs once even though
        // later lines contain the trigger too.
        if (text.find(trigger_) != std::string_view::npos && action_) std::exchange(action_, {})();
    }

private:
    std::string trigger_;
    std::function<void()> action_;
};

TEST_F(SheaferRun, PageVanishingDuringAJoinLeavesTheMainFileWhole) {
    WriteFile(dir_ / "v.PT1", "one\r\n");
    WriteFile(dir_ / "v.PT2", "two\r\n");
    WriteFile(dir_ / "v.txt", "the whole text\r\n");
    // The hook fires on the first "adding in", the one for PT1. By then PT2 is already counted
    // among the pages, so the join meets a missing file halfway.
    HookedConsole console("j\n", "adding in", [&] { fs::remove(dir_ / "v.PT2"); });
    EXPECT_EQ(sheafer::RunSheafer(console, {dir_ / "v.txt"}), 2);
    EXPECT_EQ(console.Errors(),
              "Error 2 (No such file or directory) opening " + (dir_ / "v.PT2") + "\n");
    // The main file must not be touched until the pages have been read; one emptied at the start
    // would be lost here.
    EXPECT_EQ(ReadFile(dir_ / "v.txt"), "the whole text\r\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"v.PT1", "v.txt"})); // no temporary left
}

TEST_F(SheaferRun, UnreadablePageFailsTheJoinWithItsErrorNumber) {
    WriteFile(dir_ / "u.PT1", "one\r\n");
    fs::create_symlink("/proc/self/mem", dir_ / "u.PT2"); // opens, but reading fails (EIO)
    // 5 is EIO, passed through from the failed read as the exit code.
    EXPECT_EQ(Run(dir_ / "u.txt", "j\n"), 5);
    EXPECT_EQ(console_->Errors(),
              "Error 5 (Input/output error) reading " + (dir_ / "u.PT2") + "\n");
    // There was no main file before, and a failed join must not leave a partial one.
    EXPECT_FALSE(fs::exists(dir_ / "u.txt"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"u.PT1", "u.PT2"}));
}

TEST_F(SheaferRun, AJoinRefusesAMainFileThatIsAPipe) {
    WriteFile(dir_ / "p.PT1", "one\r\n");
    // Opening a pipe for writing blocks until a reader comes, and there is none here, so a join
    // that simply opened it would hang.
    ASSERT_EQ(::mkfifo((dir_ / "p.txt").c_str(), 0600), 0);
    EXPECT_EQ(Run(dir_ / "p.txt", "j\n"), EINVAL);
    EXPECT_EQ(console_->Errors(), "Error 22 (Invalid argument) writing " + (dir_ / "p.txt") + "\n");
    // The pipe must not be replaced by a regular file either.
    EXPECT_TRUE(fs::is_fifo(dir_ / "p.txt"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"p.PT1", "p.txt"}));
}

TEST_F(SheaferRun, AJoinKeepsTheMainFilesOtherNamesAndOwner) {
    WriteFile(dir_ / "h.PT1", "joined\r\n");
    WriteFile(dir_ / "h.txt", "old\r\n");
    // Both names lead to the same file. A join that renamed a new file over h.txt would leave the
    // old text under other.txt.
    fs::create_hard_link(dir_ / "h.txt", dir_ / "other.txt");
    const bool root = ::geteuid() == 0;
    if (root) {
        // Giving a file to another owner generally takes root, so the ownership half of the test
        // runs under root alone.
        ASSERT_EQ(::chown((dir_ / "h.txt").c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(Run(dir_ / "h.txt", "j\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / "other.txt"), "joined\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "h.txt").c_str(), &st), 0);
    // Still two names for one file: the text was replaced, not the file itself.
    EXPECT_EQ(st.st_nlink, 2u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"h.PT1", "h.txt", "other.txt"}));
}

// ---- round trips ----

std::string GeneratedText(std::mt19937& random, int lines, const std::vector<std::string>& ends) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        // About one line in ten is long, 300 to 5299 bytes, and the others have 1 to 90. No line
        // is empty: in the mixed case a CR, an empty line and an LF would read as one CR LF and
        // spoil the line count.
        int length = random() % 10 == 0 ? 300 + random() % 5000 : 1 + random() % 90;
        for (int k = 0; k < length; ++k) {
            // Starting at 32 keeps CR, LF and 0x1A out of the lines, so the text has no line end
            // or end of text except where it is meant.
            char c = static_cast<char>(32 + random() % 224); // every byte from 32 to 255
            if (c == 0x7f) c = '~';
            text.push_back(c);
        }
        text += ends[random() % ends.size()];
    }
    return text;
}

TEST_F(SheaferRun, SplitThenJoinGivesTheTextBack) {
    // The fixed seed makes a failure repeatable. The cases draw from one generator in turn, so
    // reordering them changes their texts.
    std::mt19937 random(1234);
    struct Case {
        const char* label;
        std::vector<std::string> ends; // none: the file is empty
        bool exact;                    // CR LF text comes back byte for byte
    };
    const Case cases[] = {
        {"crlf", {"\r\n"}, true},
        {"lf", {"\n"}, false},
        {"cr", {"\r"}, false},
        {"mixed", {"\r\n", "\n", "\r"}, false},
        {"empty", {/* no lines */}, true}, // one empty page, joined back into an empty file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const bool empty = c.ends.empty();
        // 1000 generated lines and the unended one give the 1001 lines checked below.
        std::string text = empty ? "" : GeneratedText(random, 1000, c.ends) + "unended last line";
        std::string expected = empty ? "" : text + "\r\n";
        if (!c.exact) {
            expected.clear();
            for (std::size_t i = 0; i < text.size(); ++i) {
                // The CR of a CR LF pair is skipped and its LF then writes both bytes, so a pair
                // yields one line end. A lone CR or LF becomes CR LF: "a\rb\nc" turns into
                // "a\r\nb\r\nc".
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
                expected += (text[i] == '\r' || text[i] == '\n') ? std::string("\r\n")
                                                                 : std::string(1, text[i]);
            }
            // The end that the split adds to the unended last line.
            expected += "\r\n";
        }
        std::string main = dir_ / (std::string(c.label) + ".txt");
        const std::string base = dir_ / c.label;
        WriteFile(main, text);
        // 77 lines a page; an empty file refuses 77 and takes the empty answer that follows.
        ASSERT_EQ(Run(main, "s77\n\n"), 0);
        if (empty) {
            ASSERT_NE(Out().find("There are 0 Lines in " + main), std::string::npos);
            ASSERT_TRUE(fs::exists(base + ".PT1")); // the one page, and empty
            EXPECT_EQ(ReadFile(base + ".PT1"), "");
            ASSERT_FALSE(fs::exists(base + ".PT2"));
        } else {
            ASSERT_NE(Out().find("There are 1001 Lines in " + main), std::string::npos);
            // 1001 lines by 77 come out at exactly 13 pages. The suffix goes from 1 to 9 and on
            // with A for the tenth, so D is the thirteenth and last page.
            ASSERT_TRUE(fs::exists(base + ".PTD")); // 14 pages
        }
        // With the main file removed, the text compared below can come from nowhere but the pages.
        fs::remove(main);
        ASSERT_EQ(Run(main, "j\n"), 0);
        ASSERT_TRUE(fs::is_regular_file(main)); // an empty file too is written back
        // A plain comparison keeps a failure from printing both large texts.
        EXPECT_TRUE(ReadFile(main) == expected);
    }
}

TEST_F(SheaferRun, MoreThanNinePagesJoinInPageOrder) {
    WriteFile(dir_ / "n.txt", NumberedLines(12));
    EXPECT_EQ(Run(dir_ / "n.txt", "s1\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / "n.PT9"), "line 9\r\n");
    EXPECT_EQ(ReadFile(dir_ / "n.PTA"), "line 10\r\n");
    EXPECT_EQ(ReadFile(dir_ / "n.PTC"), "line 12\r\n");
    fs::remove(dir_ / "n.txt");
    EXPECT_EQ(Run(dir_ / "n.txt", "j\n"), 0);
    EXPECT_EQ(ReadFile(dir_ / "n.txt"), NumberedLines(12));
}

// ---- a full disk ----

TEST_F(SheaferRun, FullDiskEndsTheSplitWithTheErrorNumber) {
    std::string mount = dir_ / "small";
    fs::create_directory(mount);
    // Mounting needs privileges, so the test is skipped without them. The small tmpfs is a disk
    // that can be filled without harm to the real one.
    if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=192k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    std::string main = mount + "/BOOK.TXT";
    // The text is 108894 bytes. The main file and a full set of pages would need twice that,
    // 217788, and the mount has 196608. The first page takes 9893 bytes and fits, so the failure
    // comes at a later one.
    std::string text = NumberedLines(10000); // about 120 KiB: its pages cannot all fit
    WriteFile(main, text);
    int code = Run(main, "s1000\n");
    // What the checks need is gathered before the unmount, which takes the files away. No
    // assertion stands in between, as one that returned early would leave the disk mounted.
    std::string errors = console_->Errors();
    bool pageOneWritten = fs::exists(mount + "/BOOK.PT1");
    std::string mainAfter = ReadFile(main);
    const std::size_t failedAt = errors.find("writing " + mount + "/BOOK.PT"); // + suffix
    // 8 is the length of "writing ", and 9 that of "/BOOK.PT" with its one suffix character, so
    // the cut gives the path of the page that failed.
    const bool pageAfterFailure =
        failedAt != std::string::npos && fs::exists(errors.substr(failedAt + 8, mount.size() + 9));
    ::umount(mount.c_str());
    // 28 is ENOSPC, the same number that the error line shows.
    EXPECT_EQ(code, 28);
    EXPECT_NE(errors.find("Error 28 (No space left on device) writing " + mount + "/BOOK.PT"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(pageOneWritten);
    EXPECT_TRUE(mainAfter == text);
    EXPECT_FALSE(pageAfterFailure); // the page the disk filled up in; those before it stay
}

} // namespace
