// What TGroupList tells assistive tools, and what their actions do. Nothing here runs while no
// tool listens: every notice first asks QAccessible::isActive(), so filling and painting cost the
// same with and without them.
#include "tgrouplist.h"

#include "grouplistaccessible.h"
#include "tgrouplistprivate.h"

#include <QAccessible>

namespace {
void notify(TGroupList *list, QAccessible::Event kind, int child)
{
    QAccessibleEvent event(list, kind);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

int firstColumn(const TGroupList &list)
{
    const QList<GroupListSection> &sections = list.listGeometry().sections();
    return sections.isEmpty() ? -1 : sections.first().column;
}
} // namespace

void TGroupList::accessibleReset()
{
    if (d->accessible)
        d->accessible->dropHiddenCells();
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void TGroupList::accessibleFocusMoved()
{
    if (!QAccessible::isActive() || !hasFocus())
        return;
    const int child = GroupListAccessible::childIndex(*this, d->focused, firstColumn(*this));
    if (child >= 0)
        notify(this, QAccessible::Focus, child);
}

void TGroupList::accessibleSelectionMoved(PGLItem previous)
{
    if (!QAccessible::isActive())
        return;
    const int column = firstColumn(*this);
    const int selected = GroupListAccessible::childIndex(*this, d->selected, column);
    if (selected >= 0) {
        notify(this, QAccessible::Selection, selected);
        return;
    }
    const int unselected = GroupListAccessible::childIndex(*this, previous, column);
    if (unselected >= 0)
        notify(this, QAccessible::SelectionRemove, unselected);
}

void TGroupList::accessibleCheckChanged(PGLItem row, int column)
{
    if (!QAccessible::isActive())
        return;
    const int child = GroupListAccessible::childIndex(*this, row, column);
    if (child < 0)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void TGroupList::clickCell(PGLItem node, int column, bool onCheckBox)
{
    checkNode(node);
    if (!node)
        return;
    setFocus(Qt::OtherFocusReason);
    selectNode(node);
    setFocusedNode(node);
    scrollIntoView(node);
    if (node->isGroup) {
        OnGroupClick.raise(this, node);
        return;
    }
    if (onCheckBox)
        toggleDoneFlag(node, column);
    OnItemClick.raise(this, node, column);
}
