// SPDX-License-Identifier: GPL-3.0-or-later
// The run of Foliscan on the cell model, with scripted keys.
#include "directory_pager/page_flow.h"
#include "fake_pager_system.h"

#include <gtest/gtest.h>

namespace foliscan {
namespace {

using testing::CountingDisplay;
using testing::FakePagerSystem;
using testing::File;
using testing::RecordingConsole;

// Starting at 1001 keeps four digits in every name used here, so that sorting by name is sorting
// by number; plain f1, f2, f10 could sort f10 before f2.
std::string Numbered(int n) {
    std::string name = "f" + std::to_string(1000 + n); // sorts in number order
    return name + ".txt";
}

// The constructor does the whole run, so a test only looks at what is left afterwards: the
// recorded waits, the final cells and the exit code. The panel and the flow are local to the
// constructor and already destroyed by then.
struct ScriptedRun {
    dossvc::ScreenCells cells;
    CountingDisplay display;
    FakePagerSystem system;
    std::unique_ptr<RecordingConsole> console;
    dossvc::ScreenImage start;
    int storedPages = 0;
    int exitCode = -1;

    ScriptedRun(int entries, std::string keys, bool monochrome = false) {
        for (int n = 1; n <= entries; ++n)
            system.directories["/d/"].push_back(File(Numbered(n)));
        cells.monochrome = monochrome;
        cells.image.Put(U"shell prompt$", 1, 25, 0x07); // what the terminal showed
        cells.image.Put(U"left side", 1, 10, 0x07);
        // The cell right after the 13 characters of the prompt.
        cells.cursor = {14, 25};
        // Taken after the shell's text is in place and before the panel exists, since
        // ExpectEndedCleanly compares the final screen with it.
        start = cells.image;
        console = std::make_unique<RecordingConsole>(cells, std::move(keys));
        PanelScreen panel(cells, display);
        PageFlow flow(panel, system, *console);
        // The empty argument stands for the current directory of the fake, /d, where the numbered
        // files were put.
        exitCode = flow.Run("");
        // Read here because the flow ends with the constructor.
        storedPages = flow.StoredPages();
    }
    // at() throws when the run had fewer waits than the test expects, instead of reading past the
    // end.
    const dossvc::ScreenImage& Wait(std::size_t k) const { return console->waits.at(k); }
    std::size_t Waits() const { return console->waits.size(); }
};

// The listing number shown at a row of a screen, or 0 for none.
int NumberAt(const dossvc::ScreenImage& screen, int row) {
    // The number is right-aligned in six columns, 18 to 23, with its colon in column 24.
    const std::string number = screen.RowText(row, 18, 23);
    const std::size_t digit = number.find_first_not_of(' ');
    // A blank row has to be answered first, as std::stoi throws when it finds no digits.
    return digit == std::string::npos ? 0 : std::stoi(number.substr(digit));
}

// Holds for every way out that the tests take: a key on a single page, "/" from review, and the
// end of the input.
void ExpectEndedCleanly(const ScriptedRun& run) {
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.cells.image, run.start); // the start screen and cursor are back
    EXPECT_EQ(run.cells.cursor.column, 14);
    EXPECT_EQ(run.cells.cursor.row, 25);
    EXPECT_EQ(run.display.closes, 1);
}

TEST(PageFlow, OnePageEndsWithPressAnyKey) {
    // The two edges of a single page. Entry n stands on row 3 + n, so 20 entries fill rows 4 to 23
    // exactly.
    for (int entries : {1, 20}) {
        ScriptedRun run(entries, "x");
        ASSERT_EQ(run.Waits(), 1u) << entries;
        const auto& screen = run.Wait(0);
        EXPECT_EQ(NumberAt(screen, 4), 1);
        EXPECT_EQ(NumberAt(screen, 3 + entries), entries);
        // With 1 entry this checks rows 5 to 23; with 20 it starts at row 24 and checks nothing.
        for (int row = 4 + entries; row < 24; ++row) {
            EXPECT_EQ(screen.RowText(row, 18), std::string(63, ' ')) << row;
            EXPECT_EQ(screen.at(18, row).attr, 0x30);
        }
        EXPECT_EQ(screen.RowText(24, 18, 48), " Free disk space: 512000 bytes.");
        EXPECT_EQ(screen.at(18, 24).attr, 0x3E);
        // The panel is 63 columns wide, 18 to 80: 17 characters of text and 46 blanks.
        EXPECT_EQ(screen.RowText(25, 18), " Press any key..." + std::string(46, ' '));
        EXPECT_EQ(screen.RowText(25, 1, 13), "shell prompt$");
        EXPECT_EQ(screen.RowText(10, 1, 9), "left side"); // columns 1-17 keep the start
        EXPECT_EQ(screen.RowText(3, 54, 54), "1");
        // The cursor waits right behind the prompt: 18 + 17 = 35.
        EXPECT_EQ(run.console->cursors[0].column, 35);
        EXPECT_EQ(run.console->ToneCount(), 1);
        // A single page has no review, so nothing is stored for one.
        EXPECT_EQ(run.storedPages, 0);
        ExpectEndedCleanly(run);
    }
}

TEST(PageFlow, TwentyOneEntriesMakeTwoPagesAndReview) {
    // The first "/" turns to page 2, the second leaves the review that the last page opens.
    ScriptedRun run(21, "//");
    ASSERT_EQ(run.Waits(), 2u);
    const auto& first = run.Wait(0);
    EXPECT_EQ(NumberAt(first, 4), 1);
    EXPECT_EQ(NumberAt(first, 23), 20);
    EXPECT_EQ(first.RowText(3, 54, 54), "1");
    EXPECT_EQ(first.RowText(24, 18), std::string(63, ' '));
    EXPECT_EQ(first.RowText(25, 18), " For Next Page, type / :" + std::string(39, ' '));
    // The prompt has 24 characters from column 18 on, so the cursor stands in column 42.
    EXPECT_EQ(run.console->cursors[0].column, 42);

    const auto& second = run.Wait(1);
    EXPECT_EQ(NumberAt(second, 4), 21);
    // Page 1 had entries on these rows; a short last page must not leave them standing.
    for (int row = 5; row < 24; ++row)
        EXPECT_EQ(NumberAt(second, row), 0) << row;
    EXPECT_EQ(second.RowText(3, 54, 54), "2");
    EXPECT_EQ(second.RowText(24, 18, 34), " Free disk space:");
    EXPECT_EQ(second.RowText(25, 18, 65), " To reVIEW a page, type page number ( / to DOS):");
    EXPECT_EQ(run.console->cursors[1].column, 66);
    // The last page is stored as well, so that review can come back to it.
    EXPECT_EQ(run.storedPages, 2);
    EXPECT_EQ(run.console->ToneCount(), 2);
    ExpectEndedCleanly(run);
}

TEST(PageFlow, NinePagesFillTheStore) {
    // 9 pages of 20 hold exactly 180 entries. Eight "/" turn from page 1 to page 9 and the ninth
    // leaves the review.
    ScriptedRun full(180, std::string(8, '/') + "/");
    ASSERT_EQ(full.Waits(), 9u);
    const auto& last = full.Wait(8);
    EXPECT_EQ(NumberAt(last, 23), 180);
    EXPECT_EQ(last.RowText(3, 54, 54), "9");
    EXPECT_EQ(last.RowText(24, 18, 34), " Free disk space:"); // no buffer message
    EXPECT_EQ(full.storedPages, 9);
    ExpectEndedCleanly(full);

    // One entry more than the store holds: the run stops at page 9 with the buffer message in
    // place of the disk line, and the same nine keys end it.
    ScriptedRun over(181, std::string(8, '/') + "/");
    ASSERT_EQ(over.Waits(), 9u);
    const auto& stop = over.Wait(8);
    EXPECT_EQ(NumberAt(stop, 23), 180);
    EXPECT_EQ(stop.RowText(24, 18, 76),
              " Buffer holds only 9 pages; You may review incomplete Dir. ");
    EXPECT_EQ(stop.RowText(25, 18, 65), " To reVIEW a page, type page number ( / to DOS):");
    // Entry 181 must not appear on any screen, not even for a moment between two waits that show
    // full pages.
    for (std::size_t k = 0; k < over.Waits(); ++k)
        for (int row = 4; row < 24; ++row)
            EXPECT_LE(NumberAt(over.Wait(k), row), 180);
    EXPECT_EQ(over.storedPages, 9);
    ExpectEndedCleanly(over);
}

TEST(PageFlow, ReviewShowsStoredPagesAndIgnoresOtherKeys) {
    // Page 1, "/" to page 2, then review: "0", "3" (too high), Esc, a letter, an extended
    // key whose scan code is the digit 1 (Alt+N), then "1", then "/".
    ScriptedRun run(21, std::string("/") + "03\x1b" + "a" + std::string("\0\x31", 2) + "1/");
    // Wait 0 is page 1, and wait 1 is the review prompt on page 2, where "0" is read. Wait 7 comes
    // after both reads of the extended key, so its being unchanged proves that the scan code 0x31
    // was not taken as the digit 1.
    const auto& review = run.Wait(1);
    // Waits 2-7: the keys after "0" (the extended key is two reads).
    for (std::size_t k = 2; k <= 7; ++k)
        EXPECT_EQ(run.Wait(k), review) << "key " << k;
    const auto& page1 = run.Wait(8);
    EXPECT_EQ(NumberAt(page1, 4), 1);
    EXPECT_EQ(NumberAt(page1, 23), 20);
    EXPECT_EQ(page1.RowText(3, 54, 54), "1");
    // Page 1 first stood above the "For Next Page" prompt; called back in review it carries the
    // review prompt instead.
    EXPECT_EQ(page1.RowText(25, 18, 65), " To reVIEW a page, type page number ( / to DOS):");
    EXPECT_EQ(page1.RowText(25, 1, 13), "shell prompt$"); // stored pages keep row 25's start
    // One tone each for page 1, page 2 and the recalled page 1. The ignored keys sound none.
    EXPECT_EQ(run.console->ToneCount(), 3);
    EXPECT_EQ(run.console->InputLeft(), 0u);
    ExpectEndedCleanly(run);
}

TEST(PageFlow, EscAndLettersDoNotTurnThePage) {
    // The escape \x1b ends before "q", which is no hex digit; a letter from a to f there would be
    // read as part of the number.
    ScriptedRun run(21, "\x1bq//");
    ASSERT_EQ(run.Waits(), 4u);
    EXPECT_EQ(run.Wait(1), run.Wait(0));
    EXPECT_EQ(run.Wait(2), run.Wait(0));
    // Wait 2 is where the first "/" is read, so page 2 can first be seen at wait 3.
    EXPECT_EQ(NumberAt(run.Wait(3), 4), 21);
}

TEST(PageFlow, NoEntries) {
    ScriptedRun run(0, "\0;", false); // an extended key (F1) is read whole
    ASSERT_EQ(run.Waits(), 1u);
    // No file was added, so the fake has no "/d/" at all and its search ends with ENOENT; the run
    // still counts as a success with exit code 0.
    const auto& screen = run.Wait(0);
    EXPECT_EQ(screen.RowText(1, 18, 26), " Foliscan");
    EXPECT_EQ(screen.RowText(2, 18, 33), " Dir: /d/*.*    ");
    EXPECT_EQ(screen.RowText(3, 18), std::string(63, ' '));
    // The message takes the row of the first entry, and the key prompt follows on row 6 instead of
    // row 25.
    EXPECT_EQ(screen.RowText(4, 18, 58), "  No Directory entries that match /d/*.* ");
    EXPECT_EQ(screen.at(18, 4).attr, 0x3E);
    EXPECT_EQ(screen.RowText(5, 18), std::string(63, ' '));
    EXPECT_EQ(screen.RowText(6, 18), "  Press any key..." + std::string(45, ' '));
    ExpectEndedCleanly(run);
}

TEST(PageFlow, InputEndingDuringAWaitEndsTheRunAsSlashWould) {
    // No key at all: each of the nine waits meets the end of the input. Were that not taken as
    // "/", the run would stop early or never end.
    ScriptedRun run(181, "");
    EXPECT_EQ(run.storedPages, 9);
    EXPECT_EQ(run.Waits(), 9u);
    ExpectEndedCleanly(run);
}

TEST(PageFlow, MonochromeAttributes) {
    ScriptedRun run(1, "x", true);
    // Row 4 has the panel attribute and row 1 the highlight, where the colour screen uses 0x30 and
    // 0x3E.
    EXPECT_EQ(run.Wait(0).at(18, 4).attr, 0x70);
    EXPECT_EQ(run.Wait(0).at(18, 1).attr, 0x0F);
}

} // namespace
} // namespace foliscan
