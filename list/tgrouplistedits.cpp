// Groups and rows inserted, removed and moved in place, for a source that follows the changes of
// a model row by row instead of filling the list again.
#include <zarvel/list/tgrouplist.h>

#include "tgrouplist_p.h"

#include <algorithm>
#include <vector>

namespace {
// Restores the rule that a row's index is its position in its group. Rows before from keep theirs,
// so an edit needs to pass only the first place it disturbed.
void renumberRows(std::vector<PGLItem> &rows, size_t from)
{
    for (size_t i = from; i < rows.size(); ++i)
        rows[i]->index = int(i);
}
} // namespace

// Called once the rows, their indices and shownRowCount agree, so that whatever the repaint and
// the accessibility reset set off meets a consistent list.
void TGroupListPrivate::structureChanged()
{
    // Both follow rows appended at the end only; the next lookup or sort reads them again.
    lookupIndex.markStale();
    sortKeys.clear();
    q->invalidate(TGroupList::Rows);
    q->accessibleReset();
}

// Has to run before the node is released. It moves the focus and clears the selection at once but
// only notes this in departure, as a signal sent here would reach handlers while the list is half
// changed.
void TGroupListPrivate::leave(PGLItem node, PGLItem focusTo, Departure &departure)
{
    if (focused == node) {
        focused = focusTo;
        departure.focusMoved = true;
    }
    if (selected == node) {
        selected = nullptr;
        departure.selectionCleared = true;
    }
}

// Runs after structureChanged(), so handlers see the finished list. However many rows went
// together, each signal is sent at most once.
void TGroupListPrivate::tell(const Departure &departure)
{
    // The node focused before is gone: no handle of it is handed out.
    if (departure.focusMoved) {
        q->accessibleFocusMoved();
        Q_EMIT q->currentChanged(focused, nullptr);
    }
    if (departure.selectionCleared) {
        q->accessibleSelectionMoved(nullptr);
        Q_EMIT q->selectionChanged();
    }
}

TListGroup *TGroupListPrivate::insertGroup(int index, QStringView caption)
{
    index = std::clamp(index, 0, int(groups.size()));
    PGLItem node = nodes.create();
    nodes.appendText(node, caption);
    TListGroup *group = groups.insert(size_t(index), q, node);
    structureChanged();
    if (groups.size() == 1) {
        focused = node;
        Q_EMIT q->currentChanged(node, nullptr);
    }
    return group;
}

void TGroupListPrivate::removeGroup(TListGroup *group)
{
    if (!isOwnGroup(group))
        return;
    const auto index = size_t(group->node()->index);
    // Focus goes to the group after, else the one before, else nowhere: of groups 0,1,2, removing
    // 1 picks group 2 and removing 2 picks group 1. The pick lies outside the removed group, so no
    // later leave() has to move the focus again.
    PGLItem next = nullptr;
    if (index + 1 < groups.size())
        next = groups[index + 1]->node();
    else if (index > 0)
        next = groups[index - 1]->node();
    Departure departure;
    // shownRowCount counts the rows of expanded groups only, so a collapsed group takes nothing
    // off it.
    if (group->isExpanded())
        shownRowCount -= group->rowCount();
    for (PGLItem row : group->m_rows) {
        leave(row, next, departure);
        nodes.release(row);
    }
    PGLItem node = group->node();
    leave(node, next, departure);
    groups.erase(index);
    nodes.release(node);
    structureChanged();
    tell(departure);
}

PGLItem TGroupListPrivate::insertRow(TListGroup *group, int index, std::span<const QStringView> texts)
{
    if (!isOwnGroup(group))
        return nullptr;
    index = std::clamp(index, 0, group->rowCount());
    PGLItem row = nodes.create(texts);
    row->group = group;
    group->m_rows.insert(group->m_rows.begin() + index, row);
    renumberRows(group->m_rows, size_t(index));
    if (group->isExpanded())
        ++shownRowCount;
    structureChanged();
    return row;
}

