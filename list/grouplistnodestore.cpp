#include "grouplistnodestore_p.h"

#include <atomic>
#include <utility>

namespace Zarvel {

quint16 GroupListNodeStore::nextGeneration()
{
    static std::atomic<quint16> last{0};
    quint16 generation = ++last;
    // The 16-bit counter wraps: after 65535 comes 0, which is skipped, giving 1.
    if (generation == 0) // 0 is never a live generation
        generation = ++last;
    return generation;
}

PGLItem GroupListNodeStore::create()
{
    if (!m_released.empty()) {
        TGLItem *node = m_released.back();
        m_released.pop_back();
        node->index = 0;
        node->isGroup = false;
        node->generation = m_generation;
        return node;
    }
    if (m_usedInLast == ChunkSize) {
        m_chunks.push_back(std::make_unique<TGLItem[]>(ChunkSize));
        m_usedInLast = 0;
    }
    TGLItem *node = &m_chunks.back()[m_usedInLast++];
    node->generation = m_generation;
    return node;
}

void GroupListNodeStore::release(PGLItem node)
{
    m_texts.release(node->texts);
    node->texts = nullptr;
    node->group = nullptr;
    node->index = -1;
    m_released.push_back(node);
}

void GroupListNodeStore::clear()
{
    m_released = std::vector<PGLItem>();
#ifndef NDEBUG
    // The texts go with their store; keep the nodes themselves, marked with their old generation.
    for (Chunk &chunk : m_chunks)
        for (int i = 0; i < ChunkSize; ++i)
            chunk[i].texts = nullptr;
    m_retired = std::move(m_chunks);
#endif
    m_chunks = std::vector<Chunk>();
    m_usedInLast = ChunkSize;
    m_texts.clear();
    m_generation = nextGeneration();
}

void GroupListNodeStore::adopt(GroupListNodeStore &other)
{
    // Cleared just before (as Clear list does), a second clear would free the nodes debug builds
    // keep to name a stale handle.
    if (!m_chunks.empty())
        clear();
    m_chunks = std::exchange(other.m_chunks, {});
    m_released = std::exchange(other.m_released, {});
    m_usedInLast = std::exchange(other.m_usedInLast, ChunkSize);
    m_texts = std::move(other.m_texts);
    other.m_texts = GroupListTextStore();
    m_generation = std::exchange(other.m_generation, nextGeneration());
}

void GroupListNodeStore::absorb(GroupListNodeStore &other)
{
    if (other.m_chunks.empty())
        return;
    // The nodes never made in this store's last chunk are made next, before other's free ones.
    if (!m_chunks.empty())
        for (int i = ChunkSize - 1; i >= m_usedInLast; --i)
            m_released.push_back(&m_chunks.back()[i]);
#ifndef NDEBUG
    // Only debug builds tell a node's generation; release builds leave the nodes untouched.
    for (size_t c = 0; c < other.m_chunks.size(); ++c)
        for (int i = 0; i < ChunkSize; ++i)
            other.m_chunks[c][i].generation = m_generation;
#endif
    for (Chunk &chunk : other.m_chunks)
        m_chunks.push_back(std::move(chunk));
    other.m_chunks.clear();
    m_released.insert(m_released.end(), other.m_released.begin(), other.m_released.end());
    m_usedInLast = std::exchange(other.m_usedInLast, ChunkSize);
    m_texts.absorb(other.m_texts);
    other.clear();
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

void GroupListNodeStore::replaceText(PGLItem node, qsizetype index, QStringView text)
{
    node->texts = m_texts.replace(node->texts, index, text);
    // The node must hold its new texts by now, since compaction copies from each node's pointer.
    if (m_texts.wantsCompaction())
        compactTexts();
}

void GroupListNodeStore::setTexts(PGLItem node, const QStringList &texts)
{
    node->texts = m_texts.assign(node->texts, texts);
    if (m_texts.wantsCompaction())
        compactTexts();
}

void GroupListNodeStore::compactTexts()
{
    GroupListTextStore fresh;
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        const int used = c + 1 == m_chunks.size() ? m_usedInLast : ChunkSize;
        for (int i = 0; i < used; ++i) {
            TGLItem &node = m_chunks[c][i];
            node.texts = fresh.copy(node.texts);
        }
    }
    // The old store is replaced last, because the copies read from it.
    m_texts = std::move(fresh);
}

} // namespace Zarvel
