#pragma once

#include "glitem_p.h"
#include <zarvel/list/tlistgroup.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

namespace Zarvel {

// The group handles of one store, in their order. The handles are made in place in blocks of a
// few hundred, so a handle's address stays while it lives and a group costs its handle's bytes
// with no allocation of its own; their order is one pointer per group beside them (at 100 000
// groups of ten rows that is under a byte per row), so a group can come and go anywhere without
// moving the other handles. The slot of a removed handle takes the next one made.
class GroupListGroups
{
public:
    GroupListGroups() = default;
    GroupListGroups(GroupListGroups &&other) noexcept
        : m_blocks(std::move(other.m_blocks)), m_order(std::move(other.m_order)),
          m_free(std::move(other.m_free)), m_slots(std::exchange(other.m_slots, 0))
    {}
    GroupListGroups &operator=(GroupListGroups &&other) noexcept
    {
        if (this != &other) {
            clear();
            m_blocks = std::move(other.m_blocks);
            m_order = std::move(other.m_order);
            m_free = std::move(other.m_free);
            m_slots = std::exchange(other.m_slots, 0);
        }
        return *this;
    }
    GroupListGroups(const GroupListGroups &) = delete;
    GroupListGroups &operator=(const GroupListGroups &) = delete;
    ~GroupListGroups() { clear(); }

    // Makes the next group's handle; its index is the count before.
    TListGroup *append(GroupListStore *store, PGLItem node)
    {
        TListGroup *group = new (freeSlot()) TListGroup(store, node, int(m_order.size()));
        m_order.push_back(group);
        return group;
    }
    // Makes a group's handle at index; the groups from there on move one down.
    TListGroup *insert(size_t index, GroupListStore *store, PGLItem node)
    {
        TListGroup *group = new (freeSlot()) TListGroup(store, node, int(index));
        m_order.insert(m_order.begin() + std::ptrdiff_t(index), group);
        renumberFrom(index + 1);
        return group;
    }
    // Ends the handle at index; the groups below move one up.
    void erase(size_t index)
    {
        TListGroup *group = m_order[index];
        m_order.erase(m_order.begin() + std::ptrdiff_t(index));
        group->~TListGroup();
        m_free.push_back(reinterpret_cast<std::byte *>(group));
        renumberFrom(index);
    }
    // Ends the handles whose index marks, in one pass; the others close up and learn their
    // new index.
    void eraseMarked(const std::vector<bool> &marks)
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_order.size(); ++i) {
            TListGroup *group = m_order[i];
            if (marks[i]) {
                group->~TListGroup();
                m_free.push_back(reinterpret_cast<std::byte *>(group));
                continue;
            }
            m_order[kept] = group;
            group->m_node->index = int(kept++);
        }
        m_order.resize(kept);
    }
    // Takes over other's handles, in their order after these: whole blocks change hands, so each
    // handle keeps its address and learns its store and index. Other is left empty.
    void absorb(GroupListGroups &other, GroupListStore *store)
    {
        // The slots never used in the last block come free: other's blocks follow it.
        for (size_t slot = m_slots; slot < m_blocks.size() * BlockSize; ++slot)
            m_free.push_back(m_blocks[slot / BlockSize]->places[slot % BlockSize]);
        m_slots = m_blocks.size() * BlockSize + other.m_slots;
        for (std::unique_ptr<Block> &block : other.m_blocks)
            m_blocks.push_back(std::move(block));
        m_free.insert(m_free.end(), other.m_free.begin(), other.m_free.end());
        for (TListGroup *group : other.m_order) {
            group->m_store = store;
            group->m_node->index = int(m_order.size());
            m_order.push_back(group);
        }
        other.m_blocks.clear();
        other.m_order.clear();
        other.m_free.clear();
        other.m_slots = 0;
    }
    void clear()
    {
        for (size_t i = m_order.size(); i > 0; --i)
            m_order[i - 1]->~TListGroup();
        m_order.clear();
        m_free.clear();
        m_slots = 0;
        m_blocks.clear();
    }

    size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    TListGroup *operator[](size_t index) const { return m_order[index]; }
    TListGroup *front() const { return m_order.front(); }
    TListGroup *back() const { return m_order.back(); }

    // Visits the handles in order, as pointers.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TListGroup *;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TListGroup *;

        const_iterator() = default;
        const_iterator(const GroupListGroups *groups, size_t index) : m_groups(groups), m_index(index) {}
        TListGroup *operator*() const { return (*m_groups)[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        const GroupListGroups *m_groups = nullptr;
        size_t m_index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_order.size()}; }

private:
    static constexpr size_t BlockSize = 256;
    struct Block
    {
        alignas(TListGroup) std::byte places[BlockSize][sizeof(TListGroup)];
    };

    std::byte *freeSlot()
    {
        if (!m_free.empty()) {
            std::byte *slot = m_free.back();
            m_free.pop_back();
            return slot;
        }
        if (m_slots == m_blocks.size() * BlockSize)
            m_blocks.push_back(std::make_unique<Block>());
        const size_t slot = m_slots++;
        return m_blocks[slot / BlockSize]->places[slot % BlockSize];
    }
    // The group nodes know their group's place.
    void renumberFrom(size_t index)
    {
        for (size_t i = index; i < m_order.size(); ++i)
            m_order[i]->m_node->index = int(i);
    }

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<TListGroup *> m_order;
    std::vector<std::byte *> m_free; // slots of removed handles
    size_t m_slots = 0;              // slots ever used in the blocks
};

} // namespace Zarvel
