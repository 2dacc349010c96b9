#include "moduletable.h"

void ModuleTable::appendRow(QStringView group, const QStringView (&texts)[ColumnCount])
{
    // Rows of one group mostly come together: the last group is found without a lookup.
    if (m_lastGroupIndex < 0 || group != m_lastGroup) {
        m_lastGroup = group.toString();
        const auto found = m_groupIndex.constFind(m_lastGroup);
        if (found != m_groupIndex.cend()) {
            m_lastGroupIndex = found.value();
        } else {
            m_lastGroupIndex = qsizetype(m_groups.size());
            m_groups.push_back(Group{m_lastGroup, {}});
            m_groupIndex.insert(m_lastGroup, m_lastGroupIndex);
        }
    }
    m_groups[size_t(m_lastGroupIndex)].rows.push_back(rowCount());
    for (const QStringView text : texts) {
        m_chars.append(text);
        m_ends.push_back(m_chars.size());
    }
}

void ModuleTable::clear()
{
    m_chars.clear();
    m_ends.clear();
    m_groups.clear();
    m_groupIndex.clear();
    m_lastGroup.clear();
    m_lastGroupIndex = -1;
}

void ModuleTable::reserve(qsizetype chars, qsizetype cells)
{
    m_chars.reserve(chars);
    m_ends.reserve(size_t(cells));
}
