#pragma once

#include <zarvel/form/zarvel_form_export.h>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace WindowPlacement {

// The top-left corner for a window of the given size in a screen's area: centred on each axis
// where the window fits; where it does not, against the area's left or top edge. A window larger
// than the screen then runs off its right or bottom edge, never off its top or left, so the
// caption strip along its top stays within reach of the mouse.
ZARVEL_FORM_EXPORT QPoint centredInside(QSize window, QRect area);

} // namespace WindowPlacement
