// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/qt_input_queue.h"

#include "editor/document/qt/key_pipeline.h"

#include <QApplication>

namespace quillbox {

QtInputQueue::QtInputQueue() : dispatcher_(keys::MakeQueueDispatcher(Keyboard())) {}

QtInputQueue::~QtInputQueue() {
    delete dispatcher_.data(); // its queued keys go with it
}

void QtInputQueue::PressKey(int key, bool up) {
    keys::QueueKey(dispatcher_, key & 0xFF, up);
}

void QtInputQueue::Beep() {
    QApplication::beep();
}

} // namespace quillbox
