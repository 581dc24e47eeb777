// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/keyboard.h"

namespace quillbox::keyboard {
namespace {

// The printable keys of a US keyboard: virtual key, character, character with Shift.
struct UsKey {
    int key;
    char plain;
    char shifted;
};
constexpr UsKey kUsKeys[] = {
    {48, '0', ')'},  {49, '1', '!'},   {50, '2', '@'},  {51, '3', '#'},  {52, '4', '$'},
    {53, '5', '%'},  {54, '6', '^'},   {55, '7', '&'},  {56, '8', '*'},  {57, '9', '('},
    {32, ' ', ' '},  {186, ';', ':'},  {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
    {190, '.', '>'}, {191, '/', '?'},  {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'},
    {221, ']', '}'}, {222, '\'', '"'}, {106, '*', '*'}, {107, '+', '+'}, {109, '-', '-'},
    {110, '.', '.'}, {111, '/', '/'},
};
constexpr int kBackslash = 220;

// Letters and the keypad's digits are not in the table, so they give null here; UsCharacter()
// handles them itself.
const UsKey* FindUsKey(int key) {
    for (const UsKey& u : kUsKeys)
        if (u.key == key) return &u;
    return nullptr;
}

// X key codes of a pc105 keyboard and the virtual key at each position.
constexpr std::array<unsigned char, 136> MakeScanTable() {
    // Positions not set below stay 0, which KeyAtScanCode() gives for no key.
    std::array<unsigned char, 136> t{};
    const char* row1 = "1234567890";
    // The virtual key of a digit or letter is the ASCII code of the digit or capital, so the rows
    // can be copied from text.
    for (int i = 0; i < 10; ++i)
        t[10 + i] = static_cast<unsigned char>(row1[i]);
    const char* row2 = "QWERTYUIOP";
    for (int i = 0; i < 10; ++i)
        t[24 + i] = static_cast<unsigned char>(row2[i]);
    const char* row3 = "ASDFGHJKL";
    for (int i = 0; i < 9; ++i)
        t[38 + i] = static_cast<unsigned char>(row3[i]);
    const char* row4 = "ZXCVBNM";
    for (int i = 0; i < 7; ++i)
        t[52 + i] = static_cast<unsigned char>(row4[i]);
    t[9] = vk::Escape;
    t[20] = vk::Hyphen;
    t[21] = 187;
    t[22] = vk::Back;
    t[23] = vk::Tab;
    t[34] = vk::LeftBracket;
    t[35] = vk::RightBracket;
    t[36] = vk::Return;
    t[37] = vk::Control;
    t[47] = 186;
    t[48] = vk::Quote;
    t[49] = 192;
    t[50] = vk::Shift;
    t[51] = kBackslash;
    t[59] = 188;
    t[60] = 190;
    t[61] = 191;
    t[62] = vk::Shift;
    t[64] = vk::Menu;
    t[65] = vk::Space;
    // F1 to F10 lie in a row at 67 to 76; F11 and F12 have positions of their own, 95 and 96.
    for (int i = 0; i < 10; ++i)
        t[67 + i] = static_cast<unsigned char>(vk::F1 + i);
    t[94] = 226; // the extra key of a 105-key keyboard
    t[95] = vk::F1 + 10;
    t[96] = vk::F1 + 11;
    t[104] = vk::Return; // keypad Enter
    t[105] = vk::Control;
    t[108] = vk::Menu;
    t[110] = vk::Home;
    t[111] = vk::Up;
    t[112] = vk::Prior;
    t[113] = vk::Left;
    t[114] = vk::Right;
    t[115] = vk::End;
    t[116] = vk::Down;
    t[117] = vk::Next;
    t[118] = vk::Insert;
    t[119] = vk::Delete;
    return t;
}
constexpr auto kScanTable = MakeScanTable();

} // namespace

// No character is -1 here, while UsKeyOfCharacter() says no key with 0.
int UsKeyCharacter(int key, bool shifted) {
    const UsKey* u = FindUsKey(key);
    if (!u) return -1;
    return shifted ? u->shifted : u->plain;
}

// Either character of a key finds it: '1' and '!' both give 49. A letter gives 0, as the table has
// none.
int UsKeyOfCharacter(int ch) {
    if (ch <= 0 || ch >= 128) return 0;
    for (const UsKey& u : kUsKeys) {
        // '+' is thus key 187 of the main block and not 107, whatever the order of the table.
        if (u.key >= kNumpad0 && u.key < 128) continue; // the keypad's operators
        if (u.plain == ch || u.shifted == ch) return u.key;
    }
    return 0;
}

int KeyAtScanCode(unsigned scanCode) {
    return scanCode < kScanTable.size() ? kScanTable[scanCode] : 0;
}

// The character a key types on a US keyboard, or -1 for none. Control characters count as
// characters, so Ctrl+Return is 10 and Return alone 13.
int UsCharacter(int key, ShiftState shift) {
    const bool ctrl = shift & ssCtrl;
    const bool alt = shift & ssAlt;
    // With Alt a key gives no typed character at all (Windows makes it a system key).
    if (alt) return -1;
    switch (key) {
    case vk::Back:
        return ctrl ? 127 : 8;
    case vk::Tab:
        return ctrl ? -1 : 9;
    case vk::Return:
        return ctrl ? 10 : 13;
    case vk::Escape:
        return 27;
    default:
        break;
    }
    const bool upper = shift & ssShift;
    // Ctrl gives 1 for A up to 26 for Z, with or without Shift. Otherwise Shift keeps the
    // capital's code and its absence adds 32, as in 65 to 97.
    if (key >= vk::LetterA && key < vk::LetterA + 26)
        return ctrl ? 1 + (key - vk::LetterA) : (upper ? key : key + 32);
    if (ctrl) {
        switch (key) {
        // Ctrl+[ gives the same 27 as Escape.
        case vk::LeftBracket:
            return 27;
        case kBackslash:
            return 28;
        case vk::RightBracket:
            return 29;
        case vk::Space:
            return 32;
        default:
            return -1;
        }
    }
    // Shift makes no difference to the keypad's digits, nor to its operators, whose two characters
    // in the table are equal.
    if (key >= kNumpad0 && key < kNumpad0 + 10) return '0' + (key - kNumpad0);
    return UsKeyCharacter(key, upper);
}

// Prefers the text that came with a real key, which follows the user's layout, and falls back on
// the US layout where that text is missing or not to be used. The result is a whole code point, or
// -1 for no character.
int KeyDownCharacter(const KeyDown& down) {
    // A synthetic key is read by key and modifiers alone; its text is not looked at.
    if (down.synthetic) return UsCharacter(down.key, down.shift);
    const bool ctrl = down.shift & ssCtrl;
    const bool alt = down.shift & ssAlt;
    // Ctrl and Alt together may be AltGr, which types characters on many layouts, so such a key is
    // judged by its text alone.
    if (!(ctrl && alt)) {
        switch (down.key) {
        case vk::Back:
        case vk::Tab:
        case vk::Return:
        case vk::Escape:
            return UsCharacter(down.key, down.shift);
        default:
            break;
        }
        // With Ctrl alone the result is a control character or -1, with Alt alone it is -1,
        // whatever the text says.
        if (ctrl || alt) return UsCharacter(down.key, down.shift);
    }
    // A single unit counts unless it is a control character, 127 or half of a surrogate pair.
    if (down.text.size() == 1 && down.text[0] >= 32 && down.text[0] != 127 &&
        (down.text[0] < 0xD800 || down.text[0] > 0xDFFF))
        return down.text[0];
    // A surrogate pair is joined into one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600,
    // all in hex.
    if (down.text.size() == 2 && down.text[0] >= 0xD800 && down.text[0] <= 0xDBFF &&
        down.text[1] >= 0xDC00 && down.text[1] <= 0xDFFF)
        return 0x10000 + ((down.text[0] - 0xD800) << 10) + (down.text[1] - 0xDC00);
    // Text that is present but was refused above, such as several characters, does not fall back
    // on the US layout and gives -1.
    if (down.text.empty() && !(ctrl && alt)) return UsCharacter(down.key, down.shift);
    return -1;
}

void KeyboardState::TakePhysical(int key, bool press, ShiftState modifiers) {
    // Releasing another key changes no modifier: a Ctrl marked up for the keys queued by
    // that key's press stays up until they have been handled.
    if (!press && !IsModifierKey(key)) return;
    // A press of any key sets all three modifiers afresh, which also ends an earlier MarkKeyUp()
    // of a modifier that is still held.
    down_[vk::Shift] = modifiers & ssShift;
    down_[vk::Control] = modifiers & ssCtrl;
    down_[vk::Menu] = modifiers & ssAlt;
    // A modifier key's own event tells its new state, whatever the modifiers said.
    if (IsModifierKey(key)) down_[key] = press;
}

// A key outside the table is ignored here and counts as up in IsDown(), so callers need not check
// the range.
void KeyboardState::SetKey(int key, bool down) {
    if (key >= 0 && key < static_cast<int>(down_.size())) down_[key] = down;
}

bool KeyboardState::IsDown(int key) const {
    return key >= 0 && key < static_cast<int>(down_.size()) && down_[key];
}

// Built from the table and not from the physical keys, so a modifier marked up is missing from the
// result.
ShiftState KeyboardState::Shift() const {
    ShiftState s = 0;
    if (down_[vk::Shift]) s |= ssShift;
    if (down_[vk::Control]) s |= ssCtrl;
    if (down_[vk::Menu]) s |= ssAlt;
    return s;
}

} // namespace quillbox::keyboard
