// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's companions by the names the Windows programs gave them: a program file of
// the editor's folder ("Sheafer.EXE", "FS.EXE", "TL.EXE") is found there by its base name
// without regard to case and without ".EXE" (the executable "sheafer"), also under the
// name it is installed as ("foliscan" for FS, since Debian's AFS client owns /usr/bin/fs),
// and else by its exact name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace winsvc {

// The path of the regular file in folder that stands for windowsName, or nothing.
std::optional<std::string> FindProgramFile(const std::string& folder, std::string_view windowsName);

// The path of the editor's helper program `name` (quillbox-console): beside the programs in
// folder (a build, a copied bin folder), else where an install puts it, in the helpers'
// folder relative to folder (../libexec/quillbox/); nothing when neither has it.
std::optional<std::string> FindHelperProgram(const std::string& folder, std::string_view name);

} // namespace winsvc
