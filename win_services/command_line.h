// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of a window program: --help and --version answer and end the run
// before the toolkit starts (so they need no display), "--" ends the options, and an
// unknown "--option" is refused. Everything else is left for the toolkit, which takes its
// own one-dash options (-display, -platform …) out, and then for the program.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace winsvc {

enum class CommandRequest { Run, Help, Version, UnknownOption };

struct CommandLine {
    CommandRequest request = CommandRequest::Run;
    std::string unknownOption; // the refused "--option", for UnknownOption
    // argv[0 .. toolkitArgc) go to the toolkit: the program's name and what stands before "--".
    int toolkitArgc = 0;
    // What follows "--", as given: names even when they start with "-".
    std::vector<std::string> afterOptions;
};

// Reads argv (argv[0] the program's name). The first --help or --version before "--" wins.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The program's texts for the answers.
struct ProgramTexts {
    const char* name;    // "quillbox"
    const char* version; // "1.3"
    const char* usage;   // the whole --help text, ending with a newline
};

// Answers a Help, Version or UnknownOption request (the usage or the version line on out;
// the refusal on err) and returns the exit status, or nothing for a Run.
std::optional<int> AnswerCommandLine(const CommandLine& line, const ProgramTexts& texts,
                                     std::ostream& out, std::ostream& err);

} // namespace winsvc
