#include "grouplistnodestore.h"

PGLItem GroupListNodeStore::create()
{
    if (m_usedInLast == ChunkSize) {
        m_chunks.push_back(std::make_unique<TGLItem[]>(ChunkSize));
        m_usedInLast = 0;
    }
    TGLItem *node = &m_chunks.back()[m_usedInLast++];
    node->generation = m_generation;
    return node;
}

void GroupListNodeStore::clear()
{
#ifndef NDEBUG
    // Release the texts now; keep the nodes themselves, marked with their old generation.
    for (Chunk &chunk : m_chunks)
        for (int i = 0; i < ChunkSize; ++i)
            chunk[i].texts = QStringList();
    m_retired = std::move(m_chunks);
#endif
    m_chunks = std::vector<Chunk>();
    m_usedInLast = ChunkSize;
    ++m_generation;
    if (m_generation == 0) // 0 is never a live generation
        m_generation = 1;
}

bool GroupListNodeStore::isCurrent(const TGLItem *node) const
{
#ifndef NDEBUG
    return node->generation == m_generation;
#else
    Q_UNUSED(node);
    return true;
#endif
}
