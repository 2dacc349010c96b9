#pragma once

// Pixel probes shared by the painting tests: read a grab at widget coordinates, compare colours
// with a tolerance, count ink.

#include <zarvel/appearance/colors.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace probe {

inline QImage grabOf(QWidget *w)
{
    return w->grab().toImage();
}

// The colour at p in widget pixels, whatever the device pixel ratio.
inline QColor pixel(const QImage &image, QPoint p)
{
    return image.pixelColor(p * image.devicePixelRatio());
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour t of the way from a to b, mixed as the controls mix theirs.
inline QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return mixColors(a, b, t);
}

inline bool isDark(const QColor &c)
{
    return c.lightness() < 128;
}

// Blue clearly above red and green: blue text, not a bar or the highlight.
inline bool isBlueInk(const QColor &c)
{
    return c.blue() - std::max(c.red(), c.green()) > 100;
}

// Pixels in rect (widget coordinates) darker than mid grey: the ink of text.
inline int darkPixels(const QImage &image, const QRect &rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (pixel(image, {x, y}).lightness() < 100)
                ++n;
        }
    }
    return n;
}

} // namespace probe
