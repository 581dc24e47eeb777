// SPDX-License-Identifier: GPL-3.0-or-later
// What a key or character does that the key commands and the typing engine left: the
// default actions of the text, on the text interface.
#pragma once

#include "editor/core/virtual_keys.h"

namespace quillbox {

class TextControl;

// 13 → CR LF; 8 → deletes the selection, else the character (or CR LF pair) before the
// caret; 9 → a tab byte; 32..255 → the byte, replacing the selection; 0 and the other
// control codes → nothing.
void DefaultCharAction(TextControl& control, int ch);

// The navigation keys with or without Shift (extending) and Ctrl (by word, to the text's
// ends); Delete (the selection, else the character or CR LF pair after the caret);
// Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert pastes.
void DefaultKeyAction(TextControl& control, int key, ShiftState shift);

} // namespace quillbox
