#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <QColor>
#include <QRect>

class QPainter;

// Fills rect with a linear gradient: from the top edge to the bottom edge (Qt::Vertical) or
// from the left edge to the right edge (Qt::Horizontal); the end pixels take the end colours. The
// rect lies on whole device pixels, as PixelSnap places it.
ZARVEL_APPEARANCE_EXPORT void drawGradient(QPainter *painter, const QRect &rect, const QColor &from,
                                           const QColor &to, Qt::Orientation orientation);
