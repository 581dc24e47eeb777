// The application's input queue as the editor's logic sees it: keystrokes put behind the
// running handler, and the keyboard state table that queued keys are translated under.
#pragma once

namespace quillbox {

class InputQueue {
public:
    virtual ~InputQueue() = default;
    // Queues a key-down (up = false) or key-up event; it is handled after the running
    // handler has returned, in order, by the focused widget, like a real key.
    virtual void PressKey(int key, bool up) = 0;
    // Marks a key as released in the keyboard state table: queued keys are translated as
    // if it were up, while the physical key stays down for the next real key.
    virtual void MarkKeyUp(int key) = 0;
    // Whether a key (Shift, Ctrl) is down for the key being handled now, as the keyboard
    // state table has it.
    virtual bool KeyIsDown(int /*key*/) const { return false; }
    // The system's default beep.
    virtual void Beep() = 0;
};

} // namespace quillbox
