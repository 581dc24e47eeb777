// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos_services/byte_scan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dossvc {

const char* FindLineByte(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sub = _mm_set1_epi8('\x1a');
    while (end - p >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                         _mm_cmpeq_epi8(bytes, sub));
        if (int mask = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    for (; p != end; ++p)
        if (*p == '\r' || *p == '\n' || *p == '\x1a') return p;
    return end;
}

namespace {

// The scans below compare a vector of bytes at once: a comparison sets a true lane to all
// ones (-1). They are written once for any vector width; 32-byte vectors are taken where
// the processor has them (AVX2), 16-byte ones elsewhere.
template <int kWidth> struct Vector;
template <> struct Vector<16> {
    using Lanes = signed char __attribute__((vector_size(16)));
    using Words = std::uint64_t __attribute__((vector_size(16)));
};
template <> struct Vector<32> {
    using Lanes = signed char __attribute__((vector_size(32)));
    using Words = std::uint64_t __attribute__((vector_size(32)));
};

template <int kWidth>
[[gnu::always_inline]] inline bool AnySet(const typename Vector<kWidth>::Lanes& lanes) {
    const auto words = reinterpret_cast<typename Vector<kWidth>::Words>(lanes);
    std::uint64_t any = 0;
    for (int i = 0; i < kWidth / 8; ++i)
        any |= words[i];
    return any != 0;
}

// The sum of the lanes, each read as a count from 0 to 255.
template <int kWidth>
[[gnu::always_inline]] inline std::uint64_t LaneSum(const typename Vector<kWidth>::Lanes& lanes) {
    const auto words = reinterpret_cast<typename Vector<kWidth>::Words>(lanes);
    std::uint64_t sum = 0;
    for (int i = 0; i < kWidth / 8; ++i) {
        // Pairs of bytes into 16-bit sums, then the four sums into the top 16 bits.
        const std::uint64_t pairs =
            (words[i] & 0x00ff00ff00ff00ffu) + ((words[i] >> 8) & 0x00ff00ff00ff00ffu);
        sum += (pairs * 0x0001000100010001u) >> 48;
    }
    return sum;
}

// A line at p that ends with CR LF before end: p moves past it.
bool TakeCrLfLine(const char*& p, const char* end) {
    const char* lineEnd = FindLineByte(p, end);
    if (end - lineEnd < 2 || lineEnd[0] != '\r' || lineEnd[1] != '\n') return false;
    p = lineEnd + 2;
    return true;
}

template <int kWidth>
[[gnu::always_inline]] inline const char*
SkipCrLfLinesIn(const char* p, const char* end, std::uint64_t maxLines, std::uint64_t& lines) {
    lines = 0;
    // The first line on its own: from then on the byte before every block is in the text.
    if (maxLines == 0 || !TakeCrLfLine(p, end)) return p;
    lines = 1;
    // Whole blocks while in each every LF follows a CR, every CR is followed by an LF (a CR
    // in a block's last byte is checked with the next block) and no Ctrl-Z comes, and their
    // lines fit the limit.
    using Lanes = typename Vector<kWidth>::Lanes;
    constexpr std::ptrdiff_t kStep = kWidth;
    constexpr std::ptrdiff_t kBlock = 256;
    const char* lastLfBlock = nullptr;
    for (const char* block = p; end - block >= kBlock; block += kBlock) {
        Lanes odd{};
        Lanes lfs{};
        for (const char* s = block; s != block + kBlock; s += kStep) {
            Lanes bytes, before;
            std::memcpy(&bytes, s, kStep);
            std::memcpy(&before, s - 1, kStep);
            const Lanes lf = bytes == '\n';
            odd |= (lf ^ (before == '\r')) | (bytes == '\x1a');
            lfs -= lf;
        }
        if (AnySet<kWidth>(odd)) break;
        const std::uint64_t ends = LaneSum<kWidth>(lfs);
        if (ends > maxLines - lines) break;
        lines += ends;
        if (ends != 0) lastLfBlock = block;
    }
    if (lastLfBlock) p = static_cast<const char*>(::memrchr(lastLfBlock, '\n', kBlock)) + 1;
    // The rest line by line: up to the line that stopped the blocks, or the limit.
    while (lines < maxLines && TakeCrLfLine(p, end))
        ++lines;
    return p;
}

template <int kWidth>
[[gnu::always_inline]] inline std::uint64_t CountLineEndsIn(const char* p, const char* end,
                                                            bool afterCR) {
    if (p == end) return 0;
    // The first byte on its own: from then on the byte before every step is in the text.
    std::uint64_t count = *p == '\r' || (*p == '\n' && !afterCR);
    ++p;
    // Per lane: 1 for a CR, 1 for an LF whose byte before is no CR. A lane holds up to 127,
    // so the lanes are summed before 127 steps fill them.
    using Lanes = typename Vector<kWidth>::Lanes;
    constexpr std::ptrdiff_t kStep = kWidth;
    while (end - p >= kStep) {
        Lanes ends{};
        for (int step = 0; step < 127 && end - p >= kStep; ++step, p += kStep) {
            Lanes bytes, before;
            std::memcpy(&bytes, p, kStep);
            std::memcpy(&before, p - 1, kStep);
            ends -= (bytes == '\r') | ((bytes == '\n') & ~(before == '\r'));
        }
        count += LaneSum<kWidth>(ends);
    }
    for (; p != end; ++p)
        count += *p == '\r' || (*p == '\n' && p[-1] != '\r');
    return count;
}

template <int kWidth>
[[gnu::always_inline]] inline LineAndWordCounts CountLinesAndWordsIn(const char* p, const char* end,
                                                                     char before) {
    LineAndWordCounts counts;
    auto countOne = [&counts](char byte, char previous) {
        counts.lineEnds += byte == '\r' || (byte == '\n' && previous != '\r');
        counts.wordStarts += !IsWordBlank(byte) && IsWordBlank(previous);
    };
    if (p == end) return counts;
    // The first byte on its own: from then on the byte before every step is in the text.
    countOne(*p, before);
    ++p;
    // Per lane, as in CountLineEndsIn: the line ends, and 1 for a byte of a word whose byte
    // before is a blank.
    using Lanes = typename Vector<kWidth>::Lanes;
    constexpr std::ptrdiff_t kStep = kWidth;
    while (end - p >= kStep) {
        Lanes ends{};
        Lanes starts{};
        for (int step = 0; step < 127 && end - p >= kStep; ++step, p += kStep) {
            Lanes bytes, previous;
            std::memcpy(&bytes, p, kStep);
            std::memcpy(&previous, p - 1, kStep);
            ends -= (bytes == '\r') | ((bytes == '\n') & ~(previous == '\r'));
            const Lanes blank =
                (bytes == ' ') | (bytes == '\t') | (bytes == '\r') | (bytes == '\n');
            const Lanes blankBefore =
                (previous == ' ') | (previous == '\t') | (previous == '\r') | (previous == '\n');
            starts -= ~blank & blankBefore;
        }
        counts.lineEnds += LaneSum<kWidth>(ends);
        counts.wordStarts += LaneSum<kWidth>(starts);
    }
    for (; p != end; ++p)
        countOne(*p, p[-1]);
    return counts;
}

#if defined(__x86_64__)
bool HasWideLanes() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

[[gnu::target("avx2")]] const char*
SkipCrLfLinesWide(const char* p, const char* end, std::uint64_t maxLines, std::uint64_t& lines) {
    return SkipCrLfLinesIn<32>(p, end, maxLines, lines);
}

[[gnu::target("avx2")]] std::uint64_t CountLineEndsWide(const char* p, const char* end,
                                                        bool afterCR) {
    return CountLineEndsIn<32>(p, end, afterCR);
}

[[gnu::target("avx2")]] LineAndWordCounts CountLinesAndWordsWide(const char* p, const char* end,
                                                                 char before) {
    return CountLinesAndWordsIn<32>(p, end, before);
}
#endif

} // namespace

const char* SkipCrLfLines(const char* p, const char* end, std::uint64_t maxLines,
                          std::uint64_t& lines) {
#if defined(__x86_64__)
    if (HasWideLanes()) return SkipCrLfLinesWide(p, end, maxLines, lines);
#endif
    return SkipCrLfLinesIn<16>(p, end, maxLines, lines);
}

std::uint64_t CountLineEnds(const char* p, const char* end, bool afterCR) {
#if defined(__x86_64__)
    if (HasWideLanes()) return CountLineEndsWide(p, end, afterCR);
#endif
    return CountLineEndsIn<16>(p, end, afterCR);
}

LineAndWordCounts CountLinesAndWords(const char* p, const char* end, char before) {
#if defined(__x86_64__)
    if (HasWideLanes()) return CountLinesAndWordsWide(p, end, before);
#endif
    return CountLinesAndWordsIn<16>(p, end, before);
}

} // namespace dossvc
