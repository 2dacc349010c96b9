#include "tiedrunflip_p.h"

#include <algorithm>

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
    std::uint32_t *runEnds = m_places.data();
    auto runEnd = std::uint32_t(count);
    for (std::size_t i = count; i-- > 0;) {
        runEnds[i] = runEnd;
        runEnd = m_ties[i] ? runEnd : std::uint32_t(i);
    }
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < count; ++i) {
        runStart = m_ties[i] ? runStart : i;
        const std::size_t to = count - runEnds[i] + (i - runStart);
        m_flippedRows[to] = m_rows[i];
        m_flippedKeys[to] = m_keys[i];
        m_flippedTies[to] = m_ties[i];
        if (m_values)
            m_flippedValues[to] = m_values[i];
    }
    std::copy_n(m_flippedRows.begin(), count, m_rows);
    std::copy_n(m_flippedKeys.begin(), count, m_keys);
    std::copy_n(m_flippedTies.begin(), count, m_ties);
    if (m_values)
        std::copy_n(m_flippedValues.begin(), count, m_values);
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

void TiedRunFlip::reverse(std::size_t from, std::size_t to)
{
    std::reverse(m_rows + from, m_rows + to);
    std::reverse(m_keys + from, m_keys + to);
    if (m_values)
        std::reverse(m_values + from, m_values + to);
}

void TiedRunFlip::reverseRuns(std::size_t count)
{
    for (std::size_t k = 0; k < count;) {
        const std::size_t start = k++;
        while (k < count && m_ties[k])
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
        const std::uint8_t *ties = m_ties + from;
        const std::size_t n = to - from;
        auto runEnd = std::uint32_t(n);
        for (std::size_t i = n; i-- > 0;) {
            m_places[i] = runEnd;
            runEnd = ties[i] ? runEnd : std::uint32_t(i);
        }
        std::uint32_t runStart = 0;
        for (std::size_t i = 0; i < n; ++i) {
            runStart = ties[i] ? runStart : std::uint32_t(i);
            m_places[i] = runStart + m_places[i] - 1 - std::uint32_t(i);
        }
        move(m_rows + from, m_flippedRows, n);
        move(m_keys + from, m_flippedKeys, n);
        if (m_values)
            move(m_values + from, m_flippedValues, n);
        from = to;
    }
}
