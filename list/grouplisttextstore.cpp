#include "grouplisttextstore_p.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Zarvel {

namespace {
using Record = GroupListTextRecord;

constexpr size_t LongRecord = 0x4000; // from this size on a record is long
constexpr size_t ShortCount = 255;    // texts a short record holds at most
constexpr size_t NarrowBytes = 127;   // characters' bytes one-byte ends reach
constexpr quint16 LongTag = 1;
constexpr quint16 NarrowTag = 2;
constexpr quint16 TightTag = 4;
constexpr size_t TightHead = 2;
constexpr size_t ShortHead = 4;
constexpr size_t LongHead = 16;
// Below the allocator's threshold for mapping pages of their own, so chunks freed by one list
// are reused by the next fill like any other memory instead of faulting in fresh pages.
constexpr size_t ChunkBytes = 64 * 1024 - 64;
// Records bigger than this get a chunk of their own, so the shared chunk is not cut short.
constexpr size_t OwnChunk = 16 * 1024;

size_t evenUp(size_t n)
{
    return (n + 1) & ~size_t(1);
}

// Records start at multiples of 4 bytes.
size_t recordSize(size_t n)
{
    return (n + 3) & ~size_t(3);
}

// A record's head as numbers.
struct Layout
{
    size_t count;
    size_t room;
    size_t capacity;
    size_t entrySize; // 1, 2 or 4 (long)
    bool tight = false;
    size_t headBytes() const { return entrySize == 4 ? LongHead : tight ? TightHead : ShortHead; }
    // Where the characters begin: always at an even offset, so UTF-16 texts can be read in place.
    size_t charactersAt() const { return headBytes() + evenUp(room * entrySize); }
};

struct Entry
{
    size_t end; // byte offset of the text's end in the record's characters
    bool wide;
};

Q_ALWAYS_INLINE Entry entryAt(const char *entries, size_t entrySize, qsizetype index)
{
    if (entrySize == 1) {
        const auto v = quint8(entries[index]);
        return {size_t(v & 0x7Fu), (v & 0x80u) != 0};
    }
    if (entrySize == 2) {
        quint16 v;
        std::memcpy(&v, entries + 2 * index, 2);
        return {size_t(v & 0x7FFFu), (v & 0x8000u) != 0};
    }
    quint32 v;
    std::memcpy(&v, entries + 4 * index, 4);
    return {size_t(v & 0x7FFFFFFFu), (v & 0x80000000u) != 0};
}

Q_ALWAYS_INLINE Layout layoutOf(const Record *record)
{
    const quint16 tag = record->tag;
    if (tag & LongTag) [[unlikely]] {
        quint32 v[3];
        std::memcpy(v, reinterpret_cast<const char *>(record) + 4, sizeof v);
        return {v[0], v[1], v[2], 4};
    }
    if (tag & TightTag) {
        // Exactly as big as its texts: the size follows from the last text's end.
        const size_t count = tag >> 8;
        Layout layout{count, count, 0, tag & NarrowTag ? 1u : 2u, true};
        const size_t used = count ? entryAt(reinterpret_cast<const char *>(record) + TightHead,
                                            layout.entrySize, qsizetype(count) - 1)
                                        .end
                                  : 0;
        layout.capacity = recordSize(layout.charactersAt() + used);
        return layout;
    }
    return {record->count, record->room, size_t(tag >> 3) * 2, tag & NarrowTag ? 1u : 2u};
}

void writeHead(void *to, const Layout &layout)
{
    char *at = static_cast<char *>(to);
    if (layout.entrySize == 4) {
        const quint16 tag[2] = {LongTag, 0};
        const quint32 v[3] = {quint32(layout.count), quint32(layout.room), quint32(layout.capacity)};
        std::memcpy(at, tag, sizeof tag);
        std::memcpy(at + 4, v, sizeof v);
        return;
    }
    const quint16 narrow = layout.entrySize == 1 ? NarrowTag : 0;
    if (layout.tight) {
        const auto tag = quint16(layout.count << 8 | TightTag | narrow);
        std::memcpy(at, &tag, sizeof tag);
        return;
    }
    const Record head{quint16((layout.capacity / 2) << 3 | narrow), quint8(layout.count),
                      quint8(layout.room)};
    std::memcpy(at, &head, sizeof head);
}

// The ends' size for room ends and that many characters' bytes in a record of capacity bytes.
size_t entrySizeFor(size_t room, size_t characters, size_t capacity)
{
    if (capacity >= LongRecord || room > ShortCount)
        return 4;
    return characters <= NarrowBytes ? 1 : 2;
}

// A tight record's size for count texts of that many characters' bytes (two-byte ends or
// narrower); LongRecord or more when they need a long one.
size_t tightSize(size_t count, size_t characters)
{
    const size_t entrySize = characters <= NarrowBytes ? 1 : 2;
    return count > ShortCount ? LongRecord : recordSize(TightHead + evenUp(count * entrySize) + characters);
}

// The smallest record for count texts of that many characters' bytes.
size_t smallestSize(size_t count, size_t characters)
{
    const size_t size = tightSize(count, characters);
    return size < LongRecord ? size : recordSize(LongHead + 4 * count + characters);
}

void setEntry(char *entries, size_t entrySize, qsizetype index, size_t end, bool wide)
{
    if (entrySize == 1) {
        entries[index] = char(quint8(end | (wide ? 0x80u : 0u)));
    } else if (entrySize == 2) {
        const auto v = quint16(end | (wide ? 0x8000u : 0u));
        std::memcpy(entries + 2 * index, &v, 2);
    } else {
        const auto v = quint32(end | (wide ? 0x80000000u : 0u));
        std::memcpy(entries + 4 * index, &v, 4);
    }
}

// Text index of a record laid out as layout: where its characters are, and how many bytes.
struct Span
{
    const char *data;
    size_t bytes;
    bool wide;
};

Q_ALWAYS_INLINE Span spanOf(const Record *record, const Layout &layout, qsizetype index)
{
    const char *entries = reinterpret_cast<const char *>(record) + layout.headBytes();
    const Entry e = entryAt(entries, layout.entrySize, index);
    size_t start = index ? entryAt(entries, layout.entrySize, index - 1).end : 0;
    if (e.wide)
        start = evenUp(start);
    return {reinterpret_cast<const char *>(record) + layout.charactersAt() + start, e.end - start, e.wide};
}

size_t usedCharacters(const Record *record, const Layout &layout)
{
    if (!layout.count)
        return 0;
    const char *entries = reinterpret_cast<const char *>(record) + layout.headBytes();
    return entryAt(entries, layout.entrySize, qsizetype(layout.count) - 1).end;
}

// Four code units at a time: the usual texts are short, and this is done for every text written.
Q_ALWAYS_INLINE bool fitsLatin1(QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    quint64 high = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 units;
        std::memcpy(&units, p + i, 8);
        high |= units;
    }
    for (; i < n; ++i)
        high |= p[i];
    // The mask picks the high byte of each of the four units. Units from the tail loop sit in the
    // lowest 16 bits, which it covers as well.
    return (high & 0xFF00FF00FF00FF00u) == 0;
}

