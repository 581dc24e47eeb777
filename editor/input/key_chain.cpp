// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/input/key_chain.h"

#include "editor/core/edit_guards.h"
#include "editor/core/keyboard.h"
#include "editor/core/text_control.h"
#include "editor/input/default_actions.h"

#include <exception>
#include <string>

namespace quillbox {

// One key or command in the chain; the outermost runs the queued steps when it ends, each
// as a key of its own, and drops them when it fails.
class KeyChain::Running {
public:
    explicit Running(KeyChain& chain) : chain_(chain) { ++chain_.depth_; }
    ~Running() {
        if (--chain_.depth_ > 0 || chain_.queued_.empty()) return;
        if (std::uncaught_exceptions() > 0) {
            chain_.queued_.clear();
            return;
        }
        while (!chain_.queued_.empty()) {
            const std::function<void()> step = std::move(chain_.queued_.front());
            chain_.queued_.pop_front();
            ++chain_.depth_;
            step();
            --chain_.depth_;
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    KeyChain& chain_;
};

void KeyChain::Key(int key, ShiftState shift, int character) {
    Running running(*this);
    if (key != 0) KeyDown(key, shift);
    if (character >= 0) TypeCharacter(static_cast<char32_t>(character));
}

void KeyChain::KeyUp(int key, ShiftState shift) {
    Running running(*this);
    if (key != 0 && keyUp_) keyUp_->OnKeyUp(key, shift);
}

void KeyChain::KeyDown(int key, ShiftState shift) {
    Running running(*this);
    int k = key;
    if (keyDown_) keyDown_->KeyDown(k, shift);
    if (k != 0) DefaultKeyAction(control_, k, shift);
}

void KeyChain::Char(int ch) {
    Running running(*this);
    int c = ch;
    if (characters_) characters_->KeyPress(c);
    if (c != 0) DefaultCharAction(control_, c);
}

void KeyChain::TypeCharacter(char32_t ch) {
    Running running(*this);
    if (ch < 0x80) {
        Char(static_cast<int>(ch));
        return;
    }
    const std::string bytes = control_.TypedBytes(ch);
    // A character of several bytes goes in whole, as one undo step, or not at all.
    if (bytes.empty() ||
        (bytes.size() > 1 && !control_.FitsAfterReplacing(control_.GetSelLength(), bytes.size()))) {
        control_.Refuse();
        return;
    }
    UndoStep step(control_, true);
    for (char b : bytes)
        Char(static_cast<unsigned char>(b));
}

void KeyChain::Press(int key) {
    Running running(*this);
    KeyDown(key, 0);
    if (const int ch = keyboard::UsCharacter(key, 0); ch >= 0) Char(ch);
    KeyUp(key, 0);
}

void KeyChain::After(std::function<void()> step) {
    if (depth_ == 0) {
        Running running(*this);
        step();
        return;
    }
    queued_.push_back(std::move(step));
}

void KeyChain::Run(const std::function<void()>& command) {
    Running running(*this);
    command();
}

} // namespace quillbox
