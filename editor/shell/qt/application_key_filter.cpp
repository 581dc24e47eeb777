// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/application_key_filter.h"

#include "editor/core/input_queue.h"
#include "editor/input/qt/key_events.h"
#include "editor/shell/key_remap.h"

#include <QApplication>
#include <QKeyEvent>

namespace quillbox {

// Watches key events ahead of their widgets: presses and releases update the shared keyboard
// state, then a press is offered to the remapping, which may consume it.
ApplicationKeyFilter::ApplicationKeyFilter(InputQueue& input, QObject* parent)
    : QObject(parent), input_(input) {}

bool ApplicationKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // This test must precede the cast below: these three types are all carried by QKeyEvent.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = keys::VirtualKeyOf(*key);
    const ShiftState shift = keys::ShiftOf(key->modifiers());
    if (type == QEvent::ShortcutOverride) {
        // The remapped keys are no shortcut of anybody's (QMdiArea's Ctrl+Tab among them).
        if ((shift & ssCtrl) && (code == vk::Tab || code == vk::LeftBracket || code == vk::Quote)) {
            // Accepting the override makes Qt deliver Ctrl+Tab as an ordinary KeyPress, which
            // comes back through this filter and reaches the remapping.
            event->accept();
            return true;
        }
        return false;
    }
    if (!keys::IsSynthetic(*key)) keys::TakePhysical(input_.Keyboard(), *key);
    // True swallows the press; a release always goes on to its widget.
    return type == QEvent::KeyPress && RemapApplicationKey(code, shift, input_);
}

ApplicationKeyFilter* InstallApplicationKeyFilter(QApplication& app, InputQueue& input) {
    auto* filter = new ApplicationKeyFilter(input, &app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace quillbox
