// SPDX-License-Identifier: GPL-3.0-or-later
// Trailing-space cleaning, Insert Line, Delete Line and the mode switches on the real
// text control.
#include "tests/editor/document/engine_fixture.h"
#include "tests/support/case_name.h"

namespace quillbox::testing {
namespace {

// The generator of readable case names from the cases' own names.
const auto kByName = [](const auto& info) { return testsupport::CaseName(info.param.name); };

struct CleanCase {
    const char* name;
    // Keeps the line's last character and removes the spaces just before it. A last character that
    // is itself a space is kept as well: "ab  c  |" becomes "ab  c |".
    bool beforeLast;
    std::string before; // "|" marks the caret
    std::string after;
};

// The text before and after cleaning, for GoogleTest's messages: "ab   |" -> "ab|", and
// "before last" when the line's last character is kept out of the run.
void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << Brief(c.before) << " -> " << Brief(c.after) << (c.beforeLast ? ", before last" : "");
}

// One fixture object is made for each case, so text and session state do not carry over from one
// row to the next.
class Clean : public EngineFixture, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(Clean, RemovesTheRunAndPlacesTheCaret) {
    Load(GetParam().before);
    // Changes the control's text in place; the session is passed along because it holds the switch
    // that turns cleaning off.
    CleanSpaces(control, session, GetParam().beforeLast);
    EXPECT_EQ(Shown(), GetParam().after);
}

// The last two rows fix the length limit, counted with the trailing spaces: 253 + 2 = 255
// characters are cleaned, 255 + 1 = 256 are left alone. A caret behind the removed run moves back
// with its text, so "ab   c|" becomes "abc|".
INSTANTIATE_TEST_SUITE_P(
    Caret, Clean,
    ::testing::Values(
        CleanCase{"CaretAfterRunGoesToNewEnd", false, "ab   |", "ab|"},
        CleanCase{"CaretInsideRunGoesToNewEnd", false, "ab | ", "ab|"},
        CleanCase{"CaretBeforeRunStays", false, "a|b   ", "a|b"},
        CleanCase{"LineEndIsKept", false, "x\r\nab   |\r\ny", "x\r\nab|\r\ny"},
        CleanCase{"LastLineWithoutLineEndStaysWithout", false, "x\r\nab  |", "x\r\nab|"},
        CleanCase{"OnlySpacesLineBecomesEmpty", false, "x\r\n  |\r\ny", "x\r\n|\r\ny"},
        CleanCase{"NoTrailingSpacesNothing", false, "a b|\r\nc ", "a b|\r\nc "},
        CleanCase{"BeforeLastKeepsLastCharacter", true, "ab   |c", "ab|c"},
        CleanCase{"BeforeLastCaretAtEndKeepsItsPlace", true, "ab   c|", "abc|"},
        CleanCase{"BeforeLastCaretBeforeRunStays", true, "a|b   c", "a|bc"},
        CleanCase{"BeforeLastOnlyTouchesSpacesBeforeLast", true, "ab  c  |", "ab  c |"},
        CleanCase{"LongLineIsLeftAlone", false, Rep('a', 255) + " |", Rep('a', 255) + " |"},
        CleanCase{"LineOf255IsCleaned", false, Rep('a', 253) + "  |", Rep('a', 253) + "|"}),
    kByName);

TEST_F(EngineFixture, DirtySpacesKeepsTrailingSpaces) {
    Load("ab   |");
    // The toggle returns the new state, true for keeping the spaces, so the same CleanSpaces call
    // does nothing here and cleans after the second toggle.
    EXPECT_TRUE(ToggleDirtySpaces(session));
    CleanSpaces(control, session, false);
    EXPECT_EQ(Shown(), "ab   |");
    EXPECT_FALSE(ToggleDirtySpaces(session));
    CleanSpaces(control, session, false);
    EXPECT_EQ(Shown(), "ab|");
}

TEST_F(EngineFixture, CleaningNothingLeavesNoUndoStep) {
    // Finding no spaces must not count as an edit, or merely moving through a document would mark
    // it as modified.
    Load("ab|");
    CleanSpaces(control, session, false);
    EXPECT_FALSE(control.CanUndo());
    EXPECT_FALSE(control.Modified());
}

TEST_F(EngineFixture, SelectionSurvivesCleaning) {
    Load("ab   \r\ncd");
    // The selection starts at the b and ends among the trailing spaces. Its end falls back to the
    // new line end, which leaves just the b selected.
    control.SetSelection(1, 4);
    CleanSpaces(control, session, false);
    EXPECT_EQ(control.GetTextBuffer(), "ab\r\ncd");
    EXPECT_EQ(control.GetSelStart(), 1);
    EXPECT_EQ(control.GetSelLength(), 1);
}

TEST_F(EngineFixture, LeavingALineByArrowCleansIt) {
    Load("word   |\r\nnext");
    Type("{Down}");
    EXPECT_EQ(control.GetTextBuffer(), "word\r\nnext");
    // The same move with Shift extends a selection and must leave the spaces in place.
    Load("word   |\r\nnext");
    Type("{S-Down}");
    EXPECT_EQ(control.GetTextBuffer(), "word   \r\nnext");
    EXPECT_EQ(input.Keyboard().Shift(), 0u); // Shift came up again
}

// ---- Insert Line and Delete Line -------------------------------------------------------------

struct LineCase {
    // Ends up in the test's name, so it must be unique within one table; FirstLine can stand in
    // both because the two suites are separate.
    const char* name;
    std::string before;
    std::string after;
};

// The text before and after, for GoogleTest's messages: "a|b\r\ncd" -> "|cd".
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << Brief(c.before) << " -> " << Brief(c.after);
}

