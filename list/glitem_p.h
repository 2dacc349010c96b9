#pragma once

#include <zarvel/list/glitem.h>

#include <QtGlobal>

namespace Zarvel {

class TListGroup;
struct GroupListTextRecord;

// One node of a grouped list, behind the public handle PGLItem. Nodes live in the list's bulk
// storage (GroupListNodeStore); only the list's own code sees these fields.
class TGLItem
{
public:
    TGLItem() = default;
    TGLItem(const TGLItem &) = delete;
    TGLItem &operator=(const TGLItem &) = delete;

    GroupListTextRecord *texts = nullptr; // in the list's text store; nullptr: no texts
    TListGroup *group = nullptr;          // the node's own group for a group node
    int index = 0;                        // position among the group's rows, or of a group among the groups
    quint16 generation = 0;               // of the storage that made it; tells a node from before Clear list
    bool isGroup = false;
};

} // namespace Zarvel
