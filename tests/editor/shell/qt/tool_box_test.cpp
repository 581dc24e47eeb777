// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu and the Tool Box on the real frame, offscreen: the items in their order with
// their shortcuts around the hidden window keys, the dialog's look, its key preview, its
// lists, "&USE" through a recording starter, and its life (hidden, not gone, when closed).
#include "editor/document/qt/editor_window.h"
#include "editor/shell/qt/frame_window.h"
#include "editor/shell/qt/tool_box_dialog.h"
#include "tests/editor/shell/qt/shown_frame_test.h"
#include "tests/editor/support/frame_window_probe.h"
#include "tests/editor/support/type_keys.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace quillbox {
namespace {

// Tests reach the Tool Box from inside its own modal loop: WithToolBoxOpen sets up a polling timer
// through WhenShown and then triggers the menu action, which does not return while the box is
// open. The timer runs the test's lambda once the box is visible and then closes it, so control
// comes back to the test body. What the lambda did is then checked outside, in the starter's
// recorded starts, the scripted dialogs and the frame's session. The polling has to be set up
// before the box opens.
class ToolBoxTest : public testing::ShownFrameTest {
protected:
    // Finds the menu by its title, mnemonic included, and gives null when the menu bar has no such
    // title, so callers assert on the result first.
    QMenu* Tools() const {
        for (QAction* a : frame->menuBar()->actions())
            if (a->text() == "&Tools") return a->menu();
        return nullptr;
    }
    ToolBoxDialog& Box() { return frame->ToolBoxWindow(); }
    // The combo box hands its focus to its line edit, and either may be named.
    bool CommandFieldFocused() {
        QWidget* w = Box().focusWidget();
        return w == Box().commandBox || w == Box().commandBox->lineEdit();
    }
    // Runs `whileOpen` inside the Tool Box's modal loop once it shows, then closes it.
    void WhenShown(std::function<void()> whileOpen) {
        // The frame owns the timer, so a box that never shows leaves no timer behind once the
        // frame is gone.
        auto* poll = new QTimer(frame.get());
        QObject::connect(poll, &QTimer::timeout, [this, poll, whileOpen] {
            if (!Box().isVisible()) return;
            // Stopped before the body runs: if the body lets events through, a live timer would
            // fire again and run it a second time.
            poll->stop();
            // Deleted later, not here, because this lambda is still running on the timer's own
            // signal.
            poll->deleteLater();
            whileOpen();
            // A body may have closed the box itself. If it is still open it must be closed here,
            // or the modal loop would never hand control back to the test.
            if (Box().isVisible()) Box().closeButton->click();
        });
        poll->start(0);
    }
    // Opens the Tool Box with F6's item and runs `whileOpen` inside its modal loop.
    void WithToolBoxOpen(std::function<void()> whileOpen) {
        // The timer comes first, since trigger() returns only after the box has closed.
        WhenShown(std::move(whileOpen));
        Probe(*frame).toolBoxAction()->trigger();
    }
};

TEST_F(ToolBoxTest, ToolsMenuHoldsTheItemsInOrderAroundTheWindowKeys) {
    QMenu* tools = Tools();
    ASSERT_NE(tools, nullptr);
    const QStringList expected = {
        "&ToolBox...|F6",   "TB &Last Use|Shift+F6",   "TB &Next2Last Use|Shift+F4",
        "Text &Pager|F12",  "&Clipboard|F11",          "&HTML Test|Ctrl+F11",
        "Mailer|Ctrl+F10",  "WindowKey1|Alt+1",        "WindowKey2|Alt+2",
        "WindowKey3|Alt+3", "WindowKey4|Alt+4",        "WindowKey5|Alt+5",
        "WindowKey6|Alt+6", "WindowKey7|Alt+7",        "WindowKey8|Alt+8",
        "WindowKey9|Alt+9", "&Word Counter|Shift+F12", "&Directory Pager|Ctrl+F12",
        "Cloc&k|Shift+F11", "HTML Pre&view|Ctrl+F7",   "Ch&eck HTML|Shift+F7"};
    QStringList items;
    for (QAction* a : tools->actions()) {
        // Text and shortcut are joined, so one list comparison covers wording, order, keys and
        // missing or extra items. A separator would show up as a bare "|".
        items << a->text() + "|" + a->shortcut().toString();
        EXPECT_EQ(a->isVisible(), !a->text().startsWith("WindowKey")) << a->text().toStdString();
    }
    EXPECT_EQ(items, expected);
}

TEST_F(ToolBoxTest, ShortcutsRunTheirTools) {
    // The starter knows xclock under a full path, and it is this path that the clock item is
    // expected to start.
    starter.commands = {{"xclock", "/usr/bin/xclock"}};
    frame->CurrentSession().LastToolCommand = "ed";
    frame->CurrentSession().PrevToolCommand = "vi";
    test::TypeKeys(frame.get(), "{S-F6}{S-F4}{S-F11}");
    // "vi" as the second start also shows that Shift+F6, run just before, did not overwrite
    // PrevToolCommand with "ed".
    EXPECT_EQ(starter.starts, (std::vector<ProgramStart>{
                                  {"ed", {}, ""}, {"vi", {}, ""}, {"/usr/bin/xclock", {}, ""}}));
}

TEST_F(ToolBoxTest, TheDialogLooksAsDrawn) {
    ToolBoxDialog& box = Box();
    EXPECT_EQ(box.windowTitle(), "Tool Box");
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    QStringList labels;
    for (QLabel* l : box.findChildren<QLabel*>())
        labels << l->text();
    // Sorted because the order of the child widgets is not what is being checked.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Command:", "Parameters:", "Working Dir.:"}));
    EXPECT_EQ(box.useButton->text(), "&USE");
    EXPECT_EQ(box.closeButton->text(), "&Close");
    EXPECT_TRUE(box.commandBox->isEditable());
    EXPECT_TRUE(box.parametersBox->isEditable());
    EXPECT_FALSE(box.isVisible());
}

TEST_F(ToolBoxTest, F6ShowsItModallyWithTheListsNewestFirstAndTheCommandFocused) {
    ToolBoxLists& lists = frame->ToolBox();
    lists.Commands = {"new", "old"};
    lists.Params = {"-p"};
    lists.CommandText = "new";
    lists.ParamsText = "-p";
    // Without this flag the test would pass if F6 opened nothing, since the checks in the lambda
    // would simply not run.
    bool seen = false;
    // WhenShown is used alone, so that the F6 key below opens the box and not the action's
    // trigger().
    WhenShown([&] {
        seen = true;
        EXPECT_TRUE(Box().isVisible());
        EXPECT_TRUE(Box().isModal());
        EXPECT_TRUE(CommandFieldFocused());
        // A failing ASSERT leaves only this lambda; WhenShown still goes on to close the box.
        ASSERT_EQ(Box().commandBox->count(), 2);
        EXPECT_EQ(Box().commandBox->itemText(0), "new");
        EXPECT_EQ(Box().commandBox->itemText(1), "old");
        EXPECT_EQ(Box().commandBox->currentText(), "new");
        EXPECT_EQ(Box().parametersBox->currentText(), "-p");
    });
    test::TypeKeys(frame.get(), "{F6}");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Box().isVisible());
}

