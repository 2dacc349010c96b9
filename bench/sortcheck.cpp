/*
 * Judges a finished sort from neighbouring rows alone: each row is compared with the one before it
 * in its group, and counters gather the breaks for the final message.
 */
#include "sortcheck.h"

#include "sortkeyreading.h"

SortCheck::SortCheck(int text, Qt::SortOrder order) : m_text(text), m_order(order) {}

int SortCheck::compare(QStringView a, QStringView b) const
{
    int result = 0;
    if (isDateColumn(m_text) || isNumberColumn(m_text)) {
        const int x = intKey(m_text, a), y = intKey(m_text, b);
        result = x < y ? -1 : x > y ? 1 : 0;
    } else {
        result = lessNoCase(a, b) ? -1 : lessNoCase(b, a) ? 1 : 0;
    }
    // Negating leaves 0 as 0, so ties face the same made-order test in both directions;
    // descending, 70 before 40 gives 1, then -1, which is in order.
    return m_order == Qt::AscendingOrder ? result : -result;
}

void SortCheck::row(qint64 made, QStringView text)
{
    // Groups are numbered from 0 at their first row, so an empty group takes no number.
    if (!m_hasPrevious)
        ++m_group;
    if (m_hasPrevious) {
        ++m_pairs;
        const int c = compare(m_previous, text);
        const bool misplaced = c > 0;
        const bool unstable = c == 0 && made < m_previousMade;
        m_misplaced += misplaced;
        m_unstable += unstable;
        if ((misplaced || unstable) && m_firstFailedGroup < 0)
            m_firstFailedGroup = m_group;
    }
    // Keeps the buffer: no allocation per row once it is long enough.
    m_previous.resize(text.size());
    std::copy(text.begin(), text.end(), m_previous.begin());
    m_previousMade = made;
    m_hasPrevious = true;
}

std::string SortCheck::failure() const
{
    // An empty string means passed, also when no group had two rows to compare.
    if (passed())
        return {};
    return "not sorted: " + std::to_string(m_misplaced) + " of " + std::to_string(m_pairs) +
           " neighbouring rows out of order, " + std::to_string(m_unstable) +
           " equal keys out of their previous order, first in group " + std::to_string(m_firstFailedGroup);
}
