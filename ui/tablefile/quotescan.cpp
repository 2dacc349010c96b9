/*
 * Counts quotes and finds line ends that no quoted field encloses, sixteen bytes at a time with
 * SSE2, and byte by byte for the tail or where SSE2 is missing. Neither function keeps state, so
 * the parity a stretch begins with has to come from the caller, for which a count over the bytes
 * before it serves.
 */
#include "quotescan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QuoteScan {

qsizetype countQuotes(const char *data, qsizetype size)
{
    qsizetype count = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Matches counted down in bytes, at most 255 blocks at a time, then summed: no bit count per
    // block (without POPCNT that is a call).
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        __m128i counts = zero;
        // Stopping at size - 15 keeps each load inside the data: of 40 bytes, blocks start at 0
        // and 16 and the last 8 go to the byte loop.
        const qsizetype stop = std::min<qsizetype>(size - 15, i + 255 * 16);
        for (; i < stop; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(block, quote));
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; i < size; ++i)
        count += data[i] == '"';
    return count;
}

const char *lineEndOutsideQuotes(const char *from, const char *end, bool odd)
{
    const char *p = from;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i lf = _mm_set1_epi8('\n');
    while (p + 16 <= end) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        unsigned quotes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quote)));
        unsigned lines = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        if (!lines) {
            // Only the parity of the quotes matters, so a block without a line end is settled by
            // one bit, and a doubled quote cancels itself out.
            odd ^= std::popcount(quotes) & 1;
            p += 16;
            continue;
        }
        // Byte by byte through a block that has a line end.
        for (int i = 0; i < 16; ++i) {
            const unsigned bit = 1u << i;
            if ((lines & bit) && !odd)
                return p + i;
            odd ^= (quotes & bit) != 0;
        }
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n' && !odd)
            return p;
        odd ^= *p == '"';
    }
    return end;
}

} // namespace QuoteScan
