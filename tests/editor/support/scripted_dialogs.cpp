// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/editor/support/scripted_dialogs.h"

#include "editor/shell/dialog_logic.h"
#include "editor/shell/dialog_texts.h"

#include <gtest/gtest.h>

namespace quillbox::testing {

// Prints recorded boxes for test output and answers dialogs from scripted queues. Each dialog call
// first records what it was asked to show, then takes the oldest answer from its own queue, or a
// fallback when that queue is empty. The printed kind is picked by enum value, so kKinds must keep
// the order of MsgKind.
void PrintTo(const ShownBox& box, std::ostream* os) {
    static const char* const kKinds[] = {"Warning", "Error", "Information", "Confirmation",
                                         "Custom"};
    *os << "{\"" << box.text << "\", " << kKinds[static_cast<int>(box.kind)] << ",";
    const std::pair<MsgButton, const char*> buttons[] = {
        {mbYes, "Yes"}, {mbNo, "No"}, {mbOK, "OK"}, {mbCancel, "Cancel"}};
    // Tests each flag in table order, so mbYes | mbNo prints " Yes No" whichever way the mask was
    // built.
    for (const auto& [button, name] : buttons)
        if (box.buttons & button) *os << " " << name;
    *os << ", \"" << box.caption << "\"" << (box.plainButtons ? ", plain" : "") << "}";
}

MsgResult ScriptedDialogs::ShowMessageBox(const MessageRequest& request) {
    const MessageBoxStyle style = StyleOf(request, dialog_text::kProgramFileName);
    const std::string& text = request.text;
    const MsgButtons buttons = request.buttons;
    boxes_.push_back({text, request.kind, buttons, style.caption, style.plainButtons});
    if (!boxActions_.empty()) {
        // Taken off the queue before it runs, so a box shown from inside the action gets the next
        // action, not this one again. Answers are read only afterwards, so the action can still
        // queue this box's answer.
        auto action = std::move(boxActions_.front());
        boxActions_.pop_front();
        if (action) action(boxes_.back());
    }
    if (boxAnswers_.empty()) {
        if (strict) ADD_FAILURE() << "unscripted message box: " << text;
        // Without a button for Esc the result is kClosedResult.
        const auto esc = EscButton(buttons);
        return esc ? ButtonResult(*esc) : kClosedResult;
    }
    const MsgResult answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::PromptForText(const PromptRequest& request) {
    prompts_.push_back(
        {request.caption, request.prompt, request.value, request.maxLength, request.plainButtons});
    if (promptAnswers_.empty()) {
        if (strict) ADD_FAILURE() << "unscripted prompt: " << request.prompt;
        return std::nullopt;
    }
    const auto answer = std::move(promptAnswers_.front());
    promptAnswers_.pop_front();
    // An empty entry is a scripted cancel; an empty string is still an answer.
    if (!answer) return std::nullopt;
    return PromptAnswer(*answer, request.maxLength);
}

ChecklistAnswer ScriptedDialogs::ShowChecklist(const ChecklistRequest& request) {
    checklists_.push_back(
        {request.caption, request.text, request.lines, request.checked, request.buttons});
    if (checklistAnswers_.empty()) {
        if (strict) ADD_FAILURE() << "unscripted checklist: " << request.text;
        return {MsgResult::Cancel, request.checked};
    }
    // Returned as scripted, without matching the number of marks to request.lines.
    ChecklistAnswer answer = std::move(checklistAnswers_.front());
    checklistAnswers_.pop_front();
    return answer;
}

} // namespace quillbox::testing
