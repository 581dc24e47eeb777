// SPDX-License-Identifier: GPL-3.0-or-later
// The counting rules on a table of texts, the same counts however a text is cut into
// blocks (against a byte-by-byte model), and a file read across its mapping windows.
#include "word_counter/text_counts.h"

#include "dos_services/file_bytes.h"
#include "dos_services/line_rules.h"
#include "tests/support/case_name.h"
#include "tests/support/child_with_alarm.h"
#include "tests/support/temp_dir.h"
#include "tests/word_counter/counting_model.h"

#include "dos_services/program.h"
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <random>
#include <sys/stat.h>
#include <thread>

namespace {

using wordcount::CountFile;
using wordcount::TextCounter;
using wordcount::TextCounts;
using wordcount::testing::CountByRules;

// Holds the word counter to its rules from several sides. Table rows with counts worked out by
// hand check the counter, the byte-by-byte model and the line counter shared with Sheafer; random
// texts then compare the counter with that model, fed whole and in blocks. The remaining tests go
// through input and output: a file larger than two mapping windows, a pipe as an open descriptor,
// and names that must be refused. Counts are read after the last Feed, since a final line without
// an end counts too.
TextCounts CountWhole(std::string_view text) {
    TextCounter counter;
    counter.Feed(text);
    return counter.Counts();
}

std::string Times(const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i)
        all += text;
    return all;
}

struct CountCase {
    const char* what;
    // A string with its own length, because some rows contain NUL bytes, which would end a plain
    // literal early.
    std::string text;
    TextCounts counts; // lines, words, characters
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.what;
}

class Counting : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counting, LinesWordsCharacters) {
    const CountCase& c = GetParam();
    EXPECT_EQ(CountWhole(c.text), c.counts);
    // Checks the model against the hand-made counts, so that the random texts below can rely on
    // it.
    EXPECT_EQ(CountByRules(c.text), c.counts) << "the model agrees";
    dossvc::LineCounter lines;
    lines.Feed(c.text);
    EXPECT_EQ(lines.Lines(), c.counts.lines) << "the lines as Sheafer counts them";
}

// In "a\n\rb" the LF ends one line, the CR a second, and b is the third, without an end. The
// repeated row has 4 line ends, 5 words and 16 bytes per copy, times 40: 160, 200 and 640. Each
// copy ends in a line feed, so no word joins the next copy.
INSTANTIATE_TEST_SUITE_P(
    TextCounts, Counting,
    ::testing::Values(
        CountCase{"empty file", "", {0, 0, 0}},
        CountCase{"no final line end", "one two", {1, 2, 7}},
        CountCase{"crlf lines", "one two\r\nthree\r\n", {2, 3, 16}},
        CountCase{"cr only", "a\rbb\rccc", {3, 3, 8}}, CountCase{"lf only", "a\nbb\n", {2, 2, 5}},
        CountCase{"lf then cr is two line ends", "a\n\rb", {3, 2, 4}},
        CountCase{"only line ends", "\r\n\r\n\n\r", {4, 0, 6}},
        CountCase{"tabs separate words", "\tx\t\ty\t", {1, 2, 6}},
        CountCase{"runs of blanks", "  a   b  \r\n\r\n  ", {3, 2, 15}},
        CountCase{
            "bytes from 128 up are word bytes", "caf\xc3\xa9 na\xc3\xafve\n\xff\x80", {2, 3, 15}},
        CountCase{"NUL bytes are word bytes", std::string("a\0b \0", 5), {1, 2, 5}},
        CountCase{"other control bytes are word bytes", "a\fb\vc \x01", {1, 2, 7}},
        CountCase{"ctrl-z ends the text", "a b\x1a c d\r\n", {1, 2, 3}},
        CountCase{"ctrl-z first", "\x1a one\r\n", {0, 0, 0}},
        CountCase{"ctrl-z after a line end", "one\r\n\x1a", {1, 1, 5}},
        CountCase{"over many vector steps", Times("ab cd\r\nef\tg\rh\n \n", 40), {160, 200, 640}},
        CountCase{"one long word", std::string(1000, 'w'), {1, 1, 1000}},
        CountCase{"blanks then a word at the end", std::string(999, ' ') + "w", {1, 1, 1000}}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

// Cut anywhere (a CR LF, a word, a run of blanks split between blocks), the counts stay.
TEST(TextCounts, SameCountsInAnyBlocks) {
    // The fixed seed makes a failing round repeat with the same text.
    std::mt19937 random(20261223);
    // Space and CR are listed twice to come up more often. There is no closing NUL, so sizeof is
    // exactly the number of choices.
    const char alphabet[] = {'a', 'b', ' ', ' ', '\t', '\r', '\n', '\r', '\0', '\xff', 'z'};
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 700, ' ');
        for (char& c : text)
            c = alphabet[random() % sizeof alphabet];
        // One round in ten gets a Ctrl-Z; the length may be 0, which must not become a divisor.
        if (round % 10 == 0 && !text.empty()) text[random() % text.size()] = '\x1a';
        TextCounter counter;
        for (std::size_t at = 0; at < text.size();) {
            // Blocks are 0 to 79 bytes long, so empty ones occur too. Feeding goes on after a
            // block with a Ctrl-Z, and the counter has to remember that the text has ended.
            const std::size_t n = std::min<std::size_t>(random() % 80, text.size() - at);
            counter.Feed(std::string_view(text).substr(at, n));
            at += n;
        }
        ASSERT_EQ(counter.Counts(), CountByRules(text)) << "round " << round;
        ASSERT_EQ(CountWhole(text), CountByRules(text)) << "round " << round;
    }
}

