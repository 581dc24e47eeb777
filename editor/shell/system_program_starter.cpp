// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/system_program_starter.h"

#include "win_services/program_start.h"

namespace quillbox {

// Hands the editor's program starts and command lookups to win_services, passing on just the
// failure part of a start's result.
StartOutcome SystemProgramStarter::Start(const ProgramStart& start) {
    return {winsvc::OpenFile(start.file, start.arguments, start.directory).failure};
}

std::optional<std::string> SystemProgramStarter::FindCommand(const std::string& name) const {
    return winsvc::FindOnPath(name);
}

} // namespace quillbox
