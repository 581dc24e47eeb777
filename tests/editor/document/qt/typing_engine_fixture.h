// SPDX-License-Identifier: GPL-3.0-or-later
// A real text control offscreen with the typing engine behind its key chain, for what the
// engine's keys show on screen. Documents are written with "|" for the caret.
#pragma once

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/key_commands.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/typing_engine.h"
#include "editor/input/key_chain.h"
#include "tests/editor/document/engine_fixture.h"
#include "tests/editor/support/quiet_input.h"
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

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        chain.SetHandlers(&commands, &engine, nullptr);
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
    QuietInput input;
    KeyChain chain{control};
    TypingEngine engine{chain, settings, session, typing, dialogs, input};
    EngineTestSite site{control, session};
    RecordedBoilerplates boilerplates{settings};
    KeyCommands commands{chain, session, dialogs, site, boilerplates};
};

} // namespace quillbox::testing
