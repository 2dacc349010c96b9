/*
 * Gathers bytes into code units and units into characters, and writes each character out as UTF-8.
 * A half-read unit and a waiting high surrogate stay in members between calls, so a piece may end
 * anywhere. decode() cannot tell a cut-off character from one still arriving, so finish() has to
 * be asked after the last piece.
 */
#include "widetextdecoder.h"

using namespace Qt::StringLiterals;

QString WideTextDecoder::name() const
{
    switch (m_encoding) {
    case Encoding::Utf16LE:
        return u"UTF-16LE"_s;
    case Encoding::Utf16BE:
        return u"UTF-16BE"_s;
    case Encoding::Utf32LE:
        return u"UTF-32LE"_s;
    case Encoding::Utf32BE:
        break;
    }
    return u"UTF-32BE"_s;
}

// Checks nothing itself: decode() has already refused lone surrogates and values past U+10FFFF.
// U+20AC becomes E2 82 AC.
void WideTextDecoder::append(char32_t code, QByteArray &out)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

bool WideTextDecoder::decode(QByteArrayView bytes, QByteArray &out)
{
    const bool wide = m_encoding == Encoding::Utf32LE || m_encoding == Encoding::Utf32BE;
    const bool little = m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf32LE;
    const int unitBytes = wide ? 4 : 2;
    for (const char ch : bytes) {
        m_unit[m_held++] = quint8(ch);
        if (m_held < unitBytes)
            continue;
        m_held = 0;
        char32_t unit = 0;
        // Builds the unit from its highest byte down, so little-endian units are read backwards:
        // AC 20 gives 0x20AC.
        for (int i = 0; i < unitBytes; ++i)
            unit = (unit << 8) | m_unit[little ? unitBytes - 1 - i : i];
        if (wide) {
            if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF))
                return false;
            append(unit, out);
            continue;
        }
        if (m_highSurrogate != 0) {
            if (unit < 0xDC00 || unit > 0xDFFF)
                return false;
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            append(0x10000 + ((char32_t(m_highSurrogate) - 0xD800) << 10) + (unit - 0xDC00), out);
            m_highSurrogate = 0;
        } else if (unit >= 0xD800 && unit <= 0xDBFF) {
            m_highSurrogate = char16_t(unit);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        } else {
            append(unit, out);
        }
    }
    return true;
}
