#include "tstatuspanel.h"

void TStatusPanel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit changed();
}

void TStatusPanel::setWidth(int width)
{
    width = qMax(0, width);
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
}

void TStatusPanel::setAppearanceStyle(TPanelAppearanceStyle style)
{
    if (m_appearanceStyle == style)
        return;
    m_appearanceStyle = style;
    emit changed();
}

void TStatusPanel::setStyle(TPanelStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit changed();
}
