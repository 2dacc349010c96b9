/*
 * Paints a rectangle with the stored colours and direction by way of drawGradient().
 */
#include <zarvel/appearance/tgradientcolors.h>

#include <zarvel/appearance/gradient.h>

void TGradientColors::paint(QPainter *painter, const QRect &rect) const
{
    drawGradient(painter, rect, m_color, m_colorTo, orientation());
}
