// SPDX-License-Identifier: GPL-3.0-or-later
// The Search commands on a text in memory with scripted message boxes and prompts: Find's
// report, Replace's selection rule, Replace All down and up (a replacement holding the
// find text is never searched again), its final box, the size limit's stop, and Go To
// Line's numbers on a 10-line text and its box for what is no line number.
#include "editor/document/search_commands.h"

#include <gtest/gtest.h>

#include "editor/document/document_file.h"
#include "tests/editor/support/memory_text_control.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/case_name.h"

namespace quillbox::testing {
namespace {

// Stands in for the input queue so that a beep can be counted. The count runs on through a test
// and is not set back between commands.
class CountedBeeps : public InputQueue {
public:
    void PressKey(int, bool) override {}
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// GoogleTest builds a new fixture for each test, so boxes, beeps and settings start afresh there.
// Loops inside one test share these objects and must reset what they count.
class SearchCommandsTest : public ::testing::Test {
protected:
    // Built anew for each command, while the tests read the results from the fixture's own members
    // afterwards. The encoding is fixed because the byte strings in the tests, such as "\xE9" for
    // "é", are Windows-1252.
    SearchContext Context() {
        return {control, settings, dialogs, input, DisplayEncoding::Windows1252};
    }
    // The one box shown, as "caption: text"; with plain OK buttons, an information box for
    // Replace All's success, a warning for a failure.
    std::string OnlyBox() const {
        // With no box or several, the returned count cannot equal an expected "caption: text", so
        // the caller's comparison fails and its message tells how many there were.
        if (dialogs.Boxes().size() != 1) return "boxes: " + std::to_string(dialogs.Boxes().size());
        const ShownBox& b = dialogs.Boxes().front();
        const MsgKind kind = b.caption == "Replace" ? MsgKind::Information : MsgKind::Warning;
        // Compares the whole box, not just its text, so a wrong icon or button set fails too. It
        // is an EXPECT because the ASSERT macros need a function that returns void.
        EXPECT_EQ(b, (ShownBox{b.text, kind, mbOK, b.caption, true}));
        return b.caption + ": " + b.text;
    }

