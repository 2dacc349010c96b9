// What TGroupList does with the mouse and the keyboard. Every place comes from the geometry.
#include <zarvel/list/tgrouplist.h>

#include "grouplisteditor_p.h"
#include "grouplistfocus_p.h"
#include "tgrouplist_p.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace Zarvel {

using namespace Qt::StringLiterals;

void TGroupListPrivate::scrollIntoView(PGLItem node)
{
    applyPendingScrollBar();
    const GroupListRow row = geometry.rowOf(node);
    if (!row.isValid())
        return;
    const int height = geometry.rowArea().height();
    const qint64 viewTop = geometry.scrollTop();
    const qint64 rowBottom = row.top + row.rect.height();
    // A row taller than the view shows its top.
    if (row.top < viewTop || row.rect.height() > height)
        scrollToContentY(row.top);
    else if (rowBottom > viewTop + height)
        scrollToContentY(rowBottom - height);
}

void TGroupList::scrollTo(PGLItem node)
{
    d->checkNode(node);
    if (node)
        d->scrollIntoView(node);
}

void TGroupListPrivate::toggleDoneFlag(PGLItem row, int column)
{
    TGLTexts texts = store->textsOf(row);
    const int index = column - 1;
    while (texts.size() <= index)
        texts.append(QString());
    // The write announces the new checked state, as every write of a done text does.
    const QString before = texts.view(index).toString();
    const QString after = TGroupListColumn::isTicked(before) ? u"0"_s : u"1"_s;
    texts.replace(index, after);
    invalidate();
    Q_EMIT q->edited(row, column, before, after);
}

// A left press takes the keyboard focus, then toggles a group on its expand button or makes the
// row under it the selected and focused node; the events wait for the release. A right press
// (with soRightClickSelect) selects and focuses the same way and raises nothing.
void TGroupList::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton && d->selectionOptions.testFlag(soRightClickSelect);
    if (!left && !right) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    const GroupListRow row = d->geometry.rowAt(p.y());
    if (left)
        d->pressedOnEmptyArea = !row.isValid();
    if (!row.isValid())
        return;
    if (left && row.node->isGroup && d->showNodes && row.node->group->rowCount() > 0 &&
        d->geometry.expandButtonRect(row.rect).contains(p)) {
        setGroupExpanded(row.node->group, !row.node->group->isExpanded());
        return;
    }
    selectNode(row.node);
    setFocusedNode(row.node);
}

// The release shows a partly hidden row in full, then raises OnGroupClick right of the expand
// strip, or for a module row's cell flips a hit done box and raises OnItemClick with the column.
// Releasing on the empty area after pressing there clears the selection; the focus stays.
void TGroupList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const GroupListRow row = d->geometry.rowAt(p.y());
    const bool pressedOnEmptyArea = d->pressedOnEmptyArea;
    d->pressedOnEmptyArea = false;
    if (!row.isValid()) {
        if (pressedOnEmptyArea)
            selectNode(nullptr);
        return;
    }
    // Where the release falls is decided before the row scrolls into view.
    PGLItem node = row.node;
    const int column = d->geometry.columnAt(row, p);
    const bool onCheckBox = column >= 0 && d->geometry.checkBoxHitRect(row, column).contains(p);
    d->scrollIntoView(node);

    if (node->isGroup) {
        if (d->geometry.pastExpandStrip(p.x()))
            d->raiseGroupClicked(node);
        return;
    }
    if (column < 0)
        return;
    if (onCheckBox)
        d->toggleDoneFlag(node, column);
    d->raiseItemClicked(node, column);
}

void TGroupList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is a press like the first: two clicks. Where the first
    // click would raise an event, the double-click is told too, before the second release.
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const GroupListRow row = d->geometry.rowAt(p.y());
    if (!row.isValid() || !row.rect.contains(p))
        return;
    if (row.node->isGroup) {
        if (d->geometry.pastExpandStrip(p.x()))
            Q_EMIT itemDoubleClicked(row.node, 0);
        return;
    }
    const int column = d->geometry.columnAt(row, p);
    if (column >= 0)
        Q_EMIT itemDoubleClicked(row.node, column);
    if (column >= 0 && d->editTriggers.testFlag(DoubleClicked) && d->cellEditing)
        d->cellEditing->open(row.node, column);
}

void TGroupListPrivate::raiseItemClicked(PGLItem node, int column)
{
    Q_EMIT q->itemClicked(node, column);
    q->OnItemClick.raise(q, node, column);
}

void TGroupListPrivate::raiseGroupClicked(PGLItem group)
{
    Q_EMIT q->groupClicked(group);
    q->OnGroupClick.raise(q, group);
}

// --- keyboard ---

