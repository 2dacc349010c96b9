#include "tstatuspanel.h"

void TStatusPanel::setWidth(int width)
{
    width = qMax(0, width);
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
}
