// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog service that answers OK to every box and cancels every prompt and list, for
// benchmarks whose commands must never stop for a question.
#pragma once

#include "editor/core/dialog_service.h"

#include <optional>
#include <string>

namespace quillbox {

class QuietDialogs : public DialogService {
public:
    MsgResult ShowMessageBox(const MessageRequest&) override { return MsgResult::OK; }
    std::optional<std::string> PromptForText(const PromptRequest&) override { return std::nullopt; }
    ChecklistAnswer ShowChecklist(const ChecklistRequest&) override { return {}; }
};

} // namespace quillbox
