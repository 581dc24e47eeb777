#include "dos_services/line_rules.h"
#include "dos_services/text_file.h"
#include "tests/dos_services/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dossvc::LineCounter;
using dossvc::TextReader;
using Lines = std::vector<std::string>;

struct LineCase {
    const char* label;
    std::string bytes;
    Lines lines;
};

// The same short text many times over, so that line ends fall on every byte position of
// the sixteen-byte scan steps.
LineCase Repeated(const char* label, const std::string& text, const Lines& lines, int times) {
    LineCase c{label, "", {}};
    for (int i = 0; i < times; ++i) {
        c.bytes += text;
        c.lines.insert(c.lines.end(), lines.begin(), lines.end());
    }
    return c;
}

const std::vector<LineCase> kLineCases = {
    {"empty", "", {}},
    {"crlf", "a\r\nb\r\n", {"a", "b"}},
    {"lone cr", "a\rb\r", {"a", "b"}},
    {"lone lf", "a\nb\n", {"a", "b"}},
    {"mixed ends", "a\r\nb\rc\nd\r\n", {"a", "b", "c", "d"}},
    {"lf cr is two ends", "a\n\rb", {"a", "", "b"}},
    {"cr cr lf", "a\r\r\nb", {"a", "", "b"}},
    {"last line without end", "a\r\nb", {"a", "b"}},
    {"only a line end", "\r\n", {""}},
    {"empty lines", "\r\n\n\r", {"", "", ""}},
    {"ctrl-z ends the text",
     "a\r\nb\x1a"
     "c\r\nd\r\n",
     {"a", "b"}},
    {"ctrl-z at a line start",
     "a\r\n\x1a"
     "b\r\n",
     {"a"}},
    {"ctrl-z first",
     "\x1a"
     "a\r\n",
     {}},
    {"cr then ctrl-z", "a\r\x1a\n", {"a"}},
    {"other control bytes stay", "a\tb\x01\x7f\xff\r\n", {"a\tb\x01\x7f\xff"}},
    {"long line", std::string(70000, 'x') + "\r\ny", {std::string(70000, 'x'), "y"}},
    Repeated("mixed ends over many steps", "ab\r\ncd\ref\n\r\n\n", {"ab", "cd", "ef", "", ""}, 41),
    Repeated("crlf over many steps", "0123456789abcd\r\n", {"0123456789abcd"}, 40),
};

Lines ReadAllLines(const std::string& path) {
    TextReader reader(path);
    Lines lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(line, "");
    reader.Close();
    return lines;
}

TEST(LineRules, ReaderAndCounterAgreeOnEveryCase) {
    dostest::TempDir dir;
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.label);
        std::string path = dir / "case.txt";
        dostest::WriteFile(path, c.bytes);
        EXPECT_EQ(ReadAllLines(path), c.lines);

        // Fed in two blocks split at every position, the count never changes (a CR LF
        // across two blocks counts once).
        std::size_t step = c.bytes.size() > 1000 ? 997 : 1;
        for (std::size_t cut = 0; cut <= c.bytes.size(); cut += step) {
            LineCounter counter;
            counter.Feed(std::string_view(c.bytes).substr(0, cut));
            counter.Feed(std::string_view(c.bytes).substr(cut));
            ASSERT_EQ(counter.Lines(), c.lines.size()) << "cut at " << cut;
        }
    }
}

TEST(LineRules, CounterIgnoresBlocksAfterCtrlZ) {
    LineCounter counter;
    counter.Feed("a\r\nb\x1a");
    counter.Feed("c\r\nd\r\n");
    EXPECT_TRUE(counter.TextEnded());
    EXPECT_EQ(counter.Lines(), 2u);
}

TEST(LineRules, ReaderCarriesLinesAcrossItsBuffer) {
    // Lines longer than the reader's buffer and a CR LF across a buffer boundary.
    dostest::TempDir dir;
    std::string path = dir / "big.txt";
    std::string first(1 << 20, 'a');
    first.back() = 'z';
    std::string text =
        first.substr(0, (1 << 20) - 1) + "\r\nsecond\r\n" + std::string(3 << 20, 'b') + "\rlast";
    dostest::WriteFile(path, text);
    Lines lines = ReadAllLines(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], first.substr(0, (1 << 20) - 1));
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2].size(), 3u << 20);
    EXPECT_EQ(lines[3], "last");
}

} // namespace
