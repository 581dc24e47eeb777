// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers every keystroke of an editor's key chain passes through before the default
// actions, in this order: key-down (the key commands), key-press (the typing engine),
// key-up (the status bar). A handler may change the key or character, or set it to 0 to
// swallow it.
#pragma once

#include "editor/core/virtual_keys.h"

namespace quillbox {

class KeyDownHandler {
public:
    virtual ~KeyDownHandler() = default;
    virtual void KeyDown(int& key, ShiftState shift) = 0;
};

class CharacterHandler {
public:
    virtual ~CharacterHandler() = default;
    virtual void KeyPress(int& ch) = 0; // ch is a byte, 0..255
    // A typed character above ASCII, whole: true when the handler dealt with it; otherwise
    // its bytes in the display encoding come to KeyPress one by one.
    virtual bool KeyPressCharacter(char32_t ch) {
        (void)ch;
        return false;
    }
};

class KeyUpHandler {
public:
    virtual ~KeyUpHandler() = default;
    virtual void OnKeyUp(int key, ShiftState shift) = 0;
};

// All three in one (a recorder of a test's keys).
class KeyHandlers : public KeyDownHandler, public CharacterHandler, public KeyUpHandler {};

} // namespace quillbox
