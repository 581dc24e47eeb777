// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer on the real widgets, offscreen: a topic by keyword, links and Back, the
// keyword search (partial keyword, no match, case), and files it cannot read or that are
// damaged.
#include "editor/shell/qt/help_viewer.h"

#include "editor/shell/qt/help_search_window.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

namespace quillbox {
namespace {

// Runs a HelpViewer against a small help file in a temporary folder and checks the topic id,
// window title and plain page text that result. The fixture writes this text before a test body
// starts, and the viewer gets the file's path from a lambda, so a test can replace the bytes with
// Write or point path elsewhere between two requests. The keyword lists, their order and the topic
// ids expected below are worked out from this text, so a changed keyword or topic here changes
// them too.
const char* const kHelpFile = "# a small help file\n"
                              "@topic contents Contents\n"
                              "@keywords contents\n"
                              "See [[keys|the keyboard map]] and [[wrap]].\n"
                              "@topic keys Keyboard map\n"
                              "@keywords jump table; keys\n"
                              "F1    this map\n"
                              "More on [[wrap|word wrap]].\n"
                              "@topic wrap Word wrap\n"
                              "@keywords word wrap; wrap; Wrap column; WW panel\n"
                              "Lines break at the wrap column.\n"
                              "@topic count Word counter\n"
                              "@keywords Word counter; wrap\n"
                              "Counts words.\n";

class HelpViewerTest : public ::testing::Test {
protected:
    HelpViewerTest() { Write(kHelpFile); }
    // Runs before the members go, so events still queued are delivered while the viewer and its
    // windows exist.
    ~HelpViewerTest() override { QApplication::processEvents(); }

    // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so
    // the bytes are on disk before the next request reads them. It writes to the fixed name,
    // whatever path holds at the time.
    void Write(const std::string& bytes) {
        std::ofstream(dir / "QUILLBOX.HLP", std::ios::binary) << bytes;
    }
    std::string Page() const { return viewer.page->toPlainText().toStdString(); }
    QStringList Listed() const {
        QStringList lines;
        for (int i = 0; i < search().matches->count(); ++i)
            lines << search().matches->item(i)->text();
        return lines;
    }
    HelpSearchWindow& search() const { return *viewer.search; }
    // Clears the entry and then sends one key event per letter, so the list is narrowed by typing
    // and not by a ready-made text.
    void TypePartial(const char* letters) {
        search().keywordEntry->clear();
        QTest::keyClicks(search().keywordEntry, QString::fromLatin1(letters));
    }
    // Clicks the link whose words are these.
    void ClickLink(const QString& words) {
        const QString html = viewer.page->toHtml();
        const int at = html.indexOf(QStringLiteral(">%1<").arg(words));
        ASSERT_GE(at, 0) << words.toStdString();
        // The HTML may put a span between the anchor and its words, so the search runs backwards
        // from the words to the nearest href. The 6 steps over href=" to the first character of
        // the URL.
        const int href = html.lastIndexOf(QStringLiteral("href=\""), at) + 6;
        const QString url = html.mid(href, html.indexOf(QLatin1Char('"'), href) - href);
        // Emits the browser's own signal in place of a mouse click, so the link need not be
        // scrolled into view.
        emit viewer.page->anchorClicked(QUrl(url));
    }

    testsupport::TempDir dir;
    std::string path = dir / "QUILLBOX.HLP";
    // The lambda reads path at each call, so a test that assigns path redirects the next request.
    // The viewer is declared after dir and path, and so is destroyed before them.
    HelpViewer viewer{[this] { return path; }};
};

// The help window opens wholly on the frame's screen, also where the window system would
// put it partly below the bottom edge.
TEST_F(HelpViewerTest, OpensWhollyOnTheFramesScreen) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QWidget frame;
    frame.setObjectName("FrameWindow");
    frame.setGeometry(area.x(), area.y() + area.height() / 2, area.width(), area.height() / 2);
    frame.show();
    // Leaves about 100 pixels between the viewer's top and the bottom of the screen area, so a
    // taller window would hang over the edge if showing it did not move it.
    viewer.move(area.x(), area.bottom() - 100);
    viewer.ShowTopicWithKeyword("JUMP TABLE");
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(viewer.frameGeometry()))
        << viewer.frameGeometry().y() << " + " << viewer.frameGeometry().height();
}

// The steps are keys, wrap by link, contents by button. Back gives wrap and then keys, and is
// disabled there. Going back must not itself count as a step, or the second Back would return to
// contents.
TEST_F(HelpViewerTest, ATopicByKeywordItsLinksAndBack) {
    viewer.ShowTopicWithKeyword("JUMP TABLE");
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.CurrentTopicId(), "keys");
    EXPECT_EQ(viewer.windowTitle(), "Quillbox Help - Keyboard map");
    EXPECT_EQ(Page(), "Keyboard map\nF1    this map\nMore on word wrap.");
    EXPECT_FALSE(viewer.backButton->isEnabled());

    ClickLink(QStringLiteral("word wrap"));
    EXPECT_EQ(viewer.CurrentTopicId(), "wrap");
    EXPECT_TRUE(viewer.backButton->isEnabled());
    viewer.contentsButton->click();
    EXPECT_EQ(viewer.CurrentTopicId(), "contents");

    viewer.backButton->click();
    EXPECT_EQ(viewer.CurrentTopicId(), "wrap");
    viewer.backButton->click();
    EXPECT_EQ(viewer.CurrentTopicId(), "keys");
    EXPECT_FALSE(viewer.backButton->isEnabled());
}

