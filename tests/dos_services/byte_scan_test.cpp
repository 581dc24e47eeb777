// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using dossvc::CountLineEnds;
using dossvc::CountLinesAndWords;
using dossvc::SkipCrLfLines;

// The scans byte by byte: the reference for the wide steps.
const char* ReferenceSkip(const char* p, const char* end, std::uint64_t maxLines,
                          std::uint64_t& lines) {
    // With maxLines 0 the body never runs, so the result is p itself and lines is 0. A break skips
    // the increment, so lines counts whole lines taken and p stays at the start of the line that
    // was refused.
    for (lines = 0; lines < maxLines; ++lines) {
        const char* q = p;
        while (q != end && *q != '\r' && *q != '\n' && *q != '\x1a')
            ++q;
        // The CR LF must lie wholly before end: a CR as the last byte, a CR before another byte, a
        // lone LF or a Ctrl-Z stops the run. "ab\r\ncd\n" gives offset 4 and one line.
        if (end - q < 2 || q[0] != '\r' || q[1] != '\n') break;
        p = q + 2;
    }
    return p;
}

std::uint64_t ReferenceCount(const std::string& text, bool afterCR) {
    std::uint64_t count = 0;
    for (char c : text) {
        // A CR counts at once and the LF right after it adds nothing, so "\r\n\n" counts 1 + 0 + 1
        // = 2. The caller's afterCR stands for the byte before the text: "\n" alone counts 0 when
        // it is true.
        count += c == '\r' || (c == '\n' && !afterCR);
        afterCR = c == '\r';
    }
    return count;
}

// Lines of 37 bytes ended by CR LF over several scan blocks, with one odd byte (a lone LF
// or CR, a Ctrl-Z) put in at each offset, and the same without it.
std::vector<std::string> TextsWithOneOddByte() {
    std::string lines;
    // The number stays at four digits (1000 to 2184), which keeps the lines at 37 bytes. The loop
    // ends after 33 lines, at 1221 bytes.
    while (lines.size() < 1200)
        lines += "line " + std::to_string(1000 + lines.size()) + std::string(26, '.') + "\r\n";
    std::vector<std::string> texts{lines};
    // The offset runs up to and including size(), so the odd byte is also tried after the last CR
    // LF. That makes 3 * 1222 texts besides the clean one.
    for (char odd : {'\n', '\r', '\x1a'})
        for (std::size_t at = 0; at <= lines.size(); ++at)
            texts.push_back(lines.substr(0, at) + odd + lines.substr(at));
    return texts;
}

TEST(ByteScan, SkipsTheRunOfCrLfLinesUpToAnOddByteOrTheLimit) {
    for (const std::string& text : TextsWithOneOddByte()) {
        SCOPED_TRACE(::testing::PrintToString(text));
        const char* begin = text.data();
        const char* end = begin + text.size();
        // A limit of 0 must take nothing, 7 and 20 can stop the scan inside the 33 lines, and ~0
        // leaves the stop to the odd byte or the end.
        for (std::uint64_t limit : {0ull, 1ull, 7ull, 20ull, ~0ull}) {
            std::uint64_t lines = 0;
            std::uint64_t expectedLines = 0;
            const char* expected = ReferenceSkip(begin, end, limit, expectedLines);
            // Offsets are compared, so a failure shows how far each scan got.
            ASSERT_EQ(SkipCrLfLines(begin, end, limit, lines) - begin, expected - begin)
                << "limit " << limit;
            ASSERT_EQ(lines, expectedLines) << "limit " << limit;
        }
    }
}

