/*
 * Paints the icon from vector shapes whenever a size is asked for, with no stored bitmap.
 * groupListIcon() wraps an engine in a QIcon; its pixmap() prepares a clear pixmap and hands it to
 * paint(), which sets the opacity and calls drawGroupList().
 */
#include "grouplisticon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Drawn on a 16 x 16 grid, scaled to the size asked.
void drawGroupList(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.translate(rect.topLeft());
    // Each axis scales on its own, so a rectangle that isn't square stretches the picture.
    painter.scale(rect.width() / 16.0, rect.height() / 16.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Frame and white rows.
    painter.setBrush(QColor(0x60, 0x70, 0x80));
    painter.drawRect(QRectF(0.5, 1.5, 15, 13));
    painter.setBrush(Qt::white);
    // Leaves one unit of the darker rectangle showing all round as the frame.
    painter.drawRect(QRectF(1.5, 2.5, 13, 11));
    // The header strip, shaded top to bottom as the list's is.
    QLinearGradient header(0, 2.5, 0, 5);
    // The gradient's ends are grid units and match the strip's top and bottom, 2.5 and 5; move
    // them together.
    header.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
    header.setColorAt(1, QColor(0xc8, 0xd0, 0xd8));
    painter.setBrush(header);
    painter.drawRect(QRectF(1.5, 2.5, 13, 2.5));
    // The group row: an open triangle and its caption.
    painter.setBrush(QColor(0x30, 0x40, 0x50));
    QPainterPath triangle;
    triangle.moveTo(2.5, 6);
    triangle.lineTo(5, 6);
    triangle.lineTo(3.75, 7.5);
    triangle.closeSubpath();
    painter.drawPath(triangle);
    painter.drawRect(QRectF(6, 6.25, 6.5, 1));
    // Module rows: a caption and a progress bar each.
    const qreal widths[] = {4.5, 7, 2.5};
    for (int row = 0; row < 3; ++row) {
        const qreal y = 8.75 + row * 1.75;
        painter.setBrush(QColor(0x80, 0x88, 0x90));
        painter.drawRect(QRectF(3.5, y, 3.5, 0.75));
        painter.setBrush(QColor(0xd8, 0xdc, 0xe0));
        painter.drawRect(QRectF(8, y - 0.25, 5.5, 1.25));
        painter.setBrush(QColor(0x2e, 0x8b, 0x57));
        // Widths are parts of 7.5, fitted to the 5.5 unit track: 4.5 gives 3.3. The last row has y
        // = 12.25, so its bar ends at 13.25, just inside the white area's 13.5.
        painter.drawRect(QRectF(8, y - 0.25, widths[row] * 5.5 / 7.5, 1.25));
    }
    painter.restore();
}

class GroupListIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        drawGroupList(*painter, rect);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap result(size);
        // A new pixmap's content is undefined, so it must be cleared before painting.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return result;
    }

    // The engine holds no state, so a new one equals a copy.
    QIconEngine *clone() const override { return new GroupListIconEngine; }
};
} // namespace

QIcon groupListIcon()
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new GroupListIconEngine);
}
