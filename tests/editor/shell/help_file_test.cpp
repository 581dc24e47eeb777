// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/help_file.h"

#include "tests/support/case_name.h"
#include "tests/support/child_with_alarm.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <set>

namespace quillbox {
namespace {

// A parsed file written out the way the table below reads: a topic as its id, its title
// in quotes and its keywords in brackets, then its text lines indented, a link as
// <id|words>; then each fault with its line.
std::string Summary(const HelpFile& file) {
    // The text built here is compared character by character with the expected summaries in the
    // table, so a change to a separator, indent or line end here means changing each of those
    // strings as well.
    std::string out;
    for (const HelpTopic& topic : file.topics) {
        out += topic.id + " \"" + topic.title + "\" [";
        // The separator goes in front of the second and later keywords, so one keyword stands
        // alone and a topic without keywords still shows as [].
        for (std::size_t k = 0; k < topic.keywords.size(); ++k)
            out += (k ? "; " : "") + topic.keywords[k];
        out += "]\n";
        for (const HelpLine& line : topic.text) {
            out += "  ";
            // An empty target marks a span as plain text. A link that lost its target therefore
            // prints just its words, without the angle brackets.
            for (const HelpSpan& span : line)
                out += span.target.empty() ? span.text : "<" + span.target + "|" + span.text + ">";
            out += "\n";
        }
    }
    // Faults come after all topics, whatever their place in the file, so only the printed line
    // number ties a fault to its source.
    for (const HelpFault& fault : file.faults)
        out += "fault " + std::to_string(fault.line) + ": " + fault.what + "\n";
    return out;
}

// One file to parse and what must come of it: the raw bytes, line ends included, and the text
// Summary gives for the result.
struct ParseCase {
    const char* what;
    std::string bytes;
    std::string summary;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as a dump of the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.what;
}

class ParseHelpFileTest : public ::testing::TestWithParam<ParseCase> {};

// The whole file is compared as one text, so a missing topic, an extra fault or a wrong order
// fails the case even when it was written for something else.
TEST_P(ParseHelpFileTest, ReadsTopicsKeywordsLinksAndFaults) {
    EXPECT_EQ(Summary(ParseHelpFile(GetParam().bytes)), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParseHelpFileTest,
    ::testing::Values(
        ParseCase{"empty file", "", ""}, ParseCase{"comments only", "# a help file\n#\n", ""},
        ParseCase{"two topics with keywords and text",
                  "# header\n"
                  "@topic contents Quillbox Help\n"
                  "@keywords contents; help\n"
                  "\n"
                  "Start here.\n"
                  "  Indented line.\n"
                  "\n"
                  "@topic keys Keyboard map\n"
                  "@keywords jump table ;keys;; \n"
                  "@keywords F1\n"
                  "F1 shows this.\n",
                  "contents \"Quillbox Help\" [contents; help]\n"
                  "  Start here.\n"
                  "    Indented line.\n"
                  "keys \"Keyboard map\" [jump table; keys; F1]\n"
                  "  F1 shows this.\n"},
        ParseCase{"CR LF and lone CR line ends", "@topic a Alpha\r\n@keywords x\r\none\rtwo\r\n",
                  "a \"Alpha\" [x]\n  one\n  two\n"},
        ParseCase{"links with and without words",
                  "@topic a A\nSee [[b]], [[b|the second topic]] and [[ b | spaced ]].\n"
                  "@topic b B\nBack to [[a|the first]].",
                  "a \"A\" []\n  See <b|b>, <b|the second topic> and <b|spaced>.\n"
                  "b \"B\" []\n  Back to <a|the first>.\n"},
        ParseCase{"brackets that are no link stay text",
                  "@topic a A\n[[not closed, [[bad id!]], [[]] and [x] stay\n",
                  "a \"A\" []\n  [[not closed, [[bad id!]], [[]] and [x] stay\n"},
        ParseCase{"a link to no topic keeps its words", "@topic a A\nSee [[nowhere|elsewhere]].\n",
                  "a \"A\" []\n  See elsewhere.\n"
                  "fault 1: topic \"a\" links to \"nowhere\", which is no topic\n"},
        ParseCase{"text lines that start with @ or #", "@topic a A\n@@home\n@#1\n\\par stays\n",
                  "a \"A\" []\n  @home\n  #1\n  \\par stays\n"},
        ParseCase{"a malformed topic is skipped, the rest stands",
                  "@topic a A\none\n@topic\nlost text\n@keywords lost\n@topic b! Bad\nlost\n"
                  "@topic c C\nthree\n",
                  "a \"A\" []\n  one\n"
                  "c \"C\" []\n  three\n"
                  "fault 3: a topic without a proper id; its text is skipped\n"
                  "fault 5: keywords outside a topic\n"
                  "fault 6: a topic without a proper id; its text is skipped\n"},
        ParseCase{"text before the first topic, an unknown line, a topic without title",
                  "stray\nmore stray\n@topik x\n@topic a\ntext\n",
                  "a \"a\" []\n  text\n"
                  "fault 1: text outside a topic\n"
                  "fault 3: unknown line \"@topik\"\n"
                  "fault 4: topic \"a\" has no title\n"},
        ParseCase{"a second topic with the same id",
                  "@topic a First\n@topic a Second\n@keywords k\n",
                  "a \"First\" []\n"
                  "a \"Second\" [k]\n"
                  "fault 2: a second topic \"a\"\n"}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

// The order matters to the tests below, which expect topic indexes: intro is 0, contents 1 and
// wrap 2. Contents is not first, so finding it differs from taking the first topic. "word wrap"
// belongs to topics 0 and 2, and "Wrap" and "wrap" differ only in case.
const char* const kThreeTopics = "@topic intro Introduction\n@keywords Wrap; word wrap\n"
                                 "@topic contents Contents\n@keywords contents\n"
                                 "@topic wrap Word wrap\n@keywords word wrap; Word count; wrap\n";

TEST(HelpFileTopics, ContentsIsTheContentsTopicElseTheFirst) {
    const HelpFile file = ParseHelpFile(kThreeTopics);
    // An assertion that ends the test, because the next line reads through the pointer.
    ASSERT_NE(ContentsTopic(file), nullptr);
    EXPECT_EQ(ContentsTopic(file)->id, "contents");
    // The parsed file is a temporary that lives to the end of the statement, so a pointer into it
    // still holds while the id is read.
    EXPECT_EQ(ContentsTopic(ParseHelpFile("@topic x X\n@topic y Y\n"))->id, "x");
    EXPECT_EQ(ContentsTopic(ParseHelpFile("")), nullptr);
}

// Both intro and wrap have "word wrap", and the earlier topic in the file wins. The keyword must
// match in full: "word" begins several keywords but names no topic.
TEST(HelpFileTopics, TopicWithKeywordIgnoresCaseAndTakesTheFirst) {
    const HelpFile file = ParseHelpFile(kThreeTopics);
    EXPECT_EQ(TopicWithKeyword(file, "WORD WRAP")->id, "intro");
    EXPECT_EQ(TopicWithKeyword(file, "word count")->id, "wrap");
    EXPECT_EQ(TopicWithKeyword(file, "word"), nullptr);
}

// Each entry pairs a keyword in its own spelling with the index of its topic. Keywords equal but
// for case are ordered by that index, so {"Wrap", 0} comes before {"wrap", 2}.
TEST(HelpFileKeywords, StartingWithAPartialKeywordSortedWithoutCase) {
    const HelpFile file = ParseHelpFile(kThreeTopics);
    using E = KeywordEntry;
    EXPECT_EQ(KeywordsStartingWith(file, "wo"),
              (std::vector<E>{{"Word count", 2}, {"word wrap", 0}, {"word wrap", 2}}));
    EXPECT_EQ(
        KeywordsStartingWith(file, "W"),
        (std::vector<E>{
            {"Word count", 2}, {"word wrap", 0}, {"word wrap", 2}, {"Wrap", 0}, {"wrap", 2}}));
    EXPECT_EQ(KeywordsStartingWith(file, "x"), std::vector<E>{});
    // An empty beginning matches every keyword: two from intro, one from contents and three from
    // wrap make 6. "word wrap" counts twice because two topics have it.
    EXPECT_EQ(KeywordsStartingWith(file, "").size(), 6u);
}

// Duplicates are dropped within one topic, across its @keywords lines and without regard to case.
// The first spelling, "tab", is the one listed.
TEST(HelpFileKeywords, AKeywordATopicHasTwiceIsListedOnce) {
    const HelpFile file = ParseHelpFile("@topic a A\n@keywords tab; Tab\n@keywords TAB\n");
    EXPECT_EQ(KeywordsStartingWith(file, "t"), (std::vector<KeywordEntry>{{"tab", 0}}));
}

TEST(HelpFilePath, BesideTheProgramElseTheInstalledLayoutElseBeside) {
    std::set<std::string> present;
    // The lambda holds the set by reference, so each insert below changes what the next call
    // finds. The steps build on each other and must keep their order.
    const auto exists = [&](const std::string& p) { return present.count(p) > 0; };
    // Nothing exists yet, and the path beside the program comes back all the same, so a caller
    // gets a name to report and not an empty string.
    EXPECT_EQ(HelpFilePath("/opt/q/bin", exists), "/opt/q/bin/QUILLBOX.HLP");
    present.insert("/opt/q/bin/../share/quillbox/QUILLBOX.HLP");
    // The folder's closing slash is not doubled, and the ".." stays in the path unresolved.
    EXPECT_EQ(HelpFilePath("/opt/q/bin/", exists), "/opt/q/bin/../share/quillbox/QUILLBOX.HLP");
    // Now both places have the file, which shows that the one beside the program is preferred.
    present.insert("/opt/q/bin/QUILLBOX.HLP");
    EXPECT_EQ(HelpFilePath("/opt/q/bin", exists), "/opt/q/bin/QUILLBOX.HLP");
}

TEST(HelpFileBytesTest, ReadsAFileAndNamesWhyOneCannotBeRead) {
    testsupport::TempDir dir;
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before it is read.
    std::ofstream(dir / "QUILLBOX.HLP", std::ios::binary) << "@topic a A\r\n";
    const HelpFileBytes read = ReadHelpFileBytes(dir / "QUILLBOX.HLP");
    EXPECT_TRUE(read.read);
    // Reading leaves CR LF as it is; line ends are dealt with by ParseHelpFile.
    EXPECT_EQ(read.bytes, "@topic a A\r\n");

    // The error texts are the system's own messages for a missing file and for a folder.
    const HelpFileBytes missing = ReadHelpFileBytes(dir / "none.hlp");
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.error, "No such file or directory");
    const HelpFileBytes folder = ReadHelpFileBytes(dir.Path());
    EXPECT_FALSE(folder.read);
    EXPECT_EQ(folder.error, "Is a directory");
}

// A pipe named like the help file is refused without waiting for a writer, in a child
// that an alarm ends.
TEST(HelpFileBytesTest, APipeNamedLikeTheFileIsRefusedWithoutWaiting) {
    testsupport::TempDir dir;
    const std::string pipe = dir / "QUILLBOX.HLP";
    // Opening a pipe for reading normally blocks until some process opens it for writing, and here
    // none does.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The check is returned as a bool because a GoogleTest failure recorded in the child would not
    // reach this process.
    EXPECT_EQ(testsupport::RunInChildWithAlarm([&] {
                  const HelpFileBytes read = ReadHelpFileBytes(pipe);
                  return !read.read && read.error == "not a regular file";
              }),
              testsupport::ChildEnd::Passed);
}

// The help file the build puts beside the programs: whole, every topic reachable from the
// contents, and a topic for each subject a user looks up.
TEST(ShippedHelpFile, ReadsWithoutFaultsAndCoversItsSubjects) {
    const HelpFileBytes read = ReadHelpFileBytes(QUILLBOX_HELP_FILE);
    ASSERT_TRUE(read.read) << read.error;
    const HelpFile file = ParseHelpFile(read.bytes);
    // The faults are put into a file without topics so that a failure prints each one with its
    // line, where a bare count would not.
    EXPECT_EQ(Summary(HelpFile{{}, file.faults}), "");
    // The walk below starts at this topic and reads through the pointer, so the test ends here if
    // it is missing.
    ASSERT_NE(TopicWithId(file, "contents"), nullptr);

    // Ids already met stay in reached, and only a newly inserted id is queued. Each topic is thus
    // visited once, and the loop ends although topics link back to each other.
    std::set<std::string> reached{"contents"};
    std::vector<std::string> next{"contents"};
    while (!next.empty()) {
        // The pointer needs no check: the start was asserted above, and the parser clears the
        // target of a link that leads to no topic, as the table's "nowhere" case shows.
        const HelpTopic* topic = TopicWithId(file, next.back());
        next.pop_back();
        for (const HelpLine& line : topic->text)
            for (const HelpSpan& span : line)
                if (!span.target.empty() && reached.insert(span.target).second)
                    next.push_back(span.target);
    }
    for (const HelpTopic& topic : file.topics)
        EXPECT_TRUE(reached.count(topic.id)) << topic.id << " cannot be reached";

    ASSERT_NE(TopicWithKeyword(file, "jump table"), nullptr);
    EXPECT_EQ(TopicWithKeyword(file, "jump table")->id, "keys");
    // Each subject must be a whole keyword of some topic, in any case. Renaming a keyword in the
    // help file can therefore fail this test while the topic itself is still there.
    for (const char* subject :
         {"menus",        "word wrap",    "tabs",       "Tab Insert",   "overwrite",
          "Danger",       "Dirty Spaces", "status bar", "boilerplates", "HTML",
          "Txt Keys",     "RTF",          "search",     "replace",      "print",
          "Tools menu",   "Sheafer",      "FS",         "word counter", "settings",
          "QUILLBOX.SET", "recovery",     "rescue",     "ASCII",        "accents"})
        EXPECT_NE(TopicWithKeyword(file, subject), nullptr) << subject;
    EXPECT_NE(TopicWithKeyword(file, "Check HTML"), nullptr);
}

// No link is left unread in the shipped file: a "[[" that shows as it is was meant as a
// link, split over two lines or missing its "]]".
TEST(ShippedHelpFile, EveryLinkIsRead) {
    const HelpFileBytes read = ReadHelpFileBytes(QUILLBOX_HELP_FILE);
    ASSERT_TRUE(read.read) << read.error;
    const HelpFile file = ParseHelpFile(read.bytes);
    // The reported number n + 1 counts lines within the topic's text, not lines of the file.
    for (const HelpTopic& topic : file.topics)
        for (std::size_t n = 0; n < topic.text.size(); ++n)
            for (const HelpSpan& span : topic.text[n]) {
                EXPECT_EQ(span.text.find("[["), std::string::npos)
                    << topic.id << ", text line " << n + 1 << ": " << span.text;
                // Looked for separately, since a link split over two lines leaves its "]]" in a
                // line that has no "[[".
                EXPECT_EQ(span.text.find("]]"), std::string::npos)
                    << topic.id << ", text line " << n + 1 << ": " << span.text;
            }
}

} // namespace
} // namespace quillbox
