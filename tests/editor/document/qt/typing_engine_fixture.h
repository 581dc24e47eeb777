// A real text control offscreen with the typing engine behind it, for the engine's and the
// trailing-space cleaner's widget tests. Documents are written with "|" for the caret.
#pragma once

#include "editor/document/clean_spaces.h"
#include "editor/document/input_queue.h"
#include "editor/document/key_handlers.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/typing_engine.h"
#include "editor/shell/app_state.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbox::testing {

// The input queue: queued keys go to the control as posted key-downs.
class EngineTestInput : public InputQueue {
public:
    explicit EngineTestInput(TextControl& memo) : memo_(memo) {}
    void PressKey(int key, bool up) override {
        if (!up) memo_.PostKey(key);
    }
    void MarkKeyUp(int key) override {
        if (key == vk::Control) ++ctrlMarkedUp;
    }
    void Beep() override {}
    bool KeyIsDown(int key) const override { return key == vk::Shift && (shift & ssShift); }

    ShiftState shift = 0; // of the key being handled
    int ctrlMarkedUp = 0;

private:
    TextControl& memo_;
};

// The key-down side the engine relies on: a plain navigation key cleans the line it
// leaves, a plain Delete or Backspace first empties the selection.
class EngineTestKeys : public KeyHandlers {
public:
    EngineTestKeys(TextControl& memo, AppState& state, TypingEngine& engine, EngineTestInput& input)
        : memo_(memo), state_(state), engine_(engine), input_(input) {}
    void Memo1KeyDown(int& key, ShiftState shift) override {
        input_.shift = shift;
        const bool navigation = key >= vk::Prior && key <= vk::Down;
        if (navigation && shift == 0) CleanSpaces(memo_, state_, false);
        if ((key == vk::Delete || key == vk::Back) && shift == 0) memo_.SetSelection(-1, -1);
    }
    void Memo1KeyPress(int& ch) override { engine_.Memo1KeyPress(ch); }
    void Memo1KeyUp(int, ShiftState) override { input_.shift = 0; }

private:
    TextControl& memo_;
    AppState& state_;
    TypingEngine& engine_;
    EngineTestInput& input_;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { memo.SetKeyHandlers(&keys); }

    // Loads a document written with "|" for the caret.
    void Load(const std::string& shown) {
        std::string text = shown;
        const auto caret = text.find('|');
        if (caret != std::string::npos) text.erase(caret, 1);
        memo.LoadText(text);
        memo.SetSelStart(caret == std::string::npos ? 0 : static_cast<int>(caret));
    }
    // The document with "|" at the caret.
    std::string Shown() const {
        std::string text = memo.GetTextBuffer();
        text.insert(static_cast<std::size_t>(memo.GetSelStart()), "|");
        return text;
    }
    // Types through the control's real key events, then handles everything queued.
    void Type(const char* keys) { test::TypeKeys(&memo, QString::fromLatin1(keys)); }
    // Delivers characters as a command does, then handles everything queued.
    void Send(const std::string& chars) {
        for (unsigned char c : chars)
            memo.SendChar(c);
        test::DrainEvents();
    }
    void TabInsert() {
        engine.CtrlTab();
        test::DrainEvents();
    }

    AppState state;
    ScriptedDialogs dialogs{state};
    QsciTextControl memo;
    EngineTestInput input{memo};
    TypingEngine engine{memo, state, dialogs, input};
    EngineTestKeys keys{memo, state, engine, input};
};

inline std::string Rep(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

} // namespace quillbox::testing
