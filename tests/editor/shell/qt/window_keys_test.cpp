// SPDX-License-Identifier: GPL-3.0-or-later
// Alt+1..9 and Ctrl+Tab in the real frame, typed through the real key events.
#include "editor/document/qt/editor_window.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/shell/qt/application_key_filter.h"
#include "editor/shell/qt/frame_window.h"
#include "editor/shell/qt/qt_input_queue.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace quillbox {
namespace {

// The real queue, counting beeps.
class CountingInput : public QtInputQueue {
public:
    // Does not call the base class, so a beep is counted here and not passed on.
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// The fixture shows a real frame with a key filter on the application, and types into the active
// editor or, with none open, into the frame. Window numbers and recorded message boxes tell what a
// key did.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameWindow::Options o;
        // The process id in the name keeps test processes that run at the same time from sharing a
        // settings file.
        o.settingsPath = (std::filesystem::temp_directory_path() /
                          ("window_keys_test_" + std::to_string(::getpid()) + ".SET"))
                             .string();
        dialogs = std::make_unique<testing::ScriptedDialogs>();
        frame = std::make_unique<FrameWindow>(o, input, dialogs.get());
        frame->show();
        // A test may call SetUp again for a new frame. The filter stays installed from the first
        // call; a second one would overwrite the only pointer TearDown has for removing it.
        if (!hook) hook = InstallApplicationKeyFilter(*qApp, input);
    }
    void TearDown() override {
        qApp->removeEventFilter(hook);
        delete hook;
        // The frame was given a bare pointer to the dialogs, which are declared after it and so
        // would be destroyed before it. Resetting it here makes the frame go first.
        frame.reset();
        test::DrainEvents();
    }
    void OpenEditors(int n) {
        for (int i = 0; i < n; ++i)
            frame->NewChild();
        test::DrainEvents();
    }
    int ActiveNumber() const {
        EditorWindow* e = frame->ActiveEditor();
        // 0 stands for no active editor; the windows these tests open are numbered from 1.
        return e ? e->WindowNumber() : 0;
    }
    QMenu* Tools() const {
        for (QAction* a : frame->menuBar()->actions())
            if (a->text() == "&Tools") return a->menu();
        return nullptr;
    }
    // Types into whatever has the focus in the frame.
    void Type(const QString& keys) {
        EditorWindow* e = frame->ActiveEditor();
        // With no editor open the keys go to the frame itself, as in the case of Alt+1 with no
        // windows.
        test::TypeKeys(e ? static_cast<QWidget*>(e->textControl) : frame.get(), keys);
    }

    CountingInput input;
    std::unique_ptr<FrameWindow> frame;
    std::unique_ptr<testing::ScriptedDialogs> dialogs;
    ApplicationKeyFilter* hook = nullptr;
};

TEST_F(WindowKeysTest, ToolsMenuHoldsNineHiddenItems) {
    QMenu* tools = Tools();
    ASSERT_NE(tools, nullptr);
    int n = 0;
    for (QAction* a : tools->actions()) {
        if (!a->objectName().startsWith("WindowKey")) continue;
        ++n;
        // n counts the matching items as they come, so this checks their order as well as their
        // names.
        EXPECT_EQ(a->objectName(), QString("WindowKey%1").arg(n));
        EXPECT_EQ(a->data().toInt(), n);
        // Qt's digit key codes are consecutive: n = 5 gives Key_0 + 5, which is Key_5, and so
        // Alt+5.
        EXPECT_EQ(a->shortcut(), QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + n)));
        EXPECT_FALSE(a->isVisible());
    }
    EXPECT_EQ(n, 9);
}

TEST_F(WindowKeysTest, AltNumberBringsThatWindowToTheFront) {
    OpenEditors(3);
    ASSERT_EQ(ActiveNumber(), 3);
    Type("{A-2}");
    EXPECT_EQ(ActiveNumber(), 2);
    // Calling the window that is already in front changes nothing and, as checked below, does not
    // beep.
    Type("{A-2}");
    EXPECT_EQ(ActiveNumber(), 2);
    Type("{A-1}");
    EXPECT_EQ(ActiveNumber(), 1);
    Type("{A-3}");
    EXPECT_EQ(ActiveNumber(), 3);
    EXPECT_TRUE(dialogs->Boxes().empty());
    EXPECT_EQ(input.beeps, 0);
}

TEST_F(WindowKeysTest, AltNumberWithoutThatWindowBeepsAndTells) {
    struct Case {
        int editors;
        QString keys;
        std::string text;
    } cases[] = {{4, "{A-5}", "No Win # 5 Exists."}, {0, "{A-1}", "No Win # 1 Exists."}};
    for (const Case& c : cases) {
        // Each case gets a new frame and new dialogs, so its windows count from 1 and its list of
        // boxes starts empty.
        SetUp();
        OpenEditors(c.editors);
        Type(c.keys);
        EXPECT_EQ(dialogs->Boxes(), (std::vector<testing::ShownBox>{
                                        {c.text, MsgKind::Warning, mbOK, "Window call", true}}));
        EXPECT_EQ(input.beeps, 1);
        // The input queue outlives SetUp, so its count has to be cleared by hand for the next
        // case.
        input.beeps = 0;
    }
}

TEST_F(WindowKeysTest, CtrlTabDoesNotCycleTheWindows) {
    OpenEditors(2);
    ASSERT_EQ(ActiveNumber(), 2);
    Type("{C-Tab}{C-S-Tab}");
    EXPECT_EQ(ActiveNumber(), 2);
}

TEST_F(WindowKeysTest, CtrlTabRunsTabInsertInTheEditor) {
    OpenEditors(1);
    Type("ab{Home}{C-Tab}");
    EditorWindow* e = frame->ActiveEditor();
    ASSERT_NE(e, nullptr);
    // Tab Insert inside a line types the spaces to the next stop instead of moving.
    EXPECT_EQ(e->textControl->GetTextBuffer(), "       ab");
    // Offset 7 counts from 0, so the caret is at column 8, the first stop.
    EXPECT_EQ(e->textControl->GetSelStart(), 7);
    EXPECT_FALSE(frame->Typing().TabInsertPending());
    Type("{F8}"); // column 8 to the stop at column 16
    // Eight more spaces lead from column 8 to column 16: 7 + 8 = 15 in front of "ab".
    EXPECT_EQ(e->textControl->GetTextBuffer(), std::string(15, ' ') + "ab");
}

} // namespace
} // namespace quillbox
