// What a TGroupList tells assistive tools through its interface. Nothing here runs while no tool
// listens: every notice first asks QAccessible::isActive(), so filling and painting cost the same
// with and without them.
#include "grouplistaccessible_p.h"

#include "atspisignal_p.h"
#include "grouplistaccessibleannouncement_p.h"

#include <zarvel/list/private/grouplistheader_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tsortsettings.h>

#include <QAccessible>

#include <algorithm>

namespace Zarvel {

using namespace Qt::StringLiterals;

namespace {
// Sent from the cell's own interface, so the bridge names that cell whatever the indices of the
// list's children are by the time it asks.
void notifyCell(QAccessibleInterface *cell, QAccessible::Event kind)
{
    if (!cell)
        return;
    QAccessibleEvent event(cell, kind);
    QAccessible::updateAccessibility(&event);
}

void notifyState(QAccessibleInterface *cell, const QAccessible::State &changed)
{
    if (!cell)
        return;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}

// Rows whose cells are announced one by one when they appear; a tool reads the rest from the
// table when it walks there, and a million rows shown at once must not send millions of signals.
constexpr int AnnouncedRowLimit = 32;
} // namespace

GroupListNotifier *GroupListAccessible::notifierOf(TGroupList *list)
{
    if (!QAccessible::isActive())
        return nullptr;
    // A tool that listens asks for the interface anyway; making it registers it on the list.
    QAccessible::queryAccessibleInterface(list);
    return TGroupListPrivate::get(list)->notifier();
}

int GroupListAccessible::firstColumn() const
{
    const QList<GroupListSection> &sections = geometryOf(list()).sections();
    return sections.isEmpty() ? -1 : sections.first().column;
}

// Qt's bridge drops table model changes, and names a new child by the list's count of children:
// the cells of the first rows go to the bus as children added at their own indices.
void GroupListAccessible::notifyCellsMade(int first, int last)
{
    const int columns = columnCount();
    for (int row = first; row <= std::min(last, first + AnnouncedRowLimit - 1); ++row) {
        for (int column = 0; column < columns; ++column) {
            if (QAccessibleInterface *made = cellAt(row, column))
                AtSpiSignal::send(this, "ChildrenChanged", u"add"_s, (row + 1) * columns + column, 0,
                                  QAccessible::uniqueId(made));
        }
    }
}

// The cells of a collapsed group's count rows, which stood from row first on, go to the bus as
// children removed: those of the first rows, last first, so each index holds when its signal
// comes. Called before the cells leave the cache, so each names its own object.
void GroupListAccessible::notifyCellsGone(TListGroup *group, int first, int count)
{
    const QList<GroupListSection> &sections = geometryOf(list()).sections();
    const int columns = int(sections.size());
    for (int row = std::min(count, AnnouncedRowLimit) - 1; row >= 0; --row) {
        const PGLItem node = group->rowAt(row);
        for (int column = columns - 1; column >= 0; --column) {
            const QAccessible::Id id = m_cells.value({node, sections.at(column).column}, 0);
            AtSpiSignal::send(this, "ChildrenChanged", u"remove"_s, (first + row + 1) * columns + column, 0,
                              id);
        }
    }
}

void GroupListAccessible::notifyRows(int kind, int first, int last)
{
    const auto type = QAccessibleTableModelChangeEvent::ModelChangeType(kind);
    QAccessibleTableModelChangeEvent event(list(), type);
    event.setFirstRow(first);
    event.setLastRow(last);
    QAccessible::updateAccessibility(&event);
    if (type == QAccessibleTableModelChangeEvent::RowsInserted)
        notifyCellsMade(first, last);
    // Told row by row: the table as a whole is as the tool now reads it.
    m_announcedView.rowCount = geometryOf(list()).shownRowCount();
}

GroupListAccessible::ViewSignature GroupListAccessible::viewSignature() const
{
    const TGroupList *l = list();
    const GroupListGeometry &geometry = geometryOf(l);
    const GroupListStore &store = storeOf(l);
    ViewSignature view{
        {}, geometry.shownRowCount(), store.generation(), store.sortColumn(), int(store.sortOrder())};
    for (const GroupListSection &section : geometry.sections())
        view.columns.append(section.column);
    return view;
}

void GroupListAccessible::reset()
{
    dropHiddenCells();
    if (!QAccessible::isActive())
        return;
    // A column's new width changes the columns but not what a tool reads: the same columns in
    // the same order over the same rows in the same sort are no change.
    ViewSignature now = viewSignature();
    if (now == m_announcedView)
        return;
    const bool sortMoved =
        now.sortColumn != m_announcedView.sortColumn || now.sortOrder != m_announcedView.sortOrder;
    m_announcedView = std::move(now);
    QAccessibleTableModelChangeEvent event(list(), QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
    // On the bus the rows in view come anew (Qt's bridge sends "children reordered" in a form
    // clients refuse).
    const auto [first, last] = geometryOf(list()).rowsInView();
    notifyCellsMade(first, last);
    // The header's description says the direction, but only a focused header would be read
    // again: the sort is said wherever the focus is.
    if (const GroupListStore &store = storeOf(list()); sortMoved && store.sortColumn() >= 0) {
        const TGroupList *l = list();
        const TSortSettings *settings = l->sortSettings();
        const TGroupListColumn *column = l->columns()->item(store.sortColumn());
        announce(settings->accessibleSortedText().arg(column ? column->caption() : QString(),
                                                      store.sortOrder() == Qt::AscendingOrder
                                                          ? settings->accessibleAscendingName()
                                                          : settings->accessibleDescendingName()));
    }
}

void GroupListAccessible::announce(const QString &text)
{
    if (!QAccessible::isActive() || !list())
        return;
    auto *announcement =
        static_cast<GroupListAccessibleAnnouncement *>(QAccessible::accessibleInterface(m_announcement));
    if (!announcement) {
        announcement = new GroupListAccessibleAnnouncement(list());
        m_announcement = QAccessible::registerAccessibleInterface(announcement);
    }
    announcement->setText(text);
    // Qt's bridge has no event for it: a notification shown is what screen readers speak.
    AtSpiSignal::send(announcement, "StateChanged", u"showing"_s, 1);
}

void GroupListAccessible::headerFocusMoved()
{
    TGroupList *l = list();
    if (!QAccessible::isActive() || m_headerFocusPending || !TGroupListPrivate::get(l)->header->hasFocus())
        return;
    // After Qt's own focus event for the header widget, as a row's focus comes after the list's.
    m_headerFocusPending = true;
    QMetaObject::invokeMethod(
        l,
        [l] {
            if (auto *self = dynamic_cast<GroupListAccessible *>(TGroupListPrivate::get(l)->notifier()))
                self->announceHeaderFocus();
        },
        Qt::QueuedConnection);
}

void GroupListAccessible::announceHeaderFocus()
{
    m_headerFocusPending = false;
    if (!list() || !QAccessible::isActive())
        return;
    if (const int column = headerFocusColumn(); column >= 0)
        notifyCell(cell(nullptr, column), QAccessible::Focus);
}

void GroupListAccessible::focusMoved()
{
    TGroupList *l = list();
    // The focus is on the row's first cell again (a done cell had it after a toggle).
    m_focusColumn = -1;
    if (!QAccessible::isActive() || !l->hasFocus() || m_focusPending)
        return;
    // Told on the next turn of the event loop: the list gets the keyboard before Qt announces the
    // list itself as focused, and a cell told first would be covered by it.
    m_focusPending = true;
    QMetaObject::invokeMethod(
        l,
        [l] {
            if (auto *self = dynamic_cast<GroupListAccessible *>(TGroupListPrivate::get(l)->notifier()))
                self->announceFocus();
        },
        Qt::QueuedConnection);
}

void GroupListAccessible::announceFocus()
{
    m_focusPending = false;
    TGroupList *l = list();
    if (!l || !QAccessible::isActive() || !l->hasFocus())
        return;
    TGroupListPrivate::get(l)->announceAddedRows();
    const int column = focusColumn();
    QAccessibleInterface *focused = cell(l->focusedNode(), column);
    if (!focused)
        return;
    notifyCell(focused, QAccessible::Focus);
    // The list keeps the keyboard and its focused cell is the active descendant.
    const int index = childIndex(*l, l->focusedNode(), column);
    QAccessibleEvent active(l, QAccessible::ActiveDescendantChanged);
    active.setChild(index);
    QAccessible::updateAccessibility(&active);
    // Qt's bridge drops that one.
    AtSpiSignal::send(this, "ActiveDescendantChanged", QString(), index, 0, QAccessible::uniqueId(focused));
}

void GroupListAccessible::selectionMoved(PGLItem previous)
{
    TGroupList *l = list();
    if (!QAccessible::isActive())
        return;
    TGroupListPrivate::get(l)->announceAddedRows();
    const int column = firstColumn();
    // The row that lost the selection says so itself, then the one that has it now.
    if (previous)
        notifyCell(cell(previous, column), QAccessible::SelectionRemove);
    if (l->selectedNode())
        notifyCell(cell(l->selectedNode(), column), QAccessible::Selection);
    QAccessibleEvent within(l, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&within);
}

void GroupListAccessible::textWritten(PGLItem row, qsizetype index)
{
    if (!QAccessible::isActive())
        return;
    const TGroupListColumns &all = *std::as_const(*list()).columns();
    for (int column = 1; column < all.count(); ++column) {
        if (index >= 0 && index != column - 1)
            continue;
        if (all.item(column)->columnType() != TGroupListColumn::ctCheckBox) {
            // A text of the focused row, where an edit happens, is read again; the cells of
            // other rows are read when a tool walks there, so a fill announces nothing.
            if (row == list()->focusedNode() && index >= 0) {
                if (QAccessibleInterface *changed = cell(row, column)) {
                    QAccessibleEvent event(changed, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&event);
                }
            }
            continue;
        }
        QAccessibleInterface *done = cell(row, column);
        QAccessible::State changed;
        changed.checked = true;
        notifyState(done, changed);
        // A screen reader speaks a state change only on the object that has the focus: on the
        // focused row the focus goes to the done cell, which is then read with its new state (and
        // a later change there as a change of its own), until the focus leaves the row.
        TGroupList *l = list();
        if (done && l->hasFocus() && l->focusedNode() == row && m_focusColumn != column) {
            m_focusColumn = column;
            notifyCell(done, QAccessible::Focus);
        }
    }
}

void GroupListAccessible::groupToggled(TListGroup *group, int rowCount)
{
    if (!QAccessible::isActive()) {
        dropHiddenCells();
        return;
    }
    const int first = geometryOf(list()).rowOf(group->node()).index + 1;
    if (!group->isExpanded())
        notifyCellsGone(group, first, rowCount);
    dropHiddenCells();
    TGroupListPrivate::get(list())->announceAddedRows();
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleInterface *groupCell = cell(group->node(), firstColumn());
    notifyState(groupCell, changed);
    // Qt's bridge drops a change of the expanded state alone: it goes to the bus from here.
    AtSpiSignal::send(groupCell, "StateChanged", u"expanded"_s, group->isExpanded() ? 1 : 0);
    if (rowCount == 0)
        return;
    notifyRows(group->isExpanded() ? QAccessibleTableModelChangeEvent::RowsInserted
                                   : QAccessibleTableModelChangeEvent::RowsRemoved,
               first, first + rowCount - 1);
}

void GroupListAccessible::rowsAdded(PGLItem first, int count, bool scattered)
{
    if (!QAccessible::isActive())
        return;
    if (scattered) {
        reset();
        return;
    }
    // One run at the end of its group, unless a sort moved them since (which announced a reset).
    const GroupListRow row = geometryOf(list()).rowOf(first);
    if (row.isValid())
        notifyRows(QAccessibleTableModelChangeEvent::RowsInserted, row.index, row.index + count - 1);
    // The group row's description is its count of rows; on the bus with the new text, so a
    // screen reader on the group row says it.
    const TListGroup *group = first->group;
    QAccessibleInterface *groupCell = cell(group->node(), firstColumn());
    notifyCell(groupCell, QAccessible::DescriptionChanged);
    if (groupCell)
        AtSpiSignal::sendPropertyChange(groupCell, u"accessible-description"_s,
                                        groupCell->text(QAccessible::Description));
}

void GroupListAccessible::headerColumnChanged(int column, bool moved)
{
    const TGroupList *l = list();
    const TGroupListColumn *c = l->columns()->item(column);
    if (!QAccessible::isActive() || !c)
        return;
    if (moved) {
        const QList<GroupListSection> &sections = geometryOf(l).sections();
        int place = 0;
        while (place < sections.size() && sections.at(place).column != column)
            ++place;
        announce(l->accessibleColumnPlaceText().arg(c->caption(), QString::number(place + 1),
                                                    QString::number(sections.size())));
    } else {
        announce(l->accessibleColumnWidthText().arg(c->caption(), QString::number(c->width())));
    }
}

} // namespace Zarvel
