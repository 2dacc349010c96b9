#pragma once

/// \file
/// TGroupListColumns, the `Columns` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/tgrouplistcolumn.h>

#include <QObject>

#include <memory>

namespace Zarvel {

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
    ~TGroupListColumns() override;

    /// For the form reader: appends a column and returns it.
    Q_INVOKABLE QObject *add() { return append(); }
    /// Appends a text column and returns it; its logical index is the count before, and it
    /// stands last on screen. Emits changed().
    TGroupListColumn *append();

    /// The number of columns.
    int count() const;
    /// The column of logical index \a logical; nullptr outside 0..count()-1.
    const TGroupListColumn *item(int logical) const;
    /// The column of logical index \a logical, for changing it; nullptr outside 0..count()-1.
    TGroupListColumn *item(int logical);

    /// Screen order: the logical index at a visual position, and back; -1 when out of range.
    int logicalIndex(int visual) const;
    /// The visual position of the column of logical index \a logical; -1 when out of range.
    int visualIndex(int logical) const;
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

    struct Private;
    // Behind a pointer, so the storage can change without changing a user's layout.
    std::unique_ptr<Private> d;
};

} // namespace Zarvel
