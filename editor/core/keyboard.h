// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard as the editor reads it, apart from any window system: the keys of a US
// keyboard and the characters they type, the key at each X key code, the rules by which a
// key-down becomes a character, and the keyboard state table.
#pragma once

#include "editor/core/virtual_keys.h"

#include <array>
#include <string>

namespace quillbox::keyboard {

// The virtual keys of the numeric keypad's digits, 96..105.
inline constexpr int kNumpad0 = 96;
inline constexpr int kFunctionKeys = 24; // F1..F24

// The character a US key prints, plain or with Shift; -1 when it prints none. Covers the
// digits, punctuation, the space bar and the keypad's operators (not letters).
int UsKeyCharacter(int key, bool shifted);

// The US key (keypad left out) that prints ch, plain or with Shift; 0 when none does.
int UsKeyOfCharacter(int ch);

// The virtual key at an X key code (evdev code + 8) of a pc105 keyboard, read as a US
// keyboard; 0 when the position has none here (the keypad: its code depends on Num Lock).
int KeyAtScanCode(unsigned scanCode);

// The character a key gives on a US keyboard under shift, by the Windows rules: Ctrl with
// a letter gives its control code, Alt gives none, Ctrl+Enter is 10, Ctrl+Backspace 127;
// -1 for none.
int UsCharacter(int key, ShiftState shift);

// What the rules need to know of a key-down.
struct KeyDown {
    int key = 0;            // the virtual key; 0 for a key no US keyboard has
    ShiftState shift = 0;   // the modifiers held
    bool synthetic = false; // made by the input queue, not the keyboard
    std::u16string text;    // what the user's layout types for it
};

// The character a key-down gives (a Unicode code point), or -1 for none. Queued keys are
// read on a US keyboard; a real key types its layout's character, except where Ctrl or Alt
// alone, or Backspace, Tab, Enter and Esc, give the US keyboard's code. Ctrl with Alt is
// AltGr on some layouts and types the layout's character. Which bytes a character beyond
// ASCII gives, if any, is the document's display encoding's affair.
int KeyDownCharacter(const KeyDown& down);

inline bool IsModifierKey(int key) {
    return key == vk::Shift || key == vk::Control || key == vk::Menu;
}

// The keyboard state table: which keys count as down for the key being handled now. A
// real key's press, or a modifier key's own event, sets the modifiers to the physical
// ones; marking a key up changes only the table, so that queued keys are read as if it
// were released while the physical key stays down for the next real key.
class KeyboardState {
public:
    // A real key event: its virtual key, press or release, and the modifiers it carries.
    void TakePhysical(int key, bool press, ShiftState modifiers);
    void SetKey(int key, bool down);
    void MarkKeyUp(int key) { SetKey(key, false); }
    bool IsDown(int key) const;
    ShiftState Shift() const;

private:
    std::array<bool, 256> down_{};
};

} // namespace quillbox::keyboard
