#include "tlistgroup.h"

#include "listerror.h"

using namespace Qt::StringLiterals;

TListGroup::TListGroup(TGroupList *list, int index, const QString &caption)
    : m_list(list), m_node(std::make_unique<TGLItem>())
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
    return m_rows[size_t(index)].get();
}

QStringList &TListGroup::rowTextsAt(int index) const
{
    checkIndex(index);
    return m_rows[size_t(index)]->texts;
}

int TListGroup::indexOfRow(PGLItem node) const
{
    if (!node || node->isGroup || node->group != this)
        return -1;
    // Every reordering renumbers the rows, so the stored position answers without a search.
    const auto i = size_t(node->index);
    return i < m_rows.size() && m_rows[i].get() == node ? node->index : -1;
}

PGLItem TListGroup::appendRow()
{
    auto row = std::make_unique<TGLItem>();
    row->group = this;
    row->index = rowCount();
    m_rows.push_back(std::move(row));
    return m_rows.back().get();
}
