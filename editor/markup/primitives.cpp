// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/markup/primitives.h"

#include "editor/core/input_queue.h"
#include "editor/core/text_control.h"
#include "editor/core/typed_text.h"
#include "editor/core/virtual_keys.h"
#include "editor/document/clean_spaces.h"

namespace quillbox {

void TypeChars(TextControl& control, std::string_view text) {
    for (char c : text)
        control.SendChar(static_cast<unsigned char>(c));
}

void InsertText(TextControl& control, std::string_view text) {
    control.ReplaceSelection(std::string(text));
}

std::string TypedBytes(const TextControl& control, InputQueue& input, std::string_view typed) {
    DocumentBytes bytes = TypedTextBytes(typed, control.Display());
    if (bytes.leftOut > 0) input.Beep();
    return std::move(bytes.bytes);
}

void CaretBack(TextControl& control, int n) {
    control.SetSelStart(control.GetSelStart() - n);
}

void StepLeft(TextControl& control) {
    control.SendKey(vk::Left);
}

void QueueLeft(InputQueue& input) {
    input.PressKey(vk::Left, false);
    input.PressKey(vk::Left, true);
}

void PostCode(TextControl& control, int code) {
    control.PostChar(code);
}

void InsertLine(TextControl& control) {
    InsertEmptyLine(control);
}

} // namespace quillbox
