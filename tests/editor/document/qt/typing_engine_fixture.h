// A real text control offscreen with the typing engine behind it, for the engine's and the
// trailing-space cleaner's widget tests. Documents are written with "|" for the caret.
#pragma once

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/editor_keys.h"
#include "editor/document/key_commands.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/typing_engine.h"
#include "editor/markup/boilerplates.h"
#include "editor/shell/qt/qt_input_queue.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/editor/support/type_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbox::testing {

// What the key commands ask of their window: the trailing-space cleaner, nothing else.
class EngineTestSite : public KeyCommandSite {
public:
    EngineTestSite(TextControl& memo, const Session& session) : memo_(memo), session_(session) {}
    void CleanSpaces() override { quillbox::CleanSpaces(memo_, session_, false); }
    void ShowInsertMode() override {}
    void ShowHelp(bool) override {}

private:
    TextControl& memo_;
    const Session& session_;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        memo.SetKeyHandlers(&keys);
        memo.SetKeyboard(&input.Keyboard());
        test::TypeKeys(&memo, {}); // shown and focused: queued keys go to it
    }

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
        engine.StartTabInsert();
        test::DrainEvents();
    }

    Settings settings;
    Session session;
    TypingState typing;
    ScriptedDialogs dialogs;
    QsciTextControl memo;
    QtInputQueue input;
    TypingEngine engine{memo, settings, session, typing, dialogs, input};
    EngineTestSite site{memo, session};
    Boilerplates boilerplates{settings, dialogs};
    KeyCommands commands{memo, session, dialogs, input, site, boilerplates};
    EditorKeys keys{commands, engine, nullptr};
};

inline std::string Rep(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

} // namespace quillbox::testing
