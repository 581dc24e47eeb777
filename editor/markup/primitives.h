// SPDX-License-Identifier: GPL-3.0-or-later
// The insertion primitives every markup command is built from. They act on the active
// editor's text control; typed characters pass the typing engine like keys of the user,
// inserted text does not.
#pragma once

#include <string>
#include <string_view>

namespace quillbox {

class InputQueue;
class TextControl;

// Types each character in turn (SendChar): word wrap, overwrite, Danger mode and the
// control-character inserts apply, and a selection is dropped rather than replaced.
void TypeChars(TextControl& control, std::string_view text);

// Replaces the selection with text, or puts it in at the caret; the caret ends after it.
void InsertText(TextControl& control, std::string_view text);

// Text the user typed (UTF-8: a prompt's answer, a boilerplate) as the bytes it goes into
// the control's document as (core/typed_text.h); a character the document's encoding
// lacks is left out, with one beep.
std::string TypedBytes(const TextControl& control, InputQueue& input, std::string_view typed);

// Moves the caret n characters back (CR LF counts two).
void CaretBack(TextControl& control, int n);

// One Left, at once: a plain Left key-down through the key-down handler (which cleans
// the trailing spaces of the line), then one position left (CR LF being one).
void StepLeft(TextControl& control);

// One Left, queued: a press and a release of Left, handled after the running command.
void QueueLeft(InputQueue& input);

// Posts a character to the typing engine, handled after the running command.
void PostCode(TextControl& control, int code);

// Insert Line: an empty line above the caret's line, with the caret on it.
void InsertLine(TextControl& control);

} // namespace quillbox
