#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "grouplistgeometry_p.h"
#include "tgrouplist_p.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

namespace Zarvel {

// Where a TGroupList's focused node shows. Collapsing a group by its expand button keeps the focus
// on a row that is then not drawn; its group row stands in for it, so the focus cue shows there and
// keyboard moves start there rather than from the top.
struct ZARVEL_LIST_EXPORT GroupListFocus
{
    // The focused node's own row, or its group's row while the group hides it; invalid without
    // a focused node.
    GroupListRow row;
    // The focused node is a row of a collapsed group.
    bool hidden = false;

    static GroupListFocus of(const TGroupList &list)
    {
        const GroupListGeometry &geometry = TGroupListPrivate::get(&list)->geometry;
        const PGLItem focused = list.focusedNode();
        const GroupListRow own = geometry.rowOf(focused);
        if (own.isValid() || !focused || list.isGroup(focused))
            return {own, false};
        const TListGroup *group = list.groupOfNode(focused);
        const GroupListRow groupRow = geometry.rowOf(group ? group->node() : nullptr);
        return {groupRow, groupRow.isValid()};
    }
};

} // namespace Zarvel
