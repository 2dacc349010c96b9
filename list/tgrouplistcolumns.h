#pragma once

/// \file
/// TGroupListColumns, the `Columns` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/tgrouplistcolumn.h>

#include <QList>
#include <QObject>

/// The columns of a TGroupList: their logical order (index in this collection) and the order
/// on screen, which the user may change without touching the logical indices. The collection
/// owns its columns; columns are appended, and removed only from the end, by
/// TGroupList::setColumnLayout().
class ZARVEL_LIST_EXPORT TGroupListColumns : public QObject
{
    Q_OBJECT

public:
    /// An empty collection owned by \a parent, the list.
    explicit TGroupListColumns(QObject *parent = nullptr);

    /// For the form reader: appends a column and returns it.
    Q_INVOKABLE QObject *add() { return append(); }
    /// Appends a text column and returns it; its logical index is the count before, and it
    /// stands last on screen. Emits changed().
    TGroupListColumn *append();

    /// The number of columns.
    int count() const { return int(m_columns.size()); }
    /// The column of logical index \a logical; nullptr outside 0..count()-1.
    const TGroupListColumn *item(int logical) const { return m_columns.value(logical); }
    /// The column of logical index \a logical, for changing it; nullptr outside 0..count()-1.
    TGroupListColumn *item(int logical) { return m_columns.value(logical); }

    /// Screen order: the logical index at a visual position, and back; -1 when out of range.
    int logicalIndex(int visual) const { return m_visualOrder.value(visual, -1); }
    /// The visual position of the column of logical index \a logical; -1 when out of range.
    int visualIndex(int logical) const { return int(m_visualOrder.indexOf(logical)); }
    /// Moves the column at visual position from to visual position to; the columns between
    /// shift by one. Does nothing when either is outside 0..count()-1 or both are the same,
    /// else emits changed().
    void moveColumn(int from, int to);

Q_SIGNALS:
    /// A column was appended, moved or removed, or a setting of a column changed.
    void changed();

private:
    friend class TGroupList;
    // Deletes the columns of logical index count and above; emits changed() when any went.
    void truncate(int count);

    QList<TGroupListColumn *> m_columns;
    QList<int> m_visualOrder;
};