class InsertLine : public EngineFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(InsertLine, OpensAnEmptyLineAboveWithTheCaret) {
    Load(GetParam().before);
    // The line moves down whole wherever the caret stands in it: "ab|cd" is not split, and the
    // caret goes to the new empty line.
    InsertEmptyLine(chain);
    EXPECT_EQ(Shown(), GetParam().after);
    // One undo step must take back everything, including the trailing spaces cleaned off the line
    // in the second row.
    control.UndoLast();
    std::string original = GetParam().before;
    // Each row needs its caret mark: without one, find gives npos and erase throws.
    original.erase(original.find('|'), 1);
    EXPECT_EQ(control.GetTextBuffer(), original);
}

INSTANTIATE_TEST_SUITE_P(Lines, InsertLine,
                         ::testing::Values(LineCase{"MidLineMovesWholeLineDown", "x\r\nab|cd\r\ny",
                                                    "x\r\n|\r\nabcd\r\ny"},
                                           LineCase{"CleansTheLineItLeaves", "ab|cd  \r\ny",
                                                    "|\r\nabcd\r\ny"},
                                           LineCase{"FirstLine", "|ab", "|\r\nab"},
                                           LineCase{"LastEmptyLine", "ab\r\n|", "ab\r\n|\r\n"}),
                         kByName);

class DeleteLine : public EngineFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DeleteLine, RemovesTheCaretsLine) {
    Load(GetParam().before);
    // The line goes together with its line end, and the caret lands at the start of the line that
    // moves up. A last line has no line end of its own, and the one before it stays: "ab\r\nc|d"
    // becomes "ab\r\n|".
    DeleteCaretLine(control);
    EXPECT_EQ(Shown(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Lines, DeleteLine,
                         ::testing::Values(LineCase{"MiddleLineFollowingMovesUp", "ab\r\nc|d\r\nef",
                                                    "ab\r\n|ef"},
                                           LineCase{"FirstLine", "a|b\r\ncd", "|cd"},
                                           LineCase{"LastLineStaysEmpty", "ab\r\nc|d", "ab\r\n|"},
                                           LineCase{"OnlyLine", "a|b", "|"}),
                         kByName);

TEST_F(EngineFixture, DangerTogglesTheMode) {
    // The returned value is the new state and must agree with the session's field; the mode starts
    // switched off.
    EXPECT_TRUE(ToggleDanger(session));
    EXPECT_TRUE(session.DangerMode);
    EXPECT_FALSE(ToggleDanger(session));
    EXPECT_FALSE(session.DangerMode);
}

} // namespace
} // namespace quillbox::testing
