#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "glitem_p.h"
#include "grouplistgroups_p.h"

#include <QAnyStringView>

#include <memory>
#include <vector>

namespace Zarvel {

class TListGroup;

// The one-key lookup's index: the folded first character of every row's text in one column, in
// one contiguous array over all rows in display order, group after group, with the position of
// each group's first row. A key press scans that array instead of the rows' strings, and looks
// at a group only where the key occurs, so a key no row has costs one pass over the array.
//
// Every write to a row's text in the column reads that row's key again, and rows appended to the
// last group grow the array, so the index stays current while the list fills; changes it cannot
// follow row by row (a new sort column, a row added to a group before the last) make the whole
// index stale, and the next lookup reads it again.
class ZARVEL_LIST_EXPORT GroupListLookupIndex
{
public:
    using Groups = GroupListGroups;

    void markStale();
    // Text index of row was written, -1: all of its texts.
    void textWritten(PGLItem row, qsizetype index)
    {
        if (!m_stale && (index < 0 || index == m_column - 1))
            readKey(row);
    }
    // row was appended to its group; its texts are still to come.
    void rowAdded(PGLItem row);
    void groupAdded();
    // other's groups and rows were appended after these, other's first group joining the last
    // of these when firstJoinsLast: the keys follow when both are current for one column, else
    // the index goes stale.
    void append(GroupListLookupIndex &other, bool firstJoinsLast);

    // Takes a fresh index for column: keys of all rows group after group, begins[g] the position
    // of group g's first row, with one more entry at the end (keys.size()).
    void reset(int column, std::vector<char16_t> keys, std::vector<int> begins);

    // Brings the index up to date for column: reads everything again when it is stale.
    void update(const Groups &groups, int column);
    bool isCurrentFor(int column) const { return !m_stale && column == m_column; }
    // The column whose keys the index holds or last held.
    int column() const { return m_column; }
    // The keys in display order, for a sort to move them with their rows.
    std::vector<char16_t> &keys() { return m_keys; }
    // The first row of an expanded group, group by group, whose key is key; nullptr for none.
    PGLItem find(const Groups &groups, char16_t key) const;

    static char16_t keyOf(const TGLItem *row, int column);
    static char16_t keyOf(QAnyStringView text);

private:
    size_t positionOf(PGLItem row) const;
    void readKey(PGLItem row);

    std::vector<char16_t> m_keys;
    std::vector<int> m_begins{0};
    int m_column = -1;
    bool m_stale = true;
};

} // namespace Zarvel
