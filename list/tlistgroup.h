#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>
#include <zarvel/list/tgltexts.h>

#include <QString>

#include <vector>

class TGroupList;

// The handle of one group of a TGroupList: one per group, owned by the list and valid while
// its group exists. It holds the group's rows in their display order; the nodes themselves
// live in the list's storage.
class ZARVEL_LIST_EXPORT TListGroup
{
public:
    TListGroup(const TListGroup &) = delete;
    TListGroup &operator=(const TListGroup &) = delete;

    const TGroupList *list() const { return m_list; }
    TGroupList *list() { return m_list; }
    PGLItem node() const { return m_node; }

    // Text 0 of the group node; empty when the node has no texts.
    QString caption() const;

    int rowCount() const { return int(m_rows.size()); }
    // All three throw ListError("Index out of bounds") unless 0 <= index < rowCount().
    PGLItem rowAt(int index) const;
    const TGLTexts rowTextsAt(int index) const;
    // The live list, for writing.
    TGLTexts rowTextsAt(int index);
    // -1 for a node that is not a row of this group, nullptr included.
    int indexOfRow(PGLItem node) const;

    bool isExpanded() const { return m_expanded; }

private:
    friend class TGroupList;

    TListGroup(TGroupList *list, PGLItem node, int index);
    void appendRow(PGLItem row);
    void checkIndex(int index) const;

    TGroupList *m_list;
    PGLItem m_node;
    std::vector<PGLItem> m_rows;
    bool m_expanded = true;
};