// The message page has an empty topic id but still counts as a step, so Back leads from it to the
// contents.
TEST_F(HelpViewerTest, AKeywordNoTopicHasIsReportedAndBackReturns) {
    viewer.ShowContents();
    viewer.ShowTopicWithKeyword("nothing like it");
    EXPECT_EQ(viewer.CurrentTopicId(), "");
    EXPECT_EQ(Page(), "No help topic has the keyword \"nothing like it\".");
    viewer.backButton->click();
    EXPECT_EQ(viewer.CurrentTopicId(), "contents");
}

TEST_F(HelpViewerTest, SearchListsTheKeywordsAPartialKeywordStartsWithoutRegardToCase) {
    viewer.ShowContents();
    viewer.ShowKeywordSearch("");
    EXPECT_TRUE(search().isVisible());
    EXPECT_EQ(search().keywordEntry->text(), "");
    // An empty partial keyword lists everything: 1 + 2 + 4 + 2 keywords from the four topics, with
    // "wrap" counted twice because two topics have it.
    EXPECT_EQ(Listed().size(), 9);

    TypePartial("WO");
    EXPECT_EQ(Listed(), (QStringList{"Word counter", "word wrap"}));
    TypePartial("w");
    // The order disregards case, or "Wrap column" would come before "word wrap". Only the keyword
    // shared by two topics carries the topic title in parentheses, to tell its rows apart.
    EXPECT_EQ(Listed(), (QStringList{"Word counter", "word wrap", "wrap (Word wrap)",
                                     "wrap (Word counter)", "Wrap column", "WW panel"}));
    // Asks whether the label is hidden within its window, whatever the state of the window itself.
    EXPECT_FALSE(search().noMatchLabel->isVisibleTo(&search()));
    EXPECT_TRUE(search().showButton->isEnabled());
}

TEST_F(HelpViewerTest, SearchWithNoMatchListsNothingAndSaysSo) {
    viewer.ShowKeywordSearch("wz");
    EXPECT_EQ(Listed(), QStringList{});
    EXPECT_TRUE(search().noMatchLabel->isVisibleTo(&search()));
    EXPECT_FALSE(search().showButton->isEnabled());
    // Enter with an empty list has nothing to open: the search stays up and the viewer still has
    // no topic.
    QTest::keyClick(search().keywordEntry, Qt::Key_Return);
    EXPECT_TRUE(search().isVisible());
    EXPECT_EQ(viewer.CurrentTopicId(), "");
}

TEST_F(HelpViewerTest, ChoosingAKeywordOpensItsTopicAndClosesTheSearch) {
    viewer.ShowContents();
    viewer.ShowKeywordSearch("wrap");
    EXPECT_EQ(Listed(), (QStringList{"wrap (Word wrap)", "wrap (Word counter)", "Wrap column"}));
    // Down in the entry moves through the list; Enter shows the topic.
    QTest::keyClick(search().keywordEntry, Qt::Key_Down);
    QTest::keyClick(search().keywordEntry, Qt::Key_Return);
    EXPECT_FALSE(search().isVisible());
    // The first row is current when the search opens, so one Down reaches "wrap (Word counter)".
    // Without that step Enter would have opened wrap.
    EXPECT_EQ(viewer.CurrentTopicId(), "count");

    viewer.ShowKeywordSearch("keys");
    search().showButton->click();
    EXPECT_EQ(viewer.CurrentTopicId(), "keys");
    viewer.backButton->click();
    EXPECT_EQ(viewer.CurrentTopicId(), "count");
}

TEST_F(HelpViewerTest, AFileThatCannotBeReadIsReportedInTheViewer) {
    // The search is opened while the file is still good, so that the later failed read can be seen
    // to close it.
    viewer.ShowKeywordSearch("");
    ASSERT_TRUE(search().isVisible());
    path = dir / "missing.hlp";
    viewer.ShowTopicWithKeyword("jump table");
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), "Quillbox Help");
    EXPECT_EQ(Page(), "The help file " + path + " cannot be read: No such file or directory.");
    // A folder exists but cannot be read as a file, which gives a different system message from
    // the missing file above.
    path = dir.Path();
    viewer.ShowKeywordSearch("");
    EXPECT_EQ(Page(), "The help file " + path + " cannot be read: Is a directory.");
    EXPECT_FALSE(search().isVisible());

    Write("# nothing but comments\n");
    path = dir / "QUILLBOX.HLP";
    viewer.ShowContents();
    EXPECT_EQ(Page(), "The help file " + path + " holds no topics.");
}

TEST_F(HelpViewerTest, ADamagedFileShowsWhatItCanAndListsItsFaults) {
    Write("@topic contents Contents\nSee [[gone|a lost topic]].\n@topic\nlost\n"
          "@topic keys Keys\n@keywords jump table\nF1\n");
    viewer.ShowTopicWithKeyword("jump table");
    EXPECT_EQ(Page(), "Keys\nF1");
    viewer.ShowContents();
    EXPECT_EQ(Page(), "Contents\nSee a lost topic.\n\n"
                      "Faults found in the help file:\n"
                      "line 1: topic \"contents\" links to \"gone\", which is no topic\n"
                      "line 3: a topic without a proper id; its text is skipped");
}

TEST_F(HelpViewerTest, TheFileIsReadAgainForEachRequest) {
    viewer.ShowContents();
    Write("@topic contents New contents\n");
    viewer.ShowContents();
    EXPECT_EQ(viewer.windowTitle(), "Quillbox Help - New contents");
}

} // namespace
} // namespace quillbox