TEST_F(ToolBoxTest, EnterAndEscMoveTheFocusAndTheDialogStays) {
    WithToolBoxOpen([this] {
        QTest::keyClick(Box().commandBox->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Box().focusWidget(), Box().useButton);
        QTest::keyClick(Box().useButton, Qt::Key_Escape);
        EXPECT_EQ(Box().focusWidget(), Box().closeButton);
        // The focus is put back into a text field, to show that Esc goes to the close button from
        // there as well as from "&USE".
        Box().workingDirEdit->setFocus();
        QTest::keyClick(Box().workingDirEdit, Qt::Key_Escape);
        EXPECT_EQ(Box().focusWidget(), Box().closeButton);
        // Enter on the close button moves the focus to "&USE" and does not press the button, so
        // the box is still open below.
        QTest::keyClick(Box().closeButton, Qt::Key_Enter);
        EXPECT_EQ(Box().focusWidget(), Box().useButton);
        EXPECT_TRUE(Box().isVisible());
        EXPECT_TRUE(starter.starts.empty()); // Enter never pressed "&USE"
    });
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(ToolBoxTest, UseStartsTheFieldsAndTheListsFollowTheHistory) {
    frame->ToolBox().Commands = {"vi"};
    WithToolBoxOpen([this] {
        Box().commandBox->setEditText("ed");
        // The quotes keep "a b" together: the field becomes the two arguments "a b" and "c".
        Box().parametersBox->setEditText("'a b' c");
        Box().workingDirEdit->setText(temp.Path().c_str());
        Box().useButton->click();
        Box().useButton->click(); // the same again: kept once
        EXPECT_TRUE(Box().isVisible());
        ASSERT_EQ(Box().commandBox->count(), 2);
        EXPECT_EQ(Box().commandBox->itemText(0), "ed");
        EXPECT_EQ(Box().commandBox->itemText(1), "vi");
        EXPECT_EQ(Box().commandBox->currentText(), "ed");
        EXPECT_EQ(Box().parametersBox->count(), 1);
    });
    ASSERT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(starter.starts[0], (ProgramStart{"ed", {"a b", "c"}, temp.Path()}));
    EXPECT_EQ(frame->CurrentSession().LastToolCommand, "ed");
    // The list keeps "ed" once, but the session moves on with each use: the second click pushes
    // the first "ed" into PrevToolCommand.
    EXPECT_EQ(frame->CurrentSession().PrevToolCommand, "ed");
}

TEST_F(ToolBoxTest, AFailedUseShowsTheBoxAndTheDialogStays) {
    // Set before the box opens, so that the one click on "&USE" is the start that fails.
    starter.FailNext();
    WithToolBoxOpen([this] {
        Box().commandBox->setEditText("nothing");
        Box().useButton->click();
        EXPECT_TRUE(Box().isVisible());
    });
    EXPECT_EQ(dialogs.Boxes(),
              (std::vector<testing::ShownBox>{
                  {"Failed with nothing", MsgKind::Error, mbOK, "Unable to Execute", true}}));
}

TEST_F(ToolBoxTest, ClosingHidesItAndEverythingStaysForTheNextShowing) {
    WithToolBoxOpen([this] {
        Box().commandBox->setEditText("typed");
        Box().parametersBox->setEditText("not used");
        Box().workingDirEdit->setText("/srv");
        Box().workingDirEdit->setFocus();
        Box().close(); // the close box
    });
    // The address is kept to show that the second opening uses the same dialog object and not a
    // new one.
    ToolBoxDialog* first = &Box();
    // The typed command reaches the frame's lists on closing, although "&USE" was never clicked.
    EXPECT_EQ(frame->ToolBox().CommandText, "typed");
    WithToolBoxOpen([this, first] {
        EXPECT_EQ(&Box(), first);
        EXPECT_EQ(Box().commandBox->currentText(), "typed");
        EXPECT_EQ(Box().parametersBox->currentText(), "not used");
        EXPECT_EQ(Box().workingDirEdit->text(), "/srv");
        // The box was closed with the focus in the working directory field, yet it opens again on
        // the command field.
        EXPECT_TRUE(CommandFieldFocused());
    });
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(ToolBoxTest, HtmlTestProposesTheActiveEditorsPage) {
    frame->CurrentSettings().HTMLFile = "/old/test.htm";
    const std::string page = temp / "PAGE.HTM";
    std::ofstream(page) << "<HTML>";
    // The first pass has no editor, so the page from the settings is proposed; the second opens
    // PAGE.HTM, which then takes precedence.
    for (bool withEditor : {false, true}) {
        if (withEditor) {
            frame->NewChild();
            test::DrainEvents();
            frame->ActiveEditor()->Open(page);
        }
        test::DrainEvents();
        // Each trigger asks twice: the first prompt gets the browser and the second is cancelled,
        // which is why nothing is started.
        dialogs.AnswerPrompt("/usr/bin/browser");
        dialogs.CancelPrompt();
        Probe(*frame).htmlTestAction()->trigger();
    }
    // Two passes of two prompts each, so indexes 1 and 3 are the second prompts, the ones
    // proposing a page.
    ASSERT_EQ(dialogs.Prompts().size(), 4u);
    EXPECT_EQ(dialogs.Prompts()[1].value, "/old/test.htm");
    EXPECT_EQ(dialogs.Prompts()[3].value, page);
    EXPECT_TRUE(starter.starts.empty());
}

} // namespace
} // namespace quillbox
