#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/tgrouplistcolumn.h>

#include <QList>
#include <QObject>

// The columns of a TGroupList: their logical order (index in this collection) and the order
// on screen, which the user may change without touching the logical indices.
class ZARVEL_LIST_EXPORT TGroupListColumns : public QObject
{
    Q_OBJECT

public:
    explicit TGroupListColumns(QObject *parent = nullptr);

    // For the form reader: appends a column and returns it.
    Q_INVOKABLE QObject *add() { return append(); }
    TGroupListColumn *append();

    int count() const { return int(m_columns.size()); }
    // nullptr outside 0..count()-1.
    const TGroupListColumn *item(int logical) const { return m_columns.value(logical); }
    TGroupListColumn *item(int logical) { return m_columns.value(logical); }

    // Screen order: the logical index at a visual position, and back; -1 when out of range.
    int logicalIndex(int visual) const { return m_visualOrder.value(visual, -1); }
    int visualIndex(int logical) const { return int(m_visualOrder.indexOf(logical)); }
    // Moves the column at visual position from to visual position to.
    void moveColumn(int from, int to);

signals:
    void changed();

private:
    QList<TGroupListColumn *> m_columns;
    QList<int> m_visualOrder;
};
