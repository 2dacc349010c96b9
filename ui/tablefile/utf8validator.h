#pragma once

#include <QByteArrayView>

// Checks a stream of bytes, fed in pieces, for strict UTF-8: no overlong forms, no surrogates,
// nothing past U+10FFFF. A sequence may be split across pieces.
class Utf8Validator
{
public:
    // Checks the next piece. Returns -1 when the stream is UTF-8 so far, else the offset in
    // bytes where it stopped being UTF-8: the start of the broken sequence, 0 when that began in
    // an earlier piece. After a break the validator stays broken until reset.
    qsizetype check(QByteArrayView bytes);
    // True when the stream, if it ended here, would end inside a sequence.
    bool insideSequence() const { return m_more > 0; }
    // The bytes of the sequence the stream is inside, read so far.
    int sequenceBytes() const { return m_read; }
    // After a break: how many bytes of the broken sequence came in earlier pieces.
    int brokenEarlierBytes() const { return m_brokenEarlier; }

private:
    int m_more = 0; // continuation bytes still to come
    int m_read = 0; // bytes of the sequence read so far
    int m_brokenEarlier = 0;
    quint8 m_low = 0x80; // the bounds of the next continuation byte
    quint8 m_high = 0xBF;
    bool m_broken = false;
};
