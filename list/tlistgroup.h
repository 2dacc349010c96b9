#pragma once

#include "glitem.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TGroupList;

// The handle of one group of a TGroupList: one per group, owned by the list and valid while
// its group exists. It owns the group node and the group's rows in their display order.
class TListGroup
{
public:
    TListGroup(const TListGroup &) = delete;
    TListGroup &operator=(const TListGroup &) = delete;

    TGroupList *list() const { return m_list; }
    PGLItem node() const { return m_node.get(); }

    // Text 0 of the group node; empty when the node has no texts.
    QString caption() const { return m_node->texts.value(0); }

    int rowCount() const { return int(m_rows.size()); }
    // Both throw ListError("Index out of bounds") unless 0 <= index < rowCount().
    PGLItem rowAt(int index) const;
    QStringList &rowTextsAt(int index) const;
    // -1 for a node that is not a row of this group, nullptr included.
    int indexOfRow(PGLItem node) const;

    bool isExpanded() const { return m_expanded; }

private:
    friend class TGroupList;

    TListGroup(TGroupList *list, int index, const QString &caption);
    PGLItem appendRow();
    void checkIndex(int index) const;

    TGroupList *m_list;
    std::unique_ptr<TGLItem> m_node;
    // One allocation per row keeps every node where it is while the order changes.
    std::vector<std::unique_ptr<TGLItem>> m_rows;
    bool m_expanded = true;
};
