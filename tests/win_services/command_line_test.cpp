// SPDX-License-Identifier: GPL-3.0-or-later
// The window programs' command line: what is answered before the toolkit starts, what the
// toolkit sees, and what comes after "--"; then the answers themselves.
#include "tests/support/case_name.h"
#include "win_services/command_line.h"

#include "quillbox_version.h"
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using winsvc::CommandLine;
using winsvc::CommandRequest;

namespace {

// Checks ParseCommandLine against a table and AnswerCommandLine one request at a time. A table row
// gives the words typed; SplitsTheCommandLine puts a program name in front of them, parses the
// list and compares four fields of the result. The answer tests do no parsing: AnswerTo fills in a
// CommandLine by hand and catches both output streams in strings, so they don't depend on how
// words are split.
struct ParseCase {
    const char* what;
    std::vector<const char*> arguments; // after the program's name
    CommandRequest request;
    // The whole word as typed, with its value: "--size=3", not "--size". Empty when no option is
    // refused.
    const char* unknownOption;
    // Counts the words before the first "--", and options that were recognised still count. For
    // -style fusion -- -platform it is 3: the name and two words.
    int toolkitArgc; // with the program's name
    std::vector<std::string> afterOptions;
};

// The first word that starts with two dashes and isn't a bare "--" decides the request, so
// --version --help asks for the version. After the first "--" everything is a name, even another
// "--".
const ParseCase kParseCases[] = {
    {"nothing", {}, CommandRequest::Run, "", 1, {}},
    {"a file", {"notes.txt"}, CommandRequest::Run, "", 2, {}},
    {"help", {"--help"}, CommandRequest::Help, "", 2, {}},
    {"version", {"--version"}, CommandRequest::Version, "", 2, {}},
    {"help after a file", {"notes.txt", "--help"}, CommandRequest::Help, "", 3, {}},
    {"the first option wins", {"--version", "--help"}, CommandRequest::Version, "", 3, {}},
    {"unknown option", {"--frobnicate"}, CommandRequest::UnknownOption, "--frobnicate", 2, {}},
    {"unknown option with a value", {"--size=3"}, CommandRequest::UnknownOption, "--size=3", 2, {}},
    {"unknown before help", {"--x", "--help"}, CommandRequest::UnknownOption, "--x", 3, {}},
    {"one-dash words are the toolkit's or names",
     {"-platform", "offscreen", "-x"},
     CommandRequest::Run,
     "",
     4,
     {}},
    {"a lone dash is a name", {"-"}, CommandRequest::Run, "", 2, {}},
    {"double dash ends the options", {"--", "-x"}, CommandRequest::Run, "", 1, {"-x"}},
    {"options after double dash are names",
     {"--", "--help", "--", "--bad"},
     CommandRequest::Run,
     "",
     1,
     {"--help", "--", "--bad"}},
    {"toolkit options before double dash",
     {"-style", "fusion", "--", "-platform"},
     CommandRequest::Run,
     "",
     3,
     {"-platform"}},
    {"help before double dash", {"--help", "--", "a"}, CommandRequest::Help, "", 2, {"a"}},
    {"nothing after double dash", {"a", "--"}, CommandRequest::Run, "", 2, {}},
};

// The arguments and what they ask for, for GoogleTest's messages.
void PrintTo(const ParseCase& c, std::ostream* os) {
    for (const char* argument : c.arguments)
        *os << '[' << argument << ']';
    *os << " -> request " << static_cast<int>(c.request) << ", toolkit " << c.toolkitArgc;
}

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, SplitsTheCommandLine) {
    const ParseCase& c = GetParam();
    std::vector<const char*> argv{"quillbox"};
    // No null pointer closes this list, unlike the argv of main, so the parser has to go by the
    // count it is given.
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = winsvc::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.unknownOption, c.unknownOption);
    EXPECT_EQ(line.toolkitArgc, c.toolkitArgc);
    EXPECT_EQ(line.afterOptions, c.afterOptions);
}

// GoogleTest needs names that are unique within the suite, so each row's text must still differ
// from the others after CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

struct Answer {
    // Empty when nothing was answered and the program should go on.
    std::optional<int> status;
    std::string out;
    std::string err;
};

Answer AnswerTo(CommandRequest request, const std::string& option = "") {
    CommandLine line;
    line.request = request;
    line.unknownOption = option;
    std::ostringstream out, err;
    // The call comes before the return line so that both streams are full when they are read.
    const auto status =
        winsvc::AnswerCommandLine(line, {"gaugit", "1.3", "Usage: gaugit\n"}, out, err);
    return {status, out.str(), err.str()};
}

TEST(AnswerCommandLineTest, HelpPrintsTheUsageAndEndsWell) {
    const Answer answer = AnswerTo(CommandRequest::Help);
    // An empty optional doesn't equal 0, so this also proves that a status was given.
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out, "Usage: gaugit\n");
    EXPECT_EQ(answer.err, "");
}

TEST(AnswerCommandLineTest, VersionPrintsNameAndVersion) {
    const Answer answer = AnswerTo(CommandRequest::Version);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out, "gaugit 1.3\n" QUILLBOX_VERSION_NOTICE);
    EXPECT_EQ(answer.err, "");
}

TEST(AnswerCommandLineTest, UnknownOptionIsRefusedOnStandardError) {
    const Answer answer = AnswerTo(CommandRequest::UnknownOption, "--frobnicate");
    EXPECT_EQ(answer.status, 1);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "gaugit: unknown option --frobnicate\n"
                          "Try 'gaugit --help' for more.\n");
}

TEST(AnswerCommandLineTest, RunIsLeftToTheProgram) {
    const Answer answer = AnswerTo(CommandRequest::Run);
    EXPECT_FALSE(answer.status.has_value());
    // The joined text is empty only if both streams are.
    EXPECT_EQ(answer.out + answer.err, "");
}

} // namespace
