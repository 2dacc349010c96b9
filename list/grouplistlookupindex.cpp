#include "grouplistlookupindex.h"

#include "sortkeys.h"
#include "tlistgroup.h"

#include <algorithm>

namespace {
// Beyond this many touched rows reading everything again is as cheap.
constexpr size_t MaxTouched = 4096;
} // namespace

char16_t GroupListLookupIndex::keyOf(const QStringList &texts, int column)
{
    const int text = column - 1;
    return text >= 0 && text < texts.size() ? lookupKey(texts.at(text)) : char16_t(0);
}

void GroupListLookupIndex::markStale()
{
    m_stale = true;
    m_touched.clear();
}

void GroupListLookupIndex::touch(PGLItem node)
{
    if (m_stale || node->isGroup)
        return;
    if (m_touched.size() >= MaxTouched)
        markStale();
    else
        m_touched.push_back(node);
}

void GroupListLookupIndex::rowAdded(PGLItem row)
{
    if (m_stale)
        return;
    const auto group = size_t(row->group->node()->index);
    if (group >= m_keys.size()) {
        markStale();
        return;
    }
    m_keys[group].push_back(0);
    touch(row);
}

void GroupListLookupIndex::groupAdded()
{
    if (!m_stale)
        m_keys.emplace_back();
}

void GroupListLookupIndex::reset(int column, size_t groupCount)
{
    m_column = column;
    m_keys.assign(groupCount, {});
    m_touched.clear();
    m_stale = false;
}

void GroupListLookupIndex::setGroupKeys(size_t group, std::vector<char16_t> keys)
{
    m_keys[group] = std::move(keys);
}

void GroupListLookupIndex::update(const Groups &groups, int column)
{
    if (m_stale || column != m_column || m_keys.size() != groups.size()) {
        reset(column, groups.size());
        for (size_t g = 0; g < groups.size(); ++g) {
            const TListGroup &group = *groups[g];
            std::vector<char16_t> &keys = m_keys[g];
            keys.reserve(size_t(group.rowCount()));
            for (int r = 0; r < group.rowCount(); ++r)
                keys.push_back(keyOf(group.rowTextsAt(r), column));
        }
        return;
    }
    for (PGLItem row : m_touched)
        m_keys[size_t(row->group->node()->index)][size_t(row->index)] = keyOf(row->texts, column);
    m_touched.clear();
}

PGLItem GroupListLookupIndex::find(const Groups &groups, char16_t key) const
{
    if (key == 0 || m_stale || m_keys.size() != groups.size())
        return nullptr;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (!groups[g]->isExpanded())
            continue;
        const std::vector<char16_t> &keys = m_keys[g];
        const auto hit = std::find(keys.begin(), keys.end(), key);
        if (hit != keys.end())
            return groups[g]->rowAt(int(hit - keys.begin()));
    }
    return nullptr;
}