// Four UTF-16 code units to four Latin-1 bytes (their low bytes); their high bytes are or-ed
// into high.
Q_ALWAYS_INLINE void narrowFour(const char16_t *from, char *to, quint64 &high)
{
    quint64 units;
    std::memcpy(&units, from, 8);
    high |= units;
    // Gathers the low bytes: "ABCD" is read as 0x0044004300420041 and becomes 0x44434241, which
    // little-endian storage lays out as A, B, C, D. The callers use this only on little-endian
    // machines for that reason.
    const auto bytes = quint32((units & 0xFF) | ((units >> 8) & 0xFF00) | ((units >> 16) & 0xFF0000) |
                               ((units >> 24) & 0xFF000000));
    std::memcpy(to, &bytes, 4);
}

// Narrows text to Latin-1 at to, checking as it goes; false (and to half written) when a code
// unit does not fit. One pass over the characters instead of a check and then a copy; the last
// block overlaps the one before instead of a loop over the rest, as the usual texts are short.
Q_ALWAYS_INLINE bool narrowIfLatin1(const char16_t *from, qsizetype size, char *to)
{
#ifdef __SSE2__
    if (size >= 8) {
        __m128i high = _mm_setzero_si128();
        const auto eight = [&](qsizetype at) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at));
            high = _mm_or_si128(high, units);
            // Packing saturates units that do not fit, but high has recorded them by then, so the
            // result is rejected anyway.
            _mm_storel_epi64(reinterpret_cast<__m128i *>(to + at), _mm_packus_epi16(units, units));
        };
        qsizetype i = 0;
        for (; i + 8 <= size; i += 8)
            eight(i);
        // For 11 characters the blocks start at 0 and 3: characters 3 to 7 are written twice with
        // the same bytes, and nothing is written past the end.
        if (i < size)
            eight(size - 8);
        // The shift leaves each unit's high byte alone; the mask is 0xFFFF only when all sixteen
        // compared bytes are zero.
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi16(high, 8), _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (size >= 4) {
            quint64 high = 0;
            qsizetype i = 0;
            for (; i + 4 <= size; i += 4)
                narrowFour(from + i, to + i, high);
            // The same overlap with smaller blocks: 6 characters take blocks at 0 and 2.
            if (i < size)
                narrowFour(from + size - 4, to + size - 4, high);
            return (high & 0xFF00FF00FF00FF00u) == 0;
        }
    }
    // Up to three characters come here, and on big-endian machines longer texts as well.
    char16_t high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        high |= from[i];
        to[i] = char(from[i]);
    }
    return high < 0x100;
}

