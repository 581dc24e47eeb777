// SPDX-License-Identifier: GPL-3.0-or-later
// A parameter string split into arguments by shell-like quoting, and nothing else of a shell.
#include "tests/support/case_name.h"
#include "win_services/parameter_split.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs SplitParameters over a table of strings that split and a short list of strings that don't.
// A good split reports Ok and gives the arguments in order; a failed one gives an error text and
// no arguments.
struct SplitCase {
    const char* what;
    std::string text;
    std::vector<std::string> arguments;
};

// Quotes group characters without ending an argument: a"b c"'d e'f is one argument, ab cd ef.
// Inside double quotes a backslash goes only before a quote, backslash, dollar or backquote, so
// "n\x" keeps it; outside quotes \x gives x.
const SplitCase kSplitCases[] = {
    {"empty", "", {}},
    {"blanks only", " \t\n ", {}},
    {"blanks separate", "  a b\tc\nd  ", {"a", "b", "c", "d"}},
    {"single quotes literal", R"('a b' 'c\d' '$x')", {"a b", R"(c\d)", "$x"}},
    {"double quote escapes",
     R"("q\"u" "b\\s" "d\$" "t\`" "n\x")",
     {"q\"u", R"(b\s)", "d$", "t`", R"(n\x)"}},
    {"backslash outside quotes", R"(a\ b \' \" \\ \x)", {"a b", "'", "\"", "\\", "x"}},
    {"trailing backslash stands for itself", R"(a \)", {"a", "\\"}},
    {"pieces that touch join", R"(a"b c"'d e'f)", {"ab cd ef"}},
    {"empty quotes are an argument", R"("" '' x"")", {"", "", "x"}},
    {"shell operators are characters",
     "a;b | c && d > e < f & g",
     {"a;b", "|", "c", "&&", "d", ">", "e", "<", "f", "&", "g"}},
    {"no substitution or globbing",
     "$(rm -rf x) `id` $HOME * ?.txt ~",
     {"$(rm", "-rf", "x)", "`id`", "$HOME", "*", "?.txt", "~"}},
    {"bytes above 127 kept", "\xe9t\xc3\xa9 \"\xff\"", {"\xe9t\xc3\xa9", "\xff"}},
};

// GoogleTest finds this function by its name; without it a failing row would be shown as raw
// bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.what;
}

class SplitParametersTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitParametersTest, GivesTheArguments) {
    const winsvc::ParameterSplit split = winsvc::SplitParameters(GetParam().text);
    ASSERT_TRUE(split.Ok()) << split.error;
    EXPECT_EQ(split.arguments, GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitParametersTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// In "a\" the backslash escapes the second quote, so the first is never closed. In 'a\'' it is an
// ordinary character: the second quote closes the first and the third is left open.
TEST(SplitParametersFailure, AnUnbalancedQuoteSplitsNothingAndSaysWhich) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"a 'b c", "The parameters have an unbalanced ' quote."},
        {R"(a "b c)", "The parameters have an unbalanced \" quote."},
        {R"("a\")", "The parameters have an unbalanced \" quote."},
        {R"('a\'')", "The parameters have an unbalanced ' quote."},
    };
    for (const Case& c : cases) {
        const winsvc::ParameterSplit split = winsvc::SplitParameters(c.text);
        EXPECT_FALSE(split.Ok()) << c.text;
        EXPECT_EQ(split.error, c.error) << c.text;
        // Arguments completed before the bad quote, such as the a in a 'b c, are not handed out
        // either.
        EXPECT_TRUE(split.arguments.empty()) << c.text;
    }
}

} // namespace
