#include "tgradientcolors.h"

#include "gradient.h"

void TGradientColors::paint(QPainter *painter, const QRect &rect) const
{
    drawGradient(painter, rect, m_color, m_colorTo, orientation());
}
