// What TGroupList tells the one who listens to it (its accessibility, a library above the list).
// Nothing here costs more than a pointer test while nobody listens: the fill's path asks only
// whether a notifier is registered, the other notices whether the process has one to give.
#include <zarvel/list/tgrouplist.h>

#include "tgrouplist_p.h"

#include <utility>

namespace Zarvel {

GroupListNotifier *TGroupListPrivate::listener() const
{
    if (m_notifier)
        return m_notifier;
    const GroupListNotifier::Maker maker = GroupListNotifier::maker();
    return maker ? maker(q) : nullptr;
}

void TGroupListPrivate::rowAdded(PGLItem row)
{
    if (addedRows.first) {
        addedRows.scattered = addedRows.scattered || row->group != addedRows.first->group;
        ++addedRows.count;
        return;
    }
    // Whether a tool listens is asked once per batch, when it is announced: a fill pays one
    // comparison per row.
    addedRows.first = row;
    addedRows.count = 1;
    QMetaObject::invokeMethod(
        q, [list = q] { TGroupListPrivate::get(list)->announceAddedRows(); }, Qt::QueuedConnection);
}

void TGroupListPrivate::rowsAdded(PGLItem first, int count, bool scattered)
{
    rowAdded(first);
    addedRows.count += count - 1;
    addedRows.scattered = addedRows.scattered || scattered;
}

void TGroupListPrivate::announceAddedRows()
{
    const AddedRows added = std::exchange(addedRows, {});
    if (!added.first)
        return;
    if (GroupListNotifier *notifier = listener())
        notifier->rowsAdded(added.first, added.count, added.scattered);
}

void TGroupListPrivate::accessibleReset()
{
    // A reset covers the rows added before it.
    addedRows = {};
    if (GroupListNotifier *notifier = listener())
        notifier->reset();
}

void TGroupListPrivate::accessibleFocusMoved()
{
    if (GroupListNotifier *notifier = listener())
        notifier->focusMoved();
}

void TGroupListPrivate::accessibleSelectionMoved(PGLItem previous)
{
    if (GroupListNotifier *notifier = listener())
        notifier->selectionMoved(previous);
}

void TGroupListPrivate::accessibleGroupToggled(TListGroup *group, int rowCount)
{
    if (GroupListNotifier *notifier = listener())
        notifier->groupToggled(group, rowCount);
}

} // namespace Zarvel
