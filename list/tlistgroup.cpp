#include "tlistgroup.h"

#include "listerror.h"
#include "tgrouplist.h"

using namespace Qt::StringLiterals;

TListGroup::TListGroup(TGroupList *list, PGLItem node, int index, const QString &caption)
    : m_list(list), m_node(node)
{
    m_node->texts.append(caption);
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

const QStringList &TListGroup::rowTextsAt(int index) const
{
    checkIndex(index);
    return m_rows[size_t(index)]->texts;
}

QStringList &TListGroup::rowTextsAt(int index)
{
    checkIndex(index);
    m_list->textsMayChange(m_rows[size_t(index)]);
    return m_rows[size_t(index)]->texts;
}

int TListGroup::indexOfRow(PGLItem node) const
{
    if (!node)
        return -1;
    m_list->checkNode(node);
    if (node->isGroup || node->group != this)
        return -1;
    // Every reordering renumbers the rows, so the stored position answers without a search.
    const auto i = size_t(node->index);
    return i < m_rows.size() && m_rows[i] == node ? node->index : -1;
}

void TListGroup::appendRow(PGLItem row)
{
    row->group = this;
    row->index = rowCount();
    m_rows.push_back(row);
}
