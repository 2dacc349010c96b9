/*
 * Creates the light and dark panel settings before handing both to forward(); the sealing
 * constructor runs all of that first and calls seal() last.
 */
#include <zarvel/styling/tstatusbarstyler.h>

TStatusBarStyler::TStatusBarStyler(QObject *parent)
    : Zarvel::TSettings(parent), m_light(new TPanelAppearance(this)),
      m_dark(new TPanelAppearance(QColor(0xB7B79B), QColor(0x8E8E72), QColor(Qt::white), this))
{
    forward(m_light);
    forward(m_dark);
}

TStatusBarStyler::TStatusBarStyler(Sealed) : TStatusBarStyler()
{
    seal();
}

const TStatusBarStyler &TStatusBarStyler::defaults()
{
    static const TStatusBarStyler styler{Sealed{}};
    return styler;
}
