#include "grouplisttextstore_p.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Zarvel {

namespace {
using Record = GroupListTextRecord;

constexpr quint32 LongRecord = 0x8000; // from this capacity on, the ends take 32 bits
constexpr size_t HeadBytes = sizeof(Record);
// Below the allocator's threshold for mapping pages of their own, so chunks freed by one list
// are reused by the next fill like any other memory instead of faulting in fresh pages.
constexpr size_t ChunkBytes = 64 * 1024 - 64;
// Records bigger than this get a chunk of their own, so the shared chunk is not cut short.
constexpr size_t OwnChunk = 16 * 1024;

size_t entrySizeOf(quint32 capacity)
{
    return capacity < LongRecord ? 2 : 4;
}

size_t align4(size_t n)
{
    return (n + 3) & ~size_t(3);
}

size_t evenUp(size_t n)
{
    return (n + 1) & ~size_t(1);
}

struct Entry
{
    size_t end; // byte offset of the text's end in the record's characters
    bool wide;
};

const char *entriesOf(const Record *record)
{
    return reinterpret_cast<const char *>(record + 1);
}

Entry entryAt(const Record *record, qsizetype index)
{
    const char *entries = entriesOf(record);
    if (record->capacity < LongRecord) {
        quint16 v;
        std::memcpy(&v, entries + 2 * index, 2);
        return {size_t(v & 0x7FFFu), (v & 0x8000u) != 0};
    }
    quint32 v;
    std::memcpy(&v, entries + 4 * index, 4);
    return {size_t(v & 0x7FFFFFFFu), (v & 0x80000000u) != 0};
}

void setEntry(char *entries, size_t entrySize, qsizetype index, size_t end, bool wide)
{
    if (entrySize == 2) {
        const auto v = quint16(end | (wide ? 0x8000u : 0u));
        std::memcpy(entries + 2 * index, &v, 2);
    } else {
        const auto v = quint32(end | (wide ? 0x80000000u : 0u));
        std::memcpy(entries + 4 * index, &v, 4);
    }
}

const char *charactersOf(const Record *record)
{
    return entriesOf(record) + size_t(record->room) * entrySizeOf(record->capacity);
}

size_t usedCharacters(const Record *record)
{
    return record->count ? entryAt(record, record->count - 1).end : 0;
}

// UTF-16 texts start at an even offset, so their code units can be read in place.
size_t startOf(const Record *record, qsizetype index, bool wide)
{
    const size_t start = index ? entryAt(record, index - 1).end : 0;
    return wide ? evenUp(start) : start;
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
    return (high & 0xFF00FF00FF00FF00u) == 0;
}

// Four UTF-16 code units to four Latin-1 bytes (their low bytes); their high bytes are or-ed
// into high.
Q_ALWAYS_INLINE void narrowFour(const char16_t *from, char *to, quint64 &high)
{
    quint64 units;
    std::memcpy(&units, from, 8);
    high |= units;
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
            _mm_storel_epi64(reinterpret_cast<__m128i *>(to + at), _mm_packus_epi16(units, units));
        };
        qsizetype i = 0;
        for (; i + 8 <= size; i += 8)
            eight(i);
        if (i < size)
            eight(size - 8);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi16(high, 8), _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (size >= 4) {
            quint64 high = 0;
            qsizetype i = 0;
            for (; i + 4 <= size; i += 4)
                narrowFour(from + i, to + i, high);
            if (i < size)
                narrowFour(from + size - 4, to + size - 4, high);
            return (high & 0xFF00FF00FF00FF00u) == 0;
        }
    }
    char16_t high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        high |= from[i];
        to[i] = char(from[i]);
    }
    return high < 0x100;
}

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
    const Entry e = entryAt(record, index);
    const size_t start = startOf(record, index, e.wide);
    const char *data = charactersOf(record) + start;
    if (e.wide)
        return QStringView(reinterpret_cast<const char16_t *>(data), qsizetype((e.end - start) / 2));
    return QLatin1String(data, qsizetype(e.end - start));
}

