#include "groupliststore_p.h"

#include <zarvel/list/listerror.h>
#include <zarvel/list/tlistgroup.h>

#include <algorithm>
#include <utility>

namespace Zarvel {

using namespace Qt::StringLiterals;

GroupListStoreObserver::~GroupListStoreObserver() = default;

GroupListStore::GroupListStore()
{
    m_lookupIndex.reset(-1, {}, {0});
}

GroupListStore::~GroupListStore() = default;

void GroupListStore::addObserver(GroupListStoreObserver *observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void GroupListStore::removeObserver(GroupListStoreObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

TGroupList *GroupListStore::firstList() const
{
    for (const GroupListStoreObserver *observer : m_observers) {
        if (TGroupList *list = observer->observingList())
            return list;
    }
    return nullptr;
}

// A handle is stale when the store it came from has been cleared since: this one, or one a list
// showed before (kept in debug builds for one more swap, cleared). A live handle of another store
// is none of this one's, but not stale.
void GroupListStore::checkNode(PGLItem node) const
{
#ifndef NDEBUG
    if (!node)
        return;
    const GroupListStore *from = node->group ? node->group->m_store : this;
    if (!from->m_nodes.isCurrent(node))
        throw ListError(u"Node used after Clear list"_s);
#else
    Q_UNUSED(node);
#endif
}

void GroupListStore::checkGroup(const TListGroup *group) const
{
#ifndef NDEBUG
    if (group && !group->m_store->m_nodes.isCurrent(group->node()))
        throw ListError(u"Group used after Clear list"_s);
#else
    Q_UNUSED(group);
#endif
}

bool GroupListStore::owns(const TListGroup *group) const
{
    checkGroup(group);
    return holds(group);
}

bool GroupListStore::holds(const TListGroup *group) const
{
    return group && group->m_store == this;
}

// --- filling at the end ---

void GroupListStore::clear()
{
#ifndef NDEBUG
    m_retiredGroups = std::move(m_groups);
    for (TListGroup *group : m_retiredGroups)
        group->m_rows = std::vector<PGLItem>();
#endif
    m_groups.clear();
    m_toggled = {};
    m_places.clear();
    m_placeGroups = 0;
    m_nodes.clear();
    m_rowCount = 0;
    m_shownRowCount = 0;
    // Both stay current while the store fills again, so the first key press or sort after a
    // refill does not read every row.
    m_lookupIndex.reset(m_sortColumn >= 0 ? m_sortColumn : m_lookupIndex.column(), {}, {0});
    m_sortKeys.clear();
    tell([](GroupListStoreObserver *o) { o->storeReset(); });
}

TListGroup *GroupListStore::appendGroup(QStringView caption)
{
    // Rows are added to the last group almost always: the one before is full now.
    // Groups of one list tend to be alike in size: the new one starts with room for as many rows
    // as the one before, so that filling many small groups does not grow each array step by step.
    size_t expectedRows = 0;
    if (!m_groups.empty()) {
        m_groups.back()->closeRows();
        expectedRows = std::min<size_t>(m_groups.back()->m_rows.size(), 4096);
    }
    PGLItem node = m_nodes.create();
    m_nodes.appendText(node, caption);
    TListGroup *group = m_groups.append(this, node);
    group->m_rows.reserve(expectedRows);
    m_lookupIndex.groupAdded();
    m_sortKeys.groupAdded();
    tell([group](GroupListStoreObserver *o) { o->groupInserted(group); });
    return group;
}

PGLItem GroupListStore::appendRow(TListGroup *group, int textCount)
{
    // A group of places has its count from its source.
    if (holdsPlaces(group))
        return nullptr;
    PGLItem row = m_nodes.create(textCount);
    rowAdded(group, row);
    tell([row](GroupListStoreObserver *o) { o->rowAppended(row); });
    return row;
}

PGLItem GroupListStore::appendRow(TListGroup *group, std::span<const QStringView> texts)
{
    if (holdsPlaces(group))
        return nullptr;
    // The row's record is sized once and its texts narrowed in the same pass.
    PGLItem row = m_nodes.create(texts);
    rowAdded(group, row);
    if (!texts.empty()) {
        m_lookupIndex.textWritten(row, -1);
        m_sortKeys.textWritten(row, -1);
    }
    tell([row](GroupListStoreObserver *o) { o->rowAppended(row); });
    return row;
}

void GroupListStore::fillPlace(PGLItem row, std::span<const QStringView> texts)
{
    if (row->texts || texts.empty())
        return;
    m_nodes.writeTexts(row, texts);
    m_lookupIndex.textWritten(row, -1);
    m_sortKeys.textWritten(row, -1);
}

void GroupListStore::rowAdded(TListGroup *group, PGLItem row)
{
    group->appendRow(row);
    ++m_rowCount;
    if (group->isExpanded())
        ++m_shownRowCount;
    m_lookupIndex.rowAdded(row);
    m_sortKeys.rowAdded(row);
}

// --- texts ---

void GroupListStore::replaceText(PGLItem node, qsizetype index, QStringView text)
{
    tell([&](GroupListStoreObserver *o) { o->textChanging(node, index); });
    m_nodes.replaceText(node, index, text);
    if (!node->isGroup) {
        m_lookupIndex.textWritten(node, index);
        m_sortKeys.textWritten(node, index);
    }
    tell([&](GroupListStoreObserver *o) { o->textChanged(node, index); });
}

void GroupListStore::setTexts(PGLItem node, const QStringList &texts)
{
    tell([&](GroupListStoreObserver *o) { o->textChanging(node, -1); });
    m_nodes.setTexts(node, texts);
    if (!node->isGroup) {
        m_lookupIndex.textWritten(node, -1);
        m_sortKeys.textWritten(node, -1);
    }
    tell([&](GroupListStoreObserver *o) { o->textChanged(node, -1); });
}

// --- groups shown ---

bool GroupListStore::setExpanded(TListGroup *group, bool expanded)
{
    if (!owns(group) || group->m_expanded == expanded)
        return false;
    group->m_expanded = expanded;
    m_shownRowCount += expanded ? group->rowCount() : -group->rowCount();
    tell([group](GroupListStoreObserver *o) { o->groupToggled(group); });
    return true;
}

void GroupListStore::setAllExpanded(bool expanded)
{
    // Taken out while the observers hear of it, in case one of them toggles all again.
    std::vector<TListGroup *> toggled = std::exchange(m_toggled, {});
    toggled.clear();
    for (TListGroup *group : m_groups) {
        if (group->m_expanded == expanded)
            continue;
        group->m_expanded = expanded;
        m_shownRowCount += expanded ? group->rowCount() : -group->rowCount();
        toggled.push_back(group);
    }
    if (!toggled.empty())
        tell([&toggled](GroupListStoreObserver *o) { o->groupsToggled(toggled); });
    toggled.clear();
    m_toggled = std::move(toggled);
}

// --- lookup ---

void GroupListStore::takeSortIndicator(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    // The keys were read as the rows came when the store kept them for this column; otherwise
    // the next lookup reads them.
    if (!m_lookupIndex.isCurrentFor(column))
        m_lookupIndex.markStale();
}

void GroupListStore::clearSortIndicator()
{
    if (m_sortColumn < 0)
        return;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_lookupIndex.markStale();
    tell([](GroupListStoreObserver *o) { o->sorted(-1, Qt::AscendingOrder, true); });
}

void GroupListStore::setLookupColumn(int column)
{
    // Current from the first row on, unless rows came before the column was set.
    if (m_rowCount == 0)
        m_lookupIndex.reset(column, {}, std::vector<int>(m_groups.size() + 1, 0));
    else
        m_lookupIndex.markStale();
}

PGLItem GroupListStore::lookUp(char16_t key)
{
    // Places are looked up at their source (TGroupListRowProvider::lookUpRow()).
    if (m_sortColumn < 0 || m_placeGroups > 0)
        return nullptr;
    if (m_rowSource)
        m_rowSource->readPlaces(*this);
    m_lookupIndex.update(m_groups, m_sortColumn);
    return m_lookupIndex.find(m_groups, key);
}

} // namespace Zarvel
