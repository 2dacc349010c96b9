#include "tgrouplistcolumn.h"

#include <algorithm>

TGroupListColumn::TGroupListColumn(QObject *parent)
    : QObject(parent), m_font(new TFont(this)), m_headerFont(new TFont(this))
{
    connect(m_font, &TFont::changed, this, &TGroupListColumn::changed);
    connect(m_headerFont, &TFont::changed, this, &TGroupListColumn::changed);
}

void TGroupListColumn::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit changed();
}

void TGroupListColumn::setWidth(int width)
{
    width = std::max(width, 0);
    if (m_width == width)
        return;
    m_width = width;
    emit changed();
}

void TGroupListColumn::setColumnType(TColumnType type)
{
    if (m_columnType == type)
        return;
    m_columnType = type;
    emit changed();
}

void TGroupListColumn::setSortType(TSortType type)
{
    if (m_sortType == type)
        return;
    m_sortType = type;
    emit changed();
}