GroupListTextStore::Piece GroupListTextStore::pieceOf(const Record *record, qsizetype index)
{
    const Entry e = entryAt(record, index);
    const size_t start = startOf(record, index, e.wide);
    const char *data = charactersOf(record) + start;
    if (e.wide)
        return {data, qsizetype((e.end - start) / 2), Piece::Utf16};
    return {data, qsizetype(e.end - start), Piece::Latin1};
}

Q_ALWAYS_INLINE GroupListTextStore::Piece GroupListTextStore::pieceOf(QStringView text)
{
    return {text.utf16(), text.size(), fitsLatin1(text) ? Piece::Narrowed : Piece::Utf16};
}

size_t GroupListTextStore::layoutSize(const std::vector<Piece> &pieces, size_t entrySize)
{
    size_t at = 0;
    for (const Piece &p : pieces)
        at = p.kind == Piece::Utf16 ? evenUp(at) + 2 * size_t(p.size) : at + size_t(p.size);
    return HeadBytes + pieces.size() * entrySize + at;
}

quint32 GroupListTextStore::capacityFor(const std::vector<Piece> &pieces)
{
    const size_t shortForm = align4(layoutSize(pieces, 2));
    if (shortForm < LongRecord)
        return quint32(shortForm);
    const size_t longForm = align4(layoutSize(pieces, 4));
    Q_ASSERT(longForm < 0x80000000u);
    return quint32(longForm);
}

void GroupListTextStore::write(char *to, quint32 capacity, const std::vector<Piece> &pieces)
{
    const size_t entrySize = entrySizeOf(capacity);
    const Record head{quint32(pieces.size()), quint32(pieces.size()), capacity};
    std::memcpy(to, &head, HeadBytes);
    char *entries = to + HeadBytes;
    char *characters = entries + pieces.size() * entrySize;
    size_t at = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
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
        setEntry(entries, entrySize, qsizetype(i), at, p.kind == Piece::Utf16);
    }
}

Record *GroupListTextStore::allocate(size_t bytes)
{
    if (bytes > OwnChunk) {
        Chunk own{std::make_unique_for_overwrite<char[]>(bytes), bytes, bytes};
        char *data = own.data.get();
        // Before the shared chunk, which keeps taking the small records.
        m_chunks.insert(m_chunks.empty() ? m_chunks.end() : m_chunks.end() - 1, std::move(own));
        m_held += bytes;
        return reinterpret_cast<Record *>(data);
    }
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
    return reinterpret_cast<const char *>(record) + record->capacity == last.data.get() + last.used;
}

void GroupListTextStore::release(Record *record)
{
    if (!record)
        return;
    if (isLastRecord(record)) { // its room is taken by the next record
        m_chunks.back().used -= record->capacity;
        m_held -= record->capacity;
    } else {
        m_unused += record->capacity;
    }
}

Record *GroupListTextStore::rewrite(Record *record, const std::vector<Piece> &pieces)
{
    if (record && layoutSize(pieces, entrySizeOf(record->capacity)) <= record->capacity) {
        // In place, through a copy: the pieces may be the record's own texts.
        const quint32 capacity = record->capacity;
        m_scratch.resize(capacity);
        write(m_scratch.data(), capacity, pieces);
        std::memcpy(static_cast<void *>(record), m_scratch.data(), layoutSize(pieces, entrySizeOf(capacity)));
        return record;
    }
    const quint32 capacity = capacityFor(pieces);
    if (record && isLastRecord(record) && capacity <= OwnChunk) {
        Chunk &last = m_chunks.back();
        const size_t begin = last.used - record->capacity;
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
    const size_t size = align4(HeadBytes + 2 * size_t(room));
    if (size >= LongRecord)
        return nullptr;
    Record *record = allocate(size);
    record->count = 0;
    record->room = room;
    record->capacity = quint32(size);
    return record;
}

// A row's first text: a record of its own at the end of the last chunk.
Record *GroupListTextStore::create(const Piece &piece)
{
    const size_t bytes = size_t(piece.size) * (piece.kind == Piece::Utf16 ? 2 : 1);
    const size_t size = align4(HeadBytes + 2 + bytes);
    if (size >= LongRecord) {
        m_pieces.assign(1, piece);
        return rewrite(nullptr, m_pieces);
    }
    Record *record = allocate(size);
    record->count = 1;
    record->room = 1;
    record->capacity = quint32(size);
    char *entries = reinterpret_cast<char *>(record + 1);
    setEntry(entries, 2, 0, bytes, piece.kind == Piece::Utf16);
    char *characters = entries + 2;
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
    // Room for the texts in UTF-16, each one behind a padding byte: what the record takes at most.
    size_t most = HeadBytes + 2 * n;
    for (const QStringView text : texts)
        most += 2 * size_t(text.size()) + 1;
    most = align4(most);
    if (most >= LongRecord || most > OwnChunk) {
        m_pieces.clear();
        for (const QStringView text : texts)
            m_pieces.push_back(pieceOf(text));
        return rewrite(nullptr, m_pieces);
    }
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < most)
        m_chunks.push_back({std::make_unique_for_overwrite<char[]>(ChunkBytes), ChunkBytes, 0});
    Chunk &last = m_chunks.back();
    char *to = last.data.get() + last.used;
    char *entries = to + HeadBytes;
    char *characters = entries + 2 * n;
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
        setEntry(entries, 2, qsizetype(i), at, wide);
    }
    const size_t size = align4(HeadBytes + 2 * n + at);
    const Record head{quint32(n), quint32(n), quint32(size)};
    std::memcpy(to, &head, HeadBytes);
    last.used += size;
    m_held += size;
    return reinterpret_cast<Record *>(to);
}

