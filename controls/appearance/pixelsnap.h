#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <QBrush>
#include <QColor>
#include <QRect>
#include <QRegion>
#include <QTransform>

class QPainter;

// Frames, lines, separators and fills on whole device pixels, whatever the screen's density and
// wherever the widget lies in its window. A logical rectangle becomes the device pixels between
// its edges, each edge rounded to the nearest device pixel edge (halves upwards): the same
// pixels the widget system gives a child widget of that geometry, so an element drawn on its
// widget's rect() fills the widget exactly. A line of one logical pixel is round(scale) device
// pixels wide, at least one; lines lie inside the element from its edge inward, so they never
// stray outside it and are never dropped, and the four edges of a box are equally thick.
//
// The painter's device transform must be a scale and a translation, as in a paint event; the
// painting functions take device rectangles and leave the painter's state as they found it.
class ZARVEL_APPEARANCE_EXPORT PixelSnap
{
public:
    explicit PixelSnap(QPainter *painter);

    // Device pixels per logical pixel.
    qreal scale() const { return m_scale; }
    // The width in device pixels of `lines` logical lines of one pixel.
    int lineWidth(int lines = 1) const { return lines * m_line; }

    // The device pixels of a logical rectangle, and of one logical position.
    QRect toDevice(const QRect &logical) const;
    int deviceX(int logicalX) const;
    int deviceY(int logicalY) const;

    // The strip of `lines` logical lines along one edge of a device rectangle, inside it.
    QRect edge(const QRect &device, Qt::Edge side, int lines = 1) const;
    // The device rectangle shrunk by `lines` logical lines on every side.
    QRect inset(const QRect &device, int lines = 1) const;
    // A square of `lines` logical lines a side at the given device point.
    QRect block(QPoint deviceTopLeft, int lines = 1) const;

    // The pixels of a frame of `lines` logical lines on the outermost pixels of a device rectangle.
    QRegion frameRegion(const QRect &device, int lines = 1) const;
    // A device rectangle with small rounded top corners: at each, a step of two lines along the
    // top and one down the side is left out.
    QRegion steppedTopCorners(const QRect &device) const;

    // Limits the painter's further painting to a device region, within its present clip.
    void clip(const QRegion &device) const;

    void fill(const QRect &device, const QBrush &brush) const;
    void fill(const QRegion &device, const QBrush &brush) const;
    // A frame of `lines` logical lines on the outermost pixels of a device rectangle.
    void frame(const QRect &device, const QColor &color, int lines = 1) const;
    // A linear gradient from the first device row (Qt::Vertical) or column (Qt::Horizontal)
    // to the last: both end pixels show the end colours exactly.
    void gradient(const QRect &device, const QColor &from, const QColor &to,
                  Qt::Orientation orientation) const;
    void gradient(const QRegion &device, const QRect &span, const QColor &from, const QColor &to,
                  Qt::Orientation orientation) const;
    // A dotted frame (one dot, then `gapLines` lines of gap) of one-line dots on the outermost
    // pixels of a device rectangle, each edge starting with a dot at its corner.
    void dottedFrame(const QRect &device, const QColor &color, int gapLines = 1) const;

    // A device rectangle with its corners rounded by `logicalRadius`: the device pixels that lie
    // wholly outside the rounded frame's outer edge are left out, so they keep what is under them.
    QRegion rounded(const QRect &device, qreal logicalRadius) const;
    // The anti-aliased rounded frame of one line inside a device rectangle; its straight runs lie
    // on whole device pixels.
    void roundedFrame(const QRect &device, qreal logicalRadius, const QColor &color) const;

private:
    // Runs `paint` with the painter drawing in device pixels.
    template <typename Paint> void inDevicePixels(Paint paint) const;
    QBrush gradientBrush(const QRect &span, const QColor &from, const QColor &to,
                         Qt::Orientation orientation) const;

    QPainter *m_painter;
    QTransform m_logicalToDevice;
    QTransform m_deviceWorld; // the world transform under which painting lands on device pixels
    qreal m_scale = 1;
    int m_line = 1;
};
