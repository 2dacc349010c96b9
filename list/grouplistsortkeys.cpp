/*
 * Keeps the number and date keys of past sorts packed in one 64-bit word per row, so that a later
 * sort by such a column need not read its texts. sorted() records a sort's order and group starts
 * and codes a newly read column into the words; holds() and valuesOf() then give the keys back.
 * Between sorts, groupAdded(), rowAdded() and readKeys() keep the words and begins in step with
 * the rows, or clear() gives them up. relayout() decides which columns share the word, so a Field
 * copied before it is stale afterwards.
 */
#include "grouplistsortkeys_p.h"

#include "grouplistlookupindex_p.h"
#include "grouplistnodestore_p.h"
#include "sortkeys_p.h"
#include <zarvel/list/tlistgroup.h>

#include <algorithm>
#include <bit>

namespace Zarvel {

namespace {
constexpr std::uint64_t SignBit = std::uint64_t(1) << 63;
// A field never takes the whole word: its mask and its room to grow stay in range.
constexpr int WidestField = 62;
constexpr int WordBits = 64;

bool readsValues(TGroupListColumn::TSortType type)
{
    return type == TGroupListColumn::stNumeric || type == TGroupListColumn::stDate;
}

// The bits a field takes for its values low .. high: their codes and as many again to grow into.
int bitsFor(std::uint64_t low, std::uint64_t high)
{
    // An empty range still gets one bit, so a column without any readable value or key takes 1 + 1
    // = 2 bits of the word.
    if (low > high)
        return 1;
    // Cannot wrap to 0: Range::add() leaves 0 out of low, so low is at least 1 here.
    const std::uint64_t codes = high - low + 1;
    if (codes >= std::uint64_t(1) << WidestField)
        return WordBits;
    // The extra bit is the room to grow: values 10 .. 14 are 5 codes, bit_width 3, so 4 bits with
    // codes 1 .. 15.
    return int(std::bit_width(codes)) + 1;
}
} // namespace

GroupListSortKeys::GroupListSortKeys() = default;
GroupListSortKeys::~GroupListSortKeys() = default;

void GroupListSortKeys::clear()
{
    m_tracking = false;
    m_inOrder = false;
    m_sortedColumn = -1;
    m_columns.clear();
    m_words = std::vector<std::int64_t>();
    m_ties = std::vector<std::uint8_t>();
    // One entry must stay, as back() is read for the row count even when there are no groups.
    m_begins = {0};
}

size_t GroupListSortKeys::positionOf(PGLItem row) const
{
    return size_t(m_begins[size_t(row->group->node()->index)]) + size_t(row->group->positionOf(row));
}

void GroupListSortKeys::groupAdded()
{
    // The new group is empty and starts where the rows end: begins 0, 3, 5 become 0, 3, 5, 5.
    if (m_tracking)
        m_begins.push_back(m_begins.back());
}

void GroupListSortKeys::rowAdded(PGLItem row)
{
    if (!m_tracking)
        return;
    const auto group = size_t(row->group->node()->index);
    // m_begins has one entry more than there are groups, so only the last group passes the first
    // test. The second wants the row at that group's end: with begins 0, 3, 5 a row of group 1
    // must have index 2. Any other place would shift the words of later rows.
    if (group + 2 != m_begins.size() || size_t(m_begins.back() - m_begins[group]) != size_t(row->index)) {
        clear();
        return;
    }
    // No texts yet: no keys until the column's text is written.
    if (!m_columns.empty())
        m_words.push_back(0);
    m_ties.push_back(0);
    ++m_begins.back();
    m_inOrder = false;
}

void GroupListSortKeys::append(const GroupListSortKeys &other)
{
    // A content built apart is never sorted: its keys are read by its first sort. Kept keys here
    // are dropped as for a row added to a group before the last.
    if (m_tracking || other.m_tracking)
        clear();
}

bool GroupListSortKeys::readsText(qsizetype index) const
{
    // Columns count from 1 and texts from 0: column 3 reads text 2.
    for (const Column &c : m_columns)
        if (c.column - 1 == index)
            return true;
    return false;
}

GroupListSortKeys::Column *GroupListSortKeys::find(int column)
{
    for (Column &c : m_columns)
        if (c.column == column)
            return &c;
    return nullptr;
}

// Takes the new values into the ranges of the columns concerned, lays the fields out again if one
// cannot hold its value, and only then codes the row's word. Ranges only widen here, so a value
// since overwritten still counts.
void GroupListSortKeys::readKeys(PGLItem row, qsizetype index)
{
    if (index < 0 || index == m_sortedColumn - 1)
        m_inOrder = false;
    if (m_columns.empty())
        return;
    const size_t at = positionOf(row);
    bool fits = true;
    // Codes of the columns read, written once the fields can hold them. Every field takes two bits
    // at least, so no more columns than this share a word.
    struct Read
    {
        int column;
        std::uint64_t value, key;
    };
    Read read[WordBits / 2];
    size_t readCount = 0;
    for (Column &c : m_columns) {
        if (index >= 0 && index != c.column - 1)
            continue;
        const QAnyStringView text = GroupListNodeStore::textOrEmpty(row, c.column - 1);
        const std::uint64_t value = fieldValueOf(c.reader->valueOf(text));
        const std::uint64_t key = GroupListLookupIndex::keyOf(text);
        c.values.add(value);
        c.keys.add(key);
        fits = fits && c.value.holds(value) && c.key.holds(key);
        read[readCount++] = {c.column, value, key};
    }
    if (!fits)
        relayout(m_columns);
    if (m_words.empty())
        return;
    auto word = std::uint64_t(m_words[at]);
    for (size_t i = 0; i < readCount; ++i) {
        // relayout() may have pushed this column out or moved its fields, so it is looked up anew
        // by number.
        if (const Column *c = find(read[i].column)) {
            word = (word & ~(c->value.mask() | c->key.mask())) |
                   c->value.code(read[i].value) << c->value.shift | c->key.code(read[i].key) << c->key.shift;
        }
    }
    m_words[at] = std::int64_t(word);
}

void GroupListSortKeys::relayout(const std::vector<Column> &before, bool rewrite)
{
    // Newest first; a column that does not fit in what the newer ones leave is dropped.
    std::vector<Column> columns = m_columns;
    std::sort(columns.begin(), columns.end(),
              [](const Column &a, const Column &b) { return a.sortedAt > b.sortedAt; });
    std::vector<Column> laidOut;
    int used = 0;
    const auto sized = [](const Range &range, int shift) {
        Field f;
        f.shift = std::uint8_t(shift);
        f.bits = std::uint8_t(bitsFor(range.low, range.high));
        if (range.low <= range.high) {
            // Centred in its room, so that it can grow either way.
            const std::uint64_t room = f.maxCode() - (range.high - range.low + 1);
            // Values 10 .. 14 in 4 bits leave a room of 10, so base is 5 and the field holds 5 ..
            // 19. Near the bottom base stops at 1, since 0 is kept for no value.
            f.base = range.low - 1 < room / 2 ? 1 : range.low - room / 2;
        }
        return f;
    };
    for (Column c : columns) {
        const int valueBits = bitsFor(c.values.low, c.values.high);
        const int keyBits = bitsFor(c.keys.low, c.keys.high);
        // Skipping rather than stopping lets an older, narrower column still fit: of widths 40, 30
        // and 20, newest first, the first and third stay.
        if (valueBits > WidestField || used + valueBits + keyBits > WordBits)
            continue;
        c.value = sized(c.values, used);
        c.key = sized(c.keys, used + valueBits);
        used += valueBits + keyBits;
        laidOut.push_back(std::move(c));
    }
    // The fields each column's codes are read from now, and the new ones they go to.
    struct Move
    {
        Field from, to;
    };
    // The fields are copied because before may be m_columns itself, as in readKeys(), which is
    // replaced below.
    std::vector<Move> moves;
    for (const Column &c : laidOut) {
        for (const Column &old : before) {
            if (old.column == c.column) {
                moves.push_back({old.value, c.value});
                moves.push_back({old.key, c.key});
            }
        }
    }
    m_columns = std::move(laidOut);
    if (m_columns.empty()) {
        m_words = std::vector<std::int64_t>();
        return;
    }
    const auto rowCount = size_t(m_begins.back());
    // The words were freed while no column was kept; they start as zeros, no value in any field,
    // for the caller to fill.
    if (m_words.size() != rowCount) {
        m_words.assign(rowCount, 0);
        return;
    }
    if (!rewrite)
        return;
    for (std::int64_t &w : m_words) {
        const auto word = std::uint64_t(w);
        std::uint64_t fresh = 0;
        for (const Move &m : moves)
            fresh |= m.to.code(m.from.valueOf(m.from.codeIn(word))) << m.to.shift;
        w = std::int64_t(fresh);
    }
}

bool GroupListSortKeys::isInOrder(int column, SortType type, Qt::SortOrder *order) const
{
    if (!m_tracking || !m_inOrder || column != m_sortedColumn || type != m_sortedType)
        return false;
    // Another locale may read the same date texts differently, so the order found under the old
    // one no longer counts.
    if (type == TGroupListColumn::stDate && m_sortedLocale != QLocale())
        return false;
    *order = m_sortedOrder;
    return true;
}

bool GroupListSortKeys::holds(int column, SortType type, size_t rowCount) const
{
    if (!m_tracking || m_words.size() != rowCount || size_t(m_begins.back()) != rowCount)
        return false;
    for (const Column &c : m_columns)
        if (c.column == column)
            return c.type == type && (type != TGroupListColumn::stDate || c.locale == QLocale());
    return false;
}

void GroupListSortKeys::valuesOf(int column, size_t first, size_t n, std::int64_t *values,
                                 char16_t *keys) const
{
    const Column *c = nullptr;
    for (const Column &k : m_columns)
        if (k.column == column)
            c = &k;
    const Field value = c->value;
    const Field key = c->key;
    const std::int64_t *words = m_words.data() + first;
    for (size_t i = 0; i < n; ++i) {
        const auto word = std::uint64_t(words[i]);
        // Undoes fieldValueOf(). Code 0 gives 0 and then the smallest signed number, which is how
        // an unreadable value compares.
        values[i] = std::int64_t(value.valueOf(value.codeIn(word)) ^ SignBit);
        keys[i] = char16_t(key.valueOf(key.codeIn(word)));
    }
}

// Called once the words and ties have moved with their rows, since codes are written by the new
// display positions. A text sort stops after recording the order; the number and date columns
// already kept stay.
void GroupListSortKeys::sorted(int column, SortType type, Qt::SortOrder order, std::vector<int> begins,
                               const std::int64_t *values, const char16_t *keys)
{
    m_tracking = true;
    m_inOrder = true;
    m_sortedColumn = column;
    m_sortedType = type;
    m_sortedOrder = order;
    m_sortedLocale = QLocale();
    ++m_sorts;
    m_begins = std::move(begins);
    const auto rowCount = size_t(m_begins.back());
    // Words that do not match the rows one to one cannot be assigned to them, so all columns go.
    if (m_words.size() != rowCount) {
        m_columns.clear();
        m_words = std::vector<std::int64_t>();
    }
    if (!readsValues(type))
        return;
    if (Column *kept = find(column)) {
        // Sorted from the kept codes: only its age changes, which protects it from being pushed
        // out next.
        if (!values) {
            kept->sortedAt = m_sorts;
            return;
        }
        // Read again (another type, another locale): its old codes go.
        const std::vector<Column> before = m_columns;
        m_columns.erase(m_columns.begin() + (kept - m_columns.data()));
        relayout(before);
    }
    if (!values)
        return;
    Column fresh;
    fresh.column = column;
    fresh.type = type;
    fresh.locale = m_sortedLocale;
    fresh.reader = std::make_shared<RowSorter>(type, Qt::AscendingOrder, fresh.locale);
    fresh.sortedAt = m_sorts;
    for (size_t i = 0; i < rowCount; ++i) {
        fresh.values.add(fieldValueOf(values[i]));
        fresh.keys.add(keys[i]);
    }
    // The first column kept was read straight into the words: they are its values until coded.
    const bool inWords = values == m_words.data();
    if (inWords)
        m_columns.clear();
    const std::vector<Column> before = m_columns;
    m_columns.push_back(std::move(fresh));
    if (inWords) {
        const std::vector<Column> none;
        // No rewriting here: the words still hold raw values, not codes, and the loop below reads
        // them through values.
        relayout(none, false);
    } else {
        relayout(before);
    }
    const Column *kept = find(column);
    // Its range was too wide for a field, so it is not kept and its next sort reads the texts
    // again.
    if (!kept)
        return;
    const Field value = kept->value;
    const Field key = kept->key;
    // Raw values are replaced whole; otherwise only this column's bits are cleared and the other
    // columns' codes stay.
    const std::uint64_t clear = inWords ? 0 : ~(value.mask() | key.mask());
    for (size_t i = 0; i < rowCount; ++i) {
        const std::uint64_t codes = value.code(fieldValueOf(values[i])) << value.shift | key.code(keys[i])
                                                                                             << key.shift;
        m_words[i] = std::int64_t((std::uint64_t(m_words[i]) & clear) | codes);
    }
}

} // namespace Zarvel
