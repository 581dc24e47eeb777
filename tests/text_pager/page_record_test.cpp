// SPDX-License-Identifier: GPL-3.0-or-later
// The record beside the pages: its text, and the split and the join that keep to it (another
// file's pages are never written over nor joined, an unfinished split is never joined, and
// the join stops at the record's last page).
#include "tests/text_pager/sheafer_run.h"
#include "text_pager/page_record.h"

#include <gtest/gtest.h>

namespace {

using namespace sheafertest;
using sheafer::PageRecord;
using sheafer::ParseRecord;
using sheafer::RecordText;

// Follows the page record from its text form to its effect on real runs. The first tests write and
// parse records in memory; the PageRecordRun tests then split and join files in a temporary folder
// and look at the exit code, the messages and what is left on disk. A split leaves a record naming
// its main file, its page count and its state, and a later split or join consults that record
// before it touches pages. Refusals are therefore checked twice over: by the message and by files
// that kept their bytes.
TEST(PageRecordText, ReadsBackWhatItWrites) {
    // The name "a b\nc" holds a line end itself, so the reader must not stop at the first one
    // after "file: ".
    for (const PageRecord& record : {PageRecord{"book.txt", 3, true},
                                     PageRecord{"a b\nc", 35, false}, PageRecord{".rc", 1, true}}) {
        EXPECT_EQ(ParseRecord(RecordText(record)), record) << RecordText(record);
    }
    // The exact text is pinned as well, since a round trip would still pass if writer and reader
    // changed together.
    EXPECT_EQ(RecordText({"book.txt", 3, true}),
              "Sheafer pages\npages: 3\nstate: complete\nfile: book.txt\n");
}

// Page counts 0 and 36 lie just outside the range 1 to 35 that the page suffixes can name.
TEST(PageRecordText, RefusesWhatIsNoRecord) {
    for (const std::string text : {
             "",
             "Sheafer pages\n",
             "Sheafer pages\npages: 0\nstate: complete\nfile: a\n",
             "Sheafer pages\npages: 36\nstate: complete\nfile: a\n",
             "Sheafer pages\npages: x\nstate: complete\nfile: a\n",
             "Sheafer pages\npages: 2\nstate: done\nfile: a\n",
             "Sheafer pages\npages: 2\nstate: complete\nfile: a",     // no line end
             "Sheafer pages\npages: 2\nstate: complete\nfile: \n",    // no name
             "Sheafer pages\npages: 2\nstate: complete\nfile: d/a\n", // a folder in it
             "sheafer pages\npages: 2\nstate: complete\nfile: a\n",
         })
        EXPECT_EQ(ParseRecord(text), std::nullopt) << text;
}

// The dot is put in front even when the base name already starts with one, hence "..rc".
TEST(PageRecordText, SitsBesideThePagesUnderAHiddenNameNoPageMaskFinds) {
    EXPECT_EQ(sheafer::RecordPath("/d/book"), "/d/.book.sheafer");
    EXPECT_EQ(sheafer::RecordPath("/d/.rc"), "/d/..rc.sheafer");
}

// Drives Sheafer by command-line arguments instead of typed answers.
class PageRecordRun : public SheaferRun {
protected:
    int Split(const std::string& name, const std::string& lines) {
        return RunWith({"--split", lines, dir_ / name});
    }
    int Join(const std::string& name) { return RunWith({"--join", dir_ / name}); }
    int RunWith(const std::vector<std::string>& arguments) {
        // A new console for each run, so the messages checked belong to the latest run alone. Its
        // script is empty, so a prompt would find no input.
        console_ = std::make_unique<MemoryConsole>("");
        return sheafer::RunSheafer(*console_, arguments);
    }
    // The path is fixed because book.txt and book.md share the base name "book", and so the same
    // record and page names.
    std::string Record() const { return ReadFile(dir_ / ".book.sheafer"); }
};

TEST_F(PageRecordRun, ASplitWritesAFinishedRecordOfItsFileAndPages) {
    WriteFile(dir_ / "book.txt", NumberedLines(10));
    // Ten lines at four a page make pages of 4, 4 and 2 lines, hence the 3 in the record.
    EXPECT_EQ(Split("book.txt", "4"), 0);
    EXPECT_EQ(Record(), RecordText({"book.txt", 3, true}));
    EXPECT_EQ(Files(), (std::vector<std::string>{".book.sheafer", "book.PT1", "book.PT2",
                                                 "book.PT3", "book.txt"}));
}

TEST_F(PageRecordRun, ASplitDoesNotWriteOverAnotherFilesPages) {
    WriteFile(dir_ / "book.txt", NumberedLines(10));
    WriteFile(dir_ / "book.md", "# other\r\n");
    ASSERT_EQ(Split("book.txt", "5"), 0);
    const std::string page1 = ReadFile(dir_ / "book.PT1");
    // The one line of book.md would go to book.PT1, a name the record already gives to book.txt.
    EXPECT_EQ(Split("book.md", "1"), 1);
    EXPECT_NE(Out().find("unable to split " + (dir_ / "book.md") +
                         ": its pages would replace those of " + (dir_ / "book.txt") +
                         " (recorded in " + (dir_ / ".book.sheafer") + ")."),
              std::string::npos)
        << Out();
    EXPECT_EQ(ReadFile(dir_ / "book.PT1"), page1);
    // Still the two pages of the first split (10 lines at 5), so the refused run left the record
    // alone too.
    EXPECT_EQ(Record(), RecordText({"book.txt", 2, true}));
}

TEST_F(PageRecordRun, AJoinDoesNotTakeAnotherFilesPages) {
    WriteFile(dir_ / "book.txt", "mine\r\n");
    WriteFile(dir_ / "book.md", NumberedLines(4));
    ASSERT_EQ(Split("book.md", "2"), 0);
    EXPECT_EQ(Join("book.txt"), 1);
    EXPECT_NE(Out().find("unable to join " + (dir_ / "book.txt") + ": the pages are those of " +
                         (dir_ / "book.md") + " (recorded in " + (dir_ / ".book.sheafer") + ")."),
              std::string::npos)
        << Out();
    // A refused join must not report success either.
    EXPECT_EQ(Out().find("is restored"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "book.txt"), "mine\r\n");
}

TEST_F(PageRecordRun, AShorterSplitRemovesTheEarlierPagesAndTheJoinStopsAtItsLastPage) {
    WriteFile(dir_ / "book.txt", NumberedLines(1000));
    // 1000 lines at 300 make 300, 300, 300 and 100; at 600 they make 600 and 400, so PT3 and PT4
    // become leftovers.
    ASSERT_EQ(Split("book.txt", "300"), 0); // four pages
    ASSERT_EQ(Split("book.txt", "600"), 0); // two
    EXPECT_FALSE(fs::exists(dir_ / "book.PT3"));
    EXPECT_FALSE(fs::exists(dir_ / "book.PT4"));
    EXPECT_EQ(Record(), RecordText({"book.txt", 2, true}));
    // This name looks like a page, so the record's count of 2 is what keeps it out of the join.
    WriteFile(dir_ / "book.PT3", "made by hand\r\n"); // past the record's last page
    // With the main file gone, the comparison below can pass only if the join rebuilt it.
    fs::remove(dir_ / "book.txt");
    EXPECT_EQ(Join("book.txt"), 0) << console_->Errors();
    EXPECT_EQ(ReadFile(dir_ / "book.txt"), NumberedLines(1000));
}

TEST_F(PageRecordRun, AnUnfinishedSplitIsNotJoined) {
    WriteFile(dir_ / "book.txt", "whole\r\n");
    WriteFile(dir_ / "book.PT1", "part\r\n");
    // The record claims two pages and only PT1 exists, yet the join answers 1 and not ENOENT: the
    // unfinished state is judged before the pages are opened.
    WriteFile(dir_ / ".book.sheafer", RecordText({"book.txt", 2, false}));
    EXPECT_EQ(Join("book.txt"), 1);
    EXPECT_NE(Out().find("unable to join: the split that wrote " + (dir_ / ".book.sheafer") +
                         " did not finish / split again."),
              std::string::npos)
        << Out();
    EXPECT_EQ(ReadFile(dir_ / "book.txt"), "whole\r\n");
    // A split again takes it over and finishes it.
    EXPECT_EQ(Split("book.txt", "1"), 0);
    // One line makes one page, so the new record replaces both the old count of 2 and the
    // unfinished state.
    EXPECT_EQ(Record(), RecordText({"book.txt", 1, true}));
    EXPECT_FALSE(fs::exists(dir_ / "book.PT2"));
}

TEST_F(PageRecordRun, ARecordedPageThatIsMissingStopsTheJoin) {
    WriteFile(dir_ / "book.txt", NumberedLines(6));
    ASSERT_EQ(Split("book.txt", "2"), 0);
    fs::remove(dir_ / "book.PT2");
    EXPECT_EQ(Join("book.txt"), ENOENT);
    EXPECT_EQ(console_->Errors(),
              "Error 2 (No such file or directory) opening " + (dir_ / "book.PT2") + "\n");
    EXPECT_EQ(ReadFile(dir_ / "book.txt"), NumberedLines(6));
}

TEST_F(PageRecordRun, AFileOfTheRecordsNameThatIsNoRecordIsRefusedByBoth) {
    WriteFile(dir_ / "book.txt", NumberedLines(2));
    WriteFile(dir_ / "book.PT1", "one\r\n");
    WriteFile(dir_ / ".book.sheafer", "notes of mine\n");
    // Both commands must give this same text, and the foreign file must survive them, since it may
    // be the user's own.
    const std::string refusal =
        "unable to use " + (dir_ / ".book.sheafer") + ": it is no page record / remove it.";
    EXPECT_EQ(Join("book.txt"), 1);
    EXPECT_NE(Out().find(refusal), std::string::npos) << Out();
    EXPECT_EQ(Split("book.txt", "1"), 1);
    EXPECT_NE(Out().find(refusal), std::string::npos) << Out();
    EXPECT_EQ(ReadFile(dir_ / "book.PT1"), "one\r\n");
    EXPECT_EQ(ReadFile(dir_ / ".book.sheafer"), "notes of mine\n");
}

TEST_F(PageRecordRun, PagesWithoutARecordAreReplacedAndJoinedAsBefore) {
    WriteFile(dir_ / "book.PT1", "old one\r\n");
    WriteFile(dir_ / "book.PT2", "old two\r\n");
    // Without a record the pages found on disk decide what is joined, here PT1 and then PT2.
    EXPECT_EQ(Join("book.txt"), 0);
    EXPECT_EQ(ReadFile(dir_ / "book.txt"), "old one\r\nold two\r\n");
    WriteFile(dir_ / "book.txt", NumberedLines(2));
    // No record names another owner for these pages, so the split may replace them, and from here
    // on a record exists.
    EXPECT_EQ(Split("book.txt", "1"), 0);
    EXPECT_EQ(ReadFile(dir_ / "book.PT1"), "line 1\r\n");
    EXPECT_EQ(Record(), RecordText({"book.txt", 2, true}));
}

} // namespace
