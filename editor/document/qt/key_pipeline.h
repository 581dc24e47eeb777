// SPDX-License-Identifier: GPL-3.0-or-later
// The path of a keystroke into an editor's text control, on Qt. A key event reaches the
// control after the menu shortcuts and the application-wide filter have seen it; here it
// becomes a Windows virtual-key code, runs the key-down handler and the control's own key
// action, becomes a character by the Windows rules, and runs the key-press handler and
// the control's insertion; its release runs the key-up handler.
//
// Synthetic input (PressKey, PostKey, PostChar) is queued in Qt's event queue and, when
// the loop reaches it, re-enters this path from the top like a real key, translated on a
// US keyboard under the keyboard state table.
#pragma once

#include "editor/core/keyboard.h"
#include "editor/core/virtual_keys.h"

#include <QKeyEvent>

class QWidget;

namespace quillbox {

class QsciTextControl;

namespace keys {

ShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ModifiersOf(ShiftState shift);

// The virtual-key code of a key event: a real key's from its position (the X scan code
// read as a US keyboard), a synthetic key's as it was queued, otherwise from Qt's key
// code as a US keyboard has it. 0 for a key the editor does not know.
int VirtualKeyOf(const QKeyEvent& e);

// The character a key-down gives by the Windows rules, or -1 for none.
int CharacterOf(const QKeyEvent& e, int key, ShiftState shift);

// Brings the keyboard state table up to date with a real key event.
void TakePhysical(keyboard::KeyboardState& keyboard, const QKeyEvent& e);

// A key event made by the queue rather than the keyboard.
class SyntheticKeyEvent : public QKeyEvent {
public:
    SyntheticKeyEvent(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers,
                      const QString& text, int virtualKey)
        : QKeyEvent(type, qtKey, modifiers, text), virtualKey(virtualKey) {}
    int virtualKey;
};
bool IsSynthetic(const QKeyEvent& e);

// Makes the object that delivers an input queue's keys to whichever widget has the focus,
// read under that queue's keyboard state table. It follows the focus from now on and
// lives until deleted, or with the application.
QObject* MakeQueueDispatcher(keyboard::KeyboardState& keyboard);

// Queues a key-down or key-up for the widget that has the focus when the dispatcher
// handles it.
void QueueKey(QObject* dispatcher, int key, bool up);
// Queues a key for a text control itself.
void QueueKey(QsciTextControl* target, int key, bool up);
// Queues a typed character for a text control.
void QueueChar(QsciTextControl* target, int ch);

// The text control's event functions.
void KeyDown(QsciTextControl& control, QKeyEvent* e);
void KeyUp(QsciTextControl& control, QKeyEvent* e);
// Events the control handles before its base class: queued characters, Tab and back-tab
// (which Qt would spend on moving the focus), shortcut overrides. True when handled.
bool ControlEvent(QsciTextControl& control, QEvent* e);
// A key-down delivered at once: the key-down handler, then the control's own action.
void RunKeyDown(QsciTextControl& control, int key, ShiftState shift);

} // namespace keys
} // namespace quillbox
