#pragma once

#include "glitem.h"

#include <memory>
#include <vector>

class TListGroup;

// The one-key lookup's index: the folded first character of every row's text in one column,
// group by group in display order, in one contiguous array. A key press searches this array
// instead of the rows' strings. Any write access to a text marks it stale; the next lookup
// reads it again.
class GroupListLookupIndex
{
public:
    using Groups = std::vector<std::unique_ptr<TListGroup>>;

    void markStale() { m_stale = true; }
    bool isStale() const { return m_stale; }
    // Reads every row's key for column (which shows text column - 1).
    void rebuild(const Groups &groups, int column);
    // The first row of an expanded group, group by group, whose key is key; nullptr for none.
    PGLItem find(const Groups &groups, char16_t key) const;

private:
    std::vector<char16_t> m_keys;
    std::vector<int> m_groupStarts; // index into m_keys of each group's first row, then the end
    bool m_stale = true;
};
