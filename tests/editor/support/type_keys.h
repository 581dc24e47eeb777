// SPDX-License-Identifier: GPL-3.0-or-later
// Types a key sequence into a widget through the real event chain (menu shortcuts, the
// application-wide filter, the control's key handlers) and then handles every queued
// event, so that keys queued by the handlers have arrived when it returns.
//
// Sequence syntax: plain characters are typed as they stand ("abc", "A" with Shift);
// a key in braces names a key with optional modifier prefixes C- (Ctrl), S- (Shift),
// A- (Alt): "{Enter}", "{S-Enter}", "{C-[}", "{C-S-3}", "{A-0}", "{Left}", "{F8}".
// Names: Enter, Tab, Backspace, Esc, Space, Insert, Delete, Home, End, PgUp, PgDn,
// Left, Right, Up, Down, F1..F12, and any single character ("{C-9}", "{C-'}", "{{}").
// "{+C}" presses Ctrl and holds it for the keys that follow, "{-C}" releases it (also S, A).
#pragma once

#include <QString>

class QWidget;

namespace quillbox::test {

// Types `keys` into `target` (its window is shown and activated first) and drains.
void TypeKeys(QWidget* target, const QString& keys);

// Handles every posted event, repeating until none is left.
void DrainEvents();

// Where the keyboard is: an open pop-up (a completer's list), else the widget with the focus.
QWidget* KeyboardTarget();
// Types plain characters one by one where the keyboard is, as a user types into a name box
// whose completer opens its pop-up on the way.
void TypeWhereTheKeyboardIs(const QString& text);

} // namespace quillbox::test
