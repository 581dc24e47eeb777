// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line convention of the console programs.
//
// Arguments that begin with "--" are options until the first that does not (or until
// "--" itself, which ends the options), so a file named "-x" is a plain argument and
// "--" lets a file named "--help" through. An option takes the number of values its
// program declares, the arguments that follow it. Every program knows --help and
// --version; any other option it does not declare is a bad option.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dossvc {

class Console;

struct OptionRule {
    std::string_view name; // "--split"
    int values = 0;        // arguments taken after it
};

struct GivenOption {
    std::string name;
    std::vector<std::string> values;
};

struct CommandLine {
    std::vector<GivenOption> options; // --help and --version included
    std::vector<std::string> plainArguments;

    const GivenOption* Find(std::string_view name) const;
};

inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kVersionOption = "--version";
inline constexpr std::string_view kEndOfOptions = "--";

// What a command line asks for, or why it is refused (one line, without the program's name).
struct ParsedCommandLine {
    std::optional<CommandLine> line;
    std::string refusal;
};

ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments,
                                   std::span<const OptionRule> programOptions);

// The arguments after the program's name.
std::vector<std::string> ArgumentsOf(int argc, char** argv);

// What every program says about itself.
struct ProgramTexts {
    std::string_view name;    // "sheafer"
    std::string_view version; // "1.0"
    std::string_view help;    // the --help text, lines ended by "\n"
};

// Answers --help and --version (written to the console, exit code 0) and a refused
// command line (the program's name and the refusal on the error stream, then a hint
// to --help; exit code 1). No value when the program runs on.
std::optional<int> AnswerCommonOptions(const ParsedCommandLine& parsed, const ProgramTexts& texts,
                                       Console& console);

} // namespace dossvc
