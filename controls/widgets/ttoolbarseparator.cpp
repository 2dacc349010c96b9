#include <zarvel/widgets/ttoolbarseparator.h>

#include <zarvel/appearance/pixelsnap.h>

#include <QPainter>

TToolBarSeparator::TToolBarSeparator(QWidget *parent)
    : TControl(parent), m_lineColor(palette().color(QPalette::Dark))
{
    resize(10, 23);
}

void TToolBarSeparator::setLineColor(const QColor &color)
{
    if (m_lineColor == color)
        return;
    m_lineColor = color;
    update();
}

QRect TToolBarSeparator::lineRect() const
{
    // Both lines together are 2 px wide; they stand in the middle of the width.
    return QRect((width() - 2) / 2, 3, 1, qMax(0, height() - 6));
}

void TToolBarSeparator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const PixelSnap snap(&p);
    const QRect line = snap.toDevice(lineRect());
    const QRect first(line.left(), line.top(), snap.lineWidth(), line.height());
    const QRect second = first.translated(first.width(), 0);
    // The shadow leads, its light edge follows: mirrored right to left with the toolbar.
    snap.fill(isRightToLeft() ? second : first, m_lineColor);
    snap.fill(isRightToLeft() ? first : second, Qt::white);
}
