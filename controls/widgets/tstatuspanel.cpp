#include <zarvel/widgets/tstatuspanel.h>

#include <QTextDocument>

using namespace Qt::StringLiterals;

QString TStatusPanel::verbatim(const QString &text)
{
    // The panel's own test: a text it reads as plain shows as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    // The span is a tag the test recognises, so the escaped text is read as mark-up too.
    return u"<span style=\"white-space:pre\">"_s + text.toHtmlEscaped() + u"</span>"_s;
}

void TStatusPanel::setWidth(int width)
{
    width = qMax(0, width);
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
}
