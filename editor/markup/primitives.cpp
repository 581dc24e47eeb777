// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/primitives.h"

#include "editor/core/text_control.h"
#include "editor/core/typed_text.h"
#include "editor/core/virtual_keys.h"
#include "editor/document/clean_spaces.h"
#include "editor/input/key_chain.h"

namespace quillbox {

// Puts text into the editor by two routes, typed through the key chain or placed straight into the
// control, and offers the step left in an immediate and a queued form.
void TypeChars(KeyChain& keys, std::string_view text) {
    // The cast keeps bytes above 127 positive where char is signed: 0xE9 goes in as 233, not -23.
    for (char c : text)
        keys.Char(static_cast<unsigned char>(c));
}

void InsertText(TextControl& control, std::string_view text) {
    control.ReplaceSelection(std::string(text));
}

std::string TypedBytes(TextControl& control, std::string_view typed) {
    DocumentBytes bytes = TypedTextBytes(typed, control.Display(), control.Kind());
    if (bytes.leftOut > 0) control.Refuse();
    return std::move(bytes.bytes);
}

void CaretBack(TextControl& control, int n) {
    control.SetSelStart(control.GetSelStart() - n);
}

void StepLeft(KeyChain& keys) {
    keys.KeyDown(vk::Left, 0);
}

void QueueLeft(KeyChain& keys) {
    // The queued function refers to the chain itself, not to a copy.
    keys.After([&keys] { keys.Press(vk::Left); });
}

void TypeCode(KeyChain& keys, int code) {
    keys.Char(code);
}

void InsertLine(KeyChain& keys) {
    InsertEmptyLine(keys);
}

} // namespace quillbox
