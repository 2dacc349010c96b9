#pragma once

#include <QImage>

// The toolbar pictures for screens of twice the density, twice as wide and high as the pictures
// of Pictures, in the same colours. They are drawn for that density, not enlarged: outlines are one
// device pixel thin, slanted edges are smooth. All stand on transparent ground (PNG with alpha).
namespace Pictures2x {

QImage newSheet(bool disabled); // 42 x 42
QImage editSheet();             // 32 x 32
QImage checkTick();             // 32 x 32
QImage exitDoor();              // 42 x 42

} // namespace Pictures2x
