// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/line_rules.h"
#include "dos_services/program.h"
#include "dos_services/text_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using dossvc::LineCounter;
using dossvc::TextReader;
using dossvc::TextWriter;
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
    testsupport::TempDir dir;
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.label);
        std::string path = dir / "case.txt";
        testsupport::WriteFile(path, c.bytes);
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
    testsupport::TempDir dir;
    std::string path = dir / "big.txt";
    std::string first(1 << 20, 'a');
    first.back() = 'z';
    std::string text =
        first.substr(0, (1 << 20) - 1) + "\r\nsecond\r\n" + std::string(3 << 20, 'b') + "\rlast";
    testsupport::WriteFile(path, text);
    Lines lines = ReadAllLines(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], first.substr(0, (1 << 20) - 1));
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2].size(), 3u << 20);
    EXPECT_EQ(lines[3], "last");
}

// ---- copying lines ----

// The lines of a text by the rules, byte by byte: the reference for the fast copy.
Lines ReferenceLines(const std::string& bytes) {
    Lines lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1a'; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            line += bytes[i];
            open = true;
            continue;
        }
        lines.push_back(std::exchange(line, {}));
        open = false;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    if (open) lines.push_back(line);
    return lines;
}

std::string WithCrLf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Copies every line from source to a new file in calls of at most chunk lines; gives the
// file's bytes. Every call but the last copies its full chunk.
std::string CopyInChunksFrom(TextReader& reader, const std::string& target, std::uint64_t chunk) {
    TextWriter out(target, TextWriter::Mode::Create);
    for (std::uint64_t got = chunk; got == chunk;) {
        got = reader.CopyLines(chunk, out);
        EXPECT_LE(got, chunk);
        if (got < chunk) {
            EXPECT_TRUE(reader.AtEnd());
        }
    }
    out.Close();
    reader.Close();
    return testsupport::ReadFile(target);
}

std::string CopyInChunks(const std::string& source, const std::string& target,
                         std::uint64_t chunk) {
    TextReader reader(source);
    return CopyInChunksFrom(reader, target, chunk);
}

// CR LF lines with one odd line end or Ctrl-Z at each byte offset, so that it falls on
// every position of the wide scan steps, before and after the lines' limits.
std::vector<std::string> OddByteTexts() {
    std::vector<std::string> texts;
    std::string lines;
    for (int i = 0; i < 30; ++i)
        lines += "line " + std::to_string(100 + i) + "\r\n"; // 10 bytes each
    for (const char* odd : {"\n", "\r", "\x1a", "\r\r\n", "\n\r"})
        for (std::size_t at = 0; at <= 140; ++at)
            texts.push_back(lines.substr(0, at) + odd + lines.substr(at));
    texts.push_back(lines + "unended");
    texts.push_back(lines.substr(0, lines.size() - 1)); // ends with a lone CR
    return texts;
}

TEST(CopyLines, GivesWhatTheLineRulesGiveInChunksOfAnySize) {
    testsupport::TempDir dir;
    std::vector<std::string> texts = OddByteTexts();
    for (const LineCase& c : kLineCases)
        texts.push_back(c.bytes);
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 200)));
        testsupport::WriteFile(dir / "in.txt", text);
        std::string expected = WithCrLf(ReferenceLines(text));
        for (std::uint64_t chunk : {1, 3, 7, 1 << 20})
            ASSERT_EQ(CopyInChunks(dir / "in.txt", dir / "out.txt", chunk), expected)
                << "chunks of " << chunk;
    }
}

// A mixed text of lines of every length, mostly CR LF, with a CR LF across the first
// buffer's end when it is read, not mapped.
std::string MixedText() {
    std::string text = std::string((128 << 10) - 1, 'a') + "\r\n";
    std::mt19937 random(77);
    const char* ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r"};
    while (text.size() < (600 << 10)) {
        std::size_t length = random() % 20 == 0 ? random() % 200000 : random() % 120;
        text += std::string(length, static_cast<char>('b' + random() % 20)) + ends[random() % 6];
    }
    return text + "end\x1a"
                  "after the end\r\n";
}

// A pipe handed over as a stream cannot be mapped: its bytes are read into a buffer.
TEST(CopyLines, ReadsAPipeThatCannotBeMapped) {
    testsupport::TempDir dir;
    std::string text = MixedText();
    for (std::uint64_t chunk : {5, 1 << 30}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        std::thread writer([&] { testsupport::WriteAllAndClose(ends[1], text); });
        TextReader reader(ends[0], "pipe");
        std::string copied = CopyInChunksFrom(reader, dir / "out.txt", chunk);
        writer.join();
        ::close(ends[0]);
        EXPECT_TRUE(copied == WithCrLf(ReferenceLines(text))) << "chunks of " << chunk;
    }
}

// A pipe, socket or device given by name is no file to read or write: refused at once with
// EINVAL (a pipe with no one at its other end would have held the run), and a page name
// that is a symbolic link is refused too, without following it.
TEST(NamedFiles, APipeOrDeviceIsRefusedWithoutWaitingAndAPageLinkIsNotFollowed) {
    testsupport::TempDir dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testsupport::WriteFile(dir / "victim", "mine");
    ASSERT_EQ(::symlink((dir / "victim").c_str(), (dir / "link.PT1").c_str()), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5); // a run that waits on the pipe dies here, and fails
        auto refused = [](const std::function<void()>& open, int error) {
            try {
                open();
            } catch (const dossvc::FileError& failure) {
                return failure.ErrorNumber() == error;
            }
            return false;
        };
        const bool all =
            refused([&] { TextReader r(fifo); }, EINVAL) &&
            refused([&] { dossvc::RawReader r(fifo); }, EINVAL) &&
            refused([&] { dossvc::RawReader r("/dev/zero"); }, EINVAL) &&
            refused([&] { TextWriter w(fifo, TextWriter::Mode::Create); }, EINVAL) &&
            refused([&] { TextWriter w("/dev/null", TextWriter::Mode::Create); }, EINVAL) &&
            refused([&] { TextWriter w(dir / "link.PT1", TextWriter::Mode::Create); }, ELOOP);
        ::_exit(all ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::ReadFile(dir / "victim"), "mine");
}

// Bytes added after the file was opened are another writer's, maybe half-way: the copy
// ends with FileChanged instead of taking them.
TEST(CopyLines, BytesAddedAfterTheFileWasOpenedEndTheCopy) {
    testsupport::TempDir dir;
    std::string path = dir / "growing.txt";
    testsupport::WriteFile(path, "a\r\nb\r");
    TextReader reader(path);
    std::ofstream(path, std::ios::binary | std::ios::app) << "\nc\nd"; // LF of the CR LF
    TextWriter out(dir / "out.txt", TextWriter::Mode::Create);
    EXPECT_THROW(reader.CopyLines(10, out), dossvc::FileChanged);
}

} // namespace
