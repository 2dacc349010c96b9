#include "tstatusbarstyler.h"

TStatusBarStyler::TStatusBarStyler(QObject *parent)
    : QObject(parent), m_light(new TPanelAppearance(this)),
      m_dark(new TPanelAppearance(QColor(0xB7B79B), QColor(0x8E8E72), QColor(Qt::white), this))
{
    connect(m_light, &TSettings::changed, this, &TStatusBarStyler::changed);
    connect(m_dark, &TSettings::changed, this, &TStatusBarStyler::changed);
}

const TStatusBarStyler &TStatusBarStyler::defaults()
{
    static const TStatusBarStyler styler;
    return styler;
}

void TStatusBarStyler::setStyle(TStatusBarStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit changed();
}

void TStatusBarStyler::setBorderColor(const QColor &c)
{
    if (m_borderColor == c)
        return;
    m_borderColor = c;
    emit changed();
}
