/*
 * Paints a two-colour gradient over a logical rectangle by converting it to device pixels first;
 * an empty rectangle paints nothing.
 */
#include <zarvel/appearance/gradient.h>

#include <zarvel/appearance/pixelsnap.h>

void drawGradient(QPainter *painter, const QRect &rect, const QColor &from, const QColor &to,
                  Qt::Orientation orientation)
{
    if (rect.isEmpty())
        return;
    const PixelSnap snap(painter);
    snap.gradient(snap.toDevice(rect), from, to, orientation);
}
