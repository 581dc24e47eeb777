// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's key events as the key chain reads them. A key event reaches an editor's text
// control after the menu shortcuts and the application-wide filter have seen it; here it
// becomes a Windows virtual-key code and the character the Windows rules give it, and
// goes into the window's key chain.
#pragma once

#include "editor/core/keyboard.h"
#include "editor/core/virtual_keys.h"

#include <QKeyEvent>

namespace quillbox {

class KeyChain;

namespace keys {

ShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ModifiersOf(ShiftState shift);

// The virtual-key code of a key event: a real key's from its position (the X scan code
// read as a US keyboard), a synthetic key's as it was queued, otherwise from Qt's key
// code as a US keyboard has it. 0 for a key the editor does not know.
int VirtualKeyOf(const QKeyEvent& e);
// Qt's key code for a virtual key typed on a US keyboard under `shift`.
int QtKeyOf(int key, ShiftState shift);

// The character a key-down gives by the Windows rules, or -1 for none.
int CharacterOf(const QKeyEvent& e, int key, ShiftState shift);

// Brings the keyboard state table up to date with a real key event.
void TakePhysical(keyboard::KeyboardState& keyboard, const QKeyEvent& e);

// A key event made by the application's input queue rather than the keyboard.
class SyntheticKeyEvent : public QKeyEvent {
public:
    SyntheticKeyEvent(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers,
                      const QString& text, int virtualKey)
        : QKeyEvent(type, qtKey, modifiers, text), virtualKey(virtualKey) {}
    int virtualKey;
};
bool IsSynthetic(const QKeyEvent& e);

// A key event of a text control into its chain; a real key updates the keyboard state
// table first.
void KeyDown(KeyChain& chain, keyboard::KeyboardState& keyboard, QKeyEvent* e);
void KeyUp(KeyChain& chain, keyboard::KeyboardState& keyboard, QKeyEvent* e);

} // namespace keys
} // namespace quillbox
