/*
 * Turns file name bytes into text and back by splitting both into runs: valid UTF-8 is converted a
 * run at a time, and each other byte becomes one lone surrogate. decode() finds its runs with
 * validSequence() and encode() with isKeptByte(), so the two must agree on the surrogate range. No
 * state is kept between calls.
 */
#include "nativefilename.h"

#include <QUrl>

namespace NativeFileName {

namespace {

constexpr char16_t KeptByteBase = 0xDC00;

bool isKeptByte(QChar c)
{
    return c.unicode() >= KeptByteBase + 0x80 && c.unicode() <= KeptByteBase + 0xFF;
}

// The length of the valid UTF-8 sequence starting at p, 0 when there is none.
qsizetype validSequence(const unsigned char *p, const unsigned char *end)
{
    const unsigned char b = *p;
    if (b < 0x80)
        return 1;
    int more = 0;
    char32_t c = 0, min = 0;
    if ((b & 0xE0) == 0xC0)
        more = 1, c = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0)
        more = 2, c = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0)
        more = 3, c = b & 0x07, min = 0x10000;
    else
        return 0;
    if (end - p <= more)
        return 0;
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Overlong forms and surrogates are refused too: C0 AF would give 0x2F, below 0x80, and ED B2
    // 80 would give U+DC80, which encode() would take for one kept byte.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return more + 1;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const auto *run = p;
        qsizetype n = 0;
        while (p < end && (n = validSequence(p, end)) > 0)
            p += n;
        if (p > run)
            name += QString::fromUtf8(reinterpret_cast<const char *>(run), p - run);
        // Here *p is 0x80 or more, since validSequence() accepts ASCII; E4 becomes U+DCE4, and the
        // search resumes at the next byte.
        if (p < end)
            name += QChar(char16_t(KeptByteBase + *p++));
    }
    return name;
}

QByteArray encode(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // The step past the last character writes the final run.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isKeptByte(name[i]))
            continue;
        bytes += name.sliced(runStart, i - runStart).toUtf8();
        if (i < name.size())
            bytes += char(name[i].unicode() - KeptByteBase);
        runStart = i + 1;
    }
    return bytes;
}

QString fromLocalFileUrl(const QUrl &url)
{
    const QString local = url.toLocalFile();
    // A host or a Windows drive makes the local name more than the path; such names are UTF-8.
    if (!url.host().isEmpty() || local != url.path())
        return local;
    // Percent-decoding yields raw bytes, so %E4 reaches decode() as the single byte E4.
    return decode(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString shown(QStringView name)
{
    QString text = name.toString();
    for (QChar &c : text) {
        if (isKeptByte(c))
            c = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace NativeFileName