    MemoryTextControl control;
    Settings settings;
    ScriptedDialogs dialogs;
    CountedBeeps input;
};

// The empty braces leave the options at their defaults, under which "TWO" finds "two". What is
// kept for Find Again is the text as typed, not the letters that matched.
TEST_F(SearchCommandsTest, FindKeepsTheTextForFindAgainAndSelectsTheMatch) {
    control.LoadShown("|one two");
    EXPECT_TRUE(FindFromDialog(Context(), {"TWO", {}}));
    EXPECT_EQ(control.Shown(), "one [two]");
    EXPECT_EQ(settings.FindAgain, "TWO");
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(SearchCommandsTest, FindThatFailsSaysSoAndLeavesTheSelection) {
    control.LoadShown("o[ne] two");
    EXPECT_FALSE(FindFromDialog(Context(), {"three", {}}));
    EXPECT_EQ(control.Shown(), "o[ne] two");
    EXPECT_EQ(OnlyBox(), "Search Failure: Cannot find \"three\".");
    // The text is kept even when the search fails, so Find Again can repeat it.
    EXPECT_EQ(settings.FindAgain, "three");
}

// The typed text arrives as UTF-8 and is turned into the document's single bytes before the
// search. The match also needs "É" and "é" to count as the same letter, so ignoring case has to
// reach beyond ASCII.
TEST_F(SearchCommandsTest, TypedTextIsSearchedForInTheDocumentsEncoding) {
    control.LoadShown("|caf\xE9");
    EXPECT_TRUE(FindFromDialog(Context(), {"CAF\xC3\x89", {}})); // "CAFÉ" as typed
    EXPECT_EQ(control.Shown(), "[caf\xE9]");
}

// If the missing character were turned into a substitute "?", the search would stop at the "?" in
// this text. The "Ä" that follows shows that a character the code page does hold is still found.
TEST_F(SearchCommandsTest, ACharacterTheDocumentCannotHoldIsFoundNowhere) {
    control.LoadShown("|a?b \xC4");                            // Windows-1252: "?" and "Ä"
    EXPECT_FALSE(FindFromDialog(Context(), {"\xC4\x80", {}})); // "Ā" is not in the code page
    EXPECT_TRUE(FindFromDialog(Context(), {"\xC3\x84", {}}));  // "Ä" is
    EXPECT_EQ(control.Shown(), "a?b [\xC4]");
    control.LoadShown("[?]");
    // The same rule for Replace: a selected "?" must not pass for the find text and be
    // overwritten.
    ReplaceFromDialog(Context(), {"\xC4\x80", "x", {}, ReplaceButton::Replace});
    EXPECT_EQ(control.Shown(), "[?]");
}

TEST_F(SearchCommandsTest, AReplaceTextGoesInAsTheDocumentsBytes) {
    // "café €" and "ł", which Windows-1252 lacks: left out, with one beep.
    control.LoadShown("[x]");
    ReplaceFromDialog(Context(),
                      {"x", "caf\xC3\xA9 \xE2\x82\xAC\xC5\x82", {}, ReplaceButton::Replace});
    // "é" becomes the byte E9 and "€" the byte 80; "ł" has no byte and leaves no substitute
    // behind.
    EXPECT_EQ(control.Text(), "caf\xE9 \x80");
    EXPECT_EQ(input.beeps, 1);
    EXPECT_EQ(settings.ReplaceText, "caf\xC3\xA9 \xE2\x82\xAC\xC5\x82"); // kept as typed
}

// Plain text drops what the code page lacks, but these two kinds can write any character as a
// reference. "ł" is U+0142, which is 322 in decimal, in both notations; the "?" after the RTF form
// is the fallback for readers without Unicode.
TEST_F(SearchCommandsTest, APageOrRtfDocumentTakesTheReplaceTextsReferencesButFindsItsBytes) {
    const struct {
        DocumentKind kind;
        const char* after;
    } cases[] = {
        {DocumentKind::Html, "caf\xE9 caf&eacute; &#322;"},
        {DocumentKind::Rtf, "caf\xE9 caf\\'e9 \\u322?"},
    };
    for (const auto& c : cases) {
        control.kind = c.kind;
        control.LoadShown("|caf\xE9 x");
        // The find text is the display's bytes only: "café" finds "caf\xE9".
        EXPECT_TRUE(FindFromDialog(Context(), {"caf\xC3\xA9", {}}));
        EXPECT_EQ(control.Shown(), "[caf\xE9] x");
        control.LoadShown("caf\xE9 [x]");
        ReplaceFromDialog(Context(), {"x", "caf\xC3\xA9 \xC5\x82", {}, ReplaceButton::Replace});
        EXPECT_EQ(control.Text(), c.after);
        // Nothing had to be left out, so there is no beep. The counter is not reset between the
        // two kinds, so the check covers both.
        EXPECT_EQ(input.beeps, 0);
    }
}

// One press of a button in the Replace dialog: the document before, what the dialog held, and what
// must be seen afterwards.
struct ReplaceCase {
    // Serves both as the test's name, through CaseName, and as the description of a failing row,
    // so it has to differ from row to row.
    const char* what;
    const char* document;
    const char* find;
    const char* replacement;
    SearchOptions options;
    ReplaceButton button;
    const char* after;
    const char* box; // "" for none
};
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.what;
}

// Each constant names just what differs from the default options, which search down, ignore case
// and match inside words.
constexpr SearchOptions kDown{};
constexpr SearchOptions kDownCase{.matchCase = true};
constexpr SearchOptions kUp{.down = false};
constexpr SearchOptions kDownWord{.wholeWord = true};
constexpr auto kNext = ReplaceButton::FindNext;
constexpr auto kReplace = ReplaceButton::Replace;
constexpr auto kAll = ReplaceButton::ReplaceAll;

class ReplaceCases : public SearchCommandsTest,
                     public ::testing::WithParamInterface<ReplaceCase> {};

// Runs one row and then checks what holds for all of them: the two texts are kept for the next
// time even when nothing was found or the find text is empty.
TEST_P(ReplaceCases, ChangeTheTextAndReport) {
    const ReplaceCase& c = GetParam();
    control.LoadShown(c.document);
    ReplaceFromDialog(Context(), {c.find, c.replacement, c.options, c.button});
    EXPECT_EQ(control.Shown(), c.after);
    if (*c.box)
        EXPECT_EQ(OnlyBox(), c.box);
    else
        EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(settings.Find4Replace, c.find);
    EXPECT_EQ(settings.ReplaceText, c.replacement);
    // Replace All opens one step for the whole run, even when there was nothing to replace. A
    // single Replace adds none to this count, although it may change the text.
    EXPECT_EQ(control.undoSteps, c.button == kAll ? 1 : 0);
    // Each pause of the window's updates must have been ended again, or the control would stay
    // frozen after the command.
    EXPECT_EQ(control.suspended, 0);
    EXPECT_EQ(input.beeps, 0);
}

// Replace swaps the selection if it equals the find text under the row's options, then searches
// on. Replace All starts from the caret or the selection, includes a selection that matches, and
// does not wrap round: in "word |word Word" the first word stays. It leaves the caret past the
// last replacement going down and before it going up, so "wordword" is not searched again in
// either direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceCases,
    ::testing::Values(
        ReplaceCase{"find next selects without replacing", "[word] word", "word", "x", kDown, kNext,
                    "word [word]", ""},
        ReplaceCase{"replace: the selection in other capitals, match case off", "[WORD] word",
                    "word", "x", kDown, kReplace, "x [word]", ""},
        ReplaceCase{"replace: the selection in other capitals, match case on, stays", "[Word] word",
                    "word", "x", kDownCase, kReplace, "Word [word]", ""},
        ReplaceCase{"replace: the selection in the same letters, match case on", "[word] Word",
                    "word", "x", kDownCase, kReplace, "x| Word",
                    "Search Failure: Cannot find \"word\"."},
        ReplaceCase{"replace all, match case on: a selection in other capitals stays",
                    "[Word] word", "word", "x", kDownCase, kAll, "Word x|",
                    "Replace: All \"word\" replaced."},
        ReplaceCase{"replace: a selection that is not the find text stays", "[wor]d word", "word",
                    "x", kDown, kReplace, "word [word]", ""},
        ReplaceCase{"replace: the last one, then cannot find", "a [word]", "word", "x", kDown,
                    kReplace, "a x|", "Search Failure: Cannot find \"word\"."},
        ReplaceCase{"replace up goes on before the replacement", "word [word]", "word", "a word",
                    kUp, kReplace, "[word] a word", ""},
        ReplaceCase{"replace all down from the caret, the replacement holds the find text",
                    "word |word Word", "word", "words", kDown, kAll, "word words words|",
                    "Replace: All \"word\" replaced."},
        ReplaceCase{"replace all up from the end, the replacement holds the find text",
                    "x word word|", "word", "wordword", kUp, kAll, "x |wordword wordword",
                    "Replace: All \"word\" replaced."},
        ReplaceCase{"replace all up with the find text selected", "word [word]", "word", "word!",
                    kUp, kAll, "|word! word!", "Replace: All \"word\" replaced."},
        ReplaceCase{"replace all whole words", "|word words word", "word", "x", kDownWord, kAll,
                    "x words x|", "Replace: All \"word\" replaced."},
        ReplaceCase{"replace all with nothing to replace", "|abc", "word", "x", kDown, kAll, "|abc",
                    "Replace: All \"word\" replaced."},
        ReplaceCase{"replace all with an empty find text", "|abc", "", "x", kDown, kAll, "|abc",
                    "Replace: All \"\" replaced."},
        ReplaceCase{"replace all with an empty replacement", "|a-b-c", "-", "", kDown, kAll, "ab|c",
                    "Replace: All \"-\" replaced."}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST_F(SearchCommandsTest, ReplaceAllStopsAtTheSizeLimitKeepingWhatItReplacedAsOneStep) {
    // Room for one more replacement of "ab" by "abcd", not two.
    const std::string filler(kMaxDocumentSize - 3 - 8, '.');
    control.Load("ab ab ab" + filler);
    ReplaceFromDialog(Context(), {"ab", "abcd", kDown, kAll});
    EXPECT_EQ(control.Text(), "abcd ab ab" + filler);
    // The caret stands after the one replacement made, "abcd", where the run stopped.
    EXPECT_EQ(control.GetSelStart(), 4);
    // This beep comes from the command, which stops before asking the control for an edit that
    // would not fit.
    EXPECT_EQ(input.beeps, 1);
    EXPECT_EQ(OnlyBox(), "Search Failure: 1 of \"ab\" replaced. The rest was not: the text would "
                         "pass 32,758 bytes.");
    // Stopping early must still close the step, so that one undo takes back what was replaced.
    EXPECT_EQ(control.undoSteps, 1);
}

// The document is exactly full and the first "ab" is selected, so the very first replacement goes
// through the selection and is turned down by the control itself. No beep may come from the
// command then, or the user would hear two.
TEST_F(SearchCommandsTest, ReplaceAllWhoseSelectionTheControlRefusesStopsThere) {
    const std::string filler(kMaxDocumentSize - 5, '.');
    control.Load("ab ab" + filler, 0, 2);
    ReplaceFromDialog(Context(), {"ab", "abcd", kDown, kAll});
    EXPECT_EQ(control.Text(), "ab ab" + filler);
    EXPECT_EQ(control.refusals, 1); // the control beeps for its refusal
    EXPECT_EQ(input.beeps, 0);
    EXPECT_EQ(OnlyBox(), "Search Failure: 0 of \"ab\" replaced. The rest was not: the text would "
                         "pass 32,758 bytes.");
}

// This document is full as well, but each replacement makes it a byte shorter, so the limit must
// not stop the run.
TEST_F(SearchCommandsTest, ReplaceAllOfAShorterTextIsNeverStopped) {
    const std::string filler(kMaxDocumentSize - 5, '.');
    control.Load("ab ab" + filler);
    ReplaceFromDialog(Context(), {"ab", "a", kDown, kAll});
    EXPECT_EQ(control.Text(), "a a" + filler);
    EXPECT_EQ(OnlyBox(), "Replace: All \"ab\" replaced.");
}

// The window shows the new text before the box: updates resumed and the undo step closed.
TEST_F(SearchCommandsTest, ReplaceAllEndsItsEditBeforeItsBox) {
    for (const char* replacement :
         {"x", "abcdef"}) { // the second one stopped by the limit after one
        // Leaves 5 bytes free after "ab ab". "abcdef" adds 4 each time, so one fits and the second
        // does not; "x" shortens the text and runs to the end.
        const std::string filler(kMaxDocumentSize - 10, '.');
        control.Load("ab ab" + filler);
        // The control is used for both turns, so the count has to start again from zero.
        control.undoSteps = 0;
        // Neither value can be a right answer, so the checks below fail if no box was shown and
        // the callback never ran.
        int suspendedDuringBox = -1, stepsDuringBox = -1;
        std::string textDuringBox;
        // The callback writes to this turn's local variables, so the box it waits for has to come
        // from the call just below, while they still exist.
        dialogs.DuringNextBox([&](const ShownBox&) {
            suspendedDuringBox = control.suspended;
            stepsDuringBox = control.undoSteps;
            textDuringBox = control.Text();
        });
        ReplaceFromDialog(Context(), {"ab", replacement, kDown, kAll});
        EXPECT_EQ(suspendedDuringBox, 0) << replacement;
        EXPECT_EQ(stepsDuringBox, 1) << replacement;
        EXPECT_EQ(textDuringBox, control.Text()) << replacement;
        // Without a replacement, the text during the box and after it would be equal whatever the
        // order of the steps.
        EXPECT_NE(control.Text(), "ab ab" + filler) << replacement;
    }
}

struct GoToCase {
    const char* answer;
    int line; // 1-based line whose start the caret is at
};

TEST_F(SearchCommandsTest, GoToLineOnATenLineText) {
    std::string text;
    // The line end goes before each line but the first, so the text has exactly ten lines and no
    // empty one at its end.
    for (int i = 1; i <= 10; ++i)
        text += (i > 1 ? "\r\nline " : "line ") + std::to_string(i);
    const GoToCase cases[] = {{"1", 1},      {"3", 3},       {" 7", 7},     {"10", 10},
                              {"11", 10},    {"999999", 10}, {"-1", 1},     {"-99999", 1},
                              {"65536", 10}, {"65537", 10},  {"-65535", 1}, {"-65526", 1},
                              {"$A", 10},    {"$2", 2}};
    for (const GoToCase& c : cases) {
        // The caret starts inside the first line and not at its start, so an answer of 1 has to
        // move it too.
        control.Load(text, 5);
        dialogs.AnswerPrompt(c.answer);
        EXPECT_TRUE(GoToLine(control, dialogs)) << c.answer;
        EXPECT_EQ(control.GetSelStart(), control.LineIndex(c.line - 1)) << c.answer;
        EXPECT_EQ(control.GetSelLength(), 0);
    }
    // The prompts of all turns are kept, so this is the one from the first turn. Its limit of 6
    // characters is just enough for the longest answers above, such as "-65535".
    const ShownPrompt& p = dialogs.Prompts().front();
    EXPECT_EQ(p.caption, "Go To Line");
    EXPECT_EQ(p.prompt, "Enter valid Line # (no comma)");
    EXPECT_EQ(p.value, "1");
    EXPECT_EQ(p.maxLength, 6);
    EXPECT_TRUE(p.plainButtons);
}

// Zero or what is no number: a plain box names the lines there are, and the caret stays.
TEST_F(SearchCommandsTest, GoToLineSaysWhichNumbersAreLinesForZeroAndForWhatIsNoNumber) {
    for (const char* answer : {"0", "-0", "abc", "", "  ", "1,000"}) {
        // Offset 5 is the start of "two", so a jump to the first or the last line would be seen as
        // a moved caret.
        control.Load("one\r\ntwo\r\nthree", 5);
        dialogs.AnswerPrompt(answer);
        EXPECT_FALSE(GoToLine(control, dialogs)) << answer;
        EXPECT_EQ(control.GetSelStart(), 5) << answer;
        // An ASSERT, because front() on an empty list would be undefined behaviour.
        ASSERT_EQ(dialogs.Boxes().size(), 1u) << answer;
        EXPECT_EQ(dialogs.Boxes().front(), (ShownBox{"Enter a line number from 1 to 3.",
                                                     MsgKind::Custom, mbOK, "Go To Line", true}))
            << answer;
        // Drops the box just checked, so that the next answer again expects exactly one.
        dialogs = ScriptedDialogs();
    }
}

// The caret waits at the start of the second line, so taking a cancelled prompt for its preset "1"
// would move it and fail the test.
TEST_F(SearchCommandsTest, GoToLineCancelledDoesNothing) {
    control.Load("one\r\ntwo", 5);
    dialogs.CancelPrompt();
    EXPECT_FALSE(GoToLine(control, dialogs));
    EXPECT_EQ(control.GetSelStart(), 5);
}

} // namespace
} // namespace quillbox::testing
