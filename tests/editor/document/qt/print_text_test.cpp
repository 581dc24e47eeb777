// SPDX-License-Identifier: GPL-3.0-or-later
// The printout on the real text control into a channel that records its pages: which
// lines print and how, and the long-line question with each answer.
#include "editor/document/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document/qt/qsci_text_control.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/case_name.h"

namespace quillbox {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// A channel whose pages hold `perPage` lines of text (P), recording what is printed.
class RecordingChannel : public PrinterChannel {
public:
    explicit RecordingChannel(int perPage) : perPage_(perPage) {}
    void Begin() override { begun = true; }
    // Eight lines of height go to what is not body text, so perPage 3 gives 110 units, 11 lines,
    // of which 3 carry text.
    int PageHeight() const override { return (perPage_ + 8) * 10; }
    int LineHeight() const override { return 10; }
    void BeginPage() override { pages.emplace_back(); }
    // Needs a BeginPage first: back() on an empty list of pages is undefined.
    void WriteLine(const std::string& bytes) override { pages.back().push_back(bytes); }
    void End() override { ended = true; }
    void Abort() override { aborted = true; }

    Pages pages;
    bool begun = false, ended = false, aborted = false;

private:
    int perPage_;
};

class CountedBeeps : public InputQueue {
public:
    void PressKey(int, bool) override {}
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class PrintTextTest : public ::testing::Test {
protected:
    // Each call starts a fresh channel, so a second Print in one test sees only its own pages. The
    // text, the scripted answers and the beep count carry over. Answers must be queued before the
    // call, because the questions come up while it runs.
    PrintOutcome Print(int perPage, PrintMode mode = PrintMode::Print) {
        channel = std::make_unique<RecordingChannel>(perPage);
        return PrintText({control, *channel, dialogs, input}, "/tmp/a.txt", mode);
    }
    // The printed lines of a page after its header, margins taken off.
    std::vector<std::string> Body(std::size_t page) const {
        // Call Print first, as the channel is null until then. A page that was not printed makes
        // at() throw, which fails the test.
        std::vector<std::string> body;
        const auto& lines = channel->pages.at(page);
        // The first three lines are the header: a blank line, the name, a blank line.
        for (std::size_t i = 3; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, 7), "       ");
            // The margin is seven spaces. A line shorter than that fails the check above and then
            // throws here.
            body.push_back(lines[i].substr(7));
        }
        return body;
    }
    static std::string Line(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

    QsciTextControl control;
    testing::ScriptedDialogs dialogs;
    CountedBeeps input;
    std::unique_ptr<RecordingChannel> channel;
};

TEST_F(PrintTextTest, AnEmptyDocumentPrintsOnePageWithTheHeaderOnly) {
    EXPECT_EQ(Print(5), PrintOutcome::Printed);
    EXPECT_EQ(channel->pages, (Pages{{"", "       /tmp/a.txt", ""}}));
    EXPECT_TRUE(channel->ended);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(PrintTextTest, PagesAreNumberedOnlyWhenThereAreSeveral) {
    // The CR LF at the end starts no fourth printed line; if it did, three lines a page would need
    // a second page.
    control.LoadText("1\r\n2\r\n3\r\n");
    Print(3);
    ASSERT_EQ(channel->pages.size(), 1u);
    EXPECT_EQ(channel->pages[0][1], "       /tmp/a.txt");
    // Four lines at three a page leave "4" alone on page two, and now both headers get a number.
    control.LoadText("1\r\n2\r\n3\r\n4");
    Print(3);
    ASSERT_EQ(channel->pages.size(), 2u);
    EXPECT_EQ(channel->pages[0][1], "       1  /tmp/a.txt");
    EXPECT_EQ(channel->pages[1][1], "       2  /tmp/a.txt");
    EXPECT_EQ(Body(1), std::vector<std::string>{"4"});
}

struct SelectionCase {
    const char* what;
    // Offsets count CR LF as two bytes: the second line starts at 9 and the third at 23.
    int from, to; // the selection [from, to) in "one two\r\n  three four\r\nfive six"
    std::vector<std::string> printed;
};
// GoogleTest finds this by its name and uses it to show the parameter in messages.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.what;
}

class PrintSelection : public PrintTextTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(PrintSelection, PrintsThePassageInItsPlace) {
    control.LoadText("one two\r\n  three four\r\nfive six");
    control.SetSelection(GetParam().from, GetParam().to);
    dialogs.AnswerBox(MsgResult::OK);
    Print(10);
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{
                  {"If any line in the selected passage\r\n> 84 Chars printing may be inaccurate.",
                   MsgKind::Confirmation, mbOKCancel, "Print Selected Text?", true}}));
    // The first line is padded with spaces to the column where the selection starts: 15 is column
    // 6 of the second line, so "e four" gets six. Later lines start at column 0 anyway. A
    // selection ending at 23, just after a line end, prints nothing of the third line.
    EXPECT_EQ(Body(0), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, PrintSelection,
    ::testing::Values(SelectionCase{"inside one line", 11, 16, {"  three"}},
                      SelectionCase{"across lines", 15, 27, {"      e four", "five"}},
                      SelectionCase{"three lines", 4, 27, {"    two", "  three four", "five"}},
                      SelectionCase{"through a line end", 13, 23, {"    ree four"}},
                      SelectionCase{"a line's last character to the next line's first",
                                    20,
                                    24,
                                    {"           r", "f"}}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST_F(PrintTextTest, CancelAtTheSelectionQuestionPrintsNothing) {
    control.LoadText("one two");
    control.SetSelection(0, 3);
    dialogs.AnswerBox(MsgResult::Cancel);
    EXPECT_EQ(Print(10), PrintOutcome::Cancelled);
    // This question comes before the channel is begun, so there is nothing to abort, unlike a
    // Cancel at a long line.
    EXPECT_FALSE(channel->begun);
}

TEST_F(PrintTextTest, YesBreaksTheLongLineInTheDocumentAndPrintsBothParts) {
    const std::string longLine = Line('a', 84) + "bc";
    control.LoadText("x\r\n" + longLine + "\r\ny");
    dialogs.AnswerBox(MsgResult::Yes);
    Print(3);
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{{"Yes: Insert \"CRLF--\" to break line.\r\n"
                                               "No:  Print \"Skip Line, Length nnn\".\r\n"
                                               "Cancel: Cancel print job.",
                                               MsgKind::Warning, mbYesNoCancel,
                                               "Line over 84 chars!", true}}));
    EXPECT_EQ(input.beeps, 1);
    // The break goes in after byte 84 as four bytes, CR LF and two dashes, so the 86-byte line
    // becomes lines of 84 and 4.
    EXPECT_EQ(control.GetTextBuffer(), "x\r\n" + Line('a', 84) + "\r\n--bc\r\ny");
    EXPECT_TRUE(control.Modified());
    // The page was full (three lines planned, P = 3): the rest moves on to a new page.
    ASSERT_EQ(channel->pages.size(), 2u);
    EXPECT_EQ(Body(0), (std::vector<std::string>{"x", Line('a', 84), "--bc"}));
    EXPECT_EQ(Body(1), std::vector<std::string>{"y"});
}

