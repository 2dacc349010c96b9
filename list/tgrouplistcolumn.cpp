#include <zarvel/list/tgrouplistcolumn.h>

#include <algorithm>

TGroupListColumn::TGroupListColumn(QObject *parent)
    : Zarvel::TSettings(parent), m_font(new TFont(this)), m_headerFont(new TFont(this))
{
    forward(m_font);
    forward(m_headerFont);
}

void TGroupListColumn::setWidth(int width)
{
    change(m_width, std::max(width, 0));
}

bool TGroupListColumn::isTicked(QStringView text)
{
    bool ok = false;
    return text.toInt(&ok, 10) == 1 && ok;
}
