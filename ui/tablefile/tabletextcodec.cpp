/*
 * Turns the bytes of a table file into QStrings and back, for one-byte, UTF-8 and wide encodings.
 * Windows-1252 goes through the table below in both directions, the Unicode encodings through Qt's
 * converters. No state lasts from one call to the next, so each call needs whole characters. Byte
 * order marks are only named here: decode() expects them already cut off, and encode() writes
 * none.
 */
#include "tabletextcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

using Encoding = TableFormat::Encoding;

// Windows-1252's characters for 0x80..0x9F; zero for the five it leaves undefined.
constexpr char16_t windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a character, or -1.
int windows1252Byte(char16_t ch)
{
    // Here byte and character have the same number. The rest must be in the table: U+20AC is found
    // at index 0 and gives 0x80, while U+0081 is not there and gives -1.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i) {
        if (windows1252High[i] == ch && ch != 0)
            return 0x80 + i;
    }
    return -1;
}

QStringConverter::Encoding wideEncoding(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case Encoding::Utf16BE:
        return QStringConverter::Utf16BE;
    case Encoding::Utf32LE:
        return QStringConverter::Utf32LE;
    case Encoding::Utf32BE:
        return QStringConverter::Utf32BE;
    default:
        // Windows-1252 would end up here too, so decode() and encode() deal with it before they
        // ask.
        return QStringConverter::Utf8;
    }
}

} // namespace

int TableTextCodec::unitBytes(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return 2;
    case Encoding::Utf32LE:
    case Encoding::Utf32BE:
        return 4;
    default:
        return 1;
    }
}

QByteArrayView TableTextCodec::byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Windows1252:
        return QByteArrayView("\xEF\xBB\xBF", 3);
    case Encoding::Utf16LE:
        return QByteArrayView("\xFF\xFE", 2);
    case Encoding::Utf16BE:
        return QByteArrayView("\xFE\xFF", 2);
    case Encoding::Utf32LE:
        // The length is given because the mark holds zero bytes. Its first two bytes are the whole
        // UTF-16LE mark, so whoever tells files apart by their marks has to try this one first.
        return QByteArrayView("\xFF\xFE\0\0", 4);
    case Encoding::Utf32BE:
        return QByteArrayView("\0\0\xFE\xFF", 4);
    }
    return {};
}

char32_t TableTextCodec::unitAt(QByteArrayView bytes, qsizetype at, Encoding encoding)
{
    // The cast to quint8 keeps a byte such as 0xE9 from widening to 0xFFFFFFE9 where char is
    // signed. Nothing checks the end: at + unitBytes() must not pass the size.
    const auto b = [&](qsizetype i) { return char32_t(quint8(bytes[at + i])); };
    switch (encoding) {
    case Encoding::Utf16LE:
        return b(0) | b(1) << 8;
    case Encoding::Utf16BE:
        return b(0) << 8 | b(1);
    case Encoding::Utf32LE:
        return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    case Encoding::Utf32BE:
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    default:
        return b(0);
    }
}

QString TableTextCodec::decode(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Windows1252) {
        // One byte makes one QChar, so the size is known beforehand and the loop fills every
        // place. The five undefined bytes come out as U+0000.
        QString text(bytes.size(), Qt::Uninitialized);
        QChar *out = text.data();
        for (const char ch : bytes) {
            const auto b = quint8(ch);
            *out++ = QChar(b >= 0x80 && b <= 0x9F ? windows1252High[b - 0x80] : char16_t(b));
        }
        return text;
    }
    // Stateless, a U+FEFF kept: the file's own mark is never among the bytes decoded here.
    QStringDecoder decoder(wideEncoding(encoding),
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool TableTextCodec::canEncode(QStringView text, Encoding encoding)
{
    if (encoding != Encoding::Windows1252)
        return true;
    // A character past U+FFFF comes as two surrogates, neither of which is in the table, so it is
    // refused as well.
    for (const QChar ch : text) {
        if (windows1252Byte(ch.unicode()) < 0)
            return false;
    }
    return true;
}

bool TableTextCodec::encode(QStringView text, Encoding encoding, QByteArray &out)
{
    if (encoding == Encoding::Windows1252) {
        const qsizetype start = out.size();
        out.resize(start + text.size());
        // Taken after the resize, which may move the buffer.
        char *p = out.data() + start;
        for (const QChar ch : text) {
            const int b = windows1252Byte(ch.unicode());
            if (b < 0) {
                // Drops what this text added: with 10 bytes in out and a text of 3, out grew to 13
                // and goes back to 10.
                out.resize(start);
                return false;
            }
            *p++ = char(b);
        }
        return true;
    }
    if (encoding == Encoding::Utf8) {
        out.append(text.toUtf8());
        return true;
    }
    // Without the WriteBom flag no mark is written, so texts can be appended one after another.
    QStringEncoder encoder(wideEncoding(encoding), QStringEncoder::Flag::Stateless);
    out.append(QByteArray(encoder.encode(text)));
    return true;
}
