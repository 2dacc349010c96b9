#include "textexcerpt.h"

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

QString textExcerpt(QStringView text, qsizetype maxChars)
{
    qsizetype end = 0;
    const qsizetype limit = std::min(text.size(), std::max<qsizetype>(maxChars, 1));
    while (end < limit && !isLineBreak(text[end]))
        ++end;
    // Never half of a surrogate pair.
    if (end > 0 && end < text.size() && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    QString excerpt = text.first(end).toString();
    if (end < text.size())
        excerpt += u'…';
    return excerpt;
}
