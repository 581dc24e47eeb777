// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling check on a real editor window: the squiggles under misspelt words as the
// text is loaded and typed, drawn under the text; the pop-up's suggestions, "Add to
// Dictionary" and "Ignore"; the Format menu's toggle; and a run with no dictionary.
#include "editor/document/qt/spelling_view.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/qt/status_bar.h"
#include "editor/document/spelling_texts.h"
#include "tests/editor/support/editor_parts.h"
#include "tests/editor/support/editor_window_probe.h"
#include "tests/editor/support/type_keys.h"

namespace quillbox {
namespace {

// Runs a real editor window's spelling check against a fake checker and reads the outcome back as
// marks, pop-up items and pixels. The inherited parts hold the settings and the spelling object,
// which windows made from the same Context() share. Load refreshes the view so that marks can be
// read immediately, while typed edits are marked only after the view's pause, so those tests wait
// first. Pop-up tests call PopUpItems for a text offset, then trigger an entry found by PopUpItem.
// The last test stands apart, with a spelling object that gets no checker.
class SpellingViewTest : public ::testing::Test, protected testing::EditorParts {
protected:
    SpellingViewTest() : window(new EditorWindow(Context())) {}
    // The window is built on the parts' context and must go before them: this body runs before the
    // EditorParts base is destroyed.
    ~SpellingViewTest() override { delete window; }

    QsciTextControl& Control() { return *window->textControl; }
    SpellingView& View() { return *Probe(window).spelling(); }
    // The cast is unchecked and holds only while the parts give their spelling object the fake
    // checker.
    testing::FakeSpellChecker& Checker() {
        return static_cast<testing::FakeSpellChecker&>(*spelling.Checker());
    }
    void Load(const std::string& text, const std::string& fileName = "notes.txt") {
        // The name is captured by value because the control keeps the callback after this call
        // returns. It is set before the text is loaded, so the check already sees which kind of
        // file it has.
        Control().fileName = [fileName] { return fileName; };
        Control().LoadText(text);
        View().Refresh();
    }
    // The marked runs of the text, separated by " | ".
    std::string Marked() {
        std::string shown;
        const std::string text = Control().GetTextBuffer();
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
            // A run starts at a marked offset whose predecessor is unmarked. In "teh cat\r\nwrold"
            // those are offsets 0 and 9, giving "teh | wrold"; offsets inside a run are skipped
            // here.
            if (!Control().MarkedMisspelt(i) || (i > 0 && Control().MarkedMisspelt(i - 1)))
                continue;
            int end = i;
            while (end < static_cast<int>(text.size()) && Control().MarkedMisspelt(end))
                ++end;
            if (!shown.empty()) shown += " | ";
            shown += text.substr(i, end - i);
        }
        return shown;
    }
    // Lists the whole menu after the spelling items for offset are added, the usual entries
    // included, with "-" for a separator.
    QStringList PopUpItems(int offset) {
        View().AddPopUpItems(Probe(window).popUpMenu(), offset);
        QStringList items;
        for (QAction* a : Probe(window).popUpMenu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }
    // The marks once the typing's pause has let the edits be checked.
    std::string MarkedAfterThePause() {
        // qWait handles events, so the view's timer can fire; the extra 100 ms leave room for the
        // check itself.
        QTest::qWait(SpellingView::kPauseMs + 100);
        return Marked();
    }
    // Searches only the items the view added at the last PopUpItems call, so that call must come
    // first, on a misspelt word. The callers trigger the result without testing for null.
    QAction* PopUpItem(const QString& text) {
        for (QAction* a : View().popUpItems)
            if (a->text() == text) return a;
        return nullptr;
    }

    EditorWindow* window;
};

TEST_F(SpellingViewTest, MarksTheMisspeltWordsOfALoadedTextAndOfTyping) {
    Load("teh cat\r\nwrold");
    EXPECT_EQ(Marked(), "teh | wrold");
    window->show();
    Control().SetSelStart(3);
    // From the caret after "teh", two backspaces leave "t" and "he" completes "the". No Refresh
    // follows, so the marks come from the typing's own check.
    test::TypeKeys(&Control(), "{Backspace}{Backspace}he");
    EXPECT_EQ(Control().GetTextBuffer(), "the cat\r\nwrold");
    EXPECT_EQ(MarkedAfterThePause(), "wrold");
    Control().SetSelStart(Control().GetTextLength());
    test::TypeKeys(&Control(), " teh");
    EXPECT_EQ(MarkedAfterThePause(), "wrold | teh");
}

TEST_F(SpellingViewTest, MarksNoWordInsideATagOfAPage) {
    Load("<p class=\"teh\">teh</p> <!-- wrold -->", "page.htm");
    EXPECT_EQ(Marked(), "teh");
    // Both the attribute's value and the element's text are "teh", so the marked text alone can't
    // tell them apart. Offset 15 is just past the 15 characters of the opening tag.
    EXPECT_TRUE(Control().MarkedMisspelt(15));
}

TEST_F(SpellingViewTest, TheSquiggleIsDrawnUnderTheWord) {
    Load("teh teh teh");
    window->resize(600, 300);
    window->show();
    test::DrainEvents();
    // Counts strongly red pixels in the rendered viewport; the zero after the word is ignored
    // shows that nothing else drawn there is counted.
    const auto reddish = [this] {
        const QImage image = Control().viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++count;
            }
        return count;
    };
    EXPECT_GT(reddish(), 20);
    // Ignored on the shared object rather than through the pop-up, hence the explicit Refresh.
    spelling.Ignore("teh");
    View().Refresh();
    EXPECT_EQ(reddish(), 0);
}

TEST_F(SpellingViewTest, APopUpSuggestionReplacesTheWordAsOneUndoStep) {
    Load("a teh b");
    EXPECT_EQ(PopUpItems(0).front(), "Undo") << "no word spelt wrong there";
    // Offset 3 is the "e" of "teh". Three suggestions, a separator, two commands and a separator
    // fill places 0 to 6, so the usual items start at 7.
    const QStringList items = PopUpItems(3);
    EXPECT_EQ(items.mid(0, 7),
              (QStringList{"the", "tea", "ten", "-", "Add to Dictionary", "Ignore", "-"}));
    EXPECT_EQ(items.at(7), "Undo") << "the usual items follow";
    PopUpItem("tea")->trigger();
    EXPECT_EQ(Control().GetTextBuffer(), "a tea b");
    EXPECT_EQ(MarkedAfterThePause(), "");
    // One undo must bring back the whole word; a removal and an insertion undone apart would leave
    // a half-done text.
    Control().UndoLast();
    EXPECT_EQ(Control().GetTextBuffer(), "a teh b");
    EXPECT_EQ(MarkedAfterThePause(), "teh");
    EXPECT_EQ(PopUpItems(3).mid(0, 3), (QStringList{"the", "tea", "ten"}))
        << "the items of the last opening give way";
}

TEST_F(SpellingViewTest, NoMoreThanEightSuggestions) {
    // Ten are offered, so the separator in ninth place shows that the list was cut at eight.
    Checker().suggestions["wrold"] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    Load("wrold");
    EXPECT_EQ(PopUpItems(2).mid(0, 9), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "-"}));
}

