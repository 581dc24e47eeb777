// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/command_line.h"
#include "dos_services/exit_codes.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_console.h"

#include "quillbox_version.h"
#include <gtest/gtest.h>

namespace {

using dossvc::OptionRule;

// The fields are the long name, whether it takes a value, and the short letter. --help and
// --version are not in the table, yet the cases below expect them to be taken, with -h and -V.
constexpr OptionRule kOptions[] = {{"--split", true}, {"--join"}, {"--no-wait", false, 'n'}};
constexpr dossvc::ProgramTexts kTexts{"tool", "2.5", "Usage: tool FILE\n"};

struct LineCase {
    const char* what;
    std::vector<std::string> arguments;
    std::string options; // the options taken, as "name:value;"
    std::string plain;   // the operands, "|" between them
    std::string refusal; // empty when taken
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. The brackets keep empty arguments and spaces visible in a failure message.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.what << ": ";
    for (const auto& a : c.arguments)
        *os << "[" << a << "]";
}

// Options appear under their full long name however they were typed: "-n" gives "--no-wait:;" and
// "--spl 3" gives "--split:3;". The text after the colon is empty for an option without a value.
std::string OptionsText(const dossvc::CommandLine& line) {
    std::string text;
    for (const auto& option : line.options) {
        text += option.name + ":" + option.value + ";";
    }
    return text;
}

std::string PlainText(const dossvc::CommandLine& line) {
    std::string text;
    // The separator goes in from the second operand on, so no operands give an empty text and one
    // operand stands alone.
    for (std::size_t i = 0; i < line.operands.size(); ++i)
        text += (i ? "|" : "") + line.operands[i];
    return text;
}

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, SplitsOptionsFromPlainArguments) {
    const LineCase& c = GetParam();
    dossvc::ParsedCommandLine parsed = dossvc::ParseCommandLine(c.arguments, kOptions);
    // A refused command line has no parsed line at all, even when some of it was good: "-nx" knows
    // n but is refused for x. The return keeps the checks below from dereferencing the empty
    // optional.
    if (!c.refusal.empty()) {
        ASSERT_FALSE(parsed.line);
        EXPECT_EQ(parsed.refusal, c.refusal);
        return;
    }
    // This has to be an ASSERT, since the next checks dereference parsed.line; the refusal is
    // printed to tell why it is missing.
    ASSERT_TRUE(parsed.line) << parsed.refusal;
    EXPECT_EQ(OptionsText(*parsed.line), c.options);
    EXPECT_EQ(PlainText(*parsed.line), c.plain);
}

