#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "glitem_p.h"
#include "grouplisttextstore_p.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace Zarvel {

// Bulk storage for the nodes of one list and their texts: fixed-size chunks of nodes that never
// move, so a handle stays valid while its node exists, and no allocation per node; the texts
// packed in a text store beside them. Clearing frees whole chunks.
//
// Every store and every clear starts a new generation, numbered across all stores, so nodes
// taken over from another store are told from the ones they replace. Debug builds keep the chunks of the
// generation before for one more clear, so a handle kept across Clear list still points at a node of the old
// generation and the list can name the mistake instead of reading freed memory. A node removed
// alone is made again as the next node.
class ZARVEL_LIST_EXPORT GroupListNodeStore
{
public:
    GroupListNodeStore() = default;
    GroupListNodeStore(const GroupListNodeStore &) = delete;
    GroupListNodeStore &operator=(const GroupListNodeStore &) = delete;

    PGLItem create();
    // A node for about textCount texts.
    PGLItem create(int textCount)
    {
        PGLItem node = create();
        node->texts = m_texts.reserve(quint32(std::max(textCount, 0)));
        return node;
    }
    // A node holding texts, written in one go.
    PGLItem create(std::span<const QStringView> texts)
    {
        PGLItem node = create();
        node->texts = m_texts.create(texts);
        return node;
    }
    // The node is gone from the list: its texts' room goes unused, and the next node made takes
    // its place in the chunks.
    void release(PGLItem node);
    void clear();
    // Takes over the nodes and texts of other, which is left empty: whole chunks change hands,
    // nothing is copied. The nodes held before are void as after clear().
    void adopt(GroupListNodeStore &other);
    // Takes over the nodes and texts of other, which is left empty, beside the nodes held: whole
    // chunks change hands, nothing is copied and every handle stays valid, now one of this store.
    void absorb(GroupListNodeStore &other);

    quint16 generation() const { return m_generation; }
    // False for a node made before the last clear; only debug builds can tell, release builds
    // always answer true.
    bool isCurrent(const TGLItem *node) const;

    static qsizetype textCount(const TGLItem *node) { return GroupListTextStore::count(node->texts); }
    // Text index of node, 0 <= index < textCount(node); valid until the next write or clear.
    static QAnyStringView text(const TGLItem *node, qsizetype index)
    {
        return GroupListTextStore::text(node->texts, index);
    }
    // Text index of node, empty when it has none.
    static QAnyStringView textOrEmpty(const TGLItem *node, qsizetype index)
    {
        return index >= 0 && index < textCount(node) ? text(node, index) : QAnyStringView();
    }
    void appendText(PGLItem node, QStringView text)
    {
        node->texts = m_texts.append(node->texts, text);
        if (m_texts.wantsCompaction())
            compactTexts();
    }
    void replaceText(PGLItem node, qsizetype index, QStringView text);
    void setTexts(PGLItem node, const QStringList &texts);
    // node holds no texts from now on.
    void dropTexts(PGLItem node)
    {
        m_texts.release(node->texts);
        node->texts = nullptr;
    }
    // Nodes were released: their texts' room is taken back once it is most of the store's.
    void compactTextsIfWanted()
    {
        if (m_texts.wantsCompaction())
            compactTexts();
    }
    // Gives node, which holds no texts, these in one go; moves no other node's texts.
    void writeTexts(PGLItem node, std::span<const QStringView> texts) { node->texts = m_texts.create(texts); }

private:
    static constexpr int ChunkSize = 2048;
    using Chunk = std::unique_ptr<TGLItem[]>;

    // Copies the live texts to a fresh store: moved ones hold most of the bytes.
    void compactTexts();

    std::vector<Chunk> m_chunks;
    int m_usedInLast = ChunkSize;
    std::vector<PGLItem> m_released; // nodes to make again
    static quint16 nextGeneration();

    quint16 m_generation = nextGeneration();
    GroupListTextStore m_texts;
#ifndef NDEBUG
    std::vector<Chunk> m_retired;
#endif
};

} // namespace Zarvel
