#pragma once

#include <QByteArray>
#include <QImage>

// The application icon: a grouped list on an olive tile, two product rows, each with module rows
// and progress bars. One description of shapes gives both the scalable file and the bitmaps, so
// the two never drift apart.
namespace Icon {

// The drawing's own square, in units of the scalable file.
constexpr int canvas = 256;

// The icon as an SVG document.
QByteArray svg();

// The icon drawn with QPainter into a size x size bitmap with alpha.
QImage image(int size);

} // namespace Icon
