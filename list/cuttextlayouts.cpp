#include "cuttextlayouts_p.h"

#include <QTextLine>
#include <QTextOption>

namespace Zarvel {

const QTextLayout *CutTextLayouts::layout(const QString &text, const QFont &font,
                                          Qt::LayoutDirection direction)
{
    if (QTextLayout *found = m_layouts.object(Key{text, font, direction}))
        return found;
    if (text.contains(u'\x9c'))
        return nullptr;
    // The key owns its characters: a cut text may share those of the list's texts.
    Key key{QString(text.constData(), text.size()), font, direction};
    // A rectangle text on one line shows tabs and line ends as spaces.
    QString shown = key.text;
    for (QChar &c : shown) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    auto *layout = new QTextLayout(shown, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // Wide enough that the line never wraps, as a rectangle text on one line is laid out.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    m_layouts.insert(std::move(key), layout);
    return layout;
}

} // namespace Zarvel
