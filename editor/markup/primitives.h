// SPDX-License-Identifier: GPL-3.0-or-later
// The insertion primitives every markup command is built from. They act on the active
// editor's text control; typed characters pass the typing engine like keys of the user,
// inserted text does not.
#pragma once

#include <string>
#include <string_view>

namespace quillbox {

class KeyChain;
class TextControl;

// Types each character in turn through the key chain: word wrap, overwrite, Danger mode
// and the control-character inserts apply, and a selection is dropped rather than replaced.
void TypeChars(KeyChain& keys, std::string_view text);

// Replaces the selection with text, or puts it in at the caret; the caret ends after it.
void InsertText(TextControl& control, std::string_view text);

// Text the user typed (UTF-8: a prompt's answer, a boilerplate) as the bytes it goes into
// the control's document as (core/typed_text.h); a character the document's encoding
// lacks is left out, with one refusal (the beep).
std::string TypedBytes(TextControl& control, std::string_view typed);

// Moves the caret n characters back (CR LF counts two).
void CaretBack(TextControl& control, int n);

// One Left, at once: a plain Left key-down through the key commands (which clean the
// trailing spaces of the line), then one position left (CR LF being one).
void StepLeft(KeyChain& keys);

// One Left, queued in the chain: a press of Left once the running command has returned.
void QueueLeft(KeyChain& keys);

// Types a control character into the typing engine at once (a pair's code).
void TypeCode(KeyChain& keys, int code);

// Insert Line: an empty line above the caret's line, with the caret on it.
void InsertLine(KeyChain& keys);

} // namespace quillbox
