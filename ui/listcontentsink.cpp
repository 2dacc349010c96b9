#include "listcontentsink.h"

#include <zarvel/list/tgrouplistcontent.h>

// What a part holds before its base is made: the content it fills and its rows' groups.
struct ListContentPartData
{
    TGroupListContent content;
    std::vector<int> rowGroups;
};

class ListContentSink::Part : private ListContentPartData, public ListContentSink
{
public:
    Part(int lookupColumn, bool withRowGroups)
        : ListContentSink(content, withRowGroups ? &rowGroups : nullptr)
    {
        content.setLookupColumn(lookupColumn);
        m_keepsCaptions = true;
    }
    friend class ListContentSink;
};

void ListContentSink::appendRow(QStringView group, const QStringView (&texts)[ColumnCount])
{
    bool added = false;
    const qsizetype index = m_groups.find(group, &added);
    if (added) {
        m_content.addGroup(group);
        if (m_keepsCaptions)
            m_captions.append(group.toString());
    }
    m_content.addRow(int(index), texts);
    if (m_rowGroups)
        m_rowGroups->push_back(int(index));
}

void ListContentSink::clear()
{
    m_content.clear();
    m_groups.clear();
    m_captions.clear();
    if (m_rowGroups)
        m_rowGroups->clear();
}

std::unique_ptr<ModuleTableSink> ListContentSink::newPart()
{
    return std::make_unique<Part>(m_content.lookupColumn(), m_rowGroups != nullptr);
}

void ListContentSink::appendPart(ModuleTableSink &sink)
{
    Part &part = static_cast<Part &>(sink);
    // The part's groups by caption: one that came before goes on, a new one comes after the last.
    std::vector<int> joins(size_t(part.m_captions.size()));
    std::vector<int> numbers(joins.size());
    for (size_t g = 0; g < joins.size(); ++g) {
        bool added = false;
        numbers[g] = int(m_groups.find(part.m_captions[qsizetype(g)], &added));
        joins[g] = added ? -1 : numbers[g];
        if (added && m_keepsCaptions)
            m_captions.append(part.m_captions[qsizetype(g)]);
    }
    m_content.append(std::move(part.content), joins);
    if (m_rowGroups) {
        for (const int group : part.rowGroups)
            m_rowGroups->push_back(numbers[size_t(group)]);
    }
    part.clear();
    part.rowGroups = std::vector<int>();
}
