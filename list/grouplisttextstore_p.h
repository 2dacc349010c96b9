#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QAnyStringView>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace Zarvel {

// The texts of one node, packed into one record: a head, the end of every text (with room for
// a few more, so that filling a row moves no characters), then the characters. Each text is
// stored in Latin-1 when every code unit fits, in UTF-16 otherwise, so the usual German texts
// take one byte per character, and a row's one text beyond Latin-1 takes two bytes a character
// alone.
//
// A record made for its texts, as a row added with them, is tight: a 2-byte head (this struct's
// tag alone: flags, and the count in its high byte), its size following from the texts it holds.
// One written in place, or made with room for more ends, is short: a 4-byte head (tag: its size in
// 2-byte units and flags; count and room). Both have ends of one byte while their characters take
// at most 127 bytes, of two bytes below 16 KiB. A long record (tag's lowest bit set), for more than
// 255 texts or 16 KiB, has a 16-byte head (tag, 2 bytes unused, then count, room and size in 32
// bits) and 4-byte ends.
struct GroupListTextRecord
{
    quint16 tag;
    quint8 count; // not in a tight record
    quint8 room;  // ends the record has room for, count or more
};

// Bulk storage for the texts of the nodes of one list: big chunks, records bumped into the last
// one. A write that fits the record's room is done in place, an append to the last record grows
// it where it is, anything else moves the record to the end. Clearing frees whole chunks.
//
// Views handed out stay valid until the next write or clear.
class ZARVEL_LIST_EXPORT GroupListTextStore
{
public:
    using Record = GroupListTextRecord;

    GroupListTextStore() = default;
    GroupListTextStore(const GroupListTextStore &) = delete;
    GroupListTextStore &operator=(const GroupListTextStore &) = delete;
    GroupListTextStore(GroupListTextStore &&) = default;
    GroupListTextStore &operator=(GroupListTextStore &&) = default;

    static qsizetype count(const Record *record)
    {
        if (!record)
            return 0;
        if (record->tag & 1) {
            quint32 n;
            std::memcpy(&n, reinterpret_cast<const char *>(record) + 4, 4);
            return qsizetype(n);
        }
        return record->tag & 4 ? record->tag >> 8 : record->count;
    }
    // Text index of record, 0 <= index < count(record).
    static QAnyStringView text(const Record *record, qsizetype index);

    // An empty record with room for the ends of that many texts; nullptr for none.
    Record *reserve(quint32 room);
    // A record holding texts, sized once: a whole row written in one go. nullptr for none.
    Record *create(std::span<const QStringView> texts);
    // Each write takes the record's place before and returns its place after.
    Record *append(Record *record, QStringView text);
    Record *replace(Record *record, qsizetype index, QStringView text);
    Record *assign(Record *record, const QStringList &texts);
    // A copy of a record of another store, for compaction.
    Record *copy(const Record *record);
    // The record's room goes unused until the next clear.
    void release(Record *record);
    // Takes over the records of other, which is left empty: whole chunks change hands, so every
    // record stays where it is and its views stay valid.
    void absorb(GroupListTextStore &other);

    void clear();
    // Most of the bytes held are rooms of records that moved: copying the live records to a
    // fresh store would give back more than it costs.
    bool wantsCompaction() const { return m_unused > CompactAbove && m_unused > m_held / 2; }

private:
    static constexpr size_t CompactAbove = 256 * 1024;

    // One text to write: stored Latin-1 or UTF-16, or new UTF-16 that fits Latin-1.
    struct Piece
    {
        const void *data;
        qsizetype size; // code units
        enum Kind : unsigned char
        {
            Latin1,
            Utf16,
            Narrowed
        } kind;
    };
    struct Chunk
    {
        std::unique_ptr<char[]> data;
        size_t size;
        size_t used;
    };

    static Piece pieceOf(const Record *record, qsizetype index);
    static Piece pieceOf(QStringView text);
    Record *create(const Piece &piece);
    // The characters' bytes of pieces, paddings before UTF-16 texts included.
    static size_t characterBytes(const std::vector<Piece> &pieces);
    // The bytes pieces take in a record of capacity bytes (0: the smallest record for them).
    static size_t layoutSize(const std::vector<Piece> &pieces, size_t capacity);
    static size_t capacityFor(const std::vector<Piece> &pieces);
    static void write(char *to, size_t capacity, const std::vector<Piece> &pieces);

    Record *allocate(size_t bytes);
    bool isLastRecord(const Record *record) const;
    // Writes pieces as record's new content, in place when they fit, else at the end.
    Record *rewrite(Record *record, const std::vector<Piece> &pieces);

    std::vector<Chunk> m_chunks; // the last one takes new records
    size_t m_held = 0;           // bytes of all records, moved ones included
    size_t m_unused = 0;         // bytes of records that moved
    std::vector<Piece> m_pieces;
    std::vector<char> m_scratch;
};

} // namespace Zarvel
