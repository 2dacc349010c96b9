/*
 * Builds the nested gradient and font as children of the settings object, so seal() finds them,
 * and forwards their changes.
 */
#include <zarvel/appearance/ttabappearance.h>

using namespace Qt::StringLiterals;

TTabAppearance::TTabAppearance(QObject *parent)
    : Zarvel::TSettings(parent), m_backGround(new TGradientColors(QColor(0x9D9D85), QColor(0xC4C4AD),
                                                                  TGradientColors::gdVertical, this)),
      m_font(new TFont(u"Segoe UI"_s, 8, this))
{
    forward(m_backGround);
    forward(m_font);
}
