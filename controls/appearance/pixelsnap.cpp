/*
 * Converts logical geometry to whole device pixels and paints there. The constructor reads the
 * painter's transforms once, so an instance holds only while those transforms stay as they were;
 * after a change, build a new one. The geometry methods turn rectangles into device rectangles and
 * regions, which the painting methods take as input. Frames, gradients and dots all end in fill(),
 * which paints through inDevicePixels(). The painter is kept as a plain pointer and must outlive
 * the instance.
 */
#include <zarvel/appearance/pixelsnap.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// Halves go upwards, as the widget system rounds a child's edges.
int roundEdge(qreal v)
{
    // floor(v + 0.5) takes 2.5 to 3 and -2.5 to -2. std::round would give -3 for the latter, so
    // halves would move differently on either side of zero.
    return int(std::floor(v + 0.5));
}
} // namespace

PixelSnap::PixelSnap(QPainter *painter) : m_painter(painter)
{
    m_logicalToDevice = painter->deviceTransform();
    // Under the world transform the painter has, device = logical * world * rest; drawing on
    // device pixels needs a world transform that undoes the rest.
    const QTransform rest = painter->worldTransform().inverted() * m_logicalToDevice;
    // With this as world transform, world * rest is the identity, so painter coordinates are
    // device pixels.
    m_deviceWorld = rest.inverted();
    // The horizontal scale alone sets line widths and radii, so both axes are taken to have the
    // same scale.
    m_scale = m_logicalToDevice.m11();
    // Scale 1.25 gives 1 pixel and 1.5 gives 2; at 0.4 rounding gives 0, and the lower bound of 1
    // keeps the line visible.
    m_line = std::max(1, roundEdge(m_scale));
}

// Uses only the scale and offset of the transform; a rotation or shear would be ignored.
int PixelSnap::deviceX(int logicalX) const
{
    return roundEdge(logicalX * m_logicalToDevice.m11() + m_logicalToDevice.dx());
}

int PixelSnap::deviceY(int logicalY) const
{
    return roundEdge(logicalY * m_logicalToDevice.m22() + m_logicalToDevice.dy());
}

QRect PixelSnap::toDevice(const QRect &logical) const
{
    const int left = deviceX(logical.left());
    const int top = deviceY(logical.top());
    // The size is the distance between two rounded edges, not a rounded size, so neighbours meet
    // without gap or overlap. At scale 1.5 with no offset, x 1 width 1 covers 2 to 3 (one pixel)
    // and x 2 width 1 covers 3 to 5 (two pixels).
    return QRect(left, top, deviceX(logical.left() + logical.width()) - left,
                 deviceY(logical.top() + logical.height()) - top);
}

QRect PixelSnap::edge(const QRect &device, Qt::Edge side, int lines) const
{
    // Capping the thickness at the rectangle's own size keeps the strip inside a box thinner than
    // the line.
    const int w = std::min(lineWidth(lines), device.width());
    const int h = std::min(lineWidth(lines), device.height());
    switch (side) {
    case Qt::TopEdge:
        return QRect(device.left(), device.top(), device.width(), h);
    case Qt::BottomEdge:
        // Counted from top + height because QRect::bottom() is the last row itself, one less than
        // that sum.
        return QRect(device.left(), device.top() + device.height() - h, device.width(), h);
    case Qt::LeftEdge:
        return QRect(device.left(), device.top(), w, device.height());
    case Qt::RightEdge:
        break;
    }
    return QRect(device.left() + device.width() - w, device.top(), w, device.height());
}

QRect PixelSnap::inset(const QRect &device, int lines) const
{
    const int d = lineWidth(lines);
    // Nothing is capped here: a box 3 pixels wide inset by 2 gets width -1, which counts as empty,
    // and fill() skips it.
    return device.adjusted(d, d, -d, -d);
}

