#include <zarvel/list/tlistgroup.h>

#include "grouplistnodestore_p.h"
#include "groupliststore_p.h"
#include "listlogging_p.h"
#include <zarvel/list/listerror.h>

#include <algorithm>
#include <utility>

namespace Zarvel {

using namespace Qt::StringLiterals;

TListGroup::TListGroup(GroupListStore *store, PGLItem node, int index) : m_store(store), m_node(node)
{
    m_node->group = this;
    m_node->index = index;
    m_node->isGroup = true;
}

const TGroupList *TListGroup::list() const
{
    return m_store->firstList();
}

TGroupList *TListGroup::list()
{
    return m_store->firstList();
}

// Out of line, as every accessor of the handle: a program built with other library settings
// (a debug standard library) lays the row storage out differently.
int TListGroup::rowCount() const
{
    return m_places >= 0 ? m_places : int(m_rows.size());
}

bool TListGroup::holdsPlaces() const
{
    return m_places >= 0;
}

bool TListGroup::isExpanded() const
{
    return m_expanded;
}

void TListGroup::checkIndex(int index) const
{
    if (index < 0 || index >= rowCount())
        throw ListError(u"Index out of bounds"_s);
}

// A row handed out by its place is told that place: whatever asks for the row's place next
// (a click, a key press, the lookup, a write to its texts) finds it without a search.
PGLItem TListGroup::placedRowAt(size_t index) const
{
    if (m_places >= 0)
        return m_store->placeRow(const_cast<TListGroup *>(this), int(index));
    PGLItem row = m_rows[index];
    row->index = int(index);
    return row;
}

bool TListGroup::validIndex(int index, const char *asking, const void *site) const
{
    if (index >= 0 && index < rowCount())
        return true;
    if (firstWarningFrom(site))
        qCWarning(lcZarvelList, "TListGroup::%s(%d): index out of bounds, %d rows", asking, index,
                  rowCount());
    return false;
}

PGLItem TListGroup::rowAt(int index) const
{
    return validIndex(index, "rowAt", ZARVEL_LIST_CALL_SITE) ? placedRowAt(size_t(index)) : nullptr;
}

PGLItem TListGroup::checkedRowAt(int index) const
{
    checkIndex(index);
    return placedRowAt(size_t(index));
}

QString TListGroup::caption() const
{
    return GroupListNodeStore::textOrEmpty(m_node, 0).toString();
}

TGLConstTexts TListGroup::rowTextsAt(int index) const
{
    const bool valid = validIndex(index, "rowTextsAt", ZARVEL_LIST_CALL_SITE);
    return m_store->textsOf(valid ? placedRowAt(size_t(index)) : nullptr);
}

TGLTexts TListGroup::rowTextsAt(int index)
{
    const bool valid = validIndex(index, "rowTextsAt", ZARVEL_LIST_CALL_SITE);
    return m_store->textsOf(valid ? placedRowAt(size_t(index)) : nullptr);
}

TGLConstTexts TListGroup::checkedRowTextsAt(int index) const
{
    checkIndex(index);
    return m_store->textsOf(placedRowAt(size_t(index)));
}

TGLTexts TListGroup::checkedRowTextsAt(int index)
{
    checkIndex(index);
    return m_store->textsOf(placedRowAt(size_t(index)));
}

int TListGroup::indexOfRow(PGLItem node) const
{
    if (!node)
        return -1;
    m_store->checkNode(node);
    if (node->isGroup || node->group != this)
        return -1;
    return positionOf(node);
}

PGLItem TListGroup::heldRowAt(int index) const
{
    if (index < 0 || index >= rowCount())
        return nullptr;
    return m_places >= 0 ? m_store->heldPlace(this, index) : placedRowAt(size_t(index));
}

// A row's stored place answers while it holds; a sort leaves it as it was. A place's node keeps
// its index while it lives: its rows never move.
int TListGroup::positionOf(PGLItem row) const
{
    if (m_places >= 0)
        return row->index;
    const auto i = size_t(row->index);
    return i < m_rows.size() && m_rows[i] == row ? row->index : searchRow(row);
}

// A row asked for after the rows moved, and not handed out by its place since, is searched for:
// the group's array read in order, cheaper than renumbering every row's node, a write in no
// order each. Once the searches have read as many rows as the group holds, it is renumbered.
int TListGroup::searchRow(PGLItem node) const
{
    if (m_searched < m_rows.size()) {
        const auto at = std::find(m_rows.begin(), m_rows.end(), node);
        const auto read = size_t(at - m_rows.begin()) + 1;
        m_searched = quint32(std::min(size_t(m_searched) + read, m_rows.size()));
        if (at == m_rows.end())
            return -1;
        node->index = int(at - m_rows.begin());
        return node->index;
    }
    for (size_t k = 0; k < m_rows.size(); ++k)
        m_rows[k]->index = int(k);
    const auto i = size_t(node->index);
    return i < m_rows.size() && m_rows[i] == node ? node->index : -1;
}

void TListGroup::closeRows()
{
    // Its spare room would stay unused (a few pointers per group, a tenth of the heap with small
    // groups). An array of many millions of rows is mapped by the allocator on its own, where the
    // spare room's pages were never touched and take no memory, while giving it back would copy
    // the whole array into fresh pages.
    constexpr size_t MappedRows = (size_t(32) << 20) / sizeof(PGLItem);
    if (m_rows.capacity() < MappedRows)
        m_rows.shrink_to_fit();
}

void TListGroup::appendRow(PGLItem row)
{
    row->group = this;
    row->index = rowCount();
    m_rows.push_back(row);
}

} // namespace Zarvel
