/*
 * Moves the content of another store into this one and leaves the other empty. Groups with a join
 * index hand their rows to a group already here; the rest follow as new groups at the end. Rows
 * move first, then the nodes, then the remaining groups, and the counts are carried over before
 * the other store is cleared.
 */
#include "groupliststore_p.h"

#include <zarvel/list/tlistgroup.h>

#include <vector>

namespace Zarvel {

void GroupListStore::append(GroupListStore &other, std::span<const int> joins)
{
    if (&other == this || (other.m_groups.empty() && other.m_rowCount == 0))
        return;
    const size_t before = m_groups.size();
    const auto joinOf = [&](size_t g) { return g < joins.size() ? joins[g] : -1; };
    // The lookup keys can follow the join where the rows stay in their order group after group:
    // other's first group alone may go on with the last group here.
    bool inOrder = true;
    bool firstJoinsLast = false;
    std::vector<bool> joined(other.m_groups.size(), false);
    std::vector<TListGroup *> grown;
    for (size_t g = 0; g < other.m_groups.size(); ++g) {
        const int into = joinOf(g);
        if (into < 0)
            continue;
        // With three groups here, joins {2} keeps the order, while {0} or {-1, 2} puts rows ahead
        // of existing or earlier ones, so the keys cannot simply be appended.
        if (g == 0 && size_t(into) + 1 == before)
            firstJoinsLast = true;
        else
            inOrder = false;
        TListGroup *from = other.m_groups[g];
        TListGroup *to = m_groups[size_t(into)];
        const int rows = from->rowCount();
        to->m_rows.reserve(to->m_rows.size() + size_t(rows));
        for (PGLItem row : from->m_rows)
            to->appendRow(row);
        from->m_rows = std::vector<PGLItem>();
        if (to->isExpanded())
            m_shownRowCount += rows;
        // Taken off here because the rest of other's shown count is added below: five rows going
        // from an expanded to a collapsed group leave the shown total.
        if (from->isExpanded())
            other.m_shownRowCount -= rows;
        to->rowsMoved();
        joined[g] = true;
        grown.push_back(to);
    }

    if (inOrder) {
        m_lookupIndex.append(other.m_lookupIndex, firstJoinsLast);
        m_sortKeys.append(other.m_sortKeys);
    } else {
        m_lookupIndex.markStale();
        m_sortKeys.clear();
    }

    // Collected before the joined groups are erased, and released only once m_nodes has absorbed
    // them.
    std::vector<PGLItem> joinedNodes;
    for (size_t g = 0; g < joined.size(); ++g)
        if (joined[g])
            joinedNodes.push_back(other.m_groups[g]->node());
    other.m_groups.eraseMarked(joined);
    if (!other.m_groups.empty() && !m_groups.empty())
        m_groups.back()->closeRows();
    // A grown group is skipped only where it ends up last, with no group of other following.
    for (TListGroup *group : grown)
        if (group != m_groups.back() || !other.m_groups.empty())
            group->closeRows();
    m_nodes.absorb(other.m_nodes);
    // The joined groups' own nodes hold captions no group shows any more.
    for (PGLItem node : joinedNodes)
        m_nodes.release(node);
    m_rowCount += other.m_rowCount;
    m_shownRowCount += other.m_shownRowCount;
    m_groups.absorb(other.m_groups, this);
    other.m_rowCount = 0;
    other.m_shownRowCount = 0;
    other.clear();
    if (m_groups.size() != before || !grown.empty())
        tell([](GroupListStoreObserver *o) { o->layoutChanged(); });
}

} // namespace Zarvel