// A file of more than two mapping windows, with a CR LF and a word across each boundary.
TEST(TextCounts, FileAcrossMappingWindows) {
    testsupport::TempDir dir;
    const std::size_t window = dossvc::FileBytes::kWindowBytes;
    std::string text(2 * window + 5000, 'x');
    for (std::size_t i = 100; i < text.size(); i += 100)
        text[i] = ' ';
    // The CR is the last byte of the first window and the LF the first of the second. Taken as one
    // end, they give 2 lines together with the final LF; taken apart, they would give 3.
    text[window - 1] = '\r';
    text[window] = '\n';
    text[2 * window - 3] = ' ';
    text.back() = '\n';
    testsupport::WriteFile(dir / "big.txt", text);
    const TextCounts counts = CountFile(dir / "big.txt");
    EXPECT_EQ(counts, CountByRules(text));
    EXPECT_EQ(counts.characters, text.size());
    EXPECT_EQ(counts.lines, 2u);
}

// A pipe handed over (standard input) cannot be mapped: its bytes are read into a buffer.
TEST(TextCounts, FileThatCannotBeMapped) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = Times("one two\r\n", 20000) + "last";
    // The text is larger than a pipe's usual buffer, so writing it on this thread would block
    // before anything is read. Closing the write end is what lets the reader see the end of the
    // input.
    std::thread writer([&] { testsupport::WriteAllAndClose(ends[1], text); });
    dossvc::RawReader input(ends[0], "standard input");
    const TextCounts counts = wordcount::Count(input);
    writer.join();
    ::close(ends[0]);
    // 20000 lines of 9 bytes and 2 words, then "last": 4 more bytes, one more word and one more
    // line.
    EXPECT_EQ(counts, (TextCounts{20001, 40001, 180004}));
}

} // namespace

namespace {

// A pipe given by name is refused at once, as a device is: no wait for a writer.
TEST(TextCounts, APipeOrDeviceGivenByNameIsRefusedWithoutWaiting) {
    testsupport::TempDir dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A plain open of a pipe for reading waits for a writer, and /dev/zero has no end to read to.
    // In a child with an alarm, such a wait fails the test instead of hanging the run.
    const testsupport::ChildEnd end = testsupport::RunInChildWithAlarm([&] {
        int refused = 0;
        for (const std::string& path : {fifo, std::string("/dev/zero")}) {
            try {
                CountFile(path);
            } catch (const dossvc::FileError& error) {
                // Adds one only for EINVAL; another error number, or no exception, leaves the sum
                // below 2.
                refused += error.ErrorNumber() == EINVAL;
            }
        }
        return refused == 2;
    });
    EXPECT_EQ(end, testsupport::ChildEnd::Passed);
}

} // namespace
