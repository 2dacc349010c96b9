#include <zarvel/list/tgrouplistcolumns.h>

TGroupListColumns::TGroupListColumns(QObject *parent) : QObject(parent) {}

TGroupListColumn *TGroupListColumns::append()
{
    auto *column = new TGroupListColumn(this);
    connect(column, &TGroupListColumn::changed, this, &TGroupListColumns::changed);
    m_visualOrder.append(int(m_columns.size()));
    m_columns.append(column);
    Q_EMIT changed();
    return column;
}

void TGroupListColumns::truncate(int count)
{
    if (count < 0 || count >= this->count())
        return;
    while (m_columns.size() > count)
        delete m_columns.takeLast();
    m_visualOrder.removeIf([count](int logical) { return logical >= count; });
    Q_EMIT changed();
}

void TGroupListColumns::moveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    m_visualOrder.move(from, to);
    Q_EMIT changed();
}
