// SPDX-License-Identifier: GPL-3.0-or-later
// The input queue on Qt: queued keystrokes are posted events that the focused widget
// handles after the running handler, in order, like real keys.
#pragma once

#include "editor/core/input_queue.h"

#include <QPointer>

class QObject;

namespace quillbox {

class QtInputQueue : public InputQueue {
public:
    QtInputQueue();
    ~QtInputQueue() override;
    void PressKey(int key, bool up) override;
    void Beep() override;

private:
    QPointer<QObject> dispatcher_; // delivers the queued keys to the focused widget
};

} // namespace quillbox
