#include <zarvel/list/tlistgroup.h>

#include "grouplistnodestore_p.h"
#include "tgrouplist_p.h"
#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplist.h>

using namespace Qt::StringLiterals;

TListGroup::TListGroup(TGroupList *list, PGLItem node, int index) : m_list(list), m_node(node)
{
    m_node->group = this;
    m_node->index = index;
    m_node->isGroup = true;
}

void TListGroup::checkIndex(int index) const
{
    if (index < 0 || index >= rowCount())
        throw ListError(u"Index out of bounds"_s);
}

PGLItem TListGroup::rowAt(int index) const
{
    checkIndex(index);
    return m_rows[size_t(index)];
}

QString TListGroup::caption() const
{
    return GroupListNodeStore::textOrEmpty(m_node, 0).toString();
}

const TGLTexts TListGroup::rowTextsAt(int index) const
{
    checkIndex(index);
    return TGLTexts(m_list, m_rows[size_t(index)]);
}

TGLTexts TListGroup::rowTextsAt(int index)
{
    checkIndex(index);
    return TGLTexts(m_list, m_rows[size_t(index)]);
}

int TListGroup::indexOfRow(PGLItem node) const
{
    if (!node)
        return -1;
    TGroupListPrivate::get(m_list)->checkNode(node);
    if (node->isGroup || node->group != this)
        return -1;
    // Every reordering renumbers the rows, so the stored position answers without a search.
    const auto i = size_t(node->index);
    return i < m_rows.size() && m_rows[i] == node ? node->index : -1;
}

void TListGroup::closeRows()
{
    // Its spare room would stay unused (a few pointers per group, a tenth of the heap with small
    // groups). An array of many millions of rows is mapped by the allocator on its own, where the
    // spare room's pages were never touched and take no memory, while giving it back would copy
    // the whole array into fresh pages.
    constexpr size_t MappedRows = (size_t(32) << 20) / sizeof(PGLItem);
    if (m_rows.capacity() < MappedRows)
        m_rows.shrink_to_fit();
}

void TListGroup::appendRow(PGLItem row)
{
    row->group = this;
    row->index = rowCount();
    m_rows.push_back(row);
}
