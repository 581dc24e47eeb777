// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes and characters of key events, and the order of queued input: the chain's
// steps and the application's queued keys.
#include "editor/input/qt/key_events.h"
#include "tests/editor/document/qt/key_fixture.h"

namespace quillbox::testing {
namespace {

TEST(KeyEvents, VirtualKeysAreUsPositions) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int key;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, '9'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
        {Qt::Key_NumberSign, Qt::ShiftModifier, '3'},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, vk::LeftBracket},
        {Qt::Key_BracketRight, Qt::NoModifier, vk::RightBracket},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, vk::Quote},
        {Qt::Key_Underscore, Qt::ShiftModifier, vk::Hyphen},
        {Qt::Key_Backtab, Qt::ShiftModifier, vk::Tab},
        {Qt::Key_Enter, Qt::KeypadModifier, vk::Return},
        {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_F8, Qt::NoModifier, vk::F8},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.qtKey, c.mods);
        EXPECT_EQ(keys::VirtualKeyOf(e), c.key) << c.qtKey;
    }
}

// The Qt side only hands the event's facts to the rules (tested in the keyboard's tests).
TEST(KeyEvents, CharactersComeFromTheEventsFacts) {
    QKeyEvent real(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xE9)));
    EXPECT_EQ(keys::CharacterOf(real, '2', 0), 0xE9);
    keys::SyntheticKeyEvent queued(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier,
                                   QString(QChar(0xE9)), '2');
    EXPECT_EQ(keys::CharacterOf(queued, '2', 0), '2');
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(keys::CharacterOf(ctrl, 'A', ssCtrl), 1);
}

class QueueOrderTest : public KeyFixture {};

// The chain's queued steps run in the order they were queued, when the running command
// returns, without the event loop; keys the application queues come after, from the loop.
TEST_F(QueueOrderTest, QueuedInputKeepsItsOrder) {
    Type("");
    Load("|");
    chain.Run([&] {
        chain.After([&] { chain.Char('a'); });
        input.PressKey('B', false);
        input.PressKey('B', true);
        chain.After([&] { chain.Press(vk::Left); });
        chain.After([&] { chain.Char('c'); });
        EXPECT_EQ(Shown(), "|"); // nothing before the command returns
    });
    EXPECT_EQ(Shown(), "c|a");
    test::DrainEvents();
    EXPECT_EQ(Shown(), "cb|a");
}

TEST_F(QueueOrderTest, QueuedShiftTranslatesTheKeysBetween) {
    Type("");
    Load("|");
    input.PressKey(vk::Shift, false);
    input.PressKey('X', false);
    input.PressKey('X', true);
    input.PressKey(vk::Shift, true);
    input.PressKey('X', false);
    input.PressKey('X', true);
    test::DrainEvents();
    EXPECT_EQ(Shown(), "Xx|");
    EXPECT_FALSE(input.KeyIsDown(vk::Shift));
}

} // namespace
} // namespace quillbox::testing
