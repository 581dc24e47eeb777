// Key codes and characters of key events, and the order of queued input.
#include "editor/document/qt/key_pipeline.h"
#include "tests/editor/document/qt/key_fixture.h"

namespace quillbox::testing {
namespace {

// Checks how key events become key codes and characters, and how queued input reaches the text.
// The tables feed single keys to the translating functions, where -1 stands for no character and 0
// for no key code. The queue tests post characters and keys without running the event loop, then
// drain it once and compare the text, so they show the order of arrival and the Shift state used
// for each key.
TEST(KeyPipeline, VirtualKeysAreUsPositions) {
    // A shifted sign gives the code of the key it stands on in the US layout, so "(" is '9' and
    // "{" is the left bracket. The keypad's digits and minus have codes of their own, 103 and 109
    // here, but its Enter is the same as Return.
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

TEST(KeyPipeline, KeyDownsBecomeCharactersByTheWindowsRules) {
    // Ctrl with a letter gives the letter's place in the alphabet, 26 for Z, even when the event
    // has no text. Ctrl with the left bracket gives 27, Ctrl with Enter 10 instead of 13, and Alt
    // no character.
    struct Case {
        int key;
        ShiftState shift;
        QString text;
        int ch;
    } cases[] = {
        {'A', 0, "a", 'a'},
        {'A', ssShift, "A", 'A'},
        {'A', ssCtrl, "\x01", 1},
        {'Z', ssCtrl | ssShift, "", 26},
        {'A', ssAlt, "a", -1},
        {vk::Back, ssAlt, "\b", -1},
        {vk::Escape, ssAlt, "\x1b", -1},
        {vk::Return, 0, "\r", 13},
        {vk::Return, ssShift, "\r", 13},
        {vk::Return, ssCtrl, "", 10},
        {vk::Tab, ssShift, "", 9},
        {vk::Back, 0, "\b", 8},
        {vk::Escape, 0, "\x1b", 27},
        {vk::LeftBracket, ssCtrl, "", 27},
        {'9', ssCtrl, "9", -1},
        {'2', 0, QString(QChar(0xE9)), 0xE9}, // the layout's own character
        {'E', 0, QString(QChar(0x20AC)), -1}, // no byte for it
        {vk::F1, 0, "", -1},
    };
    for (const Case& c : cases) {
        // The event's own key is unknown on purpose: the result can come from the key code, the
        // shift state and the event's text alone.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, keys::ModifiersOf(c.shift), c.text);
        EXPECT_EQ(keys::CharacterOf(e, c.key, c.shift), c.ch) << c.key << " " << c.shift;
    }
}

TEST(KeyPipeline, QueuedKeysAreTranslatedOnAUsKeyboard) {
    // There is no event here and so no text from a layout; the character follows from the code and
    // the shift state, 'q' for 'Q' without Shift and 17 with Ctrl.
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::UsCharacter(c.key, c.shift), c.ch) << c.key;
}

class QueueOrderTest : public KeyFixture {};

// Posted characters, posted keys and pressed keys arrive in the order they were queued,
// after the running handler, and the state table marks only what was marked.
TEST_F(QueueOrderTest, QueuedInputKeepsItsOrder) {
    Type("");
    Load("|");
    memo->PostChar('a');
    // The second argument is false for a press and true for a release.
    input.PressKey('B', false);
    input.PressKey('B', true);
    memo->PostKey(vk::Left);
    memo->PostChar('c');
    EXPECT_EQ(Shown(), "|"); // nothing before the loop runs
    test::DrainEvents();
    // In order: "a|", "ab|", Left gives "a|b", and the c goes in before the b. Any other order of
    // the five gives another text.
    EXPECT_EQ(Shown(), "ac|b");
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
    // The first X lies between Shift's press and release and is a capital; the second comes after
    // the release and is small.
    EXPECT_EQ(Shown(), "Xx|");
    EXPECT_FALSE(input.KeyIsDown(vk::Shift));
}

} // namespace
} // namespace quillbox::testing