// Does not check: the text must be known to fit Latin-1, as high bytes are dropped without a sign.
// Writes exactly size bytes.
void narrow(const char16_t *from, qsizetype size, char *to)
{
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 4 <= size; i += 4) {
            quint64 units;
            std::memcpy(&units, from + i, 8);
            const auto bytes = quint32((units & 0xFF) | ((units >> 8) & 0xFF00) | ((units >> 16) & 0xFF0000) |
                                       ((units >> 24) & 0xFF000000));
            std::memcpy(to + i, &bytes, 4);
        }
    }
    for (; i < size; ++i)
        to[i] = char(from[i]);
}
} // namespace

QAnyStringView GroupListTextStore::text(const Record *record, qsizetype index)
{
    const Span span = spanOf(record, layoutOf(record), index);
    if (span.wide)
        return QStringView(reinterpret_cast<const char16_t *>(span.data), qsizetype(span.bytes / 2));
    return QLatin1String(span.data, qsizetype(span.bytes));
}

GroupListTextStore::Piece GroupListTextStore::pieceOf(const Record *record, qsizetype index)
{
    const Span span = spanOf(record, layoutOf(record), index);
    if (span.wide)
        return {span.data, qsizetype(span.bytes / 2), Piece::Utf16};
    return {span.data, qsizetype(span.bytes), Piece::Latin1};
}

// A Narrowed piece still points at UTF-16 and is converted when written, while a Latin1 piece
// comes from a record and is copied as it is.
Q_ALWAYS_INLINE GroupListTextStore::Piece GroupListTextStore::pieceOf(QStringView text)
{
    return {text.utf16(), text.size(), fitsLatin1(text) ? Piece::Narrowed : Piece::Utf16};
}

size_t GroupListTextStore::characterBytes(const std::vector<Piece> &pieces)
{
    size_t at = 0;
    for (const Piece &p : pieces)
        at = p.kind == Piece::Utf16 ? evenUp(at) + 2 * size_t(p.size) : at + size_t(p.size);
    return at;
}

size_t GroupListTextStore::layoutSize(const std::vector<Piece> &pieces, size_t capacity)
{
    const size_t characters = characterBytes(pieces);
    if (capacity == 0)
        return smallestSize(pieces.size(), characters);
    const size_t n = pieces.size();
    const size_t entrySize = entrySizeFor(n, characters, capacity);
    if (entrySize != 4 && tightSize(n, characters) == capacity)
        return capacity;
    const Layout layout{n, n, capacity, entrySize};
    return layout.charactersAt() + characters;
}

size_t GroupListTextStore::capacityFor(const std::vector<Piece> &pieces)
{
    const size_t size = layoutSize(pieces, 0);
    Q_ASSERT(size < 0x80000000u);
    return size;
}

