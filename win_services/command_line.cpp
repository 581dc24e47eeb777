// SPDX-License-Identifier: GPL-3.0-or-later
#include "win_services/command_line.h"

#include "quillbox_version.h"

#include <string_view>

namespace winsvc {

// Sorts argv into a request, the toolkit's share and the names after "--", then turns the request
// into output and an exit status. Parsing prints nothing; its result goes to AnswerCommandLine,
// where an empty return tells the caller to carry on.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    line.toolkitArgc = argc;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            // For "prog -x -- a", i is 2: the toolkit's count covers "prog" and "-x", afterOptions
            // holds "a", and "--" itself goes to neither.
            line.toolkitArgc = i;
            line.afterOptions.assign(argv + i + 1, argv + argc);
            break;
        }
        // The first request stands, a refusal included, yet the loop runs on because a later "--"
        // must still set the split.
        if (line.request != CommandRequest::Run || !argument.starts_with("--")) continue;
        if (argument == "--help") {
            line.request = CommandRequest::Help;
        } else if (argument == "--version") {
            line.request = CommandRequest::Version;
        } else {
            line.request = CommandRequest::UnknownOption;
            line.unknownOption = argument;
        }
    }
    return line;
}

std::optional<int> AnswerCommandLine(const CommandLine& line, const ProgramTexts& texts,
                                     std::ostream& out, std::ostream& err) {
    switch (line.request) {
    case CommandRequest::Run:
        return std::nullopt;
    case CommandRequest::Help:
        out << texts.usage << std::flush;
        return 0;
    case CommandRequest::Version:
        out << texts.name << ' ' << texts.version << '\n' << QUILLBOX_VERSION_NOTICE << std::flush;
        return 0;
    case CommandRequest::UnknownOption:
        err << texts.name << ": unknown option " << line.unknownOption << '\n'
            << "Try '" << texts.name << " --help' for more.\n"
            << std::flush;
        return 1;
    }
    return 1;
}

} // namespace winsvc
