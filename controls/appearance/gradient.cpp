#include <zarvel/appearance/gradient.h>

#include <QLinearGradient>
#include <QPainter>

void drawGradient(QPainter *painter, const QRect &rect, const QColor &from, const QColor &to,
                  Qt::Orientation orientation)
{
    if (rect.isEmpty())
        return;
    if (from == to) {
        painter->fillRect(rect, from);
        return;
    }
    // Pixel centres of the first and last row (or column), so both ends show their colour.
    const QPointF start(rect.left() + 0.5, rect.top() + 0.5);
    const QPointF end = orientation == Qt::Vertical ? QPointF(rect.left() + 0.5, rect.bottom() + 0.5)
                                                    : QPointF(rect.right() + 0.5, rect.top() + 0.5);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter->fillRect(rect, gradient);
}
