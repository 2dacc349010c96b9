#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>
#include <zarvel/list/tgrouplistcolumn.h>

#include <QLocale>
#include <Qt>

#include <cstdint>
#include <memory>
#include <vector>

namespace Zarvel {

class RowSorter;

// The sort column's keys, kept beside the rows in display order, group after group (begins[g]:
// the position of group g's first row): the numbers or dates the column's sort type reads (text
// columns keep none), and after a sort which rows tie with the row before them. A later sort by
// the same column reuses the numbers, and while the rows are still in the order of the last sort
// a flip only reverses the runs of tied rows. A write to a row's text in the column reads that
// row's key again; Clear list, or a row added anywhere but at the end of the last group, drops
// the keys, and the next sort reads them again.
class ZARVEL_LIST_EXPORT GroupListSortKeys
{
public:
    using SortType = TGroupListColumn::TSortType;

    GroupListSortKeys();
    ~GroupListSortKeys();
    GroupListSortKeys(const GroupListSortKeys &) = delete;
    GroupListSortKeys &operator=(const GroupListSortKeys &) = delete;

    void clear();
    void groupAdded();
    void rowAdded(PGLItem row);
    // Text index of row was written, -1: all of its texts.
    void textWritten(PGLItem row, qsizetype index)
    {
        if (m_kept && (index < 0 || index == m_column - 1))
            readKey(row);
    }

    // Keys for column read as type (under the current locale) are kept.
    bool hasValues(int column, SortType type) const;
    // The rows are in the order of the last sort by column, which went in *order.
    bool isInOrder(int column, SortType type, Qt::SortOrder *order) const;

    // Starts keeping keys for column: values (empty for text columns) and begins as the rows
    // stand now, no order known yet.
    void keep(int column, SortType type, std::vector<std::int64_t> values, std::vector<int> begins);
    // The rows now stand sorted in order; ties as RowSorter::ties() gives them, in display order.
    void sorted(Qt::SortOrder order);

    std::vector<std::int64_t> &values() { return m_values; }
    std::vector<std::uint8_t> &ties() { return m_ties; }
    const std::vector<int> &begins() const { return m_begins; }

private:
    size_t positionOf(PGLItem row) const;
    void readKey(PGLItem row);

    bool m_kept = false;
    bool m_inOrder = false;
    int m_column = -1;
    SortType m_type = TGroupListColumn::stText;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QLocale m_locale; // dates read under it
    std::unique_ptr<RowSorter> m_reader;
    std::vector<std::int64_t> m_values;
    std::vector<std::uint8_t> m_ties;
    std::vector<int> m_begins{0};
};

} // namespace Zarvel
