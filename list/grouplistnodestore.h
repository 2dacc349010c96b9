#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "glitem.h"

#include <memory>
#include <vector>

// Bulk storage for the nodes of one list: fixed-size chunks that never move, so a handle stays
// valid while its node exists, and no allocation per node. Clearing frees whole chunks.
//
// Every clear starts a new generation. Debug builds keep the chunks of the generation before
// for one more clear, so a handle kept across Clear list still points at a node of the old
// generation and the list can name the mistake instead of reading freed memory.
class ZARVEL_LIST_EXPORT GroupListNodeStore
{
public:
    GroupListNodeStore() = default;
    GroupListNodeStore(const GroupListNodeStore &) = delete;
    GroupListNodeStore &operator=(const GroupListNodeStore &) = delete;

    PGLItem create();
    void clear();

    quint16 generation() const { return m_generation; }
    // False for a node made before the last clear; only debug builds can tell, release builds
    // always answer true.
    bool isCurrent(const TGLItem *node) const;

private:
    static constexpr int ChunkSize = 2048;
    using Chunk = std::unique_ptr<TGLItem[]>;

    std::vector<Chunk> m_chunks;
    int m_usedInLast = ChunkSize;
    quint16 m_generation = 1;
#ifndef NDEBUG
    std::vector<Chunk> m_retired;
#endif
};
