// SPDX-License-Identifier: GPL-3.0-or-later
// The key commands behind a key chain on the memory control, typed as the keyboard gives
// the keys. The application-wide hook's keys are typed through the real key events
// (qt/key_commands_test.cpp).
#include "tests/editor/document/engine_fixture.h"

#include <string>
#include <vector>

namespace quillbox::testing {
namespace {

struct KeyCase {
    const char* name;
    std::string before;
    const char* keys;
    std::string after;
};

class KeyCommandsTest : public EngineFixture {};

TEST_F(KeyCommandsTest, KeysTypedIntoTheText) {
    const KeyCase cases[] = {
        {"Ctrl+9 types parentheses", "a|b", "{C-9}", "a(|)b"},
        {"Ctrl+( is Ctrl+9", "|", "{C-(}", "(|)"},
        {"Ctrl+0 steps over the closing one", "|", "{C-9}{C-0}", "()|"},
        {"Ctrl stays down over Ctrl+9 and Ctrl+0", "|", "{+C}90{-C}", "()|"},
        {"Ctrl+hyphen types a hyphen and a space", "a|", "{C--}", "a- |"},
        {"Shift+Enter indents like the line", "    abc|", "{S-Enter}", "    abc\r\n    |"},
        {"Enter cleans and does not indent", "    abc  |", "{Enter}", "    abc\r\n|"},
        {"Shift+Enter without indentation keeps the spaces", "abc  |", "{S-Enter}", "abc  \r\n|"},
        {"Enter breaks a line in the middle", "ab|cd", "{Enter}", "ab\r\n|cd"},
        {"Insert switches to overwrite", "|xyz", "{Insert}ab", "ab|z"},
        {"Shift+Insert pastes and does not switch", "|xyz", "{S-Insert}ab", "PASTEDab|xyz"},
        {"Left cleans the line it leaves", "abc   |", "{Left}", "ab|c"},
        {"Down cleans the line it leaves", "ab  |\r\ncd", "{Down}", "ab\r\ncd|"},
        {"Ctrl+V is not paste", "ab|", "{C-V}", "ab|"},
        {"Backspace deletes before the caret", "abc|", "{Backspace}", "ab|"},
        {"Delete deletes after the caret", "a|bc", "{Delete}", "a|c"},
    };
    for (const KeyCase& c : cases) {
        control.clipboard = "PASTED";
        session.OverwriteMode = false;
        Load(c.before);
        Type(c.keys);
        EXPECT_EQ(Shown(), c.after) << c.name;
    }
}

// A plain Delete or Backspace drops the selection first, leaving the caret where it is,
// and then deletes only the character (or the line end) beside the caret. With Shift or
// Ctrl held the selection stays and the control's own action takes all of it. Ctrl+Backspace
// is left out: in an editor window it is the Delete Line shortcut, which this fixture lacks.
TEST_F(KeyCommandsTest, DeleteAndBackspaceOverASelection) {
    struct Case {
        const char* name;
        std::string before; // "[" and "]" around the selection, "|" at the caret
        const char* keys;
        std::string after;
        std::string clipboard; // afterwards; it holds "PASTED" before
    };
    const Case cases[] = {
        {"Backspace over a forward selection deletes before its end", "a[bc|]d", "{Backspace}",
         "ab|d", "PASTED"},
        {"Backspace over a backward selection deletes before its start", "a[|bc]d", "{Backspace}",
         "|bcd", "PASTED"},
        {"Backspace over a selection takes the line end before the caret", "ab\r\n[|cd]",
         "{Backspace}", "ab|cd", "PASTED"},
        {"Delete over a forward selection deletes after its end", "a[bc|]d", "{Delete}", "abc|",
         "PASTED"},
        {"Delete over a backward selection deletes after its start", "a[|bc]d", "{Delete}", "a|cd",
         "PASTED"},
        {"Delete over a selection takes the line end after the caret", "[ab|]\r\ncd", "{Delete}",
         "ab|cd", "PASTED"},
        {"Shift+Delete cuts a forward selection", "a[bc|]d", "{S-Delete}", "a|d", "bc"},
        {"Shift+Delete cuts a backward selection", "a[|bc]d", "{S-Delete}", "a|d", "bc"},
        {"Shift+Backspace deletes the selection", "a[bc|]d", "{S-Backspace}", "a|d", "PASTED"},
        {"Ctrl+Delete deletes the selection", "a[|bc]d", "{C-Delete}", "a|d", "PASTED"},
    };
    for (const Case& c : cases) {
        control.clipboard = "PASTED";
        LoadSelected(c.before);
        EXPECT_EQ(ShownSelected(), c.before) << c.name;
        Type(c.keys);
        EXPECT_EQ(ShownSelected(), c.after) << c.name;
        EXPECT_EQ(control.clipboard, c.clipboard) << c.name;
    }
}

TEST_F(KeyCommandsTest, ShiftEnterInOverwriteModeOverwritesTheMovedText) {
    session.OverwriteMode = true;
    Load("  ab|cdef");
    Type("{S-Enter}");
    EXPECT_EQ(Shown(), "  ab\r\n  |ef");
    EXPECT_FALSE(chain.pendingEnter);
}

TEST_F(KeyCommandsTest, InsertTogglesTheModeAndItsPanel) {
    Load("|");
    Type("{Insert}");
    EXPECT_TRUE(session.OverwriteMode);
    EXPECT_EQ(site.insertPanel, " OVR");
    Type("{Insert}");
    EXPECT_FALSE(session.OverwriteMode);
    EXPECT_EQ(site.insertPanel, " INS");
}

TEST_F(KeyCommandsTest, DirtySpacesKeepTrailingSpacesOnLeft) {
    session.DirtySpaces = true;
    Load("abc  |");
    Type("{Left}");
    EXPECT_EQ(Shown(), "abc | ");
}

TEST_F(KeyCommandsTest, ShiftArrowKeepsSpacesAndNotesTheCaret) {
    Load("abc  |");
    Type("{S-Left}");
    EXPECT_EQ(control.GetTextBuffer(), "abc  ");
    EXPECT_EQ(control.GetSelLength(), 1);
    EXPECT_EQ(chain.caretMark, 5);
}

TEST_F(KeyCommandsTest, AltZeroShowsTheKeyingWindowsBox) {
    Type("{A-0}");
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<ShownBox>{
                  {"Alt+1..Alt+9 obtains window 1..9\r\n     Alt+W gets list of windows",
                   MsgKind::Warning, mbOK, "Keying Windows", true}}));
}

TEST_F(KeyCommandsTest, F1AsksForHelp) {
    Type("{F1}{S-F1}");
    EXPECT_EQ(site.help, (std::vector<bool>{false, true}));
}

TEST_F(KeyCommandsTest, EveryKeyReleaseReachesTheKeyUpHandler) {
    Load("|");
    Type("a{Left}");
    EXPECT_EQ(keyUps, (std::vector<int>{'A', vk::Left}));
}

} // namespace
} // namespace quillbox::testing
