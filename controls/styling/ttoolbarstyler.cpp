/*
 * Builds the six nested settings of a toolbar scheme, passes each to forward(), and keeps one
 * shared sealed instance behind defaults().
 */
#include <zarvel/styling/ttoolbarstyler.h>

TToolBarStyler::TToolBarStyler(QObject *parent)
    : Zarvel::TSettings(parent), m_pagerCaption(new TPagerCaptionAppearance(this)),
      m_tabAppearance(new TTabAppearance(this)), m_pageAppearance(new TPageAppearance(this)),
      m_dockColor(
          new TGradientColors(QColor(0xE5E5D7), QColor(0xF3F2E7), TGradientColors::gdHorizontal, this)),
      m_color(new TGradientColors(QColor(0xFAF9F5), QColor(0xC0C0A8), TGradientColors::gdVertical, this)),
      m_buttonAppearance(new TButtonAppearance(this))
{
    // A nested settings object added to the class needs a place in this list too, or it is not
    // passed to forward().
    for (Zarvel::TSettings *s : std::initializer_list<Zarvel::TSettings *>{
             m_pagerCaption, m_tabAppearance, m_pageAppearance, m_dockColor, m_color, m_buttonAppearance})
        forward(s);
}

TToolBarStyler::TToolBarStyler(Sealed) : TToolBarStyler()
{
    seal();
}

const TToolBarStyler &TToolBarStyler::defaults()
{
    static const TToolBarStyler styler{Sealed{}};
    return styler;
}