TEST_F(SpellingViewTest, AddAndIgnoreUnmarkTheWordEverywhere) {
    Load("teh wrold teh wrold");
    PopUpItems(0);
    PopUpItem("Add to Dictionary")->trigger();
    EXPECT_EQ(Checker().added, std::vector<std::string>{"teh"});
    // No Refresh is called here: the triggered item itself must clear both occurrences.
    EXPECT_EQ(Marked(), "wrold | wrold");
    PopUpItems(5);
    PopUpItem("Ignore")->trigger();
    EXPECT_EQ(Checker().ignored, std::vector<std::string>{"wrold"});
    EXPECT_EQ(Marked(), "");
}

TEST_F(SpellingViewTest, TheToggleTurnsTheMarksOffAndOnAndIsKeptInTheSettings) {
    Load("teh");
    QAction* toggle = View().checkSpellingAction;
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked()) << "no setting stored: on with a dictionary";
    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(settings.CheckSpelling, false);
    EXPECT_EQ(Marked(), "");
    // Offset 1 lies inside "teh", yet with the check off the pop-up offers no spelling items.
    EXPECT_EQ(PopUpItems(1).front(), "Undo");
    toggle->trigger();
    EXPECT_EQ(settings.CheckSpelling, true);
    EXPECT_EQ(Marked(), "teh");
    ASSERT_EQ(View().dictionaryMenu->actions().size(), 1);
    EXPECT_TRUE(View().dictionaryMenu->actions().front()->isChecked());
}

TEST_F(SpellingViewTest, ATurnedOffCheckReachesAnotherWindowAtItsActivation) {
    EditorWindow other(Context());
    other.textControl->LoadText("teh");
    // No Refresh in this window: the load alone must lead to a check after the pause.
    QTest::qWait(SpellingView::kPauseMs + 100);
    EXPECT_TRUE(other.textControl->MarkedMisspelt(0));
    View().checkSpellingAction->trigger();
    // Called directly in place of a real activation; this is when the window takes up the setting
    // changed in the other one.
    other.OnActivated();
    EXPECT_FALSE(other.textControl->MarkedMisspelt(0));
}

TEST(SpellingViewWithoutDictionary, TheToggleIsGreyedAndTheStatusLineSaysWhy) {
    testing::EditorParts parts;
    // The factory returns a null checker, which stands for a run with no dictionary. Declared
    // before the window, this object outlives it.
    Spelling none(parts.settings, {}, "",
                  [](const std::string&) { return std::unique_ptr<SpellChecker>(); });
    EditorContext context = parts.Context();
    // The values are positional, so their order must follow EditorContext; only the last, the
    // spelling object, differs from the parts' context.
    EditorContext withoutDictionary{context.settings,
                                    context.session,
                                    context.typing,
                                    context.dialogs,
                                    context.input,
                                    context.boilerplates,
                                    context.frame,
                                    context.rescue,
                                    context.recovery,
                                    context.help,
                                    none};
    EditorWindow window(withoutDictionary);
    window.textControl->LoadText("teh");
    SpellingView& view = *Probe(&window).spelling();
    EXPECT_FALSE(view.checkSpellingAction->isEnabled());
    EXPECT_FALSE(view.checkSpellingAction->isChecked());
    EXPECT_FALSE(view.dictionaryMenu->isEnabled());
    EXPECT_FALSE(window.textControl->MarkedMisspelt(0));
    // Emitted by hand, since the menu isn't opened; the reason appears in the status line at this
    // signal.
    emit Probe(&window).formatMenu()->aboutToShow();
    EXPECT_EQ(Probe(&window).statusBar()->message->text().toStdString(),
              spelling_text::kNoDictionary);
}

} // namespace
} // namespace quillbox
