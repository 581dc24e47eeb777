// SPDX-License-Identifier: GPL-3.0-or-later
// The typing engine: every character typed into an editor's text control, or typed by a
// command through the key chain, passes through KeyPress before the default action acts
// on it. It gives the plain control Danger mode, the 7-bit filter, word wrap at
// LineEndColumn, tab stops, Tab Insert, back-tab, the control-character inserts and
// overwrite mode. It is re-entrant: characters it sends run through it again, nested.
#pragma once

#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/input_queue.h"
#include "editor/core/key_handlers.h"
#include "editor/core/session.h"
#include "editor/core/settings_state.h"
#include "editor/core/text_control.h"
#include "editor/input/key_chain.h"

#include <string>

namespace quillbox {

// The engine's state that every editor window shares: a Tab Insert asked for in one
// window applies to the next Tab typed in any of them. Only the engine changes it.
class TypingState {
public:
    bool TabInsertPending() const { return tabInsertPending_; }
    bool TabSpacesActive() const { return tabSpacesActive_; }
    bool TabCausedWrap() const { return tabCausedWrap_; }

private:
    friend class TypingEngine;
    bool tabInsertPending_ = false; // the next Tab inserts spaces instead of moving
    bool tabSpacesActive_ = false;  // one Tab's spaces are being typed one by one
    bool tabCausedWrap_ = false;    // one of those spaces wrapped the line
};

class TypingEngine final : public CharacterHandler {
public:
    TypingEngine(KeyChain& keys, const Settings& settings, Session& session, TypingState& typing,
                 DialogService& dialogs, InputQueue& input)
        : keys_(keys), control_(keys.Control()), settings_(settings), session_(session),
          typing_(typing), dialogs_(dialogs), input_(input) {}

    // ch is the character (0..255), in and out; the control then acts on what is left
    // (0: nothing).
    void KeyPress(int& ch) override;
    // Outside Danger mode a character above ASCII, which the 7-bit filter would drop, goes
    // in as the document's kind makes it (core/typed_text.h), as one character of the
    // steps that follow the filter (wrap, overwrite) and one undo step; refused when the
    // display lacks it or it would pass the size limit. In Danger mode false: its bytes
    // go in raw.
    bool KeyPressCharacter(char32_t ch) override;

    // Edit > Tab Insert (F8, and Ctrl+Tab through the application hook): the next Tab
    // inserts spaces; types that Tab through the chain, behind the running key.
    void StartTabInsert();

private:
    // The caret and its line, taken afresh for each step.
    struct Caret {
        int pos = 0;       // the caret's offset
        int line = 0;      // its line
        int lineStart = 0; // the offset where that line starts
        int length = 0;    // the line's length, CR LF not counted
    };
    Caret TakeCaret() const;

    // The steps that may edit open `step` before their first edit, so that the edit and
    // the character left for the control undo together; a wrap's edits also begin
    // `suspended`, so that they show as one change.
    void WordWrap(int& ch, UndoStep& step);
    void OpenLineBelow(const Caret& at);
    void BreakAtSpace(const Caret& at, const std::string& text, int fromColumn, UndoStep& step,
                      UpdatesSuspended& suspended);
    void ReplaceSpaceWithLineEnd(const Caret& at, int column);
    void Tab(int& ch);
    void BackTab(const Caret& at);
    void TabInsert(const Caret& at, int length, int n);
    void ControlInsert(int& ch);
    // Overwrite mode: where the character the caret stands before ends (the caret itself
    // at the line's end, where typing adds); and that character removed, inside a step a
    // wrap opened.
    int OverwrittenEnd() const;
    void Overwrite();
    void Emergency(const char* text);

    KeyChain& keys_;
    TextControl& control_;
    const Settings& settings_;
    Session& session_;
    TypingState& typing_;
    DialogService& dialogs_;
    InputQueue& input_;
    int tabSpaceDepth_ = 0; // > 0 while a Tab's own spaces are typed: they never overwrite
};

} // namespace quillbox
