#include "grouplistlookupindex_p.h"

#include "grouplistnodestore_p.h"
#include "sortkeys_p.h"
#include <zarvel/list/tlistgroup.h>

#include <algorithm>

namespace Zarvel {

char16_t GroupListLookupIndex::keyOf(const TGLItem *row, int column)
{
    return keyOf(GroupListNodeStore::textOrEmpty(row, column - 1));
}

char16_t GroupListLookupIndex::keyOf(QAnyStringView text)
{
    if (text.isEmpty())
        return 0;
    const QChar first = text.front();
    // ASCII folds without the case tables, with the same result.
    if (first.unicode() < 0x80)
        return first.unicode() >= u'a' && first.unicode() <= u'z' ? char16_t(first.unicode() - 0x20)
                                                                  : first.unicode();
    return lookupKey(first);
}

void GroupListLookupIndex::markStale()
{
    m_stale = true;
}

void GroupListLookupIndex::readKey(PGLItem row)
{
    m_keys[positionOf(row)] = keyOf(row, m_column);
}

void GroupListLookupIndex::rowAdded(PGLItem row)
{
    if (m_stale)
        return;
    // Rows are added to the last group almost always; that one grows at the end of the array.
    const auto group = size_t(row->group->node()->index);
    if (group + 2 != m_begins.size() || size_t(m_begins.back() - m_begins[group]) != size_t(row->index)) {
        markStale();
        return;
    }
    m_keys.push_back(0);
    ++m_begins.back();
}

void GroupListLookupIndex::groupAdded()
{
    if (!m_stale)
        m_begins.push_back(m_begins.back());
}

void GroupListLookupIndex::append(GroupListLookupIndex &other, bool firstJoinsLast)
{
    if (m_stale || other.m_stale || m_column != other.m_column) {
        markStale();
        return;
    }
    const int base = int(m_keys.size());
    m_keys.insert(m_keys.end(), other.m_keys.begin(), other.m_keys.end());
    // This end is where other's first group begins, or goes on when it joins the last.
    m_begins.pop_back();
    for (size_t g = firstJoinsLast ? 1 : 0; g < other.m_begins.size(); ++g)
        m_begins.push_back(base + other.m_begins[g]);
}

void GroupListLookupIndex::reset(int column, std::vector<char16_t> keys, std::vector<int> begins)
{
    m_column = column;
    m_keys = std::move(keys);
    m_begins = std::move(begins);
    m_stale = column < 0;
}

size_t GroupListLookupIndex::positionOf(PGLItem row) const
{
    return size_t(m_begins[size_t(row->group->node()->index)]) + size_t(row->group->positionOf(row));
}

void GroupListLookupIndex::update(const Groups &groups, int column)
{
    if (m_stale || column != m_column || m_begins.size() != groups.size() + 1) {
        std::vector<char16_t> keys;
        std::vector<int> begins;
        begins.reserve(groups.size() + 1);
        begins.push_back(0);
        for (const auto &group : groups) {
            for (int r = 0; r < group->rowCount(); ++r)
                keys.push_back(keyOf(group->rowAt(r), column));
            begins.push_back(int(keys.size()));
        }
        reset(column, std::move(keys), std::move(begins));
    }
}

PGLItem GroupListLookupIndex::find(const Groups &groups, char16_t key) const
{
    if (key == 0 || m_stale || m_begins.size() != groups.size() + 1)
        return nullptr;
    const char16_t *const keys = m_keys.data();
    const char16_t *const end = keys + m_keys.size();
    const char16_t *from = keys;
    auto group = m_begins.begin();
    for (;;) {
        const char16_t *hit = std::find(from, end, key);
        if (hit == end)
            return nullptr;
        const int position = int(hit - keys);
        // The group holding the hit: the last one that begins at or before it (empty groups
        // begin where the next one does, so they are passed over).
        group = std::upper_bound(group, m_begins.end() - 1, position) - 1;
        const TListGroup &g = *groups[size_t(group - m_begins.begin())];
        if (g.isExpanded())
            return g.rowAt(position - *group);
        from = keys + *(group + 1); // a collapsed group's rows are skipped
    }
}

} // namespace Zarvel
