// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide hook's keys typed through the real key events into the key
// commands, and keys released before the hook's queue runs. The key commands' own cases
// are logic tests (tests/editor/document/key_commands_test.cpp).
#include "tests/editor/shell/qt/key_fixture.h"

#include <QTest>

namespace quillbox::testing {
namespace {

struct KeyCase {
    const char* name;
    std::string before;
    QString keys;
    std::string after;
};

class HookKeysTest : public KeyFixture {};

TEST_F(HookKeysTest, KeysTypedIntoTheText) {
    const KeyCase cases[] = {
        {"Ctrl+[ types a bracket pair", "x|", "{C-[}", "x[|]"},
        {"Ctrl+' types a quote pair without Shift", "x|", "{C-'}", "x\"|\""},
        {"Ctrl stays down after Ctrl+[", "|", "{+C}[9{-C}", "[(|)]"},
        {"Ctrl stays down after Ctrl+'", "|", "{+C}'-{-C}", "\"- |\""},
        {"Ctrl+Tab runs Tab Insert", "ab|", "{C-Tab}", "ab     |"},
    };
    for (const KeyCase& c : cases) {
        session.OverwriteMode = false;
        Load(c.before);
        Type(c.keys);
        EXPECT_EQ(Shown(), c.after) << c.name;
    }
}

// One key event as the window system delivers it, without draining the queue.
void RealKey(QWidget* w, bool press, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
}

TEST_F(HookKeysTest, KeyReleasedBeforeTheQueueRunsLeavesCtrlMarkedUp) {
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
        Type("");
        RealKey(control, true, Qt::Key_Control, Qt::ControlModifier, {});
        RealKey(control, true, c.qtKey, Qt::ControlModifier, {});
        RealKey(control, false, c.qtKey, Qt::ControlModifier, {}); // before the queue runs
        test::DrainEvents();
        RealKey(control, false, Qt::Key_Control, Qt::NoModifier, {});
        test::DrainEvents();
        EXPECT_EQ(Shown(), c.after) << c.name;
    }
}

} // namespace
} // namespace quillbox::testing
