// Where TGroupList's nodes, cells and done boxes stand, for programs that hit-test the list:
// the geometry's own places, the ones painting and the mouse use.
#include <zarvel/list/tgrouplist.h>

#include "tgrouplist_p.h"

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
    if (!row.isValid())
        return QRect();
    if (column == -1)
        return row.rect;
    if (!row.node->isGroup)
        return d->geometry.cellRect(row.rect, column);
    // A group row has no cells: the part of it under the column's section.
    const QRect section = d->geometry.sectionRect(column);
    return section.isNull() ? QRect()
                            : QRect(section.left(), row.rect.top(), section.width(), row.rect.height());
}

QRect TGroupList::checkBoxRect(PGLItem row, int column) const
{
    d->checkNode(row);
    return d->geometry.checkBoxHitRect(d->geometry.rowOf(row), column);
}
