/*
 * Creates panels as children of this list and relays their signals, looking up a panel's index at
 * each change instead of storing it.
 */
#include <zarvel/widgets/tstatuspanels.h>

TStatusPanel *TStatusPanels::addPanel()
{
    auto *panel = new TStatusPanel(this);
    m_items.append(panel);
    connect(panel, &TStatusPanel::changed, this, [this, panel] { emit panelChanged(indexOf(panel)); });
    connect(panel, &TStatusPanel::widthChanged, this, &TStatusPanels::layoutChanged);
    emit layoutChanged();
    return panel;
}

int TStatusPanels::indexOf(const TStatusPanel *panel) const
{
    return int(m_items.indexOf(panel));
}
