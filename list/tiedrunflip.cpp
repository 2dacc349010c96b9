#include "tiedrunflip_p.h"

#include <algorithm>

namespace Zarvel {

namespace {
// Calls at(i, start, end) for each of n rows, start and end (past its last row) bounding the run
// of tied rows that row i is in; ends takes n run ends. No branch on where a run ends.
template <typename At>
void forEachRowInItsRun(const std::uint8_t *ties, std::size_t n, std::uint32_t *ends, At at)
{
    auto runEnd = std::uint32_t(n);
    for (std::size_t i = n; i-- > 0;) {
        ends[i] = runEnd;
        runEnd = ties[i] ? runEnd : std::uint32_t(i);
    }
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < n; ++i) {
        runStart = ties[i] ? runStart : i;
        at(i, runStart, std::size_t(ends[i]));
    }
}
} // namespace

// Called for every run of ties, a few rows each.
inline void TiedRunFlip::reverse(std::size_t from, std::size_t to)
{
    std::reverse(m_rows + from, m_rows + to);
    std::reverse(m_keys + from, m_keys + to);
    if (m_values)
        std::reverse(m_values + from, m_values + to);
}

void TiedRunFlip::flip(PGLItem *rows, char16_t *keys, std::int64_t *values, std::uint8_t *ties,
                       std::size_t count)
{
    if (count < 2)
        return;
    m_rows = rows;
    m_keys = keys;
    m_values = values;
    m_ties = ties;
    if (count > FewRows && count <= BufferedRows) {
        moveToPlaces(count);
        return;
    }
    // Groups of millions of rows are flipped where they are, with no buffer of their size.
    reverse(0, count);
    // Ties are symmetric: rows i and i - 1 tie after the reversal exactly when the two rows now
    // there tied before.
    std::reverse(ties + 1, ties + count);
    if (count > FewRows)
        reverseRunsInBlocks(count);
    else
        reverseRuns(count);
}

// A row of the run from start to end (end past its last row) goes straight from i to
// count - end + (i - start).
void TiedRunFlip::moveToPlaces(std::size_t count)
{
    growBuffers(count, true);
    // Plain pointers: a store through the tie flags' bytes could change any member, which would
    // be read again for every row.
    PGLItem *rows = m_rows, *flippedRows = m_flippedRows.data();
    char16_t *keys = m_keys, *flippedKeys = m_flippedKeys.data();
    std::uint8_t *ties = m_ties, *flippedTies = m_flippedTies.data();
    std::int64_t *values = m_values, *flippedValues = m_flippedValues.data();
    forEachRowInItsRun(ties, count, m_places.data(), [&](std::size_t i, std::size_t start, std::size_t end) {
        const std::size_t to = count - end + (i - start);
        flippedRows[to] = rows[i];
        flippedKeys[to] = keys[i];
        flippedTies[to] = ties[i];
        if (values)
            flippedValues[to] = values[i];
    });
    std::copy_n(flippedRows, count, rows);
    std::copy_n(flippedKeys, count, keys);
    std::copy_n(flippedTies, count, ties);
    if (values)
        std::copy_n(flippedValues, count, values);
}

void TiedRunFlip::growBuffers(std::size_t count, bool withTies)
{
    const auto grow = [count](auto &buffer) {
        if (buffer.size() < count)
            buffer.resize(count);
    };
    grow(m_places);
    grow(m_flippedRows);
    grow(m_flippedKeys);
    if (withTies)
        grow(m_flippedTies);
    if (m_values)
        grow(m_flippedValues);
}

void TiedRunFlip::reverseRuns(std::size_t count)
{
    const std::uint8_t *ties = m_ties;
    for (std::size_t k = 0; k < count;) {
        const std::size_t start = k++;
        while (k < count && ties[k])
            ++k;
        if (k - start > 1)
            reverse(start, k);
    }
}

// Blocks of whole runs: a row of the run from start to end goes to start + end - 1 - i, through
// buffers of one block. A run longer than a block is reversed on its own. The tie flags stay,
// as each run keeps its first place.
void TiedRunFlip::reverseRunsInBlocks(std::size_t count)
{
    growBuffers(Block, false);
    const auto move = [this](auto *items, auto &buffer, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            buffer[m_places[i]] = items[i];
        std::copy_n(buffer.begin(), n, items);
    };
    for (std::size_t from = 0; from < count;) {
        std::size_t to = std::min(count, from + Block);
        while (to < count && to > from && m_ties[to])
            --to;
        if (to == from) {
            for (++to; to < count && m_ties[to];)
                ++to;
            reverse(from, to);
            from = to;
            continue;
        }
        const std::size_t n = to - from;
        std::uint32_t *places = m_places.data();
        // A run's end is read before its row's place is written over it.
        forEachRowInItsRun(m_ties + from, n, places,
                           [places](std::size_t i, std::size_t start, std::size_t end) {
                               places[i] = std::uint32_t(start + end - 1 - i);
                           });
        move(m_rows + from, m_flippedRows, n);
        move(m_keys + from, m_flippedKeys, n);
        if (m_values)
            move(m_values + from, m_flippedValues, n);
        from = to;
    }
}

} // namespace Zarvel
