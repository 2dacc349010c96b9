#pragma once

#include "groupindex.h"
#include "moduletablesink.h"

#include <QStringList>

#include <vector>

namespace Zarvel {
class TGroupListContent;
} // namespace Zarvel

using Zarvel::TGroupListContent;

// Puts the rows a table reader reads straight into list content, built off the user-interface
// thread for the list to take over whole. A reader of parts fills a content per part, each on
// its own thread, and joins them in order: their groups by caption, no text copied.
class ListContentSink : public ModuleTableSink
{
public:
    // rowGroups, when given, gets each row's group number in the order the rows come.
    explicit ListContentSink(TGroupListContent &content, std::vector<int> *rowGroups = nullptr)
        : m_content(content), m_rowGroups(rowGroups)
    {}

    void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) override;
    void clear() override;
    std::unique_ptr<ModuleTableSink> newPart() override;
    void appendPart(ModuleTableSink &part) override;

private:
    class Part;

    TGroupListContent &m_content;
    GroupIndex m_groups;
    std::vector<int> *m_rowGroups;
    // Of a part: its groups' captions in their order, to join them by.
    bool m_keepsCaptions = false;
    QStringList m_captions;
};