QRect PixelSnap::block(QPoint deviceTopLeft, int lines) const
{
    return QRect(deviceTopLeft, QSize(lineWidth(lines), lineWidth(lines)));
}

template <typename Paint> void PixelSnap::inDevicePixels(Paint paint) const
{
    // The saved state also covers the pen, brush and render hints, so paint may change them
    // freely.
    m_painter->save();
    m_painter->setWorldTransform(m_deviceWorld);
    paint();
    m_painter->restore();
}

void PixelSnap::clip(const QRegion &device) const
{
    // The clip is kept in device pixels, so it outlasts the world transform it was set under.
    const QTransform world = m_painter->worldTransform();
    // inDevicePixels() can't be used here, since its restore() would drop the new clip as well.
    // Only the world transform is put back; the clip stays until the caller restores the painter.
    m_painter->setWorldTransform(m_deviceWorld);
    m_painter->setClipRegion(device, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter->setWorldTransform(world);
}

void PixelSnap::fill(const QRect &device, const QBrush &brush) const
{
    if (device.isEmpty())
        return;
    inDevicePixels([&] { m_painter->fillRect(device, brush); });
}

void PixelSnap::fill(const QRegion &device, const QBrush &brush) const
{
    if (device.isEmpty())
        return;
    // One save and restore serves all rectangles of the region.
    inDevicePixels([&] {
        for (const QRect &r : device)
            m_painter->fillRect(r, brush);
    });
}

QRegion PixelSnap::frameRegion(const QRect &device, int lines) const
{
    if (device.isEmpty())
        return QRegion();
    const int d = lineWidth(lines);
    // Top and bottom run the full width; the sides fill the rows between them.
    QRegion region(edge(device, Qt::TopEdge, lines));
    region += edge(device, Qt::BottomEdge, lines);
    // The sides leave out d rows at each end. A 10 by 10 box with d = 1 gives 10 + 10 + 8 + 8 = 36
    // pixels. When the height is 2 * d or less no rows remain, and top and bottom already cover
    // the box.
    region += edge(device.adjusted(0, d, 0, -d), Qt::LeftEdge, lines);
    region += edge(device.adjusted(0, d, 0, -d), Qt::RightEdge, lines);
    return region;
}

void PixelSnap::frame(const QRect &device, const QColor &color, int lines) const
{
    fill(frameRegion(device, lines), color);
}

QRegion PixelSnap::steppedTopCorners(const QRect &device) const
{
    const int d = lineWidth();
    const int left = device.left();
    const int top = device.top();
    const int right = device.left() + device.width();
    QRegion region(device);
    // With d = 1 and a box from x 0 to 9, row 0 loses pixels 0, 1, 8 and 9, and the row below
    // loses 0 and 9.
    for (const QRect &r : {QRect(left, top, 2 * d, d), QRect(left, top + d, d, d),
                           QRect(right - 2 * d, top, 2 * d, d), QRect(right - d, top + d, d, d)})
        region -= r;
    return region;
}

QBrush PixelSnap::gradientBrush(const QRect &span, const QColor &from, const QColor &to,
                                Qt::Orientation orientation) const
{
    // Equal colours need no gradient; the colour converts to a solid brush.
    if (from == to)
        return from;
    // Pixel centres of the first and last row (or column), so both ends show their colour.
    const QPointF start(span.left() + 0.5, span.top() + 0.5);
    // QRect::bottom() and right() are the last row and column, so adding 0.5 gives their centres.
    // For 5 rows from 0 the shading runs from 0.5 to 4.5, and row 2 takes the halfway mix.
    const QPointF end = orientation == Qt::Vertical ? QPointF(span.left() + 0.5, span.bottom() + 0.5)
                                                    : QPointF(span.right() + 0.5, span.top() + 0.5);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

void PixelSnap::gradient(const QRect &device, const QColor &from, const QColor &to,
                         Qt::Orientation orientation) const
{
    fill(device, gradientBrush(device, from, to, orientation));
}

// The span, not the region, fixes where the colours fall, so separate pieces painted with the same
// span and colours shade as one surface.
void PixelSnap::gradient(const QRegion &device, const QRect &span, const QColor &from, const QColor &to,
                         Qt::Orientation orientation) const
{
    fill(device, gradientBrush(span, from, to, orientation));
}

void PixelSnap::dottedFrame(const QRect &device, const QColor &color, int gapLines) const
{
    if (device.isEmpty())
        return;
    const int d = lineWidth();
    // The gap is at least one line, because a zero gap would join the dots into a solid frame.
    // With d = 1 and one gap line the dots start at 0, 2, 4 and so on.
    const int period = d + lineWidth(std::max(1, gapLines));
    QRegion dots;
    for (int x = device.left(); x <= device.right(); x += period) {
        dots += edge(QRect(x, device.top(), d, device.height()), Qt::TopEdge);
        dots += edge(QRect(x, device.top(), d, device.height()), Qt::BottomEdge);
    }
    for (int y = device.top(); y <= device.bottom(); y += period) {
        dots += edge(QRect(device.left(), y, device.width(), d), Qt::LeftEdge);
        dots += edge(QRect(device.left(), y, device.width(), d), Qt::RightEdge);
    }
    // The last dot can run past the end: in a width of 9 with d = 2 and period 4, the dot at 8
    // would also cover 9. The intersection trims it to the rectangle.
    fill(dots & QRegion(device), color);
}

QRegion PixelSnap::rounded(const QRect &device, qreal logicalRadius) const
{
    QRegion region(device);
    // The frame's outer edge: the pen's middle line at the radius, half a line further out.
    const qreal outer = logicalRadius * m_scale + lineWidth() / 2.0;
    // Reach stops at half the width and height so that the cuts of opposite corners never overlap.
    const int reach = std::min({int(std::ceil(outer)), device.width() / 2, device.height() / 2});
    for (int row = 0; row < reach; ++row) {
        // Pixels from the corner along this row whose nearest point to the arc's centre lies
        // beyond the outer radius.
        const qreal dy = std::max(0.0, outer - (row + 1));
        int cut = 0;
        // For radius 3 at scale 1, outer is 3.5. In row 0 the corner pixel is at hypot(2.5, 2.5) =
        // 3.54 and is cut, while the next, at hypot(1.5, 2.5) = 2.92, stays. In row 1 the first
        // pixel is already inside, so each corner loses one pixel.
        while (cut < reach) {
            const qreal dx = std::max(0.0, outer - (cut + 1));
            if (std::hypot(dx, dy) <= outer)
                break;
            ++cut;
        }
        // Further rows lie nearer the arc's centre vertically, so once a row needs no cut, none
        // after it does.
        if (cut == 0)
            break;
        const int top = device.top() + row;
        const int bottom = device.top() + device.height() - 1 - row;
        const int right = device.left() + device.width() - cut;
        region -= QRect(device.left(), top, cut, 1);
        region -= QRect(right, top, cut, 1);
        region -= QRect(device.left(), bottom, cut, 1);
        region -= QRect(right, bottom, cut, 1);
    }
    return region;
}

void PixelSnap::roundedFrame(const QRect &device, qreal logicalRadius, const QColor &color) const
{
    if (device.isEmpty())
        return;
    const qreal half = lineWidth() / 2.0;
    inDevicePixels([&] {
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setPen(QPen(color, lineWidth()));
        m_painter->setBrush(Qt::NoBrush);
        // A pen paints half its width to each side of its path, so the path is moved in by that
        // half. A 2-pixel pen then covers exactly the two outermost pixels along the straight
        // runs.
        m_painter->drawRoundedRect(QRectF(device).adjusted(half, half, -half, -half), logicalRadius * m_scale,
                                   logicalRadius * m_scale);
    });
}
