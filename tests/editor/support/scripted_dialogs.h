// SPDX-License-Identifier: GPL-3.0-or-later
// A DialogService for tests: records every message box and prompt with what it would
// show (the caption as the real box shows it, the plain-button look) and answers from
// queues of scripted answers.
//
// An unscripted message box answers what Esc would press (OK for OK alone, Cancel when
// there is a Cancel); an unscripted prompt is cancelled. With strict set, both also
// report a test failure.
#pragma once

#include "editor/core/dialog_service.h"

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quillbox::testing {

// A box as it was shown; tests compare whole boxes (or lists of them) with EXPECT_EQ.
struct ShownBox {
    std::string text;
    MsgKind kind = MsgKind::Warning;
    MsgButtons buttons = 0;
    std::string caption;
    bool plainButtons = false;
    bool operator==(const ShownBox&) const = default;
};
void PrintTo(const ShownBox& box, std::ostream* os);

struct ShownPrompt {
    std::string caption;
    std::string prompt;
    std::string value; // the value the prompt was opened with
    int maxLength = 0;
    bool plainButtons = false;
};

struct ShownChecklist {
    std::string caption;
    std::string text;
    std::vector<std::string> lines;
    std::vector<bool> checked; // as the list opened
    MsgButtons buttons = 0;
    bool operator==(const ShownChecklist&) const = default;
};

class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs() = default;

    // The next message box answers this.
    void AnswerBox(MsgResult result) { boxAnswers_.push_back(result); }
    // The next prompt answers OK with this text (cut to its maxLength, as the real one).
    void AnswerPrompt(const std::string& text) { promptAnswers_.push_back(text); }
    // The next prompt is cancelled.
    void CancelPrompt() { promptAnswers_.push_back(std::nullopt); }
    // The next checklist answers this button with its boxes so.
    void AnswerChecklist(MsgResult button, std::vector<bool> checked) {
        checklistAnswers_.push_back({button, std::move(checked)});
    }
    // Runs while the next box is "up", before it answers (e.g. to look at the state).
    void DuringNextBox(std::function<void(const ShownBox&)> action) {
        boxActions_.push_back(std::move(action));
    }

    MsgResult ShowMessageBox(const MessageRequest& request) override;
    std::optional<std::string> PromptForText(const PromptRequest& request) override;
    // Unscripted: Cancel, the boxes untouched.
    ChecklistAnswer ShowChecklist(const ChecklistRequest& request) override;

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    const std::vector<ShownPrompt>& Prompts() const { return prompts_; }
    const std::vector<ShownChecklist>& Checklists() const { return checklists_; }
    std::size_t PendingAnswers() const {
        return boxAnswers_.size() + promptAnswers_.size() + checklistAnswers_.size();
    }
    void Clear() {
        boxes_.clear();
        prompts_.clear();
        checklists_.clear();
    }

    bool strict = false;

private:
    std::deque<MsgResult> boxAnswers_;
    std::deque<std::optional<std::string>> promptAnswers_;
    std::deque<std::function<void(const ShownBox&)>> boxActions_;
    std::deque<ChecklistAnswer> checklistAnswers_;
    std::vector<ShownBox> boxes_;
    std::vector<ShownPrompt> prompts_;
    std::vector<ShownChecklist> checklists_;
};

} // namespace quillbox::testing
