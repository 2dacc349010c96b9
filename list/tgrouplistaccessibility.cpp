// What TGroupList tells assistive tools, and what their actions do. Nothing here runs while no
// tool listens: every notice first asks QAccessible::isActive() (the ones on the fill's path
// first whether the list has an interface at all), so filling and painting cost the same with
// and without them.
#include <zarvel/list/tgrouplist.h>

#include <zarvel/list/grouplistaccessible.h>
#include <zarvel/list/tgrouplistprivate.h>

#include <QAccessible>

#include <algorithm>
#include <utility>

namespace {
int firstColumn(const TGroupList &list)
{
    const QList<GroupListSection> &sections = list.listGeometry().sections();
    return sections.isEmpty() ? -1 : sections.first().column;
}

// The list's interface; made when missing, as a tool that listens asks for it anyway.
GroupListAccessible *listInterface(TGroupList *list)
{
    return static_cast<GroupListAccessible *>(QAccessible::queryAccessibleInterface(list));
}

// Sent from the cell's own interface, so the bridge names that cell whatever the indices of the
// list's children are by the time it asks.
void notifyCell(QAccessibleInterface *cell, QAccessible::Event kind)
{
    if (!cell)
        return;
    QAccessibleEvent event(cell, kind);
    QAccessible::updateAccessibility(&event);
}

void notifyState(QAccessibleInterface *cell, const QAccessible::State &changed)
{
    if (!cell)
        return;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}

// Rows whose cells are announced one by one when they appear; a tool reads the rest from the
// table when it walks there, and a million rows shown at once must not send millions of signals.
constexpr int AnnouncedRowLimit = 32;
// Qt's bridge drops table model changes but carries new children: the cells of the first rows
// from first to last are announced as made.
void notifyCellsMade(TGroupList *list, int first, int last)
{
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    for (int row = first; row <= std::min(last, first + AnnouncedRowLimit - 1); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            notifyCell(table->cellAt(row, column), QAccessible::ObjectCreated);
    }
}

void notifyRows(TGroupList *list, QAccessibleTableModelChangeEvent::ModelChangeType kind, int first, int last)
{
    QAccessibleTableModelChangeEvent event(list, kind);
    event.setFirstRow(first);
    event.setLastRow(last);
    QAccessible::updateAccessibility(&event);
    if (kind == QAccessibleTableModelChangeEvent::RowsInserted)
        notifyCellsMade(list, first, last);
}
} // namespace

void TGroupList::accessibleReset()
{
    // A reset covers the rows added before it.
    d->accessibleAdded = {};
    if (d->accessible)
        d->accessible->dropHiddenCells();
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
    // On the bus the rows in view come anew (Qt's bridge sends "children reordered" in a form
    // clients refuse).
    const auto [first, last] = d->geometry.rowsInView();
    notifyCellsMade(this, first, last);
}

void TGroupList::accessibleFocusMoved()
{
    if (!QAccessible::isActive() || !hasFocus())
        return;
    announceAddedRows();
    const int column = firstColumn(*this);
    QAccessibleInterface *cell = listInterface(this)->cell(d->focused, column);
    if (!cell)
        return;
    notifyCell(cell, QAccessible::Focus);
    // The list keeps the keyboard and its focused cell is the active descendant.
    QAccessibleEvent active(this, QAccessible::ActiveDescendantChanged);
    active.setChild(GroupListAccessible::childIndex(*this, d->focused, column));
    QAccessible::updateAccessibility(&active);
}

void TGroupList::accessibleSelectionMoved(PGLItem previous)
{
    if (!QAccessible::isActive())
        return;
    announceAddedRows();
    const int column = firstColumn(*this);
    GroupListAccessible *iface = listInterface(this);
    // The row that lost the selection says so itself, then the one that has it now.
    if (previous)
        notifyCell(iface->cell(previous, column), QAccessible::SelectionRemove);
    if (d->selected)
        notifyCell(iface->cell(d->selected, column), QAccessible::Selection);
    QAccessibleEvent within(this, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&within);
}

void TGroupList::accessibleTextWritten(PGLItem row, qsizetype index)
{
    if (!QAccessible::isActive())
        return;
    const TGroupListColumns &all = *d->columns;
    for (int column = 1; column < all.count(); ++column) {
        if (all.item(column)->columnType() != TGroupListColumn::ctCheckBox ||
            (index >= 0 && index != column - 1))
            continue;
        QAccessible::State changed;
        changed.checked = true;
        notifyState(listInterface(this)->cell(row, column), changed);
    }
}

void TGroupList::accessibleGroupToggled(TListGroup *group, int rowCount)
{
    if (d->accessible)
        d->accessible->dropHiddenCells();
    if (!QAccessible::isActive())
        return;
    announceAddedRows();
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    notifyState(listInterface(this)->cell(group->node(), firstColumn(*this)), changed);
    if (rowCount == 0)
        return;
    const int first = d->geometry.rowOf(group->node()).index + 1;
    notifyRows(this,
               group->isExpanded() ? QAccessibleTableModelChangeEvent::RowsInserted
                                   : QAccessibleTableModelChangeEvent::RowsRemoved,
               first, first + rowCount - 1);
}

void TGroupList::accessibleRowAdded(PGLItem row)
{
    TGroupListPrivate::AddedRows &added = d->accessibleAdded;
    if (added.first) {
        added.scattered = added.scattered || row->group != added.first->group;
        ++added.count;
        return;
    }
    // Whether a tool listens is asked once per batch, when it is announced: a fill pays one
    // comparison per row.
    added.first = row;
    added.count = 1;
    QMetaObject::invokeMethod(this, &TGroupList::announceAddedRows, Qt::QueuedConnection);
}

void TGroupList::accessibleRowsAdded(PGLItem first, int count, bool scattered)
{
    accessibleRowAdded(first);
    TGroupListPrivate::AddedRows &added = d->accessibleAdded;
    added.count += count - 1;
    added.scattered = added.scattered || scattered;
}

void TGroupList::announceAddedRows()
{
    const TGroupListPrivate::AddedRows added = std::exchange(d->accessibleAdded, {});
    if (!added.first || !QAccessible::isActive())
        return;
    if (added.scattered) {
        accessibleReset();
        return;
    }
    // One run at the end of its group, unless a sort moved them since (which announced a reset).
    const GroupListRow first = d->geometry.rowOf(added.first);
    if (first.isValid())
        notifyRows(this, QAccessibleTableModelChangeEvent::RowsInserted, first.index,
                   first.index + added.count - 1);
    // The group row's description is its count of rows.
    notifyCell(listInterface(this)->cell(added.first->group->node(), firstColumn(*this)),
               QAccessible::DescriptionChanged);
}

void TGroupList::clickCell(PGLItem node, int column, bool onCheckBox)
{
    checkNode(node);
    if (!node)
        return;
    setFocus(Qt::OtherFocusReason);
    selectNode(node);
    setFocusedNode(node);
    scrollIntoView(node);
    if (node->isGroup) {
        OnGroupClick.raise(this, node);
        return;
    }
    if (onCheckBox)
        toggleDoneFlag(node, column);
    OnItemClick.raise(this, node, column);
}
