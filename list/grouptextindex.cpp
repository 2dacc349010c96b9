/*
 * Gives each distinct text a slot number and finds it again through an open-addressed hash table
 * with linear probing. Table entries hold a hash and a slot, which indexes the text in m_texts.
 * Adding looks the text up first and may grow the table before inserting; removal closes the gap
 * it leaves, so a probe can stop at the first free entry.
 */
#include "grouptextindex_p.h"

#include <QHashFunctions>

namespace Zarvel {

size_t GroupTextIndex::hashOf(QStringView text)
{
    return qHash(text, size_t(0));
}

int GroupTextIndex::find(QStringView text, size_t hash) const
{
    if (m_table.empty())
        return -1;
    const size_t mask = m_table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry &entry = m_table[i];
        if (entry.slot < 0)
            return -1;
        if (entry.hash == hash && m_texts[size_t(entry.slot)] == text)
            return entry.slot;
    }
}

std::pair<int, bool> GroupTextIndex::findOrAdd(const QString &text)
{
    const size_t hash = hashOf(text);
    if (const int slot = find(text, hash); slot >= 0)
        return {slot, false};
    // At most half the table is taken, so every probe meets a free entry and ends: with 64
    // entries, the 33rd text doubles it.
    if (size_t(m_size + 1) * 2 > m_table.size())
        grow();
    const size_t mask = m_table.size() - 1;
    size_t i = hash & mask;
    while (m_table[i].slot >= 0)
        i = (i + 1) & mask;
    const int slot = int(m_texts.size());
    m_table[i] = {hash, slot};
    m_texts.push_back(text);
    ++m_size;
    return {slot, true};
}

bool GroupTextIndex::remove(QStringView text)
{
    if (m_table.empty())
        return false;
    const size_t hash = hashOf(text);
    const size_t mask = m_table.size() - 1;
    size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
        if (m_table[i].slot < 0)
            return false;
        if (m_table[i].hash == hash && m_texts[size_t(m_table[i].slot)] == text)
            break;
    }
    // The slot is emptied but not reused before clear(), so other texts keep their numbers.
    m_texts[size_t(m_table[i].slot)] = QString();
    --m_size;
    // The entries after the gap that would no longer be found move into it.
    for (size_t j = (i + 1) & mask; m_table[j].slot >= 0; j = (j + 1) & mask) {
        const size_t home = m_table[j].hash & mask;
        // Whether home lies cyclically in (i, j]: then the entry is found without passing i.
        const bool reachable = i < j ? (home > i && home <= j) : (home > i || home <= j);
        // With the gap at 5, an entry at 7 with home 4 moves back; with home 6 it stays.
        if (!reachable) {
            m_table[i] = m_table[j];
            i = j;
        }
    }
    m_table[i] = Entry();
    return true;
}

void GroupTextIndex::clear()
{
    m_table = {};
    m_texts = {};
    m_size = 0;
}

void GroupTextIndex::grow()
{
    // Doubling from 64 keeps the size a power of two, which hash & mask relies on.
    std::vector<Entry> old(std::max<size_t>(m_table.size() * 2, 64));
    old.swap(m_table);
    const size_t mask = m_table.size() - 1;
    for (const Entry &entry : old) {
        if (entry.slot < 0)
            continue;
        size_t i = entry.hash & mask;
        while (m_table[i].slot >= 0)
            i = (i + 1) & mask;
        m_table[i] = entry;
    }
}

} // namespace Zarvel
