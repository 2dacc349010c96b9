/*
 * Centres each axis on its own: length 300 in a span of 1000 starting at 50 gives 50 + 350 = 400.
 */
#include <zarvel/form/windowplacement.h>

namespace WindowPlacement {

namespace {

int centredOnAxis(int length, int start, int span)
{
    return length <= span ? start + (span - length) / 2 : start;
}

} // namespace

QPoint centredInside(QSize window, QRect area)
{
    return {centredOnAxis(window.width(), area.x(), area.width()),
            centredOnAxis(window.height(), area.y(), area.height())};
}

} // namespace WindowPlacement
