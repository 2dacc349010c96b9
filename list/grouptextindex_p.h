#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace Zarvel {

// The groups of a flat model by their texts: each text added has a slot, numbered as added, that
// stays its own until the text is removed (the slot is then left unused). A table of hashes and
// slots, probed in a row: a look-up compares a text only where the hash matches, so finding a
// million rows' groups among a hundred thousand costs about a cache line each, where a hash of
// strings would read a string at every probe. Removing a text closes its gap, so look-ups never
// pass over removed texts.
class ZARVEL_LIST_EXPORT GroupTextIndex
{
public:
    // The slot of text, -1 for a text not held.
    int find(QStringView text) const { return find(text, hashOf(text)); }
    // The slot of text, given the next slot when it is new; second: whether it was.
    std::pair<int, bool> findOrAdd(const QString &text);
    // Removes text; false when it was not held.
    bool remove(QStringView text);
    void clear();
    // Texts held.
    qsizetype size() const { return m_size; }
    // Slots given, held or not.
    qsizetype slotCount() const { return qsizetype(m_texts.size()); }
    // The text of slot, empty for a slot whose text was removed.
    const QString &text(int slot) const { return m_texts[size_t(slot)]; }

private:
    struct Entry
    {
        size_t hash = 0;
        int slot = -1; // -1: free
    };
    static size_t hashOf(QStringView text);
    int find(QStringView text, size_t hash) const;
    void grow();

    std::vector<Entry> m_table; // a power of two long, at most half full
    std::vector<QString> m_texts;
    qsizetype m_size = 0;
};

} // namespace Zarvel
