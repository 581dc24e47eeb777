// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line convention of the console programs, on getopt_long(3).
//
// Options and operands may come in any order; "--" ends the options, so a file named
// "--help" or "-x" is reached with "--" (or "./-x"). An argument that starts with "-" is
// an option ("-" alone is an operand: standard input where a program takes it). A long
// option's value follows as "--opt=value" or as the next argument; an unambiguous
// abbreviation of a long option is taken for it. Every program knows -h/--help and
// -V/--version; any other option it does not declare is a bad option.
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
    bool takesValue = false;
    char shortName = '\0'; // '\0': none
};

struct GivenOption {
    std::string name; // the long name, "--split"
    std::string value;
};

struct CommandLine {
    std::vector<GivenOption> options; // --help and --version included, in the order given
    std::vector<std::string> operands;

    const GivenOption* Find(std::string_view name) const;
};

inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kVersionOption = "--version";
inline constexpr std::string_view kEndOfOptions = "--";
inline constexpr std::string_view kStandardInput = "-";

// What a command line asks for, or why it is refused (one line, without the program's name).
struct ParsedCommandLine {
    std::optional<CommandLine> line;
    std::string refusal;
};

// Where the options may stand: anywhere, or only before the first operand (a command
// line that starts another program with its own options).
enum class OptionsStand { Anywhere, BeforeOperands };

ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments,
                                   std::span<const OptionRule> programOptions,
                                   OptionsStand stand = OptionsStand::Anywhere);

// The refusal of an operand past the ones a program takes: "extra operand 'x'".
std::string ExtraOperand(std::string_view operand);

// A refused command line as a ParsedCommandLine, for AnswerCommonOptions.
ParsedCommandLine Refused(std::string refusal);

// The arguments after the program's name.
std::vector<std::string> ArgumentsOf(int argc, char** argv);

// What every program says about itself.
struct ProgramTexts {
    std::string_view name;    // "sheafer"
    std::string_view version; // "1.0"
    std::string_view help;    // the --help text, lines ended by "\n"
};

// The --version text, lines ended by "\n".
std::string VersionText(const ProgramTexts& texts);

// Answers --help and --version (written to the console, exit code 0) and a refused
// command line (the program's name and the refusal on the error stream, then a hint
// to --help; exit code 1). No value when the program runs on.
std::optional<int> AnswerCommonOptions(const ParsedCommandLine& parsed, const ProgramTexts& texts,
                                       Console& console);

} // namespace dossvc
