// SPDX-License-Identifier: GPL-3.0-or-later
// The findings window on the real list and text control, offscreen.
#include "editor/document/qt/findings_window.h"
#include "editor/document/qt/qsci_text_control.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace quillbox {
namespace {

// Drives a findings window over a three-line document and checks its rows, its jumps and how both
// follow edits. A test hands it findings as line, column and message, reads the rows back as text,
// then presses keys or clicks in the list. The callback given to the window notes the offset in
// jumps and moves the caret in control, so a test can compare both.
class FindingsWindowTest : public ::testing::Test {
protected:
    FindingsWindowTest() {
        control.LoadText("<p>\r\n\t<img src=x>\r\n</p>\r\n");
        window = new FindingsWindow(
            control,
            [this](int offset) {
                jumps.push_back(offset);
                control.SetSelStart(offset);
            },
            &control);
    }
    // The window goes first, while control and jumps still exist: its callback writes to both, and
    // members are destroyed after this body.
    ~FindingsWindowTest() override { delete window; }

    QStringList Lines() const {
        QStringList lines;
        for (int i = 0; i < window->list->count(); ++i)
            lines << window->list->item(i)->text();
        return lines;
    }
    void DoubleClick(int row) {
        QListWidget* list = window->list;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // The view takes a double-click on the item its last press was on.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    QsciTextControl control;
    FindingsWindow* window = nullptr;
    std::vector<int> jumps;
};

TEST_F(FindingsWindowTest, EnterAndDoubleClickPutTheCaretThere) {
    window->Show("Check", {{1, 1, "Warning: first"}, {2, 2, "Warning: <img> lacks \"alt\""}});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), "Check");
    EXPECT_EQ(Lines(), (QStringList{"1:1  Warning: first", "2:2  Warning: <img> lacks \"alt\""}));
    EXPECT_EQ(window->list->currentRow(), 0);

    QTest::keyClick(window->list, Qt::Key_Down);
    QTest::keyClick(window->list, Qt::Key_Return);
    // The finding at 2:2 gives 6: line two starts at 5, after the three characters of <p> and the
    // line end, and column 2 is one further.
    EXPECT_EQ(jumps, (std::vector<int>{6}));
    EXPECT_EQ(control.GetSelStart(), 6);
    EXPECT_EQ(control.LineFromChar(control.GetSelStart()), 1);
    EXPECT_TRUE(window->isVisible());

    DoubleClick(0);
    EXPECT_EQ(jumps, (std::vector<int>{6, 0}));
    EXPECT_EQ(control.GetSelStart(), 0);
    // Qt reports the keypad's Enter as a key of its own, not as Key_Return, so it needs its own
    // check.
    QTest::keyClick(window->list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(jumps, (std::vector<int>{6, 0, 0}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FindingsWindowTest, AnEditAboveMovesTheLinesAndTheJump) {
    window->Show("Check", {{2, 2, "Warning: b"}, {3, 1, "Warning: c"}});
    control.SetSelStart(0);
    control.ReplaceSelection("<!DOCTYPE html>\r\n");
    // The inserted text is one whole line, so both rows go down by one and keep their columns.
    EXPECT_EQ(Lines(), (QStringList{"3:2  Warning: b", "4:1  Warning: c"}));

    window->list->setCurrentRow(0);
    QTest::keyClick(window->list, Qt::Key_Return);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(control.LineFromChar(jumps[0]), 2);
    EXPECT_EQ(jumps[0] - control.LineIndex(2), 1);

    // An edit on the finding's own line, before it, moves its column.
    control.SetSelStart(control.LineIndex(2));
    control.ReplaceSelection("  ");
    // Two spaces before the finding take column 2 to 4, while the finding on the next line stays.
    EXPECT_EQ(Lines(), (QStringList{"3:4  Warning: b", "4:1  Warning: c"}));
    // A new check's list holds until the next.
    window->Show("Check", {{1, 1, "Warning: new"}});
    EXPECT_EQ(Lines(), (QStringList{"1:1  Warning: new"}));
}

TEST_F(FindingsWindowTest, NoFindingsSaysSoAndJumpsNowhere) {
    window->Show("Check", {});
    EXPECT_EQ(Lines(), (QStringList{"No errors or warnings."}));
    // The message is a row like others to the list, but it has no place in the text, so neither
    // Enter nor a double-click may call the callback.
    QTest::keyClick(window->list, Qt::Key_Return);
    DoubleClick(0);
    EXPECT_TRUE(jumps.empty());
    // The row must also survive an edit that would move a real finding down a line.
    control.ReplaceRange(0, 0, "\r\n");
    EXPECT_EQ(Lines(), (QStringList{"No errors or warnings."}));
}

} // namespace
} // namespace quillbox
