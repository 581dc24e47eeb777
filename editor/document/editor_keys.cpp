#include "editor/document/editor_keys.h"

#include "editor/document/key_commands.h"
#include "editor/document/typing_engine.h"

namespace quillbox {

EditorKeys::EditorKeys(KeyCommands& commands, TypingEngine& engine, KeyUpHandler keyUp)
    : commands_(commands), engine_(engine), keyUp_(std::move(keyUp)) {}

void EditorKeys::Memo1KeyDown(int& key, ShiftState shift) {
    commands_.Memo1KeyDown(key, shift);
}

void EditorKeys::Memo1KeyPress(int& ch) {
    engine_.Memo1KeyPress(ch);
}

void EditorKeys::Memo1KeyUp(int key, ShiftState shift) {
    if (keyUp_) keyUp_(key, shift);
}

} // namespace quillbox
