#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "glitem.h"

#include <memory>
#include <vector>

class TListGroup;

// The one-key lookup's index: the folded first character of every row's text in one column, in
// one contiguous array over all rows in display order, group after group, with the position of
// each group's first row. A key press scans that array instead of the rows' strings, and looks
// at a group only where the key occurs, so a key no row has costs one pass over the array.
//
// Write access to a row's texts marks that row for a fresh read at the next lookup; changes it
// cannot follow row by row (clear, a new sort column, a row added to a group before the last,
// very many touched rows) make the whole index stale, and the next lookup reads it again.
class ZARVEL_LIST_EXPORT GroupListLookupIndex
{
public:
    using Groups = std::vector<std::unique_ptr<TListGroup>>;

    void markStale();
    // node's texts may change.
    void touch(PGLItem node);
    // row was appended to its group; its texts are still to come.
    void rowAdded(PGLItem row);
    void groupAdded();

    // Takes a fresh index for column: keys of all rows group after group, begins[g] the position
    // of group g's first row, with one more entry at the end (keys.size()).
    void reset(int column, std::vector<char16_t> keys, std::vector<int> begins);

    // Brings the index up to date for column: reads again what was touched, or everything.
    void update(const Groups &groups, int column);
    // The first row of an expanded group, group by group, whose key is key; nullptr for none.
    PGLItem find(const Groups &groups, char16_t key) const;

    static char16_t keyOf(const QStringList &texts, int column);

private:
    size_t positionOf(PGLItem row) const;

    std::vector<char16_t> m_keys;
    std::vector<int> m_begins{0};
    std::vector<PGLItem> m_touched;
    int m_column = -1;
    bool m_stale = true;
};
