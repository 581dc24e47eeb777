// SPDX-License-Identifier: GPL-3.0-or-later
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
    EngineTestSite(TextControl& control, const Session& session)
        : control_(control), session_(session) {}
    void CleanSpaces() override { quillbox::CleanSpaces(control_, session_, false); }
    void ShowInsertMode() override {}
    void ShowHelp(bool) override {}

private:
    TextControl& control_;
    const Session& session_;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        chain.SetHandlers(&keys);
        control.SetKeyChain(&chain);
        control.SetKeyboard(&input.Keyboard());
        test::TypeKeys(&control, {}); // shown and focused: queued keys go to it
    }

    // Loads a document written with "|" for the caret.
    void Load(const std::string& shown) {
        std::string text = shown;
        const auto caret = text.find('|');
        if (caret != std::string::npos) text.erase(caret, 1);
        control.LoadText(text);
        control.SetSelStart(caret == std::string::npos ? 0 : static_cast<int>(caret));
    }
    // The document with "|" at the caret.
    std::string Shown() const {
        std::string text = control.GetTextBuffer();
        text.insert(static_cast<std::size_t>(control.GetSelStart()), "|");
        return text;
    }
    // Types through the control's real key events, then handles everything queued.
    void Type(const char* keys) { test::TypeKeys(&control, QString::fromLatin1(keys)); }
    // Delivers characters as a command does, then handles everything queued.
    void Send(const std::string& chars) {
        chain.Run([&] {
            for (unsigned char c : chars)
                chain.Char(c);
        });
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
    QsciTextControl control;
    QtInputQueue input;
    KeyChain chain{control};
    TypingEngine engine{chain, settings, session, typing, dialogs, input};
    EngineTestSite site{control, session};
    Boilerplates boilerplates{settings, dialogs};
    KeyCommands commands{chain, session, dialogs, site, boilerplates};
    EditorKeys keys{commands, engine, nullptr};
};

inline std::string Rep(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// A text of a case in quotes, short and on one line for the name of a test: a run of eight
// or more of one character as the character, "*" and the count, line ends and other
// control codes as escapes. Rep('a', 67) + " word|\r\n" is "a*67 word|\r\n".
inline std::string Brief(const std::string& text) {
    const char* const kHex = "0123456789ABCDEF";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == text[i])
            ++run;
        std::string one(1, static_cast<char>(c));
        if (c == '\r')
            one = "\\r";
        else if (c == '\n')
            one = "\\n";
        else if (c == '\t')
            one = "\\t";
        else if (c == '"' || c == '\\')
            one = std::string("\\") + static_cast<char>(c);
        else if (c < 32 || c > 126)
            one = std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        if (run >= 8) {
            out += one + "*" + std::to_string(run);
        } else {
            for (std::size_t k = 0; k < run; ++k)
                out += one;
        }
        i += run;
    }
    return out + "\"";
}

} // namespace quillbox::testing
