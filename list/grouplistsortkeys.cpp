#include "grouplistsortkeys_p.h"

#include "grouplistnodestore_p.h"
#include "sortkeys_p.h"
#include <zarvel/list/tlistgroup.h>

namespace Zarvel {

namespace {
bool readsValues(TGroupListColumn::TSortType type)
{
    return type == TGroupListColumn::stNumeric || type == TGroupListColumn::stDate;
}
} // namespace

GroupListSortKeys::GroupListSortKeys() = default;
GroupListSortKeys::~GroupListSortKeys() = default;

void GroupListSortKeys::clear()
{
    m_kept = false;
    m_inOrder = false;
    m_column = -1;
    m_reader.reset();
    m_values = std::vector<std::int64_t>();
    m_ties = std::vector<std::uint8_t>();
    m_begins = {0};
}

size_t GroupListSortKeys::positionOf(PGLItem row) const
{
    return size_t(m_begins[size_t(row->group->node()->index)]) + size_t(row->group->positionOf(row));
}

void GroupListSortKeys::groupAdded()
{
    if (m_kept)
        m_begins.push_back(m_begins.back());
}

void GroupListSortKeys::rowAdded(PGLItem row)
{
    if (!m_kept)
        return;
    const auto group = size_t(row->group->node()->index);
    if (group + 2 != m_begins.size() || size_t(m_begins.back() - m_begins[group]) != size_t(row->index)) {
        clear();
        return;
    }
    // No texts yet: unreadable until the column's text is written.
    if (readsValues(m_type))
        m_values.push_back(RowSorter::Unreadable);
    m_ties.push_back(0);
    ++m_begins.back();
    m_inOrder = false;
}

void GroupListSortKeys::readKey(PGLItem row)
{
    m_inOrder = false;
    if (readsValues(m_type))
        m_values[positionOf(row)] = m_reader->valueOf(GroupListNodeStore::textOrEmpty(row, m_column - 1));
}

bool GroupListSortKeys::hasValues(int column, SortType type) const
{
    return m_kept && column == m_column && type == m_type && readsValues(type) &&
           (type != TGroupListColumn::stDate || m_locale == QLocale());
}

bool GroupListSortKeys::isInOrder(int column, SortType type, Qt::SortOrder *order) const
{
    if (!m_kept || !m_inOrder || column != m_column || type != m_type)
        return false;
    if (type == TGroupListColumn::stDate && m_locale != QLocale())
        return false;
    *order = m_order;
    return true;
}

void GroupListSortKeys::keep(int column, SortType type, std::vector<std::int64_t> values,
                             std::vector<int> begins)
{
    m_kept = true;
    m_inOrder = false;
    m_column = column;
    m_type = type;
    m_locale = QLocale();
    m_reader = std::make_unique<RowSorter>(type, Qt::AscendingOrder, m_locale);
    m_values = std::move(values);
    m_begins = std::move(begins);
    m_ties.assign(size_t(m_begins.back()), 0);
}

void GroupListSortKeys::sorted(Qt::SortOrder order)
{
    m_inOrder = true;
    m_order = order;
}

} // namespace Zarvel
