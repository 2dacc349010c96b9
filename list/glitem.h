#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QtGlobal>

class TListGroup;
struct GroupListTextRecord;

// One node of a grouped list: a group (top level) or a row of a group. Nodes live in the
// list's bulk storage; a handle stays valid while its node exists. Only the list reads and
// writes the fields; everyone else asks the list (nodeTexts, isGroup, groupOfNode).
class ZARVEL_LIST_EXPORT TGLItem
{
public:
    TGLItem() = default;
    TGLItem(const TGLItem &) = delete;
    TGLItem &operator=(const TGLItem &) = delete;

private:
    friend class TGroupList;
    friend class TGroupListPrivate;
    friend class TListGroup;
    friend class GroupListGeometry;
    friend class GroupListNodeStore;
    friend class GroupListLookupIndex;
    friend class GroupListSortKeys;

    GroupListTextRecord *texts = nullptr; // in the list's text store; nullptr: no texts
    TListGroup *group = nullptr;          // the node's own group for a group node
    int index = 0;                        // position among the group's rows, or of a group among the groups
    quint16 generation = 0;               // of the storage that made it; tells a node from before Clear list
    bool isGroup = false;
};

using PGLItem = TGLItem *;
