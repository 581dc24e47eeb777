// SPDX-License-Identifier: GPL-3.0-or-later
// Fast scans for the line-rule bytes (CR, LF, Ctrl-Z) and the blanks between words over
// large texts, a vector of 16 or 32 bytes a step, as wide as the processor allows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dossvc {

// The first CR, LF or Ctrl-Z in [p, end), or end.
const char* FindLineByte(const char* p, const char* end);

// The end of the run of whole lines at p that already end with CR LF, at most maxLines
// of them: the run stops before a line that ends otherwise (a lone CR or LF, a Ctrl-Z)
// or does not end before end. p must be at a line start; lines gets the run's count.
const char* SkipCrLfLines(const char* p, const char* end, std::uint64_t maxLines,
                          std::uint64_t& lines);

// Line ends in [p, end): every CR, and every LF not directly after a CR. afterCR tells
// whether the byte before p was a CR (a CR LF split across two blocks counts once).
std::uint64_t CountLineEnds(const char* p, const char* end, bool afterCR);

// Blanks separate words: space, tab, CR and LF. Every other byte (NUL, control bytes,
// bytes from 128 up) belongs to a word.
constexpr bool IsWordBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct LineAndWordCounts {
    std::uint64_t lineEnds = 0;   // as CountLineEnds counts them
    std::uint64_t wordStarts = 0; // bytes of a word after a blank (or after before)
};

// Line ends and word starts in [p, end) in one pass. before is the byte before p (a CR LF
// or a word split across two blocks counts once); at the start of a text, give a blank
// that is no CR, such as ' '.
LineAndWordCounts CountLinesAndWords(const char* p, const char* end, char before);

} // namespace dossvc
