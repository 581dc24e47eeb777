// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/editor_keys.h"

#include "editor/document/key_commands.h"
#include "editor/document/typing_engine.h"

namespace quillbox {

// The key commands and the typing engine are held by reference and must outlive this object.
EditorKeys::EditorKeys(KeyCommands& commands, TypingEngine& engine, KeyUpHandler keyUp)
    : commands_(commands), engine_(engine), keyUp_(std::move(keyUp)) {}

void EditorKeys::KeyDown(int& key, ShiftState shift) {
    commands_.KeyDown(key, shift);
}

void EditorKeys::KeyPress(int& ch) {
    engine_.KeyPress(ch);
}

void EditorKeys::OnKeyUp(int key, ShiftState shift) {
    // The handler may be empty; calling an empty std::function would throw std::bad_function_call.
    if (keyUp_) keyUp_(key, shift);
}

} // namespace quillbox
