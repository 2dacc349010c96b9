#pragma once

#include "glitem.h"

#include <memory>
#include <vector>

class TListGroup;

// The one-key lookup's index: the folded first character of every row's text in one column,
// per group in display order, in one contiguous array per group. A key press searches these
// arrays instead of the rows' strings.
//
// Write access to a row's texts marks that row for a fresh read at the next lookup; changes it
// cannot follow row by row (clear, a new sort column, very many touched rows) make the whole
// index stale, and the next lookup reads it again.
class GroupListLookupIndex
{
public:
    using Groups = std::vector<std::unique_ptr<TListGroup>>;

    void markStale();
    // node's texts may change.
    void touch(PGLItem node);
    // row was appended to its group; its texts are still to come.
    void rowAdded(PGLItem row);
    void groupAdded();

    // Starts an index for column over groupCount groups; setGroupKeys fills each group.
    void reset(int column, size_t groupCount);
    void setGroupKeys(size_t group, std::vector<char16_t> keys);

    // Brings the index up to date for column: reads again what was touched, or everything.
    void update(const Groups &groups, int column);
    // The first row of an expanded group, group by group, whose key is key; nullptr for none.
    PGLItem find(const Groups &groups, char16_t key) const;

    static char16_t keyOf(const QStringList &texts, int column);

private:
    std::vector<std::vector<char16_t>> m_keys;
    std::vector<PGLItem> m_touched;
    int m_column = -1;
    bool m_stale = true;
};