void GroupListTextStore::write(char *to, size_t capacity, const std::vector<Piece> &pieces)
{
    const size_t n = pieces.size();
    const size_t bytes = characterBytes(pieces);
    const size_t entrySize = entrySizeFor(n, bytes, capacity);
    const Layout layout{n, n, capacity, entrySize, entrySize != 4 && tightSize(n, bytes) == capacity};
    writeHead(to, layout);
    char *entries = to + layout.headBytes();
    char *characters = to + layout.charactersAt();
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        const Piece &p = pieces[i];
        switch (p.kind) {
        case Piece::Utf16:
            if (at & 1)
                characters[at++] = 0;
            std::memcpy(characters + at, p.data, 2 * size_t(p.size));
            at += 2 * size_t(p.size);
            break;
        case Piece::Latin1:
            std::memcpy(characters + at, p.data, size_t(p.size));
            at += size_t(p.size);
            break;
        case Piece::Narrowed:
            narrow(static_cast<const char16_t *>(p.data), p.size, characters + at);
            at += size_t(p.size);
            break;
        }
        setEntry(entries, layout.entrySize, qsizetype(i), at, p.kind == Piece::Utf16);
    }
}

Record *GroupListTextStore::allocate(size_t bytes)
{
    if (bytes > OwnChunk) {
        // Size and used are equal, so the chunk is full from the start. When it is the sole chunk,
        // the next small record finds no space in it and opens a shared one.
        Chunk own{std::make_unique_for_overwrite<char[]>(bytes), bytes, bytes};
        char *data = own.data.get();
        // Before the shared chunk, which keeps taking the small records.
        m_chunks.insert(m_chunks.empty() ? m_chunks.end() : m_chunks.end() - 1, std::move(own));
        m_held += bytes;
        return reinterpret_cast<Record *>(data);
    }
    // What is left of the old chunk stays empty; new records go to the last chunk alone.
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < bytes)
        m_chunks.push_back({std::make_unique_for_overwrite<char[]>(ChunkBytes), ChunkBytes, 0});
    Chunk &last = m_chunks.back();
    char *data = last.data.get() + last.used;
    last.used += bytes;
    m_held += bytes;
    return reinterpret_cast<Record *>(data);
}

bool GroupListTextStore::isLastRecord(const Record *record) const
{
    if (m_chunks.empty())
        return false;
    const Chunk &last = m_chunks.back();
    return reinterpret_cast<const char *>(record) + layoutOf(record).capacity == last.data.get() + last.used;
}

void GroupListTextStore::release(Record *record)
{
    if (!record)
        return;
    const size_t capacity = layoutOf(record).capacity;
    if (isLastRecord(record)) { // its room is taken by the next record
        m_chunks.back().used -= capacity;
        m_held -= capacity;
    } else {
        m_unused += capacity;
    }
}

Record *GroupListTextStore::rewrite(Record *record, const std::vector<Piece> &pieces)
{
    if (record) {
        const size_t capacity = layoutOf(record).capacity;
        const size_t size = layoutSize(pieces, capacity);
        if (size <= capacity) {
            // In place, through a copy: the pieces may be the record's own texts.
            m_scratch.resize(capacity);
            write(m_scratch.data(), capacity, pieces);
            std::memcpy(static_cast<void *>(record), m_scratch.data(), size);
            return record;
        }
    }
    const size_t capacity = capacityFor(pieces);
    if (record && isLastRecord(record) && capacity <= OwnChunk) {
        Chunk &last = m_chunks.back();
        const size_t begin = last.used - layoutOf(record).capacity;
        if (last.size - begin >= capacity) { // grows where it is
            m_scratch.resize(capacity);
            write(m_scratch.data(), capacity, pieces);
            std::memcpy(static_cast<void *>(record), m_scratch.data(), capacity);
            m_held += capacity - (last.used - begin);
            last.used = begin + capacity;
            return record;
        }
    }
    Record *moved = allocate(capacity);
    write(reinterpret_cast<char *>(moved), capacity, pieces);
    release(record);
    return moved;
}

