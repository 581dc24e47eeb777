// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard handlers of one editor window: key-downs to the key commands, typed
// characters to the typing engine, key releases to the status bar.
#pragma once

#include "editor/core/key_handlers.h"

#include <functional>

namespace quillbox {

class KeyCommands;
class TypingEngine;

class EditorKeys final : public KeyHandlers {
public:
    using KeyUpHandler = std::function<void(int key, ShiftState shift)>;

    EditorKeys(KeyCommands& commands, TypingEngine& engine, KeyUpHandler keyUp);

    void KeyDown(int& key, ShiftState shift) override;
    void KeyPress(int& ch) override;
    void OnKeyUp(int key, ShiftState shift) override;

private:
    KeyCommands& commands_;
    TypingEngine& engine_;
    KeyUpHandler keyUp_;
};

} // namespace quillbox
