// SPDX-License-Identifier: GPL-3.0-or-later
// The program starter of the running editor: starts and opens through win_services.
#pragma once

#include "editor/core/program_starter.h"

namespace quillbox {

class SystemProgramStarter final : public ProgramStarter {
public:
    StartOutcome Start(const ProgramStart& start) override;
    std::optional<std::string> FindCommand(const std::string& name) const override;
};

} // namespace quillbox