Record *GroupListTextStore::append(Record *record, QStringView text)
{
    const Piece piece = pieceOf(text);
    if (!record)
        return create(piece);
    {
        // The usual fill: the texts of the row just added, one by one at the end of the last chunk.
        const size_t entrySize = entrySizeOf(record->capacity);
        const size_t used = usedCharacters(record);
        const size_t start = piece.kind == Piece::Utf16 ? evenUp(used) : used;
        const size_t end = start + size_t(piece.size) * (piece.kind == Piece::Utf16 ? 2 : 1);
        const size_t oldCount = record->count;
        const size_t room = std::max<size_t>(record->room, oldCount + 1);
        const size_t size = align4(HeadBytes + room * entrySize + end);
        bool fits = size <= record->capacity;
        if (!fits && isLastRecord(record) &&
            entrySizeOf(quint32(std::min<size_t>(size, LongRecord))) == entrySize && size <= OwnChunk) {
            Chunk &last = m_chunks.back();
            const size_t begin = last.used - record->capacity;
            if (last.size - begin >= size) {
                m_held += size - record->capacity;
                last.used = begin + size;
                record->capacity = quint32(size);
                fits = true;
            }
        }
        if (fits) {
            char *entries = reinterpret_cast<char *>(record + 1);
            char *characters = entries + size_t(record->room) * entrySize;
            if (room > record->room) { // no room for one more end: the characters move up
                std::memmove(characters + entrySize, characters, used);
                characters += entrySize;
                record->room = quint32(room);
            }
            if (start != used)
                characters[used] = 0;
            if (piece.kind == Piece::Utf16)
                std::memcpy(characters + start, piece.data, 2 * size_t(piece.size));
            else
                narrow(static_cast<const char16_t *>(piece.data), piece.size, characters + start);
            setEntry(entries, entrySize, qsizetype(oldCount), end, piece.kind == Piece::Utf16);
            ++record->count;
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
    for (qsizetype i = 0; i < count(record); ++i)
        m_pieces.push_back(i == index ? pieceOf(text) : pieceOf(record, i));
    return rewrite(record, m_pieces);
}

Record *GroupListTextStore::assign(Record *record, const QStringList &texts)
{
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
    if (!record || record->count == 0)
        return nullptr;
    m_pieces.clear();
    for (qsizetype i = 0; i < count(record); ++i)
        m_pieces.push_back(pieceOf(record, i));
    const quint32 capacity = capacityFor(m_pieces);
    Record *to = allocate(capacity);
    write(reinterpret_cast<char *>(to), capacity, m_pieces);
    return to;
}

void GroupListTextStore::clear()
{
    m_chunks = std::vector<Chunk>();
    m_held = 0;
    m_unused = 0;
    if (m_scratch.capacity() > ChunkBytes)
        m_scratch = std::vector<char>();
}

} // namespace Zarvel
