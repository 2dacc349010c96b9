#include "fittedtext_p.h"

#include <zarvel/core/graphemes.h>

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <type_traits>

namespace Zarvel {

namespace {
// Kerning pulls glyphs together: a beginning summed from single advances reaches this much
// further, so that shaped it still covers the width.
constexpr qreal KerningSlack = 1.1;

bool isLineBreak(char16_t c)
{
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Latin-1 characters that are glyphs of their own, so the advance of a run of them is close to
// the sum of theirs: no controls and no soft hyphen, which shows only at a line's end.
bool isPlain(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
}

char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t unitAt(QLatin1String text, qsizetype i)
{
    return char16_t(uchar(text.data()[i]));
}

// The first n characters of text as they are drawn: in place where nothing changes.
QString beginning(QStringView text, qsizetype n, QString &)
{
    text = text.first(n);
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return isLineBreak(c.unicode()); }))
        return QString::fromRawData(text.data(), text.size());
    QString copy = text.toString();
    for (QChar &c : copy) {
        if (isLineBreak(c.unicode()))
            c = u' ';
    }
    return copy;
}

// No line separator fits Latin-1.
QString beginning(QLatin1String text, qsizetype n, QString &buffer)
{
    buffer.resize(n);
    QChar *to = buffer.data();
    for (qsizetype i = 0; i < n; ++i)
        to[i] = QLatin1Char(text.data()[i]);
    return buffer;
}

// The first grapheme boundary at or after n in text as it is drawn.
template <class View> qsizetype boundaryFrom(View text, qsizetype n)
{
    if (n <= 0 || n >= text.size())
        return std::clamp<qsizetype>(n, 0, text.size());
    // Below the combining marks every character is a grapheme of its own, but for CR LF.
    const char16_t before = unitAt(text, n - 1), after = unitAt(text, n);
    if (before < 0x300 && after < 0x300 && !(before == u'\r' && after == u'\n'))
        return n;
    QString scratch;
    return graphemeBoundaryFrom(text.size(), n, [&](qsizetype end) { return beginning(text, end, scratch); });
}
} // namespace

const TextFitter::Advances &TextFitter::advances() const
{
    if (!m_advances) {
        Advances a{};
        const QFontMetricsF metrics(m_metrics);
        for (char16_t c = 0; c < 256; ++c) {
            if (isPlain(c))
                a[c] = metrics.horizontalAdvance(QChar(c));
        }
        m_advances = a;
    }
    return *m_advances;
}

qreal TextFitter::narrowest() const
{
    // The glyphs that are narrowest in common faces; a face with narrower ones only makes the
    // texts taken whole a little longer, and the measuring below finds where a text ends.
    if (m_narrowest == 0) {
        const QFontMetricsF metrics(m_metrics);
        qreal least = 0;
        for (QChar c : QStringView(u" !'(),-./:;I[]ijl|")) {
            const qreal advance = metrics.horizontalAdvance(c);
            if (advance > 0 && (least == 0 || advance < least))
                least = advance;
        }
        m_narrowest = std::max<qreal>(least, 1);
    }
    return m_narrowest;
}

template <class View> TextFitter::Fitted TextFitter::fitView(View text, int width, QString &buffer) const
{
    const qsizetype size = text.size();
    // Past the width by two of the widest glyphs: the last ones, which the cut may shape anew,
    // and their ink fall beyond it.
    const int widest = std::max(m_metrics.maxWidth(), 1);
    const qreal target = qreal(std::max(width, 0)) + 2 * widest;
    // Most texts are short beside any width, even in the widest glyphs.
    if (size <= qsizetype(target / widest))
        return {beginning(text, size, buffer), true};
    const qsizetype plainlyShort = qsizetype(target / narrowest()) + 1;
    if (size <= plainlyShort)
        return {beginning(text, size, buffer), true};

    // Summed from the advances of the plain Latin-1 glyphs, the others counted as none: no more
    // than the shaped width but for kerning. The walk stops where the narrowest glyphs would
    // have covered the width, for a text mostly of other characters.
    const Advances &a = advances();
    const qreal goal = target * KerningSlack;
    qreal sum = 0;
    for (qsizetype i = 0; i < plainlyShort; ++i) {
        const char16_t c = unitAt(text, i);
        if (c < a.size())
            sum += a[c];
        if (sum >= goal) {
            const qsizetype n = boundaryFrom(text, i + 1);
            return {beginning(text, n, buffer), n == size};
        }
    }

    // Characters of other fonts, marks and controls: a beginning of as many characters as the
    // narrowest glyphs would cover, measured, twice as long while it falls short.
    for (qsizetype n = plainlyShort;; n *= 2) {
        n = boundaryFrom(text, n);
        if (n >= size)
            return {beginning(text, size, buffer), true};
        QString drawn = beginning(text, n, buffer);
        if (m_metrics.horizontalAdvance(drawn) >= target)
            return {std::move(drawn), false};
    }
}

TextFitter::Fitted TextFitter::fit(QAnyStringView text, int width, QString &buffer) const
{
    if (text.isEmpty())
        return {QString(), true};
    return text.visit([&](auto view) -> Fitted {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView> || std::is_same_v<View, QLatin1String>) {
            return fitView(view, width, buffer);
        } else { // the list stores no UTF-8; read it the long way all the same
            const QString wide = view.toString();
            Fitted fitted = fitView(QStringView(wide), width, buffer);
            // The beginning may share the characters of wide, which go now.
            fitted.text.detach();
            return fitted;
        }
    });
}

const TextFitter &KeptFitters::of(const QFont &font, const QPaintDevice *device)
{
    const int dpi = device ? device->logicalDpiY() : 0;
    for (const std::unique_ptr<Kept> &kept : m_kept) {
        if (kept->dpi == dpi && kept->font == font)
            return kept->fitter;
    }
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    m_kept.push_back(std::make_unique<Kept>(Kept{font, dpi, TextFitter(metrics)}));
    return m_kept.back()->fitter;
}

} // namespace Zarvel
