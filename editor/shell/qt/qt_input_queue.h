// The input queue on Qt: queued keystrokes are posted events that the focused widget
// handles after the running handler, in order, like real keys.
#pragma once

#include "editor/core/input_queue.h"

namespace quillbox {

class QtInputQueue : public InputQueue {
public:
    QtInputQueue();
    void PressKey(int key, bool up) override;
    void MarkKeyUp(int key) override;
    bool KeyIsDown(int key) const override;
    void Beep() override;
};

} // namespace quillbox
