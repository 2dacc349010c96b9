/*
 * Builds the caption's font, Segoe UI at 8 points, as a child object that Qt deletes with its
 * parent.
 */
#include <zarvel/appearance/tpagercaptionappearance.h>

using namespace Qt::StringLiterals;

TPagerCaptionAppearance::TPagerCaptionAppearance(QObject *parent)
    : Zarvel::TSettings(parent), m_font(new TFont(u"Segoe UI"_s, 8, this))
{
    forward(m_font);
}
