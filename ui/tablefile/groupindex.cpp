/*
 * Numbers captions from 0 upward, keeping the last answer in front of the hash.
 */
#include "groupindex.h"

qsizetype GroupIndex::find(QStringView caption, bool *added)
{
    *added = false;
    // Without the number test, an empty first caption would match the empty m_last and yield -1.
    if (m_lastNumber >= 0 && caption == m_last)
        return m_lastNumber;
    m_last = caption.toString();
    const auto found = m_index.constFind(m_last);
    if (found != m_index.cend()) {
        m_lastNumber = found.value();
    } else {
        m_lastNumber = m_index.size();
        m_index.insert(m_last, m_lastNumber);
        *added = true;
    }
    return m_lastNumber;
}

void GroupIndex::clear()
{
    m_index.clear();
    m_last.clear();
    m_lastNumber = -1;
}
