#pragma once

#include <zarvel/list/glitem.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zarvel {

// Turns the rows of one group, sorted stably one way, into the stable sort the other way: the
// runs of tied rows go from the last to the first, each run in its own order. The rows' lookup
// keys, kept values and tie flags (ties[i]: row i ties with row i - 1, 0 for the first row) are
// at the same places and move along. Reused for every group of a flip, so its buffers are
// allocated once.
class TiedRunFlip
{
public:
    // values may be nullptr: a text column keeps none.
    void flip(PGLItem *rows, char16_t *keys, std::int64_t *values, std::uint8_t *ties, std::size_t count);

private:
    // Runs of a few rows end at random, and a branch on each end would miss about every other
    // time; the two ways for more rows than FewRows work out the places with no branch.
    static constexpr std::size_t FewRows = 64;
    static constexpr std::size_t BufferedRows = 65536;
    static constexpr std::size_t Block = 256;

    // Every row moves once, to its place, through buffers of the group's size.
    void moveToPlaces(std::size_t count);
    // Buffers for count rows (tie flags too when asked), kept from group to group.
    void growBuffers(std::size_t count, bool withTies);
    // Reversed where they are, then each run of tied rows again: one by one, or in blocks.
    void reverse(std::size_t from, std::size_t to);
    void reverseRuns(std::size_t count);
    void reverseRunsInBlocks(std::size_t count);

    PGLItem *m_rows = nullptr;
    char16_t *m_keys = nullptr;
    std::int64_t *m_values = nullptr;
    std::uint8_t *m_ties = nullptr;

    std::vector<std::uint32_t> m_places; // of a group's rows, or of one block's
    std::vector<PGLItem> m_flippedRows;
    std::vector<char16_t> m_flippedKeys;
    std::vector<std::int64_t> m_flippedValues;
    std::vector<std::uint8_t> m_flippedTies;
};

} // namespace Zarvel
