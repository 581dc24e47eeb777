// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/command_line.h"

#include "dos_services/console.h"
#include "dos_services/exit_codes.h"
#include "quillbox_version.h"

#include <algorithm>

namespace dossvc {
namespace {

constexpr OptionRule kCommonOptions[] = {{kHelpOption, 0}, {kVersionOption, 0}};

const OptionRule* RuleOf(std::string_view name, std::span<const OptionRule> programOptions) {
    for (std::span<const OptionRule> rules :
         {std::span<const OptionRule>(kCommonOptions), programOptions}) {
        auto found = std::find_if(rules.begin(), rules.end(),
                                  [&](const OptionRule& rule) { return rule.name == name; });
        if (found != rules.end()) return &*found;
    }
    return nullptr;
}

} // namespace

const GivenOption* CommandLine::Find(std::string_view name) const {
    auto found = std::find_if(options.begin(), options.end(),
                              [&](const GivenOption& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

ParsedCommandLine ParseCommandLine(std::span<const std::string> arguments,
                                   std::span<const OptionRule> programOptions) {
    CommandLine line;
    std::size_t next = 0;
    while (next < arguments.size() && arguments[next].starts_with("--")) {
        const std::string& name = arguments[next++];
        if (name == kEndOfOptions) break;
        const OptionRule* rule = RuleOf(name, programOptions);
        if (!rule) return {std::nullopt, "unknown option " + name};
        if (arguments.size() - next < static_cast<std::size_t>(rule->values))
            return {std::nullopt, "option " + name + " needs " + std::to_string(rule->values) +
                                      (rule->values == 1 ? " value" : " values")};
        GivenOption option{name, {}};
        for (int i = 0; i < rule->values; ++i)
            option.values.push_back(arguments[next++]);
        line.options.push_back(std::move(option));
    }
    line.plainArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(next),
                               arguments.end());
    return {std::move(line), {}};
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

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
        console.WriteLine(name + " " + std::string(texts.version));
        console.WriteText(QUILLBOX_VERSION_NOTICE);
        return kExitDone;
    }
    return std::nullopt;
}

} // namespace dossvc
