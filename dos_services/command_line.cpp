// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/command_line.h"

#include "dos_services/console.h"
#include "dos_services/exit_codes.h"
#include "quillbox_version.h"

#include <algorithm>
#include <getopt.h>

namespace dossvc {
namespace {

// Turns a program's arguments into named options and operands with getopt_long, and answers the
// options every program shares. ParseCommandLine joins the common rules with the program's own,
// builds getopt_long's tables from them and yields either a CommandLine or the text of a refusal.
// AnswerCommonOptions then takes that result and returns an exit code when the run is over, or
// nothing when the program should go on.
constexpr OptionRule kCommonOptions[] = {{kHelpOption, false, 'h'}, {kVersionOption, false, 'V'}};

// The value getopt_long gives for a rule: its short name, else a code above every char.
constexpr int kLongOnlyBase = 256;

std::vector<OptionRule> AllRules(std::span<const OptionRule> programOptions) {
    std::vector<OptionRule> rules(std::begin(kCommonOptions), std::end(kCommonOptions));
    rules.insert(rules.end(), programOptions.begin(), programOptions.end());
    return rules;
}

// The unsigned cast keeps short names within 1 to 255, so they cannot meet the long-only codes: a
// rule at index 2 without a short name gets 256 + 2 = 258.
int CodeOf(const std::vector<OptionRule>& rules, std::size_t index) {
    return rules[index].shortName != '\0' ? static_cast<unsigned char>(rules[index].shortName)
                                          : kLongOnlyBase + static_cast<int>(index);
}

const OptionRule* RuleOfCode(const std::vector<OptionRule>& rules, int code) {
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (CodeOf(rules, i) == code) return &rules[i];
    return nullptr;
}

// The refusal of what getopt_long stopped at: an unknown short option (its character in
// code), else the long option in argument.
std::string BadOption(const std::vector<OptionRule>& rules, std::string_view argument, int code) {
    // For a long option given a value it does not take, code is that option's own code, which has
    // a rule, so the test fails and the argument is examined: "--help=x" is cut to "--help", a
    // known name shorter than the argument.
    if (code > 0 && code < kLongOnlyBase && !RuleOfCode(rules, code))
        return "unknown option -" + Printable(std::string(1, static_cast<char>(code)));
    const std::string_view name = argument.substr(0, argument.find('='));
    const bool known = std::any_of(rules.begin(), rules.end(),
                                   [&](const OptionRule& rule) { return rule.name == name; });
    if (known && name.size() < argument.size())
        return "option " + std::string(name) + " takes no value";
    return "unknown option " + Printable(name);
}

} // namespace

// When an option was given more than once, the first one is found. The pointer leads into options
// and holds only while that vector is unchanged.
const GivenOption* CommandLine::Find(std::string_view name) const {
    auto found = std::find_if(options.begin(), options.end(),
                              [&](const GivenOption& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

// For "a", "-h", "b" with reordering, the options are --help and the operands a and b; with
// BeforeOperands the scan ends at "a" and all three are operands.
ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments,
                                   std::span<const OptionRule> programOptions, OptionsStand stand) {
    const std::vector<OptionRule> rules = AllRules(programOptions);
    // getopt_long works on a char* array it may reorder: a copy of the arguments, with a
    // program name in front.
    std::vector<std::string> words{"program"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which must therefore not grow or change from
    // here on.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The long names without their dashes; the short ones, each with ':' when it takes a
    // value. A leading ':' reports a missing value apart; '+' stops at the first operand.
    std::vector<std::string> longNames;
    // All names are stored before the option table takes their c_str(): a growing vector may move
    // its strings and leave earlier pointers dangling.
    for (const OptionRule& rule : rules)
        longNames.emplace_back(rule.name.substr(2));
    std::vector<struct option> longOptions;
    std::string shortOptions = stand == OptionsStand::BeforeOperands ? "+:" : ":";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // With a null flag pointer getopt_long returns the code itself instead of storing it in a
        // variable.
        longOptions.push_back({longNames[i].c_str(),
                               rules[i].takesValue ? required_argument : no_argument, nullptr,
                               CodeOf(rules, i)});
        if (rules[i].shortName == '\0') continue;
        shortOptions.push_back(rules[i].shortName);
        if (rules[i].takesValue) shortOptions.push_back(':');
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    CommandLine line;
    const int argc = static_cast<int>(words.size());
    // Keeps getopt_long from printing its own messages; the refusal text takes their place.
    opterr = 0;
    optind = 0; // starts getopt_long afresh
    for (;;) {
        const int code =
            ::getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (code == -1) break;
        if (code == '?') return Refused(BadOption(rules, argv[optind - 1], optopt));
        if (code == ':') {
            const OptionRule* rule = RuleOfCode(rules, optopt);
            return Refused("option " + std::string(rule ? rule->name : "") + " needs a value");
        }
        const OptionRule* rule = RuleOfCode(rules, code);
        // The long name is stored even when the short one was typed, so Find needs to look for one
        // spelling only.
        line.options.push_back({std::string(rule->name), optarg ? optarg : ""});
    }
    // By now optind is at the first operand, and the null pointer at the end of argv is left out.
    line.operands.assign(argv.begin() + optind, argv.end() - 1);
    return {std::move(line), {}};
}

std::string ExtraOperand(std::string_view operand) {
    return "extra operand '" + Printable(operand) + "'";
}

ParsedCommandLine Refused(std::string refusal) {
    return {std::nullopt, std::move(refusal)};
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    // argc may be 0, in which case argv + 1 would lie beyond the end of the range.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

std::string VersionText(const ProgramTexts& texts) {
    return std::string(texts.name) + " " + std::string(texts.version) + "\n" +
           QUILLBOX_VERSION_NOTICE;
}

// The order decides: a refused line fails even if it also held --help, and help goes before the
// version when both are given.
std::optional<int> AnswerCommonOptions(const ParsedCommandLine& parsed, const ProgramTexts& texts,
                                       Console& console) {
    const std::string name(texts.name);
    if (!parsed.line) {
        console.WriteError(name + ": " + parsed.refusal);
        console.WriteError("Try '" + name + " " + std::string(kHelpOption) + "' for more.");
        return kExitFailure;
    }
    if (parsed.line->Find(kHelpOption)) {
        console.WriteText(texts.help);
        return kExitDone;
    }
    if (parsed.line->Find(kVersionOption)) {
        console.WriteText(VersionText(texts));
        return kExitDone;
    }
    return std::nullopt;
}

} // namespace dossvc
