#include "quotescan.h"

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
    const __m128i quote = _mm_set1_epi8('"');
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        count += std::popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quote))));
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
