// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/key_commands.h"

#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/session.h"
#include "editor/core/text_control.h"
#include "editor/document/key_commands_texts.h"
#include "editor/input/boilerplate_keys.h"
#include "editor/input/key_chain.h"

#include <string>

namespace quillbox {
namespace {

// Acts on key-downs before the text control's default action. KeyDown runs through its tests in
// order, and they are not exclusive: a command that has used up the key sets it to 0 or kNoAction,
// which also keeps the later tests from matching, while an unchanged key goes on to the default
// action. Typed characters go through the KeyChain, and direct edits through its control.
bool IsNavigationKey(int key) {
    switch (key) {
    case vk::Prior:
    case vk::Next:
    case vk::End:
    case vk::Home:
    case vk::Left:
    case vk::Up:
    case vk::Right:
    case vk::Down:
        return true;
    default:
        return false;
    }
}

// The control has no action for this code: the key is spent.
constexpr int kNoAction = 7;

} // namespace

KeyCommands::KeyCommands(KeyChain& keys, Session& session, DialogService& dialogs,
                         KeyCommandSite& site, BoilerplateKeys& boilerplates)
    : keys_(keys), control_(keys.Control()), session_(session), dialogs_(dialogs), site_(site),
      boilerplates_(boilerplates) {}

void KeyCommands::KeyDown(int& key, ShiftState shift) {
    const bool none = shift == 0;
    const bool ctrl = shift & ssCtrl;
    const bool alt = shift & ssAlt;

    if (key == vk::Insert && none) {
        session_.OverwriteMode = !session_.OverwriteMode;
        site_.ShowInsertMode();
    }
    if (key == vk::Hyphen && ctrl) {
        UndoStep step(control_, true);
        keys_.Char('-');
        keys_.Char(' ');
        key = 0;
    }
    if (key == vk::F1) site_.ShowHelp(shift == ssShift);
    if (key == vk::Return) EnterKey(key, shift);
    // Ctrl+9. Parentheses sets the key to 0, so the boilerplate test below does not see this
    // digit.
    if (key == vk::Digit0 + 9 && ctrl) Parentheses(key);
    if (key == vk::Digit0 && ctrl) keys_.KeyDown(vk::Right, 0);
    if (key == vk::Digit0 && alt) {
        dialogs_.ShowMessageBox({.text = key_text::kKeyingWindowsText,
                                 .kind = MsgKind::Warning,
                                 .buttons = mbOK,
                                 .caption = key_text::kKeyingWindowsCaption,
                                 .plainButtons = true});
    }
    if (key >= vk::Digit0 + 1 && key <= vk::Digit0 + kBoilerplateCount && ctrl) {
        const int n = key - vk::Digit0;
        // An empty boilerplate has nothing to type, so its key opens the change instead, as Shift
        // does for a filled one. Ctrl+3 gives n = 3.
        if (boilerplates_.IsEmpty(n) || (shift & ssShift))
            boilerplates_.Change(n);
        else
            boilerplates_.Type(keys_, n);
        key = 0;
    }
    if ((key == vk::Delete || key == vk::Back) && none) control_.SetSelection(-1, -1);
    if (IsNavigationKey(key)) {
        // An unmodified key cleans the line while the caret is still on it; with a modifier the
        // caret's position is noted before the default action can move it.
        if (none)
            site_.CleanSpaces();
        else
            keys_.caretMark = control_.GetSelStart();
    }
}

void KeyCommands::EnterKey(int& key, ShiftState shift) {
    // Plain Enter and other combinations only clean the line; their key stays for the default
    // action.
    if (shift != ssShift) {
        site_.CleanSpaces();
        return;
    }
    // Shift+Enter: a new line indented like the caret's line.
    const std::string line = control_.GetLine(control_.LineFromChar(control_.GetSelStart()));
    const std::size_t indent = line.find_first_not_of(' ');
    // A line of spaces alone is indented by its whole length: "    x" gives 4, "   " gives 3.
    const int n = static_cast<int>(indent == std::string::npos ? line.size() : indent);
    if (n == 0) return;
    UndoStep step(control_, true);
    // Comes after the indentation was measured, as cleaning a line of spaces alone could remove
    // it.
    site_.CleanSpaces();
    keys_.pendingEnter = true;
    control_.ReplaceSelection("\r\n");
    for (int i = 0; i < n; ++i)
        keys_.Char(' ');
    key = kNoAction;
}

void KeyCommands::Parentheses(int& key) {
    {
        // The block ends the undo step before the Left key is queued.
        UndoStep step(control_, true);
        keys_.Char('(');
        keys_.Char(')');
    }
    // A plain Left, behind this key (Ctrl is still held for it).
    keys_.After([this] { keys_.Press(vk::Left); });
    key = 0;
}

} // namespace quillbox
