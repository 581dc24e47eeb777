#include "editor/document/key_commands.h"

#include "editor/core/app_state.h"
#include "editor/core/dialog_service.h"
#include "editor/core/edit_guards.h"
#include "editor/core/input_queue.h"
#include "editor/core/text_control.h"
#include "editor/document/key_commands_texts.h"
#include "editor/markup/boilerplates.h"

#include <string>

namespace quillbox {
namespace {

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

KeyCommands::KeyCommands(TextControl& memo, AppState& state, DialogService& dialogs,
                         InputQueue& input, KeyCommandSite& site)
    : memo_(memo), state_(state), dialogs_(dialogs), input_(input), site_(site) {}

void KeyCommands::KeyDown(int& key, ShiftState shift) {
    const bool none = shift == 0;
    const bool ctrl = shift & ssCtrl;
    const bool alt = shift & ssAlt;

    if (key == vk::Insert && none) {
        state_.OverwriteMode = !state_.OverwriteMode;
        site_.ShowInsertMode();
    }
    if (key == vk::Hyphen && ctrl) {
        UndoStep step(memo_, true);
        memo_.SendChar('-');
        memo_.SendChar(' ');
        key = 0;
    }
    if (key == vk::F1) site_.ShowHelp(shift == ssShift);
    if (key == vk::Return) EnterKey(key, shift);
    if (key == vk::Digit0 + 9 && ctrl) Parentheses(key);
    if (key == vk::Digit0 && ctrl) {
        input_.MarkKeyUp(vk::Control);
        memo_.SendKey(vk::Right);
    }
    if (key == vk::Digit0 && alt) {
        state_.PlainDialogButtons = true;
        state_.UseDialogCaption = true;
        state_.DialogCaption = key_text::kKeyingWindowsCaption;
        dialogs_.ShowMessageBox(key_text::kKeyingWindowsText, MsgKind::Warning, mbOK);
    }
    if (key >= vk::Digit0 + 1 && key <= vk::Digit0 + kBoilerplateCount && ctrl) {
        const int n = key - vk::Digit0;
        if (state_.BPlate[n - 1].empty() || (shift & ssShift))
            EditBoilerplate(state_, dialogs_, n);
        else
            TypeBoilerplate(memo_, state_, n);
        key = 0;
    }
    if ((key == vk::Delete || key == vk::Back) && none) memo_.SetSelection(-1, -1);
    if (IsNavigationKey(key)) {
        if (none)
            site_.CleanSpaces();
        else
            state_.CaretMark = memo_.GetSelStart();
    }
}

void KeyCommands::EnterKey(int& key, ShiftState shift) {
    if (shift != ssShift) {
        site_.CleanSpaces();
        return;
    }
    // Shift+Enter: a new line indented like the caret's line.
    const std::string line = memo_.GetLine(memo_.LineFromChar(memo_.GetSelStart()));
    const std::size_t indent = line.find_first_not_of(' ');
    const int n = static_cast<int>(indent == std::string::npos ? line.size() : indent);
    if (n == 0) return;
    UndoStep step(memo_, true);
    site_.CleanSpaces();
    state_.PendingEnter = true;
    memo_.ReplaceSelection("\r\n");
    for (int i = 0; i < n; ++i)
        memo_.SendChar(' ');
    key = kNoAction;
}

void KeyCommands::Parentheses(int& key) {
    input_.MarkKeyUp(vk::Control);
    {
        UndoStep step(memo_, true);
        memo_.SendChar('(');
        memo_.SendChar(')');
    }
    input_.PressKey(vk::Left, false);
    input_.PressKey(vk::Left, true);
    key = 0;
}

} // namespace quillbox
