// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu and the text's pop-up menu of a real editor window offscreen, its menus in
// a menu bar as the frame shows them: item enabling, the clipboard commands, Undo on
// Ctrl+Z after the typing engine's multi-part edits and a run of typing, and Redo.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>

#include "editor/document/qt/status_bar.h"
#include "editor/markup/markup_menu_texts.h"
#include "tests/editor/shell/qt/markup_fixture.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/support/case_name.h"

namespace quillbox::testing {
namespace {

// Each test loads a document written with its caret or selection marked, types keys or triggers
// menu actions, and compares the text, the clipboard or the items' enabled states with what is
// expected. The editor, its text control and the settings come from MarkupFixture; the clipboard
// is the application's, so a test that depends on its content sets or copies it first. Enabling is
// worked out as a menu is about to show and lifted as it hides, so those tests emit the menu's
// signals themselves. The undo tests count steps: they type, press Ctrl+Z, and check how much
// went.
class EditMenuTest : public MarkupFixture {
protected:
    static void SetClipboard(const QString& text) { QApplication::clipboard()->setText(text); }
    static QString Clipboard() { return QApplication::clipboard()->text(); }
    // Taken by position: the Edit menu has to stay second among the editor's menus.
    QMenu* EditMenu() const { return editor->EditorMenus()[1]; }
    // Which items are enabled, in the order of EditItemStates, then the pop-up's six.
    std::string Enabled() const {
        // Seven digits, a space, six digits. The pop-up has no Delete, so a selection with an
        // empty clipboard reads "0011110 001110": cut, copy, delete and copy all above, cut, copy
        // and copy all in the pop-up.
        std::string s;
        for (QAction* a :
             {Probe(editor).undoAction(), Probe(editor).redoAction(), Probe(editor).cutAction(),
              Probe(editor).copyAction(), Probe(editor).deleteAction(),
              Probe(editor).copyAllAction(), Probe(editor).pasteAction()})
            s += a->isEnabled() ? '1' : '0';
        s += ' ';
        for (QAction* a : {Probe(editor).popUpUndoAction(), Probe(editor).popUpRedoAction(),
                           Probe(editor).popUpCutAction(), Probe(editor).popUpCopyAction(),
                           Probe(editor).popUpCopyAllAction(), Probe(editor).popUpPasteAction()})
            s += a->isEnabled() ? '1' : '0';
        return s;
    }
};

struct EnablingCase {
    // Also the source of the test's name, so it must differ from case to case.
    const char* what;
    const char* document; // "|" the caret, "[...]" a selection
    const char* clipboard;
    const char* keys; // typed after loading: an edit to undo, an undo to redo
    // undo redo cut copy delete copyAll paste, then the pop-up's undo redo cut copy copyAll
    // paste
    const char* enabled;
};
// googletest finds this by argument-dependent lookup to print the parameter, so it stays in the
// struct's namespace.
void PrintTo(const EnablingCase& c, std::ostream* os) {
    *os << c.what;
}

class EditItemEnabling : public EditMenuTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(EditItemEnabling, FollowsTheTextAndTheClipboardInBothMenus) {
    const EnablingCase& c = GetParam();
    Load(c.document);
    Type(QString::fromLatin1(c.keys));
    // Set after the typing, so no key typed before can change what Paste sees.
    SetClipboard(QString::fromLatin1(c.clipboard));
    // The signal alone makes the editor work out the states, for the pop-up's items too, without a
    // menu on the screen.
    Q_EMIT EditMenu()->aboutToShow();
    EXPECT_EQ(Enabled(), c.enabled);
    // A disabled QAction ignores its shortcut, so states left from the last showing would block
    // keys after the text changed. The reset to all ones also keeps the pop-up check below from
    // passing on the Edit menu's results.
    Q_EMIT EditMenu()->aboutToHide(); // closed: every shortcut acts again
    EXPECT_EQ(Enabled(), "1111111 111111");
    Q_EMIT Probe(editor).popUpMenu()->aboutToShow();
    EXPECT_EQ(Enabled(), c.enabled);
}

// On an empty text Copy All is off in the Edit menu but on in the pop-up, hence the lone 1 in
// "0000000 000010".
INSTANTIATE_TEST_SUITE_P(
    Cases, EditItemEnabling,
    ::testing::Values(
        EnablingCase{"nothing selected", "ab|c", "x", "", "0000011 000011"},
        EnablingCase{"empty text, empty clipboard", "|", "", "", "0000000 000010"},
        EnablingCase{"a selection, empty clipboard", "a[bc]", "", "", "0011110 001110"},
        EnablingCase{"after an edit", "ab|", "x", "z", "1000011 100011"},
        EnablingCase{"after an undo", "ab|", "x", "z{C-z}", "0100011 010011"},
        EnablingCase{"after an undo and a redo", "ab|", "x", "z{C-z}{C-y}", "1000011 100011"}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST_F(EditMenuTest, CopyAllCopiesTheWholeTextAndPutsTheCaretAtTheStart) {
    Load("one\r\ntw|o");
    Type("{C-S-Insert}");
    EXPECT_EQ(Clipboard(), "one\r\ntwo");
    EXPECT_EQ(Shown(), "|one\r\ntwo");
}

TEST_F(EditMenuTest, CutCopyPasteAndDeleteOnTheirKeys) {
    Load("one [two] three");
    Type("{C-Insert}");
    EXPECT_EQ(Clipboard(), "two");
    Type("{S-Delete}");
    EXPECT_EQ(Shown(), "one | three");
    // Loaded again because the cut used up the selection.
    Load("one [two] three");
    Type("{C-Delete}");
    EXPECT_EQ(Shown(), "one | three");
    EXPECT_EQ(Clipboard(), "two");
}

TEST_F(EditMenuTest, PasteMakesLineEndsCrLfAndShowsTheNewLineAndColumn) {
    Load("ab|");
    SetClipboard("x\ny\rz");
    Type("{S-Insert}");
    EXPECT_EQ(Shown(), "abx\r\ny\r\nz|");
    EXPECT_EQ(Probe(editor).statusBar()->lineColumn->Caption(), " 3 : 2");
}

TEST_F(EditMenuTest, APasteThatWouldPassTheLimitIsRefused) {
    // Leaves room for two bytes. The three of "xyz" are refused as a whole, not cut down to "xy".
    const std::string full(static_cast<std::size_t>(kMaxDocumentBytes) - 2, 'a');
    Load(full + "|");
    SetClipboard("xyz");
    Type("{S-Insert}");
    EXPECT_EQ(control->GetTextBuffer(), full);
}

TEST_F(EditMenuTest, SelectAllSelectsTheWholeText) {
    Load("one\r\ntw|o");
    Pick("Select &All");
    EXPECT_EQ(Shown(), "[one\r\ntwo]");
}

struct UndoCase {
    const char* what;
    bool wordWrap;
    const char* document;
    const char* keys;
};
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.what;
}

class UndoOnCtrlZ : public EditMenuTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoOnCtrlZ, TakesBackTheWholeEditInOneStep) {
    const UndoCase& c = GetParam();
    settings.WrdWrapOn = c.wordWrap;
    // "one two t" is 9 characters; the "x" typed first fills column 10 and the "r" of the wrap
    // case goes past it.
    settings.LineEndColumn = 10;
    Load(c.document);
    Type("x"); // an edit of its own before, which stays
    // Taken after the "x": an undo that reaches too far back removes the "x" as well and no longer
    // matches.
    const std::string before = control->GetTextBuffer();
    Type(QString::fromLatin1(c.keys));
    // If the keys did nothing, Ctrl+Z would take back the "x" instead and the last check would
    // fail for a misleading reason.
    ASSERT_NE(control->GetTextBuffer(), before);
    Type("{C-z}");
    EXPECT_EQ(control->GetTextBuffer(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoOnCtrlZ,
                         ::testing::Values(UndoCase{"a wrap", true, "one two t|", "r"},
                                           UndoCase{"a Tab Insert", false, "ab|cd", "{F8}"},
                                           UndoCase{"a pair", false, "ab|", "{C-p}"}),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// Four typed letters are one undo step, and a redo puts the caret back behind them.
TEST_F(EditMenuTest, ARunOfTypingUndoesAtOnceAndRedoesOnEitherKey) {
    Load("one |");
    Type("word");
    Type("{C-z}");
    EXPECT_EQ(Shown(), "one |");
    Type("{C-S-z}");
    EXPECT_EQ(Shown(), "one word|");
    Type("{C-z}{C-y}");
    EXPECT_EQ(Shown(), "one word|");
}

TEST_F(EditMenuTest, AWordWithALetterBeyondAsciiUndoesAtOnceInsertedOrTypedOver) {
    Load("one |");
    // The "é" is two bytes in UTF-8 but one typed character; fromLatin1 would make two characters
    // of it.
    Type(QString::fromUtf8("caf\xC3\xA9s"));
    EXPECT_EQ(Shown(), "one caf\xC3\xA9s|");
    Type("{C-z}");
    EXPECT_EQ(Shown(), "one |");
    Type("{C-S-z}");
    EXPECT_EQ(Shown(), "one caf\xC3\xA9s|");

    Load("|abcdefg");
    // Switches to typing over. Five characters replace "abcde", the two-byte "é" taking the place
    // of the "d" alone, so "fg" remains.
    Type("{Insert}");
    Type(QString::fromUtf8("caf\xC3\xA9s"));
    EXPECT_EQ(Shown(), "caf\xC3\xA9s|fg");
    Type("{C-z}");
    EXPECT_EQ(control->GetTextBuffer(), "abcdefg");
    // Back to inserting.
    Type("{Insert}");
}

TEST_F(EditMenuTest, ACaretMoveOrACommandEndsARunOfTyping) {
    Load("|");
    // Left and Right return the caret to where it was, yet they end the run. That leaves four
    // steps: "ab", "cd", the pair and "ef"; the three undos below take back the last three.
    Type("ab{Left}{Right}cd{C-p}ef");
    EXPECT_EQ(Shown(), "abcd(ef|)");
    Type("{C-z}");
    EXPECT_EQ(Shown(), "abcd(|)");
    Type("{C-z}");
    EXPECT_EQ(Shown(), "abcd|");
    Type("{C-z}");
    EXPECT_EQ(Shown(), "ab|");
}

TEST_F(EditMenuTest, ThePopUpMenusUndoAndRedoAct) {
    Load("ab|");
    Type("cd");
    Probe(editor).popUpUndoAction()->trigger();
    EXPECT_EQ(Shown(), "ab|");
    Probe(editor).popUpRedoAction()->trigger();
    EXPECT_EQ(Shown(), "abcd|");
}

TEST_F(EditMenuTest, TheRightButtonOpensThePopUpMenuWithItsItemsEnabled) {
    Load("a[bc]");
    // Carries both the viewport's own position and the screen position, as a real right click
    // does.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            control->viewport()->mapToGlobal(QPoint(5, 5)));
    // Delivered at once. The handler has to return with the menu still open, or the checks below
    // would not be reached.
    QApplication::sendEvent(control->viewport(), &event);
    EXPECT_TRUE(Probe(editor).popUpMenu()->isVisible());
    EXPECT_TRUE(Probe(editor).popUpCutAction()->isEnabled());
    Probe(editor).popUpMenu()->hide();
    // Copies "abc", not the selected "bc".
    Probe(editor).popUpCopyAllAction()->trigger();
    EXPECT_EQ(Clipboard(), "abc");
}

TEST_F(EditMenuTest, TheMarkupItemsStandAfterDeleteLine) {
    QStringList captions;
    // Separators become "-" so that their places can be checked like captions; the shortcut after
    // the tab is dropped.
    for (QAction* a : EditMenu()->actions())
        captions << (a->isSeparator() ? "-" : a->text().section(u'\t', 0, 0)); // the caption
    const auto at = captions.indexOf("&Delete Line");
    // indexOf gives -1 for a missing caption, which would make the slice below meaningless.
    ASSERT_GE(at, 0);
    EXPECT_EQ(captions.mid(at - 1, 4),
              (QStringList{"&Insert Line", "&Delete Line",
                           QString::fromLatin1(markup_menu_text::kParenthesesItem),
                           QString::fromLatin1(markup_menu_text::kBracketsItem)}));
    EXPECT_EQ(captions.mid(captions.indexOf("Select &All") - 1, 2),
              (QStringList{"-", "Select &All"}));
    EXPECT_EQ(captions.mid(captions.indexOf(QString::fromLatin1(markup_menu_text::kEndTagItem)), 2),
              (QStringList{QString::fromLatin1(markup_menu_text::kEndTagItem), "-"}));
}

} // namespace
} // namespace quillbox::testing
