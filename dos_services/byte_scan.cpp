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
