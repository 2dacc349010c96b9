/*
 * Creates the caption's font as a child object and works out Qt alignment flags from the
 * location's number.
 */
#include <zarvel/appearance/tlabelcaption.h>

TLabelCaption::TLabelCaption(QObject *parent) : Zarvel::TSettings(parent), m_font(new TFont(this))
{
    forward(m_font);
}

Qt::Alignment TLabelCaption::alignment() const
{
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // The quotient picks the row and the remainder the column: plCenterRight is 5, so 5 / 3 = 1
    // gives AlignVCenter and 5 % 3 = 2 gives AlignRight.
    return vertical[m_location / 3] | horizontal[m_location % 3];
}