// Moves start at the focused node's row. A focused row that a collapsed group hides counts as
// lying just below its group row: Up and Left reach the group row, Down and Right the node after
// the group, a page is measured from the group row's lower edge.
PGLItem TGroupListPrivate::keyTarget(int key) const
{
    const int count = geometry.shownRowCount();
    if (count == 0)
        return nullptr;
    const GroupListFocus focus = GroupListFocus::of(*q);
    const GroupListRow &current = focus.row;
    // With no focused node, every move starts from the first row.
    if (!current.isValid())
        return geometry.row(key == Qt::Key_End ? count - 1 : 0).node;
    const int page = std::max(geometry.rowArea().height(), 1);
    // A hidden focused row counts as lying just below its group row.
    const qint64 top = focus.hidden ? current.top + current.rect.height() : current.top;
    const int height = focus.hidden ? 0 : current.rect.height();
    GroupListRow target;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        target = focus.hidden ? current : geometry.row(std::max(current.index - 1, 0));
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        // Below the last group a hidden row's nearest shown node is its group row.
        target = geometry.row(std::min(current.index + 1, count - 1));
        break;
    case Qt::Key_Home:
        target = geometry.row(0);
        break;
    case Qt::Key_End:
        target = geometry.row(count - 1);
        break;
    // From the focused row's own place, which may lie far from the view.
    // A row at least as tall as the view would keep a page move on the focused row: it always
    // moves one row at least, where there is one.
    case Qt::Key_PageUp:
        target = geometry.rowAtContentY(top - page + height);
        if (!target.isValid())
            target = geometry.row(0);
        if (!focus.hidden && target.index >= current.index)
            target = geometry.row(std::max(current.index - 1, 0));
        break;
    case Qt::Key_PageDown:
        target = geometry.rowAtContentY(top + page - 1);
        if (!target.isValid())
            target = geometry.row(count - 1);
        if (!focus.hidden && target.index <= current.index)
            target = geometry.row(std::min(current.index + 1, count - 1));
        break;
    default:
        break;
    }
    return target.node;
}

void TGroupListPrivate::moveFocusTo(PGLItem node)
{
    if (!node)
        return;
    q->selectNode(node->isGroup ? nullptr : node);
    q->setFocusedNode(node);
    scrollIntoView(node);
}

void TGroupList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const GroupListFocus focus = GroupListFocus::of(*this);
    PGLItem focused = focus.row.isValid() && !focus.hidden ? d->focused : nullptr;
    TListGroup *focusedGroup = focused && focused->isGroup ? focused->group : nullptr;
    GroupListEditor *editing = d->cellEditing;
    if (key == Qt::Key_F2 && d->editTriggers.testFlag(EditKeyPressed) && focused && !focusedGroup &&
        editing && editing->open(focused, editing->nextColumn(focused, -1, true)))
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keyboard's click: on the focused node's first cell, with the events a click raises.
        if (focused && (focused->isGroup || !d->geometry.sections().isEmpty())) {
            const int column = focused->isGroup ? 0 : d->geometry.sections().first().column;
            d->clickCell(focused, column, false);
            return;
        }
        event->ignore();
        return;
    case Qt::Key_Escape:
        event->ignore();
        return;
    case Qt::Key_Left:
        if (focusedGroup && focusedGroup->isExpanded() && focusedGroup->rowCount() > 0) {
            setGroupExpanded(focusedGroup, false);
            return;
        }
        d->moveFocusTo(d->keyTarget(key));
        return;
    case Qt::Key_Right:
        if (focusedGroup && !focusedGroup->isExpanded() && focusedGroup->rowCount() > 0) {
            setGroupExpanded(focusedGroup, true);
            return;
        }
        d->moveFocusTo(d->keyTarget(key));
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        d->moveFocusTo(d->keyTarget(key));
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        d->moveFocusTo(d->keyTarget(key));
        break;
    case Qt::Key_Space:
        if (focusedGroup)
            setGroupExpanded(focusedGroup, !focusedGroup->isExpanded());
        else if (focused)
            selectNode(focused);
        else if (focus.hidden) {
            // What Space does on the group row and on the row: the group opens, the row is
            // selected and shown.
            setGroupExpanded(d->focused->group, true);
            d->moveFocusTo(d->focused);
        }
        break;
    default:
        break;
    }
    // Every key with a character, these included, also looks the character up.
    const QString text = event->text();
    if (!text.isEmpty() && !text.front().isNull() && text.front().category() != QChar::Other_Control)
        lookUpRow(text.front());
    else if (key != Qt::Key_Space && (key < Qt::Key_Home || key > Qt::Key_PageDown))
        QAbstractScrollArea::keyPressEvent(event);
}

void TGroupListPrivate::clickCell(PGLItem node, int column, bool onCheckBox)
{
    checkNode(node);
    if (!node)
        return;
    q->setFocus(Qt::OtherFocusReason);
    q->selectNode(node);
    q->setFocusedNode(node);
    scrollIntoView(node);
    if (node->isGroup) {
        raiseGroupClicked(node);
        return;
    }
    if (onCheckBox)
        toggleDoneFlag(node, column);
    raiseItemClicked(node, column);
}

} // namespace Zarvel
