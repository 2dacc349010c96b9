#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QCache>
#include <QFont>
#include <QString>
#include <QTextLayout>

namespace Zarvel {

// The texts in view, whole or the cut beginnings of texts far wider than their cells, laid out
// once and drawn again frame after frame: shaping a text costs more than drawing it. Laid out as
// a single-line rectangle text is, so drawn at the place such a text takes they give the same
// pixels. Bounded: the least recently drawn go first.
class ZARVEL_LIST_EXPORT CutTextLayouts
{
public:
    // A frame of a tall window keeps its texts, with room for the ones scrolled in next.
    static constexpr qsizetype Capacity = 512;

    CutTextLayouts() : m_layouts(Capacity) {}

    // text laid out on one line in font, a font resolved for the device it is drawn on, in the
    // direction the painter gives; null for a text of length variants, which a rectangle text
    // picks among. The layout stays valid until the next call.
    const QTextLayout *layout(const QString &text, const QFont &font, Qt::LayoutDirection direction);
    void clear() { m_layouts.clear(); }

private:
    struct Key
    {
        QString text;
        QFont font;
        Qt::LayoutDirection direction;
        bool operator==(const Key &other) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.font, int(key.direction));
    }

    QCache<Key, QTextLayout> m_layouts;
};

} // namespace Zarvel
