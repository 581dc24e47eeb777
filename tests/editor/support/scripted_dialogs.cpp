#include "tests/editor/support/scripted_dialogs.h"

#include "editor/shell/dialog_logic.h"
#include "editor/shell/dialog_texts.h"

#include <gtest/gtest.h>

namespace quillbox::testing {

MsgResult ScriptedDialogs::ShowMessageBox(const std::string& text, MsgKind kind, MsgButtons buttons,
                                          int /*helpContext*/) {
    const MessageBoxStyle style = TakeMessageBoxStyle(state_, kind, dialog_text::kProgramFileName);
    boxes_.push_back({text, kind, buttons, style.caption, style.plainButtons});
    if (!boxActions_.empty()) {
        auto action = std::move(boxActions_.front());
        boxActions_.pop_front();
        if (action) action(boxes_.back());
    }
    if (boxAnswers_.empty()) {
        if (strict) ADD_FAILURE() << "unscripted message box: " << text;
        const auto esc = EscButton(buttons);
        return esc ? ButtonResult(*esc) : kClosedResult;
    }
    const MsgResult answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

bool ScriptedDialogs::PromptForText(const std::string& caption, const std::string& prompt,
                                    std::string& value, int maxLength) {
    const bool plain = TakePromptPlainButtons(state_);
    prompts_.push_back({caption, prompt, value, maxLength, plain});
    if (promptAnswers_.empty()) {
        if (strict) ADD_FAILURE() << "unscripted prompt: " << prompt;
        return false;
    }
    const auto answer = std::move(promptAnswers_.front());
    promptAnswers_.pop_front();
    if (!answer) return false;
    value = PromptAnswer(*answer, maxLength);
    return true;
}

} // namespace quillbox::testing
