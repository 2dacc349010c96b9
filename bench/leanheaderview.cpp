/*
 * Paints the whole header strip in one call, from the sections' current positions and sizes.
 */
#include "leanheaderview.h"

#include "celldrawing.h"

#include <QPainter>

void LeanHeaderView::paintEvent(QPaintEvent *)
{
    int lefts[6] = {}, widths[6] = {};
    // With fewer than six sections, the rest stay zero wide.
    for (int c = 0; c < 6 && c < count(); ++c) {
        lefts[c] = sectionViewportPosition(c);
        widths[c] = sectionSize(c);
    }
    QPainter painter(viewport());
    CellDrawing::drawHeader(painter, viewport()->rect(), lefts, widths);
}
