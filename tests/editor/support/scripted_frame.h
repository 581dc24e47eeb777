// SPDX-License-Identifier: GPL-3.0-or-later
// FrameCommands for tests of an editor window or a document without a frame: the open
// dialog answers from a queue of picks, and renumbering, the previous-window request and
// reported errors are recorded.
#pragma once

#include "editor/core/frame_commands.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quillbox::testing {

class ScriptedFrame : public FrameCommands {
public:
    void NewChild() override {}
    // Recorded: the texts that went into new untitled windows.
    void NewChildHolding(const std::string& text) override { heldTexts.push_back(text); }
    void OpenChild() override {}
    void Exit() override {}
    // The next pick; nothing (a cancelled dialog) when the queue is empty.
    std::optional<std::string> RePromptOpen() override {
        ++reprompts;
        if (picks.empty()) return std::nullopt;
        auto pick = picks.front();
        picks.pop_front();
        return pick;
    }
    int EditorCount() const override { return editors; }
    void RenumberAbove(int n) override { renumbered.push_back(n); }
    void ActivatePreviousChild() override { ++previous; }
    void ShowError(const std::string& message) override { errors.push_back(message); }

    int editors = 1;
    int reprompts = 0;
    int previous = 0;
    std::deque<std::optional<std::string>> picks;
    std::vector<int> renumbered;
    std::vector<std::string> errors;
    std::vector<std::string> heldTexts;
};

} // namespace quillbox::testing
