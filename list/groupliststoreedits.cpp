// Groups and rows inserted, removed and moved in place, for a source that follows the changes of
// a model row by row instead of filling the store again.
#include "groupliststore_p.h"

#include <zarvel/list/tlistgroup.h>

#include <algorithm>
#include <vector>

namespace Zarvel {

namespace {
// Only places from `from` to the end are rewritten, because rows before an edit have not shifted:
// with five rows and from 3, rows 3 and 4 are written.
void renumberRows(std::vector<PGLItem> &rows, size_t from)
{
    for (size_t i = from; i < rows.size(); ++i)
        rows[i]->index = int(i);
}
} // namespace

// Each edit here calls this once rows, places and counts agree, because layoutChanged() lets
// observers read the store straight away.
void GroupListStore::structureChanged()
{
    // Both follow rows appended at the end only; the next lookup or sort reads them again.
    m_lookupIndex.markStale();
    m_sortKeys.clear();
    tell([](GroupListStoreObserver *o) { o->layoutChanged(); });
}

TListGroup *GroupListStore::insertGroup(int index, QStringView caption)
{
    index = std::clamp(index, 0, int(m_groups.size()));
    PGLItem node = m_nodes.create();
    m_nodes.appendText(node, caption);
    TListGroup *group = m_groups.insert(size_t(index), this, node);
    structureChanged();
    tell([group](GroupListStoreObserver *o) { o->groupInserted(group); });
    return group;
}

void GroupListStore::removeGroup(TListGroup *group)
{
    if (!owns(group))
        return;
    const auto index = size_t(group->node()->index);
    PGLItem next = nullptr;
    if (index + 1 < m_groups.size())
        next = m_groups[index + 1]->node();
    else if (index > 0)
        next = m_groups[index - 1]->node();
    if (group->isExpanded())
        m_shownRowCount -= group->rowCount();
    m_rowCount -= group->rowCount();
    // Held places are keyed by the group pointer, so they are told of and released before the
    // group is erased.
    if (holdsPlaces(group)) {
        releasePlacesOf(group, next);
        --m_placeGroups;
    }
    // Rows get the neighbouring group as successor, not their own as in removeRows(), because
    // their own group goes too.
    for (PGLItem row : group->m_rows) {
        tell([row, next](GroupListStoreObserver *o) { o->nodeRemoving(row, next); });
        m_nodes.release(row);
    }
    PGLItem node = group->node();
    tell([node, next](GroupListStoreObserver *o) { o->nodeRemoving(node, next); });
    m_groups.erase(index);
    m_nodes.release(node);
    structureChanged();
}

PGLItem GroupListStore::insertRow(TListGroup *group, int index, std::span<const QStringView> texts)
{
    // A group of places takes no inserted rows: it holds a count in place of row nodes, so there
    // is nothing to insert between.
    if (!owns(group) || holdsPlaces(group))
        return nullptr;
    index = std::clamp(index, 0, group->rowCount());
    PGLItem row = m_nodes.create(texts);
    row->group = group;
    group->m_rows.insert(group->m_rows.begin() + index, row);
    renumberRows(group->m_rows, size_t(index));
    ++m_rowCount;
    if (group->isExpanded())
        ++m_shownRowCount;
    structureChanged();
    return row;
}

std::vector<PGLItem>
GroupListStore::insertRows(TListGroup *group, int index, int count,
                           const std::function<std::span<const QStringView>(int)> &textsOf)
{
    if (!owns(group) || count <= 0 || holdsPlaces(group))
        return {};
    index = std::clamp(index, 0, group->rowCount());
    std::vector<PGLItem> made;
    made.reserve(size_t(count));
    // textsOf is asked for 0 to count - 1 while the new rows are still outside the group; the
    // single insert below then shifts the tail once instead of count times.
    for (int i = 0; i < count; ++i) {
        PGLItem row = m_nodes.create(textsOf(i));
        row->group = group;
        made.push_back(row);
    }
    group->m_rows.insert(group->m_rows.begin() + index, made.begin(), made.end());
    renumberRows(group->m_rows, size_t(index));
    m_rowCount += count;
    if (group->isExpanded())
        m_shownRowCount += count;
    structureChanged();
    return made;
}

void GroupListStore::removeRows(std::span<const PGLItem> rows)
{
    // Each leaving row is marked by its place (-1), then each group it leaves drops its marked
    // rows in one pass.
    std::vector<TListGroup *> touched;
    for (PGLItem row : rows) {
        checkNode(row);
        // The mark also catches duplicates: a row listed twice has index -1 the second time and is
        // skipped, so observers hear of it once.
        if (!row || row->isGroup || !row->group || row->index < 0 || holdsPlaces(row->group))
            continue;
        TListGroup *group = row->group;
        touched.push_back(group);
        tell([row, group](GroupListStoreObserver *o) { o->nodeRemoving(row, group->node()); });
        row->index = -1;
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (TListGroup *group : touched) {
        auto &groupRows = group->m_rows;
        // Kept rows close up in their order with the marked ones behind them: A B C D with B and D
        // marked becomes A C, then B D; removed is 2 and A C get places 0 and 1. Nodes are
        // released only afterwards, since the mark is read from them.
        const auto kept = std::stable_partition(groupRows.begin(), groupRows.end(),
                                                [](PGLItem row) { return row->index >= 0; });
        const int removed = int(groupRows.end() - kept);
        for (auto it = kept; it != groupRows.end(); ++it)
            m_nodes.release(*it);
        groupRows.erase(kept, groupRows.end());
        renumberRows(groupRows, 0);
        m_rowCount -= removed;
        if (group->isExpanded())
            m_shownRowCount -= removed;
    }
    if (!touched.empty())
        structureChanged();
}

// The total row count stays as it is; the shown count changes only when one group is expanded and
// the other is not.
void GroupListStore::moveRow(PGLItem row, TListGroup *to, int index)
{
    checkNode(row);
    if (!row || row->isGroup || !row->group || !owns(to) || holdsPlaces(row->group) || holdsPlaces(to))
        return;
    TListGroup *from = row->group;
    // The group is asked for the position because a sort leaves row->index out of date.
    const int at = from->positionOf(row);
    from->m_rows.erase(from->m_rows.begin() + at);
    renumberRows(from->m_rows, size_t(at));
    if (from->isExpanded())
        --m_shownRowCount;
    // Within one group the index counts without the moved row: in A B C, moving A to 2 gives B C
    // A, and 3 is clamped to 2.
    index = std::clamp(index, 0, to->rowCount());
    row->group = to;
    to->m_rows.insert(to->m_rows.begin() + index, row);
    renumberRows(to->m_rows, size_t(index));
    if (to->isExpanded())
        ++m_shownRowCount;
    structureChanged();
}

} // namespace Zarvel
