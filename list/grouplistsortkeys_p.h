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

// What the sorts keep beside the rows, in display order, group after group (begins[g]: the
// position of group g's first row):
//
// - the keys of every number or date column sorted so far, read once, so a later sort of such a
//   column only sorts: each row's keys of all those columns (the value and the lookup key of
//   each) share one 64-bit word, every key taking only the bits its column's range of values
//   needs; the words move with their rows on every sort and flip. A column that does not fit
//   beside the others pushes out the one sorted longest ago;
// - after a sort, which rows tie with the row before them, so that while the rows are still in
//   the order of the last sort a flip only reverses the runs of tied rows.
//
// A write to a row's text in a kept column reads that row's keys again. Clear list, or a row
// added anywhere but at the end of the last group, drops everything, and the next sort of each
// column reads its keys again.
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
    // other's groups and rows were appended after these: kept keys are dropped, and the next
    // sort of each column reads them again.
    void append(const GroupListSortKeys &other);
    // Text index of row was written, -1: all of its texts.
    void textWritten(PGLItem row, qsizetype index)
    {
        if (m_tracking && (index < 0 || index == m_sortedColumn - 1 || readsText(index)))
            readKeys(row, index);
    }

    // The rows are in the order of the last sort by column, which went in *order.
    bool isInOrder(int column, SortType type, Qt::SortOrder *order) const;
    // The keys of column read as type (dates under the current locale) are kept for rowCount rows.
    bool holds(int column, SortType type, size_t rowCount) const;
    // The kept values of column (as a sort compares them, not as the texts give them) and lookup
    // keys of the rows first .. first + n - 1; column must be held.
    void valuesOf(int column, size_t first, size_t n, std::int64_t *values, char16_t *keys) const;

    // Every row's word, in display order (empty while no column is kept), for a sort to move with
    // its rows; 64-bit like a value, so that a flip moves it as one.
    std::vector<std::int64_t> &words() { return m_words; }
    // Room for the tie flags of rowCount rows, for a sort to write.
    std::vector<std::uint8_t> &ties() { return m_ties; }
    const std::vector<int> &begins() const { return m_begins; }

    // A sort put the rows in order by column read as type; begins as they stand. Ties as
    // RowSorter::ties() gives them are in ties(). values and keys (null when not read in this
    // sort): every row's value as RowSorter::valueOf() reads it and its lookup key, in the new
    // display order, to keep from now on.
    void sorted(int column, SortType type, Qt::SortOrder order, std::vector<int> begins,
                const std::int64_t *values, const char16_t *keys);
    // The rows went the other way, their words and ties along with them.
    void flipped(Qt::SortOrder order) { m_sortedOrder = order; }

private:
    // One key in a word: codes 1 .. 2^bits - 1 stand for base .. base + 2^bits - 2, code 0 for
    // no value (an unreadable number or date, an empty lookup key).
    struct Field
    {
        std::uint8_t shift = 0;
        std::uint8_t bits = 0;
        std::uint64_t base = 1;
        std::uint64_t maxCode() const { return (std::uint64_t(1) << bits) - 1; }
        bool holds(std::uint64_t u) const { return u == 0 || (u >= base && u - base < maxCode()); }
        std::uint64_t code(std::uint64_t u) const { return (u - base + 1) & (std::uint64_t(0) - (u != 0)); }
        std::uint64_t codeIn(std::uint64_t word) const { return (word >> shift) & maxCode(); }
        std::uint64_t valueOf(std::uint64_t code) const { return code == 0 ? 0 : code - 1 + base; }
        std::uint64_t mask() const { return maxCode() << shift; }
    };
    // The smallest and largest nonzero value a field holds (low > high: none).
    struct Range
    {
        std::uint64_t low = ~std::uint64_t(0);
        std::uint64_t high = 0;
        void add(std::uint64_t u)
        {
            const std::uint64_t or0 = u | (std::uint64_t(0) - (u == 0)); // 0 counts as no value
            low = or0 < low ? or0 : low;
            high = u > high ? u : high;
        }
    };
    struct Column
    {
        int column = -1;
        SortType type = TGroupListColumn::stNumeric;
        QLocale locale; // dates read under it
        std::shared_ptr<RowSorter> reader;
        Field value, key;
        Range values, keys;
        quint64 sortedAt = 0; // the number of the sort that last used it
    };

    bool readsText(qsizetype index) const;
    size_t positionOf(PGLItem row) const;
    void readKeys(PGLItem row, qsizetype index);
    Column *find(int column);
    // What a value counts as in a field: shifted so that the unreadable one is 0 and the order
    // is the unsigned one.
    static std::uint64_t fieldValueOf(std::int64_t value)
    {
        return std::uint64_t(value) ^ (std::uint64_t(1) << 63);
    }
    // Lays the columns out again, each field sized to what it holds with room to grow, pushing
    // out the columns sorted longest ago until all fit, and rewrites every word (unless rewrite is
    // false: the caller writes them); before holds the fields as the words hold them now.
    void relayout(const std::vector<Column> &before, bool rewrite = true);

    // The last sort, the one the tie flags are of.
    bool m_tracking = false; // begins follow the rows
    bool m_inOrder = false;
    int m_sortedColumn = -1;
    SortType m_sortedType = TGroupListColumn::stText;
    Qt::SortOrder m_sortedOrder = Qt::AscendingOrder;
    QLocale m_sortedLocale;
    quint64 m_sorts = 0;

    std::vector<Column> m_columns;
    std::vector<std::int64_t> m_words;
    std::vector<std::uint8_t> m_ties;
    std::vector<int> m_begins{0};
};

} // namespace Zarvel