Record *GroupListTextStore::reserve(quint32 room)
{
    if (room == 0)
        return nullptr;
    const size_t entrySize = room > ShortCount ? 4 : 1; // no characters yet
    Layout layout{0, room, 0, entrySize};
    const size_t size = recordSize(layout.charactersAt());
    if (size >= LongRecord)
        return nullptr;
    layout.capacity = size;
    Record *record = allocate(size);
    writeHead(record, layout);
    return record;
}

// A row's first text: a record of its own at the end of the last chunk.
Record *GroupListTextStore::create(const Piece &piece)
{
    const size_t bytes = size_t(piece.size) * (piece.kind == Piece::Utf16 ? 2 : 1);
    const Layout layout{1, 1, smallestSize(1, bytes), bytes <= NarrowBytes ? 1u : 2u, true};
    if (layout.capacity >= LongRecord) {
        m_pieces.assign(1, piece);
        return rewrite(nullptr, m_pieces);
    }
    Record *record = allocate(layout.capacity);
    writeHead(record, layout);
    char *entries = reinterpret_cast<char *>(record) + layout.headBytes();
    setEntry(entries, layout.entrySize, 0, bytes, piece.kind == Piece::Utf16);
    char *characters = reinterpret_cast<char *>(record) + layout.charactersAt();
    if (piece.kind == Piece::Utf16)
        std::memcpy(characters, piece.data, bytes);
    else
        narrow(static_cast<const char16_t *>(piece.data), piece.size, characters);
    return record;
}

Record *GroupListTextStore::create(std::span<const QStringView> texts)
{
    const size_t n = texts.size();
    if (n == 0)
        return nullptr;
    // Room for the texts in UTF-16, each one behind a padding byte, with two-byte ends: what the
    // record takes at most.
    size_t most = ShortHead + 2 * n;
    size_t latin1 = 0;
    for (const QStringView text : texts) {
        most += 2 * size_t(text.size()) + 1;
        latin1 += size_t(text.size());
    }
    most = evenUp(most);
    if (n > ShortCount || most >= LongRecord || most > OwnChunk) {
        m_pieces.clear();
        for (const QStringView text : texts)
            m_pieces.push_back(pieceOf(text));
        return rewrite(nullptr, m_pieces);
    }
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < most)
        m_chunks.push_back({std::make_unique_for_overwrite<char[]>(ChunkBytes), ChunkBytes, 0});
    Chunk &last = m_chunks.back();
    char *to = last.data.get() + last.used;
    // One-byte ends when the texts' characters, all Latin-1, would fit them; a text beyond
    // Latin-1 may still make them too long, and the characters then move up for two-byte ends.
    Layout layout{n, n, 0, latin1 <= NarrowBytes ? 1u : 2u, true};
    char *characters = to + layout.charactersAt();
    quint16 ends[ShortCount]; // with the wide flag in the top bit, as two-byte ends hold them
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        const QStringView text = texts[i];
        const bool wide = !narrowIfLatin1(text.utf16(), text.size(), characters + at);
        if (wide) { // written again over the narrowed attempt
            if (at & 1)
                characters[at++] = 0;
            std::memcpy(characters + at, text.utf16(), 2 * size_t(text.size()));
            at += 2 * size_t(text.size());
        } else {
            at += size_t(text.size());
        }
        ends[i] = quint16(at | (wide ? 0x8000u : 0u));
    }
    char *entries = to + TightHead;
    if (layout.entrySize == 1 && at <= NarrowBytes) {
        for (size_t i = 0; i < n; ++i)
            entries[i] = char(quint8(ends[i] | ends[i] >> 8));
    } else {
        if (layout.entrySize == 1) {
            const size_t from = layout.charactersAt();
            layout.entrySize = 2;
            std::memmove(to + layout.charactersAt(), to + from, at);
        }
        std::memcpy(entries, ends, 2 * n);
    }
    layout.capacity = recordSize(layout.charactersAt() + at);
    writeHead(to, layout);
    last.used += layout.capacity;
    m_held += layout.capacity;
    return reinterpret_cast<Record *>(to);
}

