#include "utf8validator.h"

#include <cstring>

namespace {

// The number of continuation bytes after a lead byte, and the bounds of the first one, which
// shut out overlong forms, surrogates and code points past U+10FFFF; more < 0 for a byte that
// cannot start a sequence.
struct Lead
{
    int more;
    quint8 low, high;
};

Lead lead(quint8 b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b == 0xE0)
        return {2, 0xA0, 0xBF};
    if (b == 0xED)
        return {2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {2, 0x80, 0xBF};
    if (b == 0xF0)
        return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {3, 0x80, 0xBF};
    if (b == 0xF4)
        return {3, 0x80, 0x8F};
    return {-1, 0, 0};
}

} // namespace

qsizetype Utf8Validator::check(QByteArrayView bytes)
{
    if (m_broken)
        return 0;
    const auto *begin = reinterpret_cast<const quint8 *>(bytes.data());
    const auto *p = begin;
    const auto *end = p + bytes.size();
    const quint8 *sequence = nullptr; // where the sequence being read began in this piece
    while (p < end) {
        if (m_more == 0) {
            // ASCII, which most texts are, sixteen bytes at a time.
            while (end - p >= 16) {
                quint64 words[2];
                std::memcpy(words, p, 16);
                if ((words[0] | words[1]) & 0x8080808080808080ull)
                    break;
                p += 16;
            }
            while (p < end && *p < 0x80)
                ++p;
            if (p == end)
                break;
            const Lead next = lead(*p);
            if (next.more < 0) {
                m_broken = true;
                return p - begin;
            }
            sequence = p++;
            m_more = next.more, m_low = next.low, m_high = next.high;
            m_read = 1;
            continue;
        }
        const quint8 b = *p;
        if (b < m_low || b > m_high) {
            m_broken = true;
            m_brokenEarlier = sequence ? 0 : m_read - int(p - begin);
            return sequence ? sequence - begin : 0;
        }
        ++p;
        m_read = --m_more > 0 ? m_read + 1 : 0;
        m_low = 0x80, m_high = 0xBF;
    }
    return -1;
}
