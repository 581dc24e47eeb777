// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/key_chain.h"

#include "editor/core/edit_guards.h"
#include "editor/core/keyboard.h"
#include "editor/core/text_control.h"
#include "editor/core/text_encoding.h"
#include "editor/core/typed_text.h"
#include "editor/input/default_actions.h"

#include <string>

namespace quillbox {

// Runs one key or command in the chain. The outermost runs the queued steps when it has
// returned, each as a key of its own; a failure drops the steps still queued and goes on to
// the caller.
template <class Body> void KeyChain::InChain(Body&& body) {
    ++depth_;
    try {
        body();
    } catch (...) {
        if (--depth_ == 0) queued_.clear();
        throw;
    }
    if (--depth_ > 0) return;
    while (!queued_.empty()) {
        const std::function<void()> step = std::move(queued_.front());
        queued_.pop_front();
        ++depth_;
        try {
            step();
        } catch (...) {
            --depth_;
            queued_.clear();
            throw;
        }
        --depth_;
    }
}

void KeyChain::Key(int key, ShiftState shift, int character) {
    InChain([&] {
        if (key != 0) KeyDown(key, shift);
        if (character >= 0) TypeCharacter(static_cast<char32_t>(character));
    });
}

void KeyChain::KeyUp(int key, ShiftState shift) {
    InChain([&] {
        if (key != 0 && keyUp_) keyUp_->OnKeyUp(key, shift);
    });
}

void KeyChain::KeyDown(int key, ShiftState shift) {
    InChain([&] {
        int k = key;
        if (keyDown_) keyDown_->KeyDown(k, shift);
        if (k != 0) DefaultKeyAction(control_, k, shift);
    });
}

void KeyChain::Char(int ch) {
    InChain([&] {
        int c = ch;
        if (characters_) characters_->KeyPress(c);
        if (c != 0) DefaultCharAction(control_, c);
    });
}

void KeyChain::TypeCharacter(char32_t ch) {
    InChain([&] {
        if (ch < 0x80) {
            Char(static_cast<int>(ch));
            return;
        }
        if (characters_ && characters_->KeyPressCharacter(ch)) return;
        const std::string bytes = TypedTextBytes(Utf8Bytes(ch), control_.Display()).bytes;
        // A character of several bytes goes in whole, as one undo step, or not at all.
        if (bytes.empty() || (bytes.size() > 1 && !control_.FitsAfterReplacing(
                                                      control_.GetSelLength(), bytes.size()))) {
            control_.Refuse();
            return;
        }
        UndoStep step(control_, true);
        for (char b : bytes)
            Char(static_cast<unsigned char>(b));
    });
}

void KeyChain::Press(int key) {
    InChain([&] {
        KeyDown(key, 0);
        if (const int ch = keyboard::UsCharacter(key, 0); ch >= 0) Char(ch);
        KeyUp(key, 0);
    });
}

void KeyChain::After(std::function<void()> step) {
    if (depth_ == 0) {
        InChain(step);
        return;
    }
    queued_.push_back(std::move(step));
}

void KeyChain::Run(const std::function<void()>& command) {
    InChain(command);
}

} // namespace quillbox