Record *GroupListTextStore::append(Record *record, QStringView text)
{
    const Piece piece = pieceOf(text);
    if (!record)
        return create(piece);
    {
        // The usual fill: the texts of the row just added, one by one at the end of the last
        // chunk, in the record's own form.
        const Layout before = layoutOf(record);
        const size_t used = usedCharacters(record, before);
        const size_t start = piece.kind == Piece::Utf16 ? evenUp(used) : used;
        const size_t end = start + size_t(piece.size) * (piece.kind == Piece::Utf16 ? 2 : 1);
        Layout after = before;
        after.count = before.count + 1;
        after.room = std::max(before.room, after.count);
        const size_t size = recordSize(after.charactersAt() + end);
        const bool sameForm =
            before.entrySize == 4 || (!before.tight && (after.room <= ShortCount && size < LongRecord &&
                                                        (before.entrySize == 2 || end <= NarrowBytes)));
        bool fits = sameForm && size <= before.capacity;
        if (sameForm && !fits && isLastRecord(record) && size <= OwnChunk) {
            Chunk &last = m_chunks.back();
            const size_t begin = last.used - before.capacity;
            if (last.size - begin >= size) {
                m_held += size - before.capacity;
                last.used = begin + size;
                after.capacity = size;
                fits = true;
            }
        }
        if (fits) {
            char *base = reinterpret_cast<char *>(record);
            char *characters = base + before.charactersAt();
            if (after.charactersAt() != before.charactersAt()) { // more ends: the characters move up
                std::memmove(base + after.charactersAt(), characters, used);
                characters = base + after.charactersAt();
            }
            if (start != used)
                characters[used] = 0;
            if (piece.kind == Piece::Utf16)
                std::memcpy(characters + start, piece.data, 2 * size_t(piece.size));
            else
                narrow(static_cast<const char16_t *>(piece.data), piece.size, characters + start);
            setEntry(base + after.headBytes(), after.entrySize, qsizetype(before.count), end,
                     piece.kind == Piece::Utf16);
            writeHead(record, after);
            return record;
        }
    }
    m_pieces.clear();
    for (qsizetype i = 0; i < count(record); ++i)
        m_pieces.push_back(pieceOf(record, i));
    m_pieces.push_back(piece);
    return rewrite(record, m_pieces);
}

Record *GroupListTextStore::replace(Record *record, qsizetype index, QStringView text)
{
    m_pieces.clear();
    // The other texts stay pieces of the old record, with their widths as stored; only the new one
    // is checked for Latin-1.
    for (qsizetype i = 0; i < count(record); ++i)
        m_pieces.push_back(i == index ? pieceOf(text) : pieceOf(record, i));
    return rewrite(record, m_pieces);
}

Record *GroupListTextStore::assign(Record *record, const QStringList &texts)
{
    // No texts means no record, so the old one is given back and the row holds null.
    if (texts.isEmpty()) {
        release(record);
        return nullptr;
    }
    m_pieces.clear();
    for (const QString &t : texts)
        m_pieces.push_back(pieceOf(t));
    return rewrite(record, m_pieces);
}

Record *GroupListTextStore::copy(const Record *record)
{
    if (!record || count(record) == 0)
        return nullptr;
    m_pieces.clear();
    for (qsizetype i = 0; i < count(record); ++i)
        m_pieces.push_back(pieceOf(record, i));
    const size_t capacity = capacityFor(m_pieces);
    Record *to = allocate(capacity);
    write(reinterpret_cast<char *>(to), capacity, m_pieces);
    return to;
}

void GroupListTextStore::absorb(GroupListTextStore &other)
{
    // Other's last chunk becomes the one new records go to; the room left in this one's stays
    // unused, under one chunk.
    for (Chunk &chunk : other.m_chunks)
        m_chunks.push_back(std::move(chunk));
    m_held += other.m_held;
    m_unused += other.m_unused;
    other.m_chunks.clear();
    other.clear();
}

void GroupListTextStore::clear()
{
    // Assigning an empty vector frees the chunks and the vector's own array, so records and views
    // taken from them are void.
    m_chunks = std::vector<Chunk>();
    m_held = 0;
    m_unused = 0;
    // The scratch buffer survives for the next fill unless one big record has made it larger than
    // a chunk.
    if (m_scratch.capacity() > ChunkBytes)
        m_scratch = std::vector<char>();
}

} // namespace Zarvel
