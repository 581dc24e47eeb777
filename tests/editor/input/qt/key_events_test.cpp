// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes and characters of key events.
#include "editor/input/qt/key_events.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace quillbox::testing {
namespace {

// Builds Qt key events by hand and compares the virtual key and the character read from them with
// fixed values. A shifted sign gives the key it shares, so '(' with Shift gives '9' and '{' gives
// vk::LeftBracket. The keypad modifier matters for digits and signs, where 7 gives 103 and not
// '7', while keypad Enter gives the plain vk::Return. A letter outside the mapping, such as
// Key_Eacute, gives 0.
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
    // With a plain QKeyEvent the event's text decides: the key passed in is '2', yet the result is
    // 0xE9.
    QKeyEvent real(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xE9)));
    EXPECT_EQ(keys::CharacterOf(real, '2', 0), 0xE9);
    // The same text and key now give '2', because this event type carries a character of its own
    // as the last argument and that one wins over the text.
    keys::SyntheticKeyEvent queued(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier,
                                   QString(QChar(0xE9)), '2');
    EXPECT_EQ(keys::CharacterOf(queued, '2', 0), '2');
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(keys::CharacterOf(ctrl, 'A', ssCtrl), 1);
}

} // namespace
} // namespace quillbox::testing
