#include "editor/markup/primitives.h"

#include "editor/core/input_queue.h"
#include "editor/core/text_control.h"
#include "editor/core/virtual_keys.h"
#include "editor/document/clean_spaces.h"

namespace quillbox {

void TypeChars(TextControl& memo, std::string_view text) {
    for (char c : text)
        memo.SendChar(static_cast<unsigned char>(c));
}

void InsertText(TextControl& memo, std::string_view text) {
    memo.ReplaceSelection(std::string(text));
}

void CaretBack(TextControl& memo, int n) {
    memo.SetSelStart(memo.GetSelStart() - n);
}

void StepLeft(TextControl& memo) {
    memo.SendKey(vk::Left);
}

void QueueLeft(InputQueue& input) {
    input.PressKey(vk::Left, false);
    input.PressKey(vk::Left, true);
}

void PostCode(TextControl& memo, int code) {
    memo.PostChar(code);
}

void InsertLine(TextControl& memo) {
    InsertEmptyLine(memo);
}

} // namespace quillbox
