#include "listcontentsink.h"

#include <zarvel/list/tgrouplistcontent.h>

void ListContentSink::appendRow(QStringView group, const QStringView (&texts)[ColumnCount])
{
    bool added = false;
    const qsizetype index = m_groups.find(group, &added);
    if (added)
        m_content.addGroup(group);
    m_content.addRow(int(index), texts);
    if (m_rowGroups)
        m_rowGroups->push_back(int(index));
}

void ListContentSink::clear()
{
    m_content.clear();
    m_groups.clear();
    if (m_rowGroups)
        m_rowGroups->clear();
}
