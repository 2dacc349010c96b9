#include "grouplistlookupindex.h"

#include "sortkeys.h"
#include "tlistgroup.h"

#include <algorithm>

void GroupListLookupIndex::rebuild(const Groups &groups, int column)
{
    m_keys.clear();
    m_groupStarts.clear();
    m_groupStarts.reserve(groups.size() + 1);
    const int text = column - 1;
    for (const auto &group : groups) {
        m_groupStarts.push_back(int(m_keys.size()));
        const TListGroup &g = *group;
        for (int r = 0; r < g.rowCount(); ++r) {
            const QStringList &texts = g.rowTextsAt(r);
            m_keys.push_back(text >= 0 && text < texts.size() ? lookupKey(texts.at(text)) : char16_t(0));
        }
    }
    m_groupStarts.push_back(int(m_keys.size()));
    m_stale = false;
}

PGLItem GroupListLookupIndex::find(const Groups &groups, char16_t key) const
{
    if (key == 0 || m_groupStarts.size() != groups.size() + 1)
        return nullptr;
    size_t g = 0;
    auto from = m_keys.begin();
    while (g < groups.size()) {
        if (!groups[g]->isExpanded()) {
            from = m_keys.begin() + m_groupStarts[g + 1];
            ++g;
            continue;
        }
        const auto end = m_keys.begin() + m_groupStarts[g + 1];
        const auto hit = std::find(from, end, key);
        if (hit != end)
            return groups[g]->rowAt(int(hit - (m_keys.begin() + m_groupStarts[g])));
        from = end;
        ++g;
    }
    return nullptr;
}
