// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard rules without a window system: US key characters, key positions, the
// key-down character rules and the keyboard state table.
#include "editor/core/keyboard.h"

#include <gtest/gtest.h>

namespace quillbox::keyboard {
namespace {

TEST(UsCharacter, QueuedKeysAreReadOnAUsKeyboard) {
    struct Case {
        int key;
        ShiftState shift;
        int ch;
    } cases[] = {
        {vk::LeftBracket, 0, '['},
        {vk::RightBracket, 0, ']'},
        {vk::Quote, ssShift, '"'},
        {'3', ssShift, '#'},
        {'Q', 0, 'q'},
        {'Q', ssCtrl, 17},
        {vk::Tab, 0, 9},
        {vk::Left, 0, -1},
        {vk::Hyphen, 0, '-'},
        {kNumpad0 + 7, 0, '7'},
        {vk::Back, ssCtrl, 127},
        {vk::Return, ssCtrl, 10},
        {vk::Tab, ssCtrl, -1},
        {'A', ssAlt, -1},
        {220, ssCtrl, 28}, // Ctrl+backslash
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsCharacter(c.key, c.shift), c.ch) << c.key << " " << c.shift;
}

TEST(KeyDownCharacter, RealKeysFollowTheWindowsRules) {
    struct Case {
        int key;
        ShiftState shift;
        std::u16string text;
        int ch;
    } cases[] = {
        {'A', 0, u"a", 'a'},
        {'A', ssShift, u"A", 'A'},
        {'A', ssCtrl, u"\x01", 1},
        {'Z', ssCtrl | ssShift, u"", 26},
        {'A', ssAlt, u"a", -1},
        {vk::Back, ssAlt, u"\b", -1},
        {vk::Escape, ssAlt, u"\x1b", -1},
        {vk::Return, 0, u"\r", 13},
        {vk::Return, ssShift, u"\r", 13},
        {vk::Return, ssCtrl, u"", 10},
        {vk::Tab, ssShift, u"", 9},
        {vk::Back, 0, u"\b", 8},
        {vk::Escape, 0, u"\x1b", 27},
        {vk::LeftBracket, ssCtrl, u"", 27},
        {'9', ssCtrl, u"9", -1},
        {'2', 0, u"\u00e9", 0xE9},                // the layout's own character
        {'E', 0, u"\u20ac", 0x20AC},              // beyond Latin-1: its bytes come later
        {'Q', ssCtrl | ssAlt, u"@", '@'},         // AltGr types the layout's character
        {'E', ssCtrl | ssAlt, u"\u20ac", 0x20AC}, // ... any character
        {0, 0, u"\U0001F600", 0x1F600},           // one of two UTF-16 units
        {0, 0, u"\xD83D", -1},                    // half of one
        {0, 0, u"\u00f1", 0xF1},                  // a key no US keyboard has
        {vk::F1, 0, u"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyDownCharacter({c.key, c.shift, false, c.text}), c.ch)
            << c.key << " " << c.shift;
}

TEST(KeyDownCharacter, QueuedKeysIgnoreTheLayoutsText) {
    EXPECT_EQ(KeyDownCharacter({vk::Quote, ssShift, true, u"\u00e4"}), '"');
    EXPECT_EQ(KeyDownCharacter({'Y', 0, true, u"z"}), 'y');
}

TEST(KeyAtScanCode, PositionsOfAPc105Keyboard) {
    struct Case {
        unsigned scan;
        int key;
    } cases[] = {
        {10, '1'},
        {19, '0'},
        {24, 'Q'},
        {38, 'A'},
        {52, 'Z'},
        {34, vk::LeftBracket},
        {48, vk::Quote},
        {20, vk::Hyphen},
        {65, vk::Space},
        {67, vk::F1},
        {96, vk::F1 + 11},
        {113, vk::Left},
        {119, vk::Delete},
        {0, 0},
        {87, 0} /* keypad 1 */,
        {135, 0},
        {500, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyAtScanCode(c.scan), c.key) << c.scan;
}

TEST(UsKeyOfCharacter, FindsTheKeyPlainOrShifted) {
    EXPECT_EQ(UsKeyOfCharacter('('), '9');
    EXPECT_EQ(UsKeyOfCharacter('{'), vk::LeftBracket);
    EXPECT_EQ(UsKeyOfCharacter('"'), vk::Quote);
    EXPECT_EQ(UsKeyOfCharacter('*'), '8'); // not the keypad's
    EXPECT_EQ(UsKeyOfCharacter(0xE9), 0);
    EXPECT_EQ(UsKeyCharacter('8', true), '*');
    EXPECT_EQ(UsKeyCharacter(vk::Left, false), -1);
}

TEST(KeyboardState, MarkingUpLastsUntilTheNextRealModifierEvent) {
    KeyboardState k;
    k.TakePhysical(vk::Control, true, ssCtrl);
    EXPECT_TRUE(k.IsDown(vk::Control));
    k.TakePhysical('A', true, ssCtrl);
    k.MarkKeyUp(vk::Control);
    EXPECT_EQ(k.Shift(), 0u);
    // Releasing another key leaves the marked modifier up ...
    k.TakePhysical('A', false, ssCtrl);
    EXPECT_FALSE(k.IsDown(vk::Control));
    // ... the next real key-down takes the physical modifiers again.
    k.TakePhysical('B', true, ssCtrl | ssShift);
    EXPECT_EQ(k.Shift(), ssCtrl | ssShift);
    // A modifier's own release tells its new state, whatever its modifiers said.
    k.TakePhysical(vk::Shift, false, ssCtrl | ssShift);
    EXPECT_EQ(k.Shift(), ssCtrl);
    EXPECT_FALSE(k.IsDown(-1));
    EXPECT_FALSE(k.IsDown(300));
}

} // namespace
} // namespace quillbox::keyboard
