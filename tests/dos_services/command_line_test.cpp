// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/command_line.h"
#include "dos_services/exit_codes.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_console.h"

#include "quillbox_version.h"
#include <gtest/gtest.h>

namespace {

using dossvc::OptionRule;

constexpr OptionRule kOptions[] = {{"--split", 2}, {"--join", 1}};
constexpr dossvc::ProgramTexts kTexts{"tool", "2.5", "Usage: tool FILE\n"};

struct LineCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string options; // the options taken, as "name:value,value;"
    std::string plain;   // the plain arguments, "|" between them
    std::string refusal; // empty when taken
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.what << ": ";
    for (const auto& a : c.arguments)
        *os << "[" << a << "]";
}

std::string OptionsText(const dossvc::CommandLine& line) {
    std::string text;
    for (const auto& option : line.options) {
        text += option.name + ":";
        for (std::size_t i = 0; i < option.values.size(); ++i)
            text += (i ? "," : "") + option.values[i];
        text += ";";
    }
    return text;
}

std::string PlainText(const dossvc::CommandLine& line) {
    std::string text;
    for (std::size_t i = 0; i < line.plainArguments.size(); ++i)
        text += (i ? "|" : "") + line.plainArguments[i];
    return text;
}

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, SplitsOptionsFromPlainArguments) {
    const LineCase& c = GetParam();
    dossvc::ParsedCommandLine parsed = dossvc::ParseCommandLine(c.arguments, kOptions);
    if (!c.refusal.empty()) {
        ASSERT_FALSE(parsed.line);
        EXPECT_EQ(parsed.refusal, c.refusal);
        return;
    }
    ASSERT_TRUE(parsed.line) << parsed.refusal;
    EXPECT_EQ(OptionsText(*parsed.line), c.options);
    EXPECT_EQ(PlainText(*parsed.line), c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Convention, CommandLineCases,
    ::testing::Values(
        LineCase{"nothing", {}, "", "", ""}, LineCase{"a name", {"a.txt"}, "", "a.txt", ""},
        LineCase{"one dash is a name", {"-x"}, "", "-x", ""},
        LineCase{"an option after a name is a name", {"a.txt", "--help"}, "", "a.txt|--help", ""},
        LineCase{"after two dashes an option is a name", {"--", "--help"}, "", "--help", ""},
        LineCase{"an option", {"--help"}, "--help:;", "", ""},
        LineCase{"two dashes as a value", {"--join", "--", "x"}, "--join:--;", "x", ""},
        LineCase{"two values", {"--split", "10", "b.txt"}, "--split:10,b.txt;", "", ""},
        LineCase{"a value short", {"--split", "10"}, "", "", "option --split needs 2 values"},
        LineCase{"no value", {"--join"}, "", "", "option --join needs 1 value"},
        LineCase{"an unknown option", {"--bogus", "a"}, "", "", "unknown option --bogus"}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(CommonOptions, HelpAndVersionPrintAndEndTheRunWithZero) {
    dossvc::MemoryConsole help;
    const std::vector<std::string> askHelp{"--help"};
    EXPECT_EQ(
        dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(askHelp, kOptions), kTexts, help),
        dossvc::kExitDone);
    EXPECT_EQ(help.Output(), "Usage: tool FILE\n");

    dossvc::MemoryConsole version;
    const std::vector<std::string> askVersion{"--version"};
    EXPECT_EQ(dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(askVersion, kOptions), kTexts,
                                          version),
              dossvc::kExitDone);
    EXPECT_EQ(version.Output(), "tool 2.5\n" QUILLBOX_VERSION_NOTICE);
}

TEST(CommonOptions, BadOptionIsOneLineOnTheErrorStreamAndExitOne) {
    dossvc::MemoryConsole console;
    const std::vector<std::string> bad{"--bogus"};
    EXPECT_EQ(dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(bad, kOptions), kTexts, console),
              dossvc::kExitFailure);
    EXPECT_EQ(console.Errors(), "tool: unknown option --bogus\nTry 'tool --help' for more.\n");
    EXPECT_EQ(console.Output(), "");
}

TEST(CommonOptions, ARunWithoutThemGoesOn) {
    dossvc::MemoryConsole console;
    const std::vector<std::string> plain{"--", "--version"};
    EXPECT_EQ(
        dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(plain, kOptions), kTexts, console),
        std::nullopt);
    EXPECT_EQ(console.Output(), "");
}

TEST(ExitCodes, FileErrorGivesItsNumberWithinWhatAShellShowsAsACode) {
    EXPECT_EQ(dossvc::ExitCodeOfFileError(28), 28);
    EXPECT_EQ(dossvc::ExitCodeOfFileError(0), 1);
    EXPECT_EQ(dossvc::ExitCodeOfFileError(130), 1); // would read as death by SIGINT
}

} // namespace
