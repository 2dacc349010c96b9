// Where TGroupList's nodes, cells and done boxes stand, for programs that hit-test the list:
// the geometry's own places, the ones painting and the mouse use.
#include <zarvel/list/tgrouplist.h>

#include "tgrouplist_p.h"

namespace Zarvel {

PGLItem TGroupList::itemAt(const QPoint &viewportPos) const
{
    if (!d->geometry.rowArea().contains(viewportPos))
        return nullptr;
    return d->geometry.rowAt(viewportPos.y()).node;
}

int TGroupList::columnAt(int x) const
{
    return d->geometry.sectionAt(x);
}

QRect TGroupList::visualRect(PGLItem node, int column) const
{
    d->checkNode(node);
    const GroupListRow row = d->geometry.rowOf(node);
    return column == -1 ? row.rect : d->geometry.nodeCellRect(row, column);
}

QRect TGroupList::checkBoxRect(PGLItem row, int column) const
{
    d->checkNode(row);
    return d->geometry.checkBoxHitRect(d->geometry.rowOf(row), column);
}

} // namespace Zarvel
