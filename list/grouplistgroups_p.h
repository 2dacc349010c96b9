#pragma once

#include <zarvel/list/tlistgroup.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

// The group handles of one list, in their order, kept in blocks of a few hundred: a handle is
// made in place, its address stays while it lives, and a group costs its handle's bytes alone,
// with no allocation or pointer of its own (at 100 000 groups of ten rows that is a fifth of
// the list's bytes per row beside the rows).
class GroupListGroups
{
public:
    GroupListGroups() = default;
    GroupListGroups(GroupListGroups &&other) noexcept
        : m_blocks(std::move(other.m_blocks)), m_size(std::exchange(other.m_size, 0))
    {}
    GroupListGroups &operator=(GroupListGroups &&other) noexcept
    {
        if (this != &other) {
            clear();
            m_blocks = std::move(other.m_blocks);
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }
    GroupListGroups(const GroupListGroups &) = delete;
    GroupListGroups &operator=(const GroupListGroups &) = delete;
    ~GroupListGroups() { clear(); }

    // Makes the next group's handle; its index is the count before.
    TListGroup *append(TGroupList *list, PGLItem node)
    {
        if (m_size == m_blocks.size() * BlockSize)
            m_blocks.push_back(std::make_unique<Block>());
        TListGroup *group = new (slot(m_size)) TListGroup(list, node, int(m_size));
        ++m_size;
        return group;
    }
    void clear()
    {
        for (size_t i = m_size; i > 0; --i)
            (*this)[i - 1]->~TListGroup();
        m_size = 0;
        m_blocks.clear();
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    TListGroup *operator[](size_t index) const
    {
        return std::launder(reinterpret_cast<TListGroup *>(slot(index)));
    }
    TListGroup *front() const { return (*this)[0]; }
    TListGroup *back() const { return (*this)[m_size - 1]; }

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
    const_iterator end() const { return {this, m_size}; }

private:
    static constexpr size_t BlockSize = 256;
    struct Block
    {
        alignas(TListGroup) std::byte places[BlockSize][sizeof(TListGroup)];
    };

    std::byte *slot(size_t index) const { return m_blocks[index / BlockSize]->places[index % BlockSize]; }

    std::vector<std::unique_ptr<Block>> m_blocks;
    size_t m_size = 0;
};