// Makes the nodes before the group is touched, then inserts, renumbers and reports once for the
// whole batch. Two rows put at index 1 of a group of five get 1 and 2, and the old rows 1 to 4
// become 3 to 6.
std::vector<PGLItem>
TGroupListPrivate::insertRows(TListGroup *group, int index, int count,
                              const std::function<std::span<const QStringView>(int)> &textsOf)
{
    if (!isOwnGroup(group) || count <= 0)
        return {};
    index = std::clamp(index, 0, group->rowCount());
    std::vector<PGLItem> made;
    made.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        PGLItem row = nodes.create(textsOf(i));
        row->group = group;
        made.push_back(row);
    }
    group->m_rows.insert(group->m_rows.begin() + index, made.begin(), made.end());
    renumberRows(group->m_rows, size_t(index));
    if (group->isExpanded())
        shownRowCount += count;
    structureChanged();
    return made;
}

void TGroupListPrivate::removeRows(std::span<const PGLItem> rows)
{
    // Each leaving row is marked by its place (-1), then each group it leaves drops its marked
    // rows in one pass.
    std::vector<TListGroup *> touched;
    Departure departure;
    for (PGLItem row : rows) {
        checkNode(row);
        if (!row || row->isGroup || !row->group || row->index < 0)
            continue;
        TListGroup *group = row->group;
        touched.push_back(group);
        leave(row, group->node(), departure);
        // The mark also makes a row listed twice count once, as the check above skips an index
        // below 0.
        row->index = -1;
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (TListGroup *group : touched) {
        auto &groupRows = group->m_rows;
        // The partition keeps the order of the rows that stay and leaves the marked pointers
        // intact at the end, where they are still needed for the release; std::remove_if would
        // leave unspecified values there. Indices 0,-1,2,-1,4 keep three rows, renumbered 0,1,2.
        const auto kept = std::stable_partition(groupRows.begin(), groupRows.end(),
                                                [](PGLItem row) { return row->index >= 0; });
        const int removed = int(groupRows.end() - kept);
        for (auto it = kept; it != groupRows.end(); ++it)
            nodes.release(*it);
        groupRows.erase(kept, groupRows.end());
        renumberRows(groupRows, 0);
        if (group->isExpanded())
            shownRowCount -= removed;
    }
    if (touched.empty())
        return;
    structureChanged();
    tell(departure);
}

// The node itself is kept, so focus and selection stay on it and there is no departure to tell.
void TGroupListPrivate::moveRow(PGLItem row, TListGroup *to, int index)
{
    checkNode(row);
    if (!row || row->isGroup || !row->group || !isOwnGroup(to))
        return;
    TListGroup *from = row->group;
    const int at = from->positionOf(row);
    from->m_rows.erase(from->m_rows.begin() + at);
    renumberRows(from->m_rows, size_t(at));
    if (from->isExpanded())
        --shownRowCount;
    // Clamped after the row is taken out, so within one group the index counts the remaining rows:
    // moving A of A,B,C,D to 2 gives B,C,A,D.
    index = std::clamp(index, 0, to->rowCount());
    row->group = to;
    to->m_rows.insert(to->m_rows.begin() + index, row);
    renumberRows(to->m_rows, size_t(index));
    if (to->isExpanded())
        ++shownRowCount;
    structureChanged();
}

TListGroup *TGroupList::insertGroup(int index, const QString &caption)
{
    return d->insertGroup(index, caption);
}

void TGroupList::removeGroup(TListGroup *group)
{
    cancelEdit(); // the row edited may go or move
    d->removeGroup(group);
}

PGLItem TGroupList::insertRow(TListGroup *group, int index, std::span<const QStringView> texts)
{
    return d->insertRow(group, index, texts);
}

void TGroupList::removeRow(PGLItem row)
{
    cancelEdit(); // the row edited may go or move
    // A span of one over the parameter, which lives until the call returns.
    d->removeRows(std::span<const PGLItem>(&row, 1));
}

void TGroupList::moveRow(PGLItem row, TListGroup *group, int index)
{
    cancelEdit(); // the row edited may go or move
    d->moveRow(row, group, index);
}
