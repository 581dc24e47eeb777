// SPDX-License-Identifier: GPL-3.0-or-later
// The application's input queue as the editor's logic sees it: keystrokes put behind the
// running handler, and the keyboard state table that queued keys are read under. The
// queue owns the table; every key path of the program reads and updates this one.
#pragma once

#include "editor/core/keyboard.h"

namespace quillbox {

class InputQueue {
public:
    virtual ~InputQueue() = default;
    // Queues a key-down (up = false) or key-up event; it is handled after the running
    // handler has returned, in order, by the focused widget, like a real key.
    virtual void PressKey(int key, bool up) = 0;
    // The system's default beep.
    virtual void Beep() = 0;

    // Marks a key as released in the keyboard state table: queued keys are translated as
    // if it were up, while the physical key stays down for the next real key.
    void MarkKeyUp(int key) { keyboard_.MarkKeyUp(key); }
    // Whether a key (Shift, Ctrl) is down for the key being handled now.
    bool KeyIsDown(int key) const { return keyboard_.IsDown(key); }
    keyboard::KeyboardState& Keyboard() { return keyboard_; }

private:
    keyboard::KeyboardState keyboard_;
};

} // namespace quillbox
