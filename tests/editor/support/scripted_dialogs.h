// A DialogService for tests: records every message box and prompt with what it would
// show (caption, plain-button look, consuming AppState's one-shot fields exactly as the
// real dialogs do) and answers from queues of scripted answers.
//
// An unscripted message box answers what Esc would press (OK for OK alone, Cancel when
// there is a Cancel); an unscripted prompt is cancelled. With strict set, both also
// report a test failure.
#pragma once

#include "editor/core/app_state.h"
#include "editor/core/dialog_service.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbox::testing {

struct ShownBox {
    std::string text;
    MsgKind kind = MsgKind::Warning;
    MsgButtons buttons = 0;
    std::string caption;
    bool plainButtons = false;
};

struct ShownPrompt {
    std::string caption;
    std::string prompt;
    std::string value; // the value the prompt was opened with
    int maxLength = 0;
    bool plainButtons = false;
};

class ScriptedDialogs : public DialogService {
public:
    explicit ScriptedDialogs(AppState& state) : state_(state) {}

    // The next message box answers this.
    void AnswerBox(MsgResult result) { boxAnswers_.push_back(result); }
    // The next prompt answers OK with this text (cut to its maxLength, as the real one).
    void AnswerPrompt(const std::string& text) { promptAnswers_.push_back(text); }
    // The next prompt is cancelled.
    void CancelPrompt() { promptAnswers_.push_back(std::nullopt); }
    // Runs while the next box is "up", before it answers (e.g. to look at the state).
    void DuringNextBox(std::function<void(const ShownBox&)> action) {
        boxActions_.push_back(std::move(action));
    }

    MsgResult ShowMessageBox(const std::string& text, MsgKind kind, MsgButtons buttons,
                             int helpContext = 0) override;
    bool PromptForText(const std::string& caption, const std::string& prompt, std::string& value,
                       int maxLength) override;

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    const std::vector<ShownPrompt>& Prompts() const { return prompts_; }
    std::size_t PendingAnswers() const { return boxAnswers_.size() + promptAnswers_.size(); }
    void Clear() {
        boxes_.clear();
        prompts_.clear();
    }

    bool strict = false;

private:
    AppState& state_;
    std::deque<MsgResult> boxAnswers_;
    std::deque<std::optional<std::string>> promptAnswers_;
    std::deque<std::function<void(const ShownBox&)>> boxActions_;
    std::vector<ShownBox> boxes_;
    std::vector<ShownPrompt> prompts_;
};

} // namespace quillbox::testing
