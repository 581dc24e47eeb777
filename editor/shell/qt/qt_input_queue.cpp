#include "editor/shell/qt/qt_input_queue.h"

#include "editor/document/qt/key_pipeline.h"

#include <QApplication>

namespace quillbox {

QtInputQueue::QtInputQueue() {
    keys::FollowFocus();
}

void QtInputQueue::PressKey(int key, bool up) {
    keys::QueueKey(nullptr, key & 0xFF, up);
}

void QtInputQueue::MarkKeyUp(int key) {
    keys::KeyboardState::MarkKeyUp(key);
}

bool QtInputQueue::KeyIsDown(int key) const {
    return keys::KeyboardState::IsDown(key);
}

void QtInputQueue::Beep() {
    QApplication::beep();
}

} // namespace quillbox
