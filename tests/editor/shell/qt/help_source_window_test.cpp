// SPDX-License-Identifier: GPL-3.0-or-later
// The help-source check from the RTF menu on a real editor window offscreen: its window's
// findings, topics and summary, Enter and a double-click putting the caret at an entry,
// the entries following an edit above them, and the window going with its editor.
#include "editor/document/qt/findings_window.h"
#include "editor/markup/help_source_texts.h"
#include "editor/markup/qt/help_source_window.h"
#include "tests/editor/shell/qt/markup_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

namespace quillbox::testing {
namespace {

// Two topics, titled with a "\'e9" and with a UTF-8 letter; the second's jump on line 5
// leads to a topic no one defines.
constexpr const char* kSource = "{\\rtf1\r\n"
                                "#{\\footnote a}${\\footnote Start\\'e9}\r\n"
                                "{\\uldb to b}{\\v b}\\page\r\n"
                                "#{\\footnote b}${\\footnote Caf\xc3\xa9}K{\\footnote b}\r\n"
                                "{\\uldb to c}{\\v c}\\page\r\n"
                                "}\r\n";

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

class HelpSourceWindowTest : public MarkupFixture {
protected:
    HelpSourceWindow* Check() {
        Pick(help_source_text::kCheckItem);
        HelpSourceWindow* w = menus->HelpSourceCheckWindow();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            test::DrainEvents();
        }
        return w;
    }
    // The caret's line and byte column, both from 1.
    std::pair<int, int> Caret() const {
        const int at = control->GetSelStart();
        const int line = control->LineFromChar(at);
        return {line + 1, at - control->LineIndex(line) + 1};
    }
};

TEST_F(HelpSourceWindowTest, ListsTheFindingsTopicsAndSummary) {
    control->LoadText(kSource);
    HelpSourceWindow* w = Check();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Help Source Check");
    EXPECT_EQ(w->tabs->tabText(0), "&Findings");
    EXPECT_EQ(w->tabs->tabText(1), "&Topics");
    EXPECT_EQ(Texts(w->findingsList),
              QStringList{"5:17  jump to \"c\": no topic has this context string"});
    EXPECT_EQ(Texts(w->topicsList), (QStringList{QString::fromUtf8("2:1  Start\xc3\xa9  (a)"),
                                                 QString::fromUtf8("4:1  Caf\xc3\xa9  (b)")}));
    EXPECT_EQ(w->summary->text(), "Topics: 2   Jumps: 2   Keywords: 1");
}

TEST_F(HelpSourceWindowTest, EnterOrADoubleClickPutsTheCaretAtTheEntry) {
    control->LoadText(kSource);
    HelpSourceWindow* w = Check();
    ASSERT_NE(w, nullptr);
    w->findingsList->setCurrentRow(0);
    QTest::keyClick(w->findingsList, Qt::Key_Return);
    EXPECT_EQ(Caret(), std::make_pair(5, 17));

    w->tabs->setCurrentIndex(1);
    test::DrainEvents();
    QListWidget* topics = w->topicsList;
    const QRect second = topics->visualItemRect(topics->item(1));
    // A double-click as the window system sends it: a click, then the second press.
    QTest::mouseClick(topics->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(topics->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Caret(), std::make_pair(4, 1));
}

TEST_F(HelpSourceWindowTest, EntriesFollowAnEditAboveThemUntilTheNextCheck) {
    control->LoadText(kSource);
    HelpSourceWindow* w = Check();
    ASSERT_NE(w, nullptr);
    control->SetSelStart(0);
    control->ReplaceSelection("\r\n\r\n");
    EXPECT_EQ(Texts(w->findingsList),
              QStringList{"7:17  jump to \"c\": no topic has this context string"});
    EXPECT_EQ(w->topicsList->item(0)->text(), QString::fromUtf8("4:1  Start\xc3\xa9  (a)"));
    w->findingsList->setCurrentRow(0);
    QTest::keyClick(w->findingsList, Qt::Key_Return);
    EXPECT_EQ(Caret(), std::make_pair(7, 17));
    EXPECT_EQ(control->GetLine(6).substr(16, 1), "c");
}

TEST_F(HelpSourceWindowTest, ASoundSourceSaysSoAndTheWindowIsReused) {
    control->LoadText("{\\rtf1 #{\\footnote a}${\\footnote A}Text.\\page}");
    HelpSourceWindow* w = Check();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Texts(w->findingsList), QStringList{"No errors or warnings."});
    control->SetSelStart(3);
    QTest::keyClick(w->findingsList, Qt::Key_Return); // leads nowhere
    EXPECT_EQ(control->GetSelStart(), 3);
    control->LoadText(kSource);
    EXPECT_EQ(Check(), w);
    EXPECT_EQ(w->findingsList->count(), 1);
    EXPECT_NE(w->findingsList->item(0)->text(), "No errors or warnings.");
}

TEST_F(HelpSourceWindowTest, GoesWithItsEditorWindow) {
    control->LoadText(kSource);
    QPointer<HelpSourceWindow> w = Check();
    ASSERT_FALSE(w.isNull());
    delete editor;
    editor = nullptr;
    EXPECT_TRUE(w.isNull());
}

} // namespace
} // namespace quillbox::testing