TEST(ByteScan, SkipAgreesWithTheReferenceOnRandomTexts) {
    // A fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(11);
    const char bytes[] = {'a', 'b', '\r', '\n', '\x1a'};
    for (int round = 0; round < 2000; ++round) {
        // Mostly CR LF lines of random length, with odd bytes at a random rate.
        std::string text;
        const std::size_t size = random() % 3000;
        // At 1 an odd byte goes before each line; near 2000 most texts have none and the run goes
        // to the end.
        const unsigned oddRate = 1 + random() % 2000;
        while (text.size() < size) {
            if (random() % oddRate == 0) text += bytes[random() % 5];
            text += std::string(random() % 100, 'x') + "\r\n";
        }
        // Starting after some LF moves the first byte to varying addresses within a block. The + 1
        // keeps the modulo from dividing by zero on an empty text, and find accepts a position
        // equal to size(). With no LF found the scan starts at 0; after the last LF the range is
        // empty.
        const std::size_t start = text.find('\n', random() % (text.size() + 1));
        const char* begin = text.data() + (start == std::string::npos ? 0 : start + 1);
        const char* end = text.data() + text.size();
        const std::uint64_t limit = random() % 2 ? ~0ull : random() % 60;
        std::uint64_t lines = 0;
        std::uint64_t expectedLines = 0;
        const char* expected = ReferenceSkip(begin, end, limit, expectedLines);
        ASSERT_EQ(SkipCrLfLines(begin, end, limit, lines), expected) << "round " << round;
        ASSERT_EQ(lines, expectedLines) << "round " << round;
    }
}

TEST(ByteScan, CountsLineEndsWhereverTheBlockStarts) {
    std::mt19937 random(12);
    const char bytes[] = {'a', '\r', '\n'};
    // The long runs make nearly each byte a line end over many blocks, where a count kept too
    // narrow would overflow. 20000 LFs count 20000, or 19999 after a CR.
    std::vector<std::string> texts = {
        "", "\n", "\r", "\r\n", std::string(20000, '\r'), std::string(20000, '\n')};
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 5000, 'a');
        for (char& c : text)
            c = bytes[random() % 3];
        texts.push_back(text);
    }
    for (const std::string& text : texts)
        for (bool afterCR : {false, true})
            ASSERT_EQ(CountLineEnds(text.data(), text.data() + text.size(), afterCR),
                      ReferenceCount(text, afterCR))
                << ::testing::PrintToString(text.substr(0, 100)) << " after a CR: " << afterCR;
}

// The word starts byte by byte: a byte of a word after a blank (space, tab, CR, LF).
std::uint64_t ReferenceWordStarts(const std::string& text, char before) {
    std::uint64_t count = 0;
    for (char c : text) {
        // before starts as the byte ahead of the text, so "a" is one word start after a space and
        // none after 'x', where it continues a word.
        count += !dossvc::IsWordBlank(c) && dossvc::IsWordBlank(before);
        before = c;
    }
    return count;
}

TEST(ByteScan, CountsLinesAndWordsWhereverTheBlockStarts) {
    std::mt19937 random(13);
    // NUL, 0xFF and form feed are there as bytes of words: they are not among the four blanks,
    // though other definitions of white space include form feed.
    const char bytes[] = {'a', ' ', '\t', '\r', '\n', '\0', '\xff', '\x0c'};
    std::vector<std::string> texts = {
        "", " ", "a", "\r\n", std::string(20000, 'w'), std::string(20000, '\n')};
    std::string everyOther;
    // A word starts at each second byte: 10000 starts after a blank, 9999 after 'x', since the
    // first "a" then continues a word.
    while (everyOther.size() < 20000)
        everyOther += "a ";
    texts.push_back(everyOther);
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 5000, 'a');
        for (char& c : text)
            c = bytes[random() % sizeof bytes];
        texts.push_back(text);
    }
    for (const std::string& text : texts)
        for (char before : {' ', 'x', '\r'}) {
            // The three bytes before the text cover a blank, the inside of a word, and a CR, which
            // is a blank and also makes a leading LF count as no new line end.
            const dossvc::LineAndWordCounts counts =
                CountLinesAndWords(text.data(), text.data() + text.size(), before);
            ASSERT_EQ(counts.lineEnds, ReferenceCount(text, before == '\r'))
                << ::testing::PrintToString(text.substr(0, 100)) << " before: " << int(before);
            ASSERT_EQ(counts.wordStarts, ReferenceWordStarts(text, before))
                << ::testing::PrintToString(text.substr(0, 100)) << " before: " << int(before);
        }
}

} // namespace
