// SPDX-License-Identifier: GPL-3.0-or-later
// A program starter for tests: it records every start, answers each with a scripted
// outcome (started when none is left), and finds on its search path only the commands it
// was given.
#pragma once

#include "editor/core/program_starter.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillbox::testing {

class RecordingStarter : public ProgramStarter {
public:
    StartOutcome Start(const ProgramStart& start) override {
        starts.push_back(start);
        if (outcomes.empty()) return {};
        StartOutcome next = outcomes.front();
        outcomes.pop_front();
        return next;
    }
    std::optional<std::string> FindCommand(const std::string& name) const override {
        const auto found = commands.find(name);
        if (found == commands.end()) return std::nullopt;
        return found->second;
    }
    // The next start fails.
    void FailNext() { outcomes.push_back({"refused"}); }

    std::vector<ProgramStart> starts;
    std::deque<StartOutcome> outcomes;
    std::map<std::string, std::string> commands; // bare name -> path
};

} // namespace quillbox::testing
