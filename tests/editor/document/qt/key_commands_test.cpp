// SPDX-License-Identifier: GPL-3.0-or-later
// The key commands and the application-wide hook, typed through the real key events.
#include "tests/editor/document/qt/key_fixture.h"

#include <QClipboard>
#include <QTest>

#include <algorithm>

namespace quillbox::testing {
namespace {

// Types key sequences into the text control and compares the document, caret included, with the
// text expected afterwards. Most tests load a text with the caret written as "|", type keys, and
// read the result in the same notation; the fixture's session, settings, dialogs and clipboard
// decide what a key does or record what it did. These outlast a single key, so the tables put back
// what an earlier row may have changed before they load the next text.
struct KeyCase {
    const char* name;
    std::string before;
    QString keys;
    std::string after;
};

class KeyCommandsTest : public KeyFixture {
protected:
    // Loads a document whose selection is written with "[" and "]" at its ends and "|" at
    // the caret, beside one of them: "a[bc|]d" is selected forwards, "a[|bc]d" backwards.
    void LoadSelected(const std::string& shown) {
        std::string text;
        std::size_t first = 0, last = 0, caret = 0;
        // The marks are not copied, so the size of text at a mark is the offset it stands for.
        // "a[bc|]d" gives the text "abcd" with first 1, caret 3 and last 3.
        for (char c : shown) {
            if (c == '[')
                first = text.size();
            else if (c == ']')
                last = text.size();
            else if (c == '|')
                caret = text.size();
            else
                text += c;
        }
        control->LoadText(text);
        // The anchor is the end where the caret is not. "a[|bc]d" has first and caret at 1 and
        // last at 3, so the anchor is 3 and the selection runs backwards.
        const std::size_t anchor = caret == first ? last : first;
        control->SetSelection(static_cast<int>(anchor), static_cast<int>(caret));
    }
    // The document written as LoadSelected takes it; without a selection only the caret.
    std::string ShownSelected() const {
        std::string text = control->GetTextBuffer();
        // The control's own caret and anchor are read, because a selection's start and end alone
        // would not tell its direction.
        const auto caret =
            static_cast<std::size_t>(control->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        const auto anchor =
            static_cast<std::size_t>(control->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
        if (caret == anchor) return text.insert(caret, "|");
        const bool forwards = anchor < caret;
        // The later mark goes in first, so that the earlier offset still holds. With anchor 1 and
        // caret 3, "abcd" becomes "abc|]d" and then "a[bc|]d".
        text.insert(std::max(anchor, caret), forwards ? "|]" : "]");
        text.insert(std::min(anchor, caret), forwards ? "[" : "[|");
        return text;
    }
};

TEST_F(KeyCommandsTest, KeysTypedIntoTheText) {
    // In the keys, {C-x} is x with Ctrl and {S-x} with Shift, while {+C} and {-C} press and
    // release Ctrl around what stands between. So "{+C}[9{-C}" expects the 9 to be still a Ctrl+9
    // after the bracket pair, which nests parentheses in it. In the row for Left, the spaces go
    // first, which puts the caret at 3, and the move then takes it to 2.
    const KeyCase cases[] = {
        {"Ctrl+[ types a bracket pair", "x|", "{C-[}", "x[|]"},
        {"Ctrl+' types a quote pair without Shift", "x|", "{C-'}", "x\"|\""},
        {"Ctrl stays down after Ctrl+[", "|", "{+C}[9{-C}", "[(|)]"},
        {"Ctrl stays down after Ctrl+'", "|", "{+C}'-{-C}", "\"- |\""},
        {"Ctrl+9 types parentheses", "a|b", "{C-9}", "a(|)b"},
        {"Ctrl+( is Ctrl+9", "|", "{C-(}", "(|)"},
        {"Ctrl+0 steps over the closing one", "|", "{C-9}{C-0}", "()|"},
        {"Ctrl+hyphen types a hyphen and a space", "a|", "{C--}", "a- |"},
        {"Shift+Enter indents like the line", "    abc|", "{S-Enter}", "    abc\r\n    |"},
        {"Enter cleans and does not indent", "    abc  |", "{Enter}", "    abc\r\n|"},
        {"Shift+Enter without indentation keeps the spaces", "abc  |", "{S-Enter}", "abc  \r\n|"},
        {"Enter breaks a line in the middle", "ab|cd", "{Enter}", "ab\r\n|cd"},
        {"Insert switches to overwrite", "|xyz", "{Insert}ab", "ab|z"},
        {"Shift+Insert pastes and does not switch", "|xyz", "{S-Insert}ab", "PASTEDab|xyz"},
        {"Left cleans the line it leaves", "abc   |", "{Left}", "ab|c"},
        {"Down cleans the line it leaves", "ab  |\r\ncd", "{Down}", "ab\r\ncd|"},
        {"Ctrl+Tab runs Tab Insert", "ab|", "{C-Tab}", "ab     |"},
        {"Ctrl+V is not paste", "ab|", "{C-V}", "ab|"},
        {"Backspace deletes before the caret", "abc|", "{Backspace}", "ab|"},
        {"Delete deletes after the caret", "a|bc", "{Delete}", "a|c"},
    };
    // Shift+Insert puts this text in, and the row for Ctrl+V would show it if that key pasted.
    QGuiApplication::clipboard()->setText("PASTED");
    for (const KeyCase& c : cases) {
        // The row for Insert leaves overwrite mode on; without this the next row's "ab" would type
        // over "xy".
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
        QString keys;
        std::string after;
        std::string clipboard; // afterwards; it holds "PASTED" before
    };
    // The caret's end of the selection decides what goes: in "a[bc|]d" Backspace takes the c and
    // Delete the d, but in "a[|bc]d" they take the a and the b. A line end counts as one step, so
    // both of its bytes go together.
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
        // A cut leaves "bc" here. Set again for every row, the clipboard shows whether this row's
        // key wrote to it, even when two cuts of the same text follow each other.
        QGuiApplication::clipboard()->setText("PASTED");
        LoadSelected(c.before);
        Type(""); // the window shown and focused, as it is when a key comes
        // Checks that the selection and its direction came through loading and focusing, so that a
        // failure below is the key's own.
        EXPECT_EQ(ShownSelected(), c.before) << c.name;
        Type(c.keys);
        EXPECT_EQ(ShownSelected(), c.after) << c.name;
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard) << c.name;
    }
}

TEST_F(KeyCommandsTest, ShiftEnterInOverwriteModeOverwritesTheMovedText) {
    session.OverwriteMode = true;
    Load("  ab|cdef");
    Type("{S-Enter}");
    // The new line's two spaces of indentation are typed in overwrite mode as well, so they
    // replace the c and the d that moved down, and "ef" is left.
    EXPECT_EQ(Shown(), "  ab\r\n  |ef");
    // The mark of an Enter under way must be down again once the key is done.
    EXPECT_FALSE(chain.pendingEnter);
}

TEST_F(KeyCommandsTest, InsertTogglesTheModeAndItsPanel) {
    Load("|");
    Type("{Insert}");
    EXPECT_TRUE(session.OverwriteMode);
    // The panel's text is compared with its leading space.
    EXPECT_EQ(panel5, " OVR");
    Type("{Insert}");
    EXPECT_FALSE(session.OverwriteMode);
    EXPECT_EQ(panel5, " INS");
}

TEST_F(KeyCommandsTest, DirtySpacesKeepTrailingSpacesOnLeft) {
    session.DirtySpaces = true;
    Load("abc  |");
    Type("{Left}");
    // With the flag set the line keeps both spaces, and the caret just goes from 5 to 4. Without
    // it, Left would clean the line first.
    EXPECT_EQ(Shown(), "abc | ");
}

TEST_F(KeyCommandsTest, ShiftArrowKeepsSpacesAndNotesTheCaret) {
    Load("abc  |");
    Type("{S-Left}");
    EXPECT_EQ(control->GetTextBuffer(), "abc  ");
    EXPECT_EQ(control->GetSelLength(), 1);
    // The mark is 5, where the caret stood before the move, and not 4, where the selection now
    // ends.
    EXPECT_EQ(chain.caretMark, 5);
}

TEST_F(KeyCommandsTest, AltZeroShowsTheKeyingWindowsBox) {
    Type("{A-0}");
    // Stops the test here if no box came, since the next line reads the first one.
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    const ShownBox& box = dialogs.Boxes()[0];
    EXPECT_EQ(box.caption, "Keying Windows");
    EXPECT_EQ(box.text, "Alt+1..Alt+9 obtains window 1..9\r\n     Alt+W gets list of windows");
    EXPECT_EQ(box.kind, MsgKind::Warning);
    EXPECT_EQ(box.buttons, mbOK);
    EXPECT_TRUE(box.plainButtons);
}

TEST_F(KeyCommandsTest, F1AsksForHelp) {
    Type("{F1}{S-F1}");
    // The flag tells F1 with Shift from F1 without it.
    EXPECT_EQ(help, (std::vector<bool>{false, true}));
}

TEST_F(KeyCommandsTest, BoilerplateKeysDefineTypeAndChange) {
    Load("|");
    // The answer is set before the key is typed, because the prompt opens while the key is being
    // handled.
    dialogs.AnswerPrompt("Dear Sir");
    Type("{C-3}"); // empty: defines it
    ASSERT_EQ(dialogs.Prompts().size(), 1u);
    EXPECT_EQ(dialogs.Prompts()[0].caption, "Boilerplate");
    EXPECT_EQ(dialogs.Prompts()[0].prompt, "Use: Ctrl+3 types | Ctrl+Shift+3 changes.");
    EXPECT_EQ(dialogs.Prompts()[0].value, "");
    EXPECT_EQ(dialogs.Prompts()[0].maxLength, 255);
    EXPECT_TRUE(dialogs.Prompts()[0].plainButtons);
    // The slot is the digit less one: Ctrl+3 uses BPlate[2].
    EXPECT_EQ(settings.BPlate[2], "Dear Sir");
    // Defining a text does not type it as well.
    EXPECT_EQ(Shown(), "|");

    Type("{C-3}"); // defined: types it
    EXPECT_EQ(Shown(), "Dear Sir|");
    // The count is still one, so the second press typed the text without asking.
    EXPECT_EQ(dialogs.Prompts().size(), 1u);

    dialogs.AnswerPrompt("");
    Type("{C-S-3}"); // always the prompt, preset to the text; cleared undefines it
    ASSERT_EQ(dialogs.Prompts().size(), 2u);
    EXPECT_EQ(dialogs.Prompts()[1].value, "Dear Sir");
    EXPECT_EQ(settings.BPlate[2], "");

    dialogs.CancelPrompt();
    // The slot was cleared above, so the key asks again; a cancelled prompt leaves it empty.
    Type("{C-3}");
    EXPECT_EQ(dialogs.Prompts().size(), 3u);
    EXPECT_EQ(settings.BPlate[2], "");
}

TEST_F(KeyCommandsTest, TypedBoilerplateUndoesAsOneStep) {
    settings.BPlate[0] = "one two";
    Load("x|");
    Type("{C-1}");
    EXPECT_EQ(Shown(), "xone two|");
    // A single undo has to take back all seven characters and leave the x that was there before.
    control->UndoLast();
    EXPECT_EQ(control->GetTextBuffer(), "x");
}

TEST_F(KeyCommandsTest, EveryKeyReleaseReachesTheKeyUpHandler) {
    Load("|");
    Type("a{Left}");
    // The codes are those of the keys, not of the characters: a typed "a" is released as 'A'.
    EXPECT_EQ(keyUps, (std::vector<int>{'A', vk::Left}));
}

// One key event as the window system delivers it, without draining the queue.
void RealKey(QWidget* w, bool press, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text);
    // An event built by the program counts as sent by the program; this marks it as coming from
    // the window system.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // The event is handled before notify returns, but input that its handler posts stays queued
    // until the events are drained.
    QApplication::instance()->notify(w, &e);
}

TEST_F(KeyCommandsTest, KeyReleasedBeforeTheQueueRunsLeavesCtrlMarkedUp) {
    struct Case {
        const char* name;
        int qtKey;
        std::string after;
    } cases[] = {
        {"Ctrl+[", Qt::Key_BracketLeft, "x[|]"},
        {"Ctrl+'", Qt::Key_Apostrophe, "x\"|\""},
        {"Ctrl+B", Qt::Key_B, "x[|]"},
        {"Ctrl+9", Qt::Key_9, "x(|)"},
    };
    for (const Case& c : cases) {
        Load("x|");
        // Shows and focuses the window beforehand, since the raw events below do not go through
        // Type.
        Type("");
        RealKey(control, true, Qt::Key_Control, Qt::ControlModifier, {});
        RealKey(control, true, c.qtKey, Qt::ControlModifier, {});
        // The key comes up while Ctrl is still held and the input posted by its press is still
        // waiting. The pair must come out whole all the same, with the caret between its halves.
        RealKey(control, false, c.qtKey, Qt::ControlModifier, {}); // before the queue runs
        test::DrainEvents();
        // Ctrl's own release carries no modifier, as Ctrl is no longer held then.
        RealKey(control, false, Qt::Key_Control, Qt::NoModifier, {});
        test::DrainEvents();
        EXPECT_EQ(Shown(), c.after) << c.name;
    }
}

} // namespace
} // namespace quillbox::testing
