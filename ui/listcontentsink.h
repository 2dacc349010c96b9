#pragma once

#include "groupindex.h"
#include "moduletablesink.h"

class TGroupListContent;

// Puts the rows a table reader reads straight into list content, built off the user-interface
// thread for the list to take over whole.
class ListContentSink : public ModuleTableSink
{
public:
    explicit ListContentSink(TGroupListContent &content) : m_content(content) {}

    void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) override;
    void clear() override;

private:
    TGroupListContent &m_content;
    GroupIndex m_groups;
};
