// SPDX-License-Identifier: GPL-3.0-or-later
// An editor window's key chain without a widget: the memory text control with the key
// commands and the typing engine behind its chain, keys typed as the Qt front end delivers
// them. For the typing engine's, the key commands' and the trailing-space cleaner's case
// tables. Documents are written with "|" for the caret.
#pragma once

#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/document/clean_spaces.h"
#include "editor/document/key_commands.h"
#include "editor/document/status_line.h"
#include "editor/document/typing_engine.h"
#include "editor/input/boilerplate_keys.h"
#include "editor/input/key_chain.h"
#include "tests/editor/support/chain_keys.h"
#include "tests/editor/support/memory_text_control.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillbox::testing {

// The boilerplate keys as the key commands see them: handed to `real` when a test sets it
// (the markup's boilerplates), else recorded: Ctrl+n types the settings' text through the
// chain, a change is noted.
class RecordedBoilerplates : public BoilerplateKeys {
public:
    explicit RecordedBoilerplates(const Settings& settings) : settings_(settings) {}
    bool IsEmpty(int n) const override {
        return real ? real->IsEmpty(n) : settings_.BPlate[n - 1].empty();
    }
    void Type(KeyChain& keys, int n) override {
        if (real) return real->Type(keys, n);
        for (unsigned char c : settings_.BPlate[n - 1])
            keys.Char(c);
    }
    void Change(int n) override {
        if (real) return real->Change(n);
        changed.push_back(n);
    }
    BoilerplateKeys* real = nullptr;
    std::vector<int> changed;

private:
    const Settings& settings_;
};

// What the key commands ask of their window: the trailing-space cleaner; the insert mode's
// panel and the help requests recorded.
class RecordedSite : public KeyCommandSite {
public:
    RecordedSite(TextControl& control, const Session& session)
        : control_(control), session_(session) {}
    void CleanSpaces() override { quillbox::CleanSpaces(control_, session_, false); }
    void ShowInsertMode() override { insertPanel = InsertCaption(session_.OverwriteMode); }
    void ShowHelp(bool search) override { help.push_back(search); }
    std::string insertPanel; // the insert mode's panel as last shown
    std::vector<bool> help;

private:
    TextControl& control_;
    const Session& session_;
};

// The keys released, in order.
class RecordedKeyUps : public KeyUpHandler, public std::vector<int> {
public:
    void OnKeyUp(int key, ShiftState) override { push_back(key); }
};

// An input queue that posts nothing and counts its beeps.
class CountedInput : public InputQueue {
public:
    void PressKey(int, bool) override {}
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { chain.SetHandlers(&commands, &engine, &keyUps); }

    // Loads a document written with "|" for the caret.
    void Load(const std::string& shown) {
        std::string text = shown;
        const auto caret = text.find('|');
        if (caret != std::string::npos) text.erase(caret, 1);
        control.Load(text);
        control.SetSelStart(caret == std::string::npos ? 0 : static_cast<int>(caret));
    }
    // The document with "|" at the caret.
    std::string Shown() const {
        std::string text = control.GetTextBuffer();
        text.insert(static_cast<std::size_t>(control.GetSelStart()), "|");
        return text;
    }
    // Types keys as the keyboard gives them.
    void Type(const char* keys) { TypeKeys(chain, input.Keyboard(), keys); }
    // Loads a document whose selection is written with "[" and "]" at its ends and "|" at
    // the caret, beside one of them: "a[bc|]d" is selected forwards, "a[|bc]d" backwards.
    void LoadSelected(const std::string& shown) {
        std::string text;
        std::size_t first = 0, last = 0, caret = 0;
        for (char c : shown) {
            if (c == '[')
                first = text.size();
            else if (c == ']')
                last = text.size();
            else if (c == '|')
                caret = text.size();
            else
                text += c;
        }
        control.Load(text);
        const std::size_t anchor = caret == first ? last : first;
        control.SetSelection(static_cast<int>(anchor), static_cast<int>(caret));
    }
    // The document written as LoadSelected takes it; without a selection only the caret.
    std::string ShownSelected() const {
        std::string text = control.GetTextBuffer();
        const auto caret = static_cast<std::size_t>(control.Caret());
        const auto anchor = static_cast<std::size_t>(control.Anchor());
        if (caret == anchor) return text.insert(caret, "|");
        const bool forwards = anchor < caret;
        text.insert(std::max(anchor, caret), forwards ? "|]" : "]");
        text.insert(std::min(anchor, caret), forwards ? "[" : "[|");
        return text;
    }
    // Types characters as a command does, in one command of the chain.
    void Send(const std::string& chars) {
        chain.Run([&] {
            for (unsigned char c : chars)
                chain.Char(c);
        });
    }
    // Edit > Tab Insert, from its menu item.
    void TabInsert() {
        chain.Run([&] { engine.StartTabInsert(); });
    }

    Settings settings;
    Session session;
    TypingState typing;
    ScriptedDialogs dialogs;
    MemoryTextControl control;
    CountedInput input;
    KeyChain chain{control};
    TypingEngine engine{chain, settings, session, typing, dialogs, input};
    RecordedBoilerplates boilerplates{settings};
    RecordedSite site{control, session};
    KeyCommands commands{chain, session, dialogs, site, boilerplates};
    RecordedKeyUps keyUps;
};

inline std::string Rep(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// Lines the word-wrap cases start from: 72 characters whose last word is four letters
// long, and 81 characters whose only space is at column 61.
inline const std::string kLine72 = Rep('a', 67) + " word";
inline const std::string kSpaceAt61 = Rep('a', 60) + " " + Rep('b', 20);

// The generator of readable case names from the cases' own names.
inline const auto kByName = [](const auto& info) { return testsupport::CaseName(info.param.name); };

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