TEST_F(PrintTextTest, YesOnAPageWithRoomKeepsTheNewLineOnIt) {
    control.LoadText(Line('a', 90));
    dialogs.AnswerBox(MsgResult::Yes);
    Print(5);
    ASSERT_EQ(channel->pages.size(), 1u);
    EXPECT_EQ(Body(0), (std::vector<std::string>{Line('a', 84), "--aaaaaa"}));
}

TEST_F(PrintTextTest, NoPrintsTheSkipNoteWithTheRealLength) {
    // GetLine cuts a line to 255 bytes, so a length taken from its result could not give the 300
    // expected here.
    control.LoadText(Line('a', 300) + "\r\nb");
    dialogs.AnswerBox(MsgResult::No);
    Print(5);
    EXPECT_EQ(Body(0), (std::vector<std::string>{"skipped long line, length 300 bytes", "b"}));
    EXPECT_EQ(control.GetTextBuffer(), Line('a', 300) + "\r\nb");
}

// The dashes count towards the 84, so each further break uses up only 82 bytes of the text. The
// lengths checked are 384, 302, 220 and 138, each asking once, and then 56, which fits: four
// questions, five lines.
TEST_F(PrintTextTest, EachBrokenRestIsCheckedInItsTurn) {
    control.LoadText(Line('a', 84) + Line('b', 300)); // 384, beyond what a line read holds
    for (int i = 0; i < 4; ++i)
        dialogs.AnswerBox(MsgResult::Yes);
    Print(10);
    EXPECT_EQ(Body(0),
              (std::vector<std::string>{Line('a', 84), "--" + Line('b', 82), "--" + Line('b', 82),
                                        "--" + Line('b', 82), "--" + Line('b', 54)}));
    EXPECT_EQ(dialogs.Boxes().size(), 4u);
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);
}

TEST_F(PrintTextTest, CancelAbortsTheWholePrintout) {
    control.LoadText("a\r\n" + Line('a', 85) + "\r\nb");
    dialogs.AnswerBox(MsgResult::Cancel);
    EXPECT_EQ(Print(1), PrintOutcome::Cancelled);
    EXPECT_TRUE(channel->aborted);
    EXPECT_FALSE(channel->ended);
    EXPECT_EQ(channel->pages.size(), 2u); // nothing after the second page's question
    // Only the header was written: the question comes before any body line of its page.
    EXPECT_EQ(channel->pages[1].size(), 3u);
}

TEST_F(PrintTextTest, AYesThatWouldPassTheSizeLimitPrintsAsNo) {
    // A long line and short ones after it, one byte short of the limit in all.
    std::string text = Line('a', 100);
    // Stops one to three bytes short of the limit, so the resize below adds at most two bytes and
    // cuts nothing.
    while (text.size() + 3 < static_cast<std::size_t>(kMaxDocumentBytes))
        text += "\r\nf";
    text.resize(static_cast<std::size_t>(kMaxDocumentBytes) - 1, 'f');
    control.LoadText(text);
    dialogs.AnswerBox(MsgResult::Yes);
    Print(100000);
    // The break needs four bytes and only one is free, so the text stays as it was although the
    // answer was Yes.
    EXPECT_EQ(control.GetTextBuffer(), text);
    EXPECT_EQ(Body(0)[0], "skipped long line, length 100 bytes");
    EXPECT_EQ(input.beeps, 1);
    EXPECT_TRUE(channel->ended);
}

TEST_F(PrintTextTest, APreviewAsksNothingAndChangesNothing) {
    control.LoadText("a b c\r\n" + Line('a', 85));
    // Takes "b c" and the first three bytes of the long line. The length check still counts that
    // whole line, 85 bytes, so the skip note is printed, as for a No, with no question asked.
    control.SetSelection(2, 10);
    Print(5, PrintMode::Preview);
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(input.beeps, 0);
    EXPECT_FALSE(control.Modified());
    EXPECT_EQ(Body(0), (std::vector<std::string>{"  b c", "skipped long line, length 85 bytes"}));
}

} // namespace
} // namespace quillbox