// The last argument makes each test's name from its description. GoogleTest wants those names
// unique and made of letters, digits and underscores, so a new case needs a description that
// differs from the others.
INSTANTIATE_TEST_SUITE_P(
    Convention, CommandLineCases,
    ::testing::Values(
        LineCase{"nothing", {}, "", "", ""}, LineCase{"a name", {"a.txt"}, "", "a.txt", ""},
        LineCase{"one dash alone is standard input", {"-"}, "", "-", ""},
        LineCase{"one dash is an option", {"-x"}, "", "", "unknown option -x"},
        LineCase{"one dash in a cluster", {"-nx"}, "", "", "unknown option -x"},
        LineCase{"an option after a name", {"a.txt", "--help"}, "--help:;", "a.txt", ""},
        LineCase{"after two dashes an option is a name", {"--", "--help"}, "", "--help", ""},
        LineCase{"after two dashes a short option is a name", {"--", "-x"}, "", "-x", ""},
        LineCase{"an option", {"--help"}, "--help:;", "", ""},
        LineCase{"a short help", {"-h"}, "--help:;", "", ""},
        LineCase{"a short version", {"-V"}, "--version:;", "", ""},
        LineCase{"a short no wait", {"-n", "f"}, "--no-wait:;", "f", ""},
        LineCase{"two dashes before a dashed name",
                 {"--join", "--", "--d.txt"},
                 "--join:;",
                 "--d.txt",
                 ""},
        LineCase{"a value", {"--split", "10", "b.txt"}, "--split:10;", "b.txt", ""},
        LineCase{"a value after equals", {"--split=10", "b.txt"}, "--split:10;", "b.txt", ""},
        LineCase{"a value after the name", {"b.txt", "--split", "10"}, "--split:10;", "b.txt", ""},
        LineCase{
            "two dashes after a value", {"--split", "1", "--", "t.txt"}, "--split:1;", "t.txt", ""},
        LineCase{"an unambiguous abbreviation", {"--spl", "3", "b"}, "--split:3;", "b", ""},
        LineCase{"no value", {"--split"}, "", "", "option --split needs a value"},
        LineCase{
            "a value where none is taken", {"--join=x"}, "", "", "option --join takes no value"},
        LineCase{"a value for help", {"--help=x"}, "", "", "option --help takes no value"},
        LineCase{"an unknown option", {"--bogus", "a"}, "", "", "unknown option --bogus"},
        LineCase{
            "an unknown option with a value", {"--bogus=1"}, "", "", "unknown option --bogus"}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(CommandLine, BeforeOperandsLeavesTheOptionsOfAProgramToStartToIt) {
    const std::vector<std::string> arguments{"-h", "prog", "--help", "-x"};
    // Parsing stops at "prog", so the --help after it is not answered here and -x is not refused
    // as unknown. The empty rule table shows that -h needs no rule of its own.
    const dossvc::ParsedCommandLine parsed =
        dossvc::ParseCommandLine(arguments, {}, dossvc::OptionsStand::BeforeOperands);
    ASSERT_TRUE(parsed.line) << parsed.refusal;
    EXPECT_EQ(OptionsText(*parsed.line), "--help:;");
    EXPECT_EQ(PlainText(*parsed.line), "prog|--help|-x");
}

TEST(CommandLine, EveryParseStartsAfresh) {
    // getopt_long keeps its place in globals: a second parse must not start where the
    // first one stopped.
    const std::vector<std::string> first{"--split", "2", "a", "b"};
    // This line is shorter than the first and has its option at the front, so a place kept from
    // the first parse would pass over --join and the options would come out empty.
    const std::vector<std::string> second{"--join", "c"};
    ASSERT_TRUE(dossvc::ParseCommandLine(first, kOptions).line);
    const dossvc::ParsedCommandLine parsed = dossvc::ParseCommandLine(second, kOptions);
    ASSERT_TRUE(parsed.line);
    EXPECT_EQ(OptionsText(*parsed.line), "--join:;");
    EXPECT_EQ(PlainText(*parsed.line), "c");
}

TEST(CommonOptions, HelpAndVersionPrintAndEndTheRunWithZero) {
    dossvc::MemoryConsole help;
    const std::vector<std::string> askHelp{"--help"};
    // The answer is an optional exit code: a value means the run is over, with that code, and
    // nullopt means the program should go on. Bad options, help and version thus go through one
    // call.
    EXPECT_EQ(
        dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(askHelp, kOptions), kTexts, help),
        dossvc::kExitDone);
    EXPECT_EQ(help.Output(), "Usage: tool FILE\n");

    dossvc::MemoryConsole version;
    const std::vector<std::string> askVersion{"--version"};
    EXPECT_EQ(dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(askVersion, kOptions), kTexts,
                                          version),
              dossvc::kExitDone);
    // QUILLBOX_VERSION_NOTICE is a string literal that the compiler joins to the one before it.
    // The name and the 2.5 come from kTexts, the notice from the version header.
    EXPECT_EQ(version.Output(), "tool 2.5\n" QUILLBOX_VERSION_NOTICE);
}

TEST(CommonOptions, BadOptionIsOneLineOnTheErrorStreamAndExitOne) {
    dossvc::MemoryConsole console;
    const std::vector<std::string> bad{"--bogus"};
    EXPECT_EQ(dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(bad, kOptions), kTexts, console),
              dossvc::kExitFailure);
    // The refusal text from the parser gets the program's name in front and a hint after it.
    // Standard output stays empty, so a redirected result holds no error text.
    EXPECT_EQ(console.Errors(), "tool: unknown option --bogus\nTry 'tool --help' for more.\n");
    EXPECT_EQ(console.Output(), "");
}

TEST(CommonOptions, ARunWithoutThemGoesOn) {
    dossvc::MemoryConsole console;
    // After "--" the word --version is an operand, so there is nothing to answer.
    const std::vector<std::string> plain{"--", "--version"};
    EXPECT_EQ(
        dossvc::AnswerCommonOptions(dossvc::ParseCommandLine(plain, kOptions), kTexts, console),
        std::nullopt);
    EXPECT_EQ(console.Output(), "");
}

TEST(ExitCodes, FileErrorGivesItsNumberWithinWhatAShellShowsAsACode) {
    EXPECT_EQ(dossvc::ExitCodeOfFileError(28), 28);
    // An error number of 0 must not become the exit code, because a shell would take it for
    // success.
    EXPECT_EQ(dossvc::ExitCodeOfFileError(0), 1);
    EXPECT_EQ(dossvc::ExitCodeOfFileError(130), 1); // would read as death by SIGINT
}

} // namespace
