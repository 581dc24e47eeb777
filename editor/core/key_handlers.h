// SPDX-License-Identifier: GPL-3.0-or-later
// The three handlers every keystroke of an editor's text control passes through, in
// this order: key-down (key commands), key-press (typing engine), key-up. A handler may
// change the key or character, or set it to 0 to swallow it.
#pragma once

#include "editor/core/virtual_keys.h"

namespace quillbox {

class KeyHandlers {
public:
    virtual ~KeyHandlers() = default;
    virtual void KeyDown(int& key, ShiftState shift) = 0;
    virtual void KeyPress(int& ch) = 0; // ch is a byte, 0..255
    virtual void OnKeyUp(int key, ShiftState shift) = 0;
};

} // namespace quillbox
