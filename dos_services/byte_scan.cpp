#include "dos_services/byte_scan.h"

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

#if defined(__SSE2__)
namespace {

// One bit per byte of the 64 at p: the bytes equal to c.
std::uint64_t Mask64(const char* p, __m128i c) {
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)));
        mask |= static_cast<std::uint64_t>(bits) << (16 * i);
    }
    return mask;
}

// The number of bits set (the processor's own instruction is not assumed).
unsigned BitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
}

} // namespace
#endif

const char* SkipCrLfLines(const char* p, const char* end, std::uint64_t maxLines,
                          std::uint64_t& lines) {
    lines = 0;
#if defined(__SSE2__)
    // 64 bytes a step while every LF follows a CR and every CR is followed by an LF (a
    // CR in the last byte is checked with the next step) and no Ctrl-Z comes.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sub = _mm_set1_epi8('\x1a');
    const char* runEnd = p; // after the last LF taken
    std::uint64_t crBefore = 0;
    for (; end - p >= 64; p += 64) {
        std::uint64_t crs = Mask64(p, cr);
        std::uint64_t lfs = Mask64(p, lf);
        if (Mask64(p, sub) != 0 || lfs != ((crs << 1) | crBefore)) break;
        std::uint64_t ends = BitCount(lfs);
        if (ends > maxLines - lines) break;
        if (lfs != 0) runEnd = p + 64 - __builtin_clzll(lfs);
        lines += ends;
        crBefore = crs >> 63;
    }
    p = runEnd;
#endif
    // The rest line by line: up to the line that stopped the steps, or the limit.
    for (; lines < maxLines; ++lines) {
        const char* lineEnd = FindLineByte(p, end);
        if (end - lineEnd < 2 || lineEnd[0] != '\r' || lineEnd[1] != '\n') break;
        p = lineEnd + 2;
    }
    return p;
}

std::uint64_t CountLineEnds(const char* p, const char* end, bool afterCR) {
    std::uint64_t count = 0;
    bool carry = afterCR; // whether the byte before p is a CR
#if defined(__SSE2__)
    // Per byte lane: +1 for a CR, +1 for an LF whose byte before is no CR. The lanes
    // count at most 2 a step, so they are summed before 127 steps fill them.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    __m128i crBefore = carry ? _mm_cvtsi32_si128(0xFF) : zero; // lane 0: the byte before
    while (end - p >= 16) {
        __m128i lanes = zero;
        for (int step = 0; step < 127 && end - p >= 16; ++step, p += 16) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i crs = _mm_cmpeq_epi8(bytes, cr);
            __m128i afterCr = _mm_or_si128(_mm_slli_si128(crs, 1), crBefore);
            __m128i loneLfs = _mm_andnot_si128(afterCr, _mm_cmpeq_epi8(bytes, lf));
            lanes = _mm_sub_epi8(_mm_sub_epi8(lanes, crs), loneLfs);
            crBefore = _mm_srli_si128(crs, 15);
        }
        __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    carry = _mm_cvtsi128_si32(crBefore) != 0;
#endif
    for (; p != end; ++p) {
        if (*p == '\r')
            ++count;
        else if (*p == '\n' && !carry)
            ++count;
        carry = *p == '\r';
    }
    return count;
}

} // namespace dossvc
