// SPDX-License-Identifier: GPL-3.0-or-later
// One editor window's key chain. A key-down goes to the key commands, then to the
// default key action; a character to the typing engine, then to the default character
// action; a typed character becomes the document's bytes, each through that path, as one
// undo step. A step that must follow the key being handled (a Left after a typed pair, a
// prompt after a dialog closed) is queued here and runs when the outermost key or command
// has returned, in order. The chain also keeps what one keystroke tells the next.
#pragma once

#include "editor/core/key_handlers.h"
#include "editor/core/virtual_keys.h"

#include <deque>
#include <functional>

namespace quillbox {

class TextControl;

class KeyChain {
public:
    explicit KeyChain(TextControl& control) : control_(control) {}
    KeyChain(const KeyChain&) = delete;
    KeyChain& operator=(const KeyChain&) = delete;

    TextControl& Control() const { return control_; }
    // The key commands, the typing engine and the key-up handler; a null one is passed by,
    // leaving the default actions alone. Not owned.
    void SetHandlers(KeyDownHandler* keyDown, CharacterHandler* characters, KeyUpHandler* keyUp) {
        keyDown_ = keyDown;
        characters_ = characters;
        keyUp_ = keyUp;
    }
    void SetHandlers(KeyHandlers* all) { SetHandlers(all, all, all); }

    // A key-down as the keyboard gives it: the key (0: one no US keyboard has, which only
    // types) and then its character (-1: none), which comes from the key as pressed,
    // whatever the key commands make of the key.
    void Key(int key, ShiftState shift, int character);
    void KeyUp(int key, ShiftState shift);

    // At once, nested in whatever runs: a key-down through the key commands and the
    // default key action; a character (a byte, 0..255) through the typing engine and the
    // default character action.
    void KeyDown(int key, ShiftState shift);
    void Char(int ch);
    // A typed character. Above ASCII the typing engine may take it whole (outside Danger
    // mode); else its bytes in the document's display encoding go through Char, as one undo
    // step. A character the display lacks, or one whose bytes would not all fit, is refused.
    void TypeCharacter(char32_t ch);
    // A plain key, as one press and release of it on a US keyboard: what a command means by
    // "one Left".
    void Press(int key);

    // Queues a step behind the key or command running in the chain; with none running it
    // runs at once.
    void After(std::function<void()> step);
    // Runs a command (a menu item that types) in the chain: the steps it queues run when it
    // returns.
    void Run(const std::function<void()>& command);

    // What one keystroke leaves for the next. The fixed end of a selection being extended
    // with the keyboard, or -1; and a Shift+Enter that made its own line, so that the
    // Enter's character is spent.
    int caretMark = -1;
    bool pendingEnter = false;

private:
    template <class Body> void InChain(Body&& body);

    TextControl& control_;
    KeyDownHandler* keyDown_ = nullptr;
    CharacterHandler* characters_ = nullptr;
    KeyUpHandler* keyUp_ = nullptr;
    int depth_ = 0; // keys and commands running, nested
    std::deque<std::function<void()>> queued_;
};

} // namespace quillbox
