// SPDX-License-Identifier: GPL-3.0-or-later
// The Search menu of a real editor window offscreen: its keys, the Find and Replace
// dialogs (each window's own, keeping their options), Find Again in any editor after an
// activation, Replace All on the real control as one undo step painted before its box,
// the line and column after a search, Go To Line and its box for what is no line number,
// and the search routine on the control under both display encodings.
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include "editor/document/document_file.h"
#include "editor/document/qt/search_dialog.h"
#include "editor/document/qt/status_bar.h"
#include "editor/document/search.h"
#include "tests/editor/shell/qt/markup_fixture.h"
#include "tests/editor/support/editor_window_probe.h"

namespace quillbox::testing {
namespace {

// Drives an editor window by typed keys and dialog clicks, then compares its text with strings in
// which | marks the caret and square brackets the selection. Search texts travel both ways through
// the settings: they fill a dialog's edits when it opens, and a search from the Find dialog writes
// its text back. A test that relies on stored texts therefore sets them before it types the key.
// Message boxes and prompts go to the scripted dialogs, which record them and give the prepared
// answers.
class SearchMenuTest : public MarkupFixture {
protected:
    SearchDialog* Find() const { return Probe(editor).findDialog(); }
    SearchDialog* Replace() const { return Probe(editor).replaceDialog(); }
    // Gives an empty text when no box has been shown, since back() on an empty list is undefined;
    // a test that expects a message then fails normally.
    std::string LastBox() const {
        return dialogs.Boxes().empty() ? "" : dialogs.Boxes().back().text;
    }
};

TEST_F(SearchMenuTest, ShiftF5ShowsTheFindDialogWithTheLastSearchAndFindNextSelects) {
    settings.FindAgain = "two";
    Load("|one two one two");
    EXPECT_FALSE(Find()->isVisible());
    Type("{S-F5}");
    ASSERT_TRUE(Find()->isVisible());
    EXPECT_EQ(Find()->findEdit->text(), "two");
    EXPECT_TRUE(Find()->downButton->isChecked()); // starts down
    EXPECT_TRUE(Probe(editor).findAgainAction()->isEnabled());
    Find()->findNextButton->click();
    EXPECT_EQ(Shown(), "one [two] one two");
    EXPECT_TRUE(Find()->isVisible()); // modeless: it stays
    Find()->findEdit->setText("ONE");
    Find()->findNextButton->click();
    EXPECT_EQ(Shown(), "one two [one] two");
    EXPECT_EQ(settings.FindAgain, "ONE");
    // The selection is at offset 8 and no "one" follows it. The one at offset 0 is not found,
    // because a search down does not wrap round to the start, and the failed search leaves the
    // selection as it was.
    Find()->findNextButton->click();
    EXPECT_EQ(LastBox(), "Cannot find \"ONE\".");
    EXPECT_EQ(dialogs.Boxes().back().caption, "Search Failure");
    EXPECT_EQ(Shown(), "one two [one] two");
}

TEST_F(SearchMenuTest, F5RepeatsTheDialogsSearchWithItsOptionsWithoutShowingIt) {
    Load("|word words word");
    Type("{S-F5}");
    Find()->findEdit->setText("word");
    Find()->wholeWordBox->setChecked(true);
    Find()->hide();
    Type("{F5}");
    EXPECT_EQ(Shown(), "[word] words word"); // whole word, from offset 0
    // The search goes on after the selected match, passes over "words" at offset 5 and stops at
    // offset 11.
    Type("{F5}");
    EXPECT_EQ(Shown(), "word words [word]");
    EXPECT_FALSE(Find()->isVisible());
    // F5 reads the direction from the hidden dialog at each press, so this change alone turns the
    // next search back from offset 11 to offset 0.
    Find()->upButton->setChecked(true);
    Type("{F5}");
    EXPECT_EQ(Shown(), "[word] words word");
}

TEST_F(SearchMenuTest, EachDialogKeepsItsOptionsBetweenUses) {
    Type("{S-F5}");
    Find()->upButton->setChecked(true);
    Find()->matchCaseBox->setChecked(true);
    Find()->cancelButton->click();
    EXPECT_FALSE(Find()->isVisible());
    Type("{A-F5}");
    EXPECT_TRUE(Replace()->isVisible());
    EXPECT_TRUE(Replace()->downButton->isChecked()); // the Replace dialog's own options
    Type("{S-F5}");
    EXPECT_TRUE(Find()->upButton->isChecked());
    EXPECT_TRUE(Find()->matchCaseBox->isChecked());
}

TEST_F(SearchMenuTest, ActivationHandsTheLastSearchOfAnyEditorToFindAgain) {
    auto* other = new EditorWindow(Context());
    static_cast<QMdiArea*>(window.centralWidget())->addSubWindow(other);
    other->showMaximized();
    other->textControl->LoadText("beta alpha");
    Probe(other).findDialog()->findEdit->setText("alpha");
    Probe(other).findDialog()->findNextButton->click();
    EXPECT_EQ(settings.FindAgain, "alpha");

    Load("|alpha beta");
    // Activating the window is what brings the shared search text into its own Find dialog. The
    // events are drained first so that the activation has been handled before the dialog is read.
    static_cast<QMdiArea*>(window.centralWidget())->setActiveSubWindow(editor);
    test::DrainEvents();
    EXPECT_EQ(Find()->findEdit->text(), "alpha");
    EXPECT_TRUE(Probe(editor).findAgainAction()->isEnabled());
    Type("{F5}");
    EXPECT_EQ(Shown(), "[alpha] beta");
}

TEST_F(SearchMenuTest, ThePopUpMenusFindShowsTheFindDialog) {
    Probe(editor).popUpFindAction()->trigger();
    EXPECT_TRUE(Find()->isVisible());
}

TEST_F(SearchMenuTest, TheSearchButtonsWaitForAFindText) {
    Type("{A-F5}");
    // Cleared explicitly, so that the check does not depend on what the dialog was filled with
    // when it opened.
    Replace()->findEdit->clear();
    for (QPushButton* b :
         {Replace()->findNextButton, Replace()->replaceButton, Replace()->replaceAllButton})
        EXPECT_FALSE(b->isEnabled());
    Replace()->findEdit->setText("x");
    EXPECT_TRUE(Replace()->replaceAllButton->isEnabled());
    EXPECT_TRUE(Replace()->cancelButton->isEnabled());
}

TEST_F(SearchMenuTest, ReplaceAllOnTheControlIsOneUndoStep) {
    settings.Find4Replace = "cat";
    // The replacement contains the text searched for, so the search must go on after each inserted
    // "big cat"; starting inside it would match the new "cat" again without end. Match case is
    // off, so "CAT" is replaced too.
    settings.ReplaceText = "big cat";
    Load("|a cat, a CAT.");
    Type("{A-F5}");
    EXPECT_EQ(Replace()->findEdit->text(), "cat");
    EXPECT_EQ(Replace()->replaceEdit->text(), "big cat");
    Replace()->replaceAllButton->click();
    EXPECT_EQ(control->GetTextBuffer(), "a big cat, a big cat.");
    EXPECT_EQ(LastBox(), "All \"cat\" replaced.");
    Type("{C-z}");
    EXPECT_EQ(control->GetTextBuffer(), "a cat, a CAT.");
}

// The box comes over the new text: the control holds back no paint while it shows.
TEST_F(SearchMenuTest, ReplaceAllShowsTheNewTextBeforeItsInformationBox) {
    Load("|a cat, a cat.");
    Type("{A-F5}");
    Replace()->findEdit->setText("cat");
    Replace()->replaceEdit->setText("dog");
    // Starts as true so that the test fails if no box is shown and the callback never runs. The
    // callback runs while the box is up, which is the only moment at which the held-back state can
    // be seen from here.
    bool heldBack = true;
    std::string shown;
    dialogs.DuringNextBox([&](const ShownBox&) {
        heldBack = control->HoldsBackUpdates();
        shown = control->GetTextBuffer();
    });
    Replace()->replaceAllButton->click();
    EXPECT_FALSE(heldBack);
    EXPECT_EQ(shown, "a dog, a dog.");
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes().back(),
              (ShownBox{"All \"cat\" replaced.", MsgKind::Information, mbOK, "Replace", true}));
}

TEST_F(SearchMenuTest, FindAndReplaceShowTheNewLineAndColumn) {
    Load("|one\r\ntwo cat\r\nthree\r\n cat");
    Type("{S-F5}");
    Find()->findEdit->setText("cat");
    Find()->findNextButton->click();
    EXPECT_EQ(Shown(), "one\r\ntwo [cat]\r\nthree\r\n cat");
    const auto lineColumn = [&] { return Probe(editor).statusBar()->lineColumn->Caption(); };
    // The panel gives the start of the selection, counted from 1: "cat" follows the four
    // characters of "two " and so stands at column 5, not at its end, column 8.
    EXPECT_EQ(lineColumn(), " 2 : 5");
    Find()->hide();
    Type("{A-F5}");
    Replace()->findEdit->setText("cat");
    Replace()->replaceEdit->setText("dog");
    Replace()->replaceButton->click();
    EXPECT_EQ(Shown(), "one\r\ntwo dog\r\nthree\r\n [cat]");
    EXPECT_EQ(lineColumn(), " 4 : 2");
}

// The box shows over the replaced text; once it is closed the panel shows where the caret
// went, after the last replacement.
TEST_F(SearchMenuTest, ReplaceAllShowsTheNewLineAndColumnAfterItsBox) {
    Load("|one cat\r\ntwo cats\r\nthree");
    const auto lineColumn = [&] { return Probe(editor).statusBar()->lineColumn->Caption(); };
    EXPECT_EQ(lineColumn(), " 1 : 1");
    Type("{A-F5}");
    Replace()->findEdit->setText("cat");
    Replace()->replaceEdit->setText("dog");
    std::string shown;
    dialogs.DuringNextBox([&](const ShownBox&) { shown = control->GetTextBuffer(); });
    Replace()->replaceAllButton->click();
    EXPECT_EQ(shown, "one dog\r\ntwo dogs\r\nthree");
    // Whole word is off, so the "cat" in "cats" is replaced as well, and the caret ends between
    // the new "dog" and the "s" that was left.
    EXPECT_EQ(Shown(), "one dog\r\ntwo dog|s\r\nthree");
    EXPECT_EQ(lineColumn(), " 2 : 8");
}

TEST_F(SearchMenuTest, ReplaceAllAtTheLimitBeepsOnceAndKeepsWhatFits) {
    // With the 8 bytes of "ab ab ab" the document is 3 bytes under the limit. Each replacement
    // adds 2: the first leaves 1 byte free, and the second would pass the limit by 1, so exactly
    // one is made.
    const std::string filler(kMaxDocumentSize - 3 - 8, '.');
    Load("|ab ab ab" + filler);
    Type("{A-F5}");
    Replace()->findEdit->setText("ab");
    Replace()->replaceEdit->setText("abcd");
    Replace()->replaceAllButton->click();
    EXPECT_EQ(control->GetTextBuffer(), "abcd ab ab" + filler);
    EXPECT_EQ(input.beeps, 1);
    EXPECT_EQ(LastBox(), "1 of \"ab\" replaced. The rest was not: the text would pass 32,758 "
                         "bytes.");
    // One undo takes back the replacement that was made, although the run stopped early.
    Type("{C-z}");
    EXPECT_EQ(control->GetTextBuffer(), "ab ab ab" + filler);
}

TEST_F(SearchMenuTest, ReplaceReplacesTheSelectionInOtherCapitalsAndSelectsTheNext) {
    Load("[Cat] cat");
    Type("{A-F5}");
    Replace()->findEdit->setText("cat");
    Replace()->replaceEdit->setText("dog");
    Replace()->replaceButton->click();
    EXPECT_EQ(Shown(), "dog [cat]");
}

TEST_F(SearchMenuTest, ReplaceWithMatchCaseLeavesASelectionInOtherCapitals) {
    Load("[Cat] cat");
    Type("{A-F5}");
    Replace()->findEdit->setText("cat");
    Replace()->replaceEdit->setText("dog");
    // With match case on, the selected "Cat" is not a match, so the click replaces nothing and
    // only moves on to the next "cat".
    Replace()->matchCaseBox->setChecked(true);
    Replace()->replaceButton->click();
    EXPECT_EQ(Shown(), "Cat [cat]");
}

TEST_F(SearchMenuTest, CtrlF5GoesToTheLineAndShowsIt) {
    Load("one\r\ntwo\r\nthr|ee\r\nfour");
    dialogs.AnswerPrompt("2");
    Type("{C-F5}");
    EXPECT_EQ(Shown(), "one\r\n|two\r\nthree\r\nfour");
    EXPECT_EQ(Probe(editor).statusBar()->lineColumn->Caption(), " 2 : 1");
    EXPECT_EQ(dialogs.Prompts().back().caption, "Go To Line");
}

TEST_F(SearchMenuTest, GoToLineWithNoLineNumberSaysWhichAreAndTheCaretStays) {
    Load("one\r\ntw|o");
    // Three kinds of bad answer: no number, a number below the first line, and an empty answer.
    // The upper bound in the message is the document's line count, here 2.
    for (const char* answer : {"x1", "0", ""}) {
        dialogs.AnswerPrompt(answer);
        Type("{C-F5}");
        EXPECT_EQ(LastBox(), "Enter a line number from 1 to 2.") << answer;
        EXPECT_EQ(dialogs.Boxes().back().caption, "Go To Line");
    }
    EXPECT_TRUE(frame.errors.empty());
    EXPECT_EQ(Shown(), "one\r\ntw|o");
}

struct ControlCase {
    const char* what;
    std::string text;
    std::string searchText;
    int start, length; // of the match, -1 when none
};

TEST_F(SearchMenuTest, FindInTextCountsTheDocumentsBytesUnderBothDisplays) {
    const ControlCase cases[] = {
        {"Windows-1252: a capital matches its small letter", "caf\xE9 CAF\xC9!", "\xC9!", 8, 2},
        {"Windows-1252: whole text", "caf\xE9\r\nx", "X", 6, 1},
        {"UTF-8: accented letters keep their case", "caf\xC3\xA9 CAF\xC3\x89", "CAF\xC3\x89", 6, 5},
        {"UTF-8: nothing", "caf\xC3\xA9", "CAF\xC3\x89", -1, 0},
    };
    for (const ControlCase& c : cases) {
        control->LoadText(c.text);
        control->SetSelStart(0);
        // The map that folds capitals is made anew for each text, from the display the control
        // reports after loading it. Positions count bytes: in the third case "caf", the two-byte
        // letter and the space take 6, so the match starts at 6, and its own two-byte letter makes
        // it 5 long.
        const bool found = FindInText(*control, c.searchText, {}, UpperCaseMap(control->Display()));
        EXPECT_EQ(found, c.start >= 0) << c.what;
        // Without a match there is no selection to compare, so start and length are checked only
        // after a find.
        if (found) {
            EXPECT_EQ(control->GetSelStart(), c.start) << c.what;
            EXPECT_EQ(control->GetSelLength(), c.length) << c.what;
        }
    }
}

} // namespace
} // namespace quillbox::testing
