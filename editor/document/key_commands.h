// SPDX-License-Identifier: GPL-3.0-or-later
// The key-down handler of an editor's text control: the key commands that have no menu
// item (insert/overwrite, Enter with indentation, typing aids, boilerplate keys) and the
// trailing-space cleaning before the caret leaves a line.
#pragma once

#include "editor/core/key_handlers.h"
#include "editor/core/virtual_keys.h"

namespace quillbox {

struct Session;
class BoilerplateKeys;
class DialogService;
class KeyChain;
class TextControl;

// What the key commands ask of the editor window they serve.
class KeyCommandSite {
public:
    virtual ~KeyCommandSite() = default;
    // Removes the trailing spaces of the caret's line (unless Dirty Spaces is on).
    virtual void CleanSpaces() = 0;
    // Shows the session's insert/overwrite mode in its panel.
    virtual void ShowInsertMode() = 0;
    // F1: with search, the help file's contents and its keyword search; otherwise the
    // topic "jump table".
    virtual void ShowHelp(bool search) = 0;
};

class KeyCommands final : public KeyDownHandler {
public:
    KeyCommands(KeyChain& keys, Session& session, DialogService& dialogs, KeyCommandSite& site,
                BoilerplateKeys& boilerplates);

    // Runs before the default action on a key-down; may change the key (0 or 7: no action).
    void KeyDown(int& key, ShiftState shift) override;

private:
    void EnterKey(int& key, ShiftState shift);
    void Parentheses(int& key);

    KeyChain& keys_;
    TextControl& control_;
    Session& session_;
    DialogService& dialogs_;
    KeyCommandSite& site_;
    BoilerplateKeys& boilerplates_;
};

} // namespace quillbox
