/*
 * Presents a list to assistive tools as a tree table. Requests by position or by screen point are
 * turned through the list's geometry into a node and a logical column, and cell() then returns the
 * interface kept for that pair or registers a new one. m_cells holds ids only, as the interfaces
 * live in Qt's accessibility cache, so an entry and its interface have to go together. Methods
 * that read the geometry or the store count on list() not being null, which ends with
 * listDestroyed().
 */
#include "grouplistaccessible_p.h"

#include "grouplistaccessibleannouncement_p.h"
#include "grouplistaccessiblecell_p.h"
#include <zarvel/list/private/grouplistheader_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>

namespace Zarvel {

namespace {
// The section of the logical column among the shown ones, -1 when it is not shown.
int sectionIndex(const GroupListGeometry &geometry, int column)
{
    // Place on screen and logical column are different numbers: with the columns 2, 0, 1 shown in
    // this order, logical column 0 gives 1.
    const QList<GroupListSection> &sections = geometry.sections();
    for (int i = 0; i < sections.size(); ++i) {
        if (sections.at(i).column == column)
            return i;
    }
    return -1;
}
} // namespace

GroupListAccessible::GroupListAccessible(TGroupList *list) : QAccessibleWidget(list, QAccessible::Tree)
{
    // The list tells its interface at once when rows go, whether or not a tool listens.
    TGroupListPrivate::get(list)->setNotifier(this);
    // What a tool reads first; a reset that leaves it as it is announces nothing.
    m_announcedView = viewSignature();
}

GroupListAccessible::~GroupListAccessible()
{
    // After listDestroyed() the cells, the announcement and the notifier link are gone already, so
    // nothing is left to undo.
    if (!m_listAlive)
        return;
    // The link is taken back only if it still leads here; a notifier set since then stays.
    if (list() && TGroupListPrivate::get(list())->notifier() == this)
        TGroupListPrivate::get(list())->setNotifier(nullptr);
    dropCells(true);
    // The id 0 stands for no announcement and finds no interface, so nothing is deleted then.
    if (QAccessible::accessibleInterface(m_announcement))
        QAccessible::deleteAccessibleInterface(m_announcement);
}

void GroupListAccessible::listDestroyed()
{
    // The order matters: dropCells() and the notifier call below go through list(), which returns
    // null once m_listAlive is false, so the flag is cleared last.
    dropCells(true);
    if (QAccessible::accessibleInterface(m_announcement))
        QAccessible::deleteAccessibleInterface(m_announcement);
    m_announcement = 0;
    TGroupListPrivate::get(list())->setNotifier(nullptr);
    m_listAlive = false;
}

const GroupListGeometry &GroupListAccessible::geometryOf(const TGroupList *list)
{
    return TGroupListPrivate::get(list)->geometry;
}

const GroupListStore &GroupListAccessible::storeOf(const TGroupList *list)
{
    return *TGroupListPrivate::get(list)->store;
}

TGroupList *GroupListAccessible::list() const
{
    // The widget can outlast its TGroupList part, so the downcast holds only while the flag is
    // set.
    return m_listAlive ? static_cast<TGroupList *>(widget()) : nullptr;
}

void *GroupListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is a second base class with an address of its own, so the pointer has to
    // be converted here before it becomes a void pointer.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *GroupListAccessible::cell(PGLItem node, int column) const
{
    const GroupListGeometry &geometry = geometryOf(list());
    // A null node stands for the column's header and needs only a shown column; any other node
    // needs a shown row too.
    if (sectionIndex(geometry, column) < 0 || (node && !geometry.rowOf(node).isValid()))
        return nullptr;
    const quint16 generation = TGroupListPrivate::get(list())->store->generation();
    const std::pair<PGLItem, int> key{node, column};
    if (const auto found = m_cells.constFind(key); found != m_cells.cend()) {
        // A node made after Clear list may have the address of one from before.
        auto *kept = static_cast<GroupListAccessibleCell *>(QAccessible::accessibleInterface(*found));
        // So may a row of a group of places made again for another row.
        if (kept && kept->generation() == generation && kept->isValid())
            return kept;
        // The stale interface is deleted before its key is used again: insert() below overwrites
        // the id, and with it the way to reach the old one.
        if (kept)
            QAccessible::deleteAccessibleInterface(*found);
    }
    auto *made = new GroupListAccessibleCell(list(), node, column, generation);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

int GroupListAccessible::childIndex(const TGroupList &list, PGLItem node, int column)
{
    const GroupListGeometry &geometry = geometryOf(&list);
    const int section = sectionIndex(geometry, column);
    if (section < 0)
        return -1;
    // The headers come first among the children, so a header's index is its section.
    if (!node)
        return section;
    const GroupListRow row = geometry.rowOf(node);
    // The headers count as a row before row 0: with 3 columns shown, the cell of row 1 in section
    // 1 is child (1 + 1) * 3 + 1 = 7. child() does the reverse.
    return row.isValid() ? (row.index + 1) * int(geometry.sections().size()) + section : -1;
}

void GroupListAccessible::dropCells(bool all)
{
    const quint16 generation = list() ? TGroupListPrivate::get(list())->store->generation() : 0;
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        auto *cell = static_cast<GroupListAccessibleCell *>(QAccessible::accessibleInterface(*it));
        // A cell from before Clear list is judged by its generation alone: its node may be gone.
        const bool keep = !all && cell && cell->generation() == generation && cell->isShown();
        if (keep) {
            ++it;
            continue;
        }
        // Tools hear of the cells that go as children removed, told by the change that hides
        // them (Qt's bridge would name no index).
        if (cell)
            QAccessible::deleteAccessibleInterface(*it);
        // erase() returns the next entry, so the loop moves on either here or by ++it. An entry
        // whose interface has already left Qt's cache is just erased.
        it = m_cells.erase(it);
    }
}

void GroupListAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // The event's rows and columns are not read: cells are kept by node, so each is checked
    // against the geometry instead.
    dropCells(false);
}

int GroupListAccessible::columnCount() const
{
    return int(geometryOf(list()).sections().size());
}

int GroupListAccessible::rowCount() const
{
    return geometryOf(list()).shownRowCount();
}

QAccessibleInterface *GroupListAccessible::cellAt(int row, int column) const
{
    const GroupListGeometry &geometry = geometryOf(list());
    if (row < 0 || row >= geometry.shownRowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Places on screen become a node and a logical column here, so a cell keeps its identity when
    // rows are sorted or columns moved.
    return cell(geometry.row(row).node, geometry.sections().at(column).column);
}

QAccessibleInterface *GroupListAccessible::child(int index) const
{
    // The test for no columns also guards the division below.
    const int columns = columnCount();
    if (index < 0 || columns == 0)
        return nullptr;
    if (index < columns)
        return cell(nullptr, geometryOf(list()).sections().at(index).column);
    // With 3 columns, index 7 is row 7 / 3 - 1 = 1, column 7 % 3 = 1. An index past the last cell
    // is refused by cellAt().
    return cellAt(index / columns - 1, index % columns);
}

int GroupListAccessible::childCount() const
{
    const int columns = columnCount();
    // The extra row is the headers', which rowCount() leaves out: 4 rows and 3 columns make 15
    // children.
    return columns == 0 ? 0 : (rowCount() + 1) * columns;
}

int GroupListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The announcement has this parent but stands among no children.
    if (!child || child->parent() != this || child->object() || child->role() == QAccessible::Notification)
        return -1;
    // The tests above make this cast valid: an interface with this parent, no object and no
    // notification role is a cell.
    const auto *c = static_cast<const GroupListAccessibleCell *>(child);
    return c->isShown() ? childIndex(*list(), c->node(), c->column()) : -1;
}

QAccessibleInterface *GroupListAccessible::childAt(int x, int y) const
{
    const TGroupList *l = list();
    const GroupListGeometry &geometry = geometryOf(l);
    // Sections stand in the viewport's x, in the header too.
    const QPoint inRows = l->viewport()->mapFromGlobal(QPoint(x, y));
    const QPoint inHeader = l->header()->mapFromGlobal(QPoint(x, y));
    if (l->header()->rect().contains(inHeader)) {
        const int column = geometry.sectionAt(inRows.x());
        return column >= 0 ? cell(nullptr, column) : nullptr;
    }
    if (!l->viewport()->rect().contains(inRows))
        return nullptr;
    const GroupListRow row = geometry.rowAt(inRows.y());
    const int column = geometry.sectionAt(inRows.x());
    return row.isValid() && column >= 0 ? cell(row.node, column) : nullptr;
}

int GroupListAccessible::focusColumn() const
{
    // A remembered column counts only while it is shown; until then the first shown one stands in,
    // and m_focusColumn is left as it is.
    if (m_focusColumn >= 0 && sectionIndex(geometryOf(list()), m_focusColumn) >= 0)
        return m_focusColumn;
    return firstColumn();
}

int GroupListAccessible::headerFocusColumn() const
{
    const GroupListHeader *header = TGroupListPrivate::get(list())->header;
    return header->hasFocus() ? header->focusedColumn() : -1;
}

QAccessibleInterface *GroupListAccessible::focusChild() const
{
    const TGroupList *l = list();
    if (const int column = headerFocusColumn(); column >= 0)
        return cell(nullptr, column);
    // Without a shown column, or a shown row for the focused node, no cell has the focus.
    if (!l->hasFocus() || firstColumn() < 0 || !geometryOf(l).rowOf(l->focusedNode()).isValid())
        return nullptr;
    return cell(l->focusedNode(), focusColumn());
}

int GroupListAccessible::selectedCellCount() const
{
    // At most one row is selected, so this is 0 or the number of shown columns.
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface *> GroupListAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    for (int row : selectedRows()) {
        for (int c = 0; c < columnCount(); ++c)
            cells.append(cellAt(row, c));
    }
    return cells;
}

QString GroupListAccessible::columnDescription(int column) const
{
    const QList<GroupListSection> &sections = geometryOf(list()).sections();
    if (column < 0 || column >= sections.size())
        return QString();
    return list()->columns()->item(sections.at(column).column)->caption();
}

QList<int> GroupListAccessible::selectedRows() const
{
    // A selected node without a shown row gives an empty list, so the other row methods report no
    // selection either.
    const GroupListRow row = geometryOf(list()).rowOf(list()->selectedNode());
    return row.isValid() ? QList<int>{row.index} : QList<int>();
}

int GroupListAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

bool GroupListAccessible::isRowSelected(int row) const
{
    return selectedRows().contains(row);
}

bool GroupListAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    list()->selectNode(geometryOf(list()).row(row).node);
    // True says that the row was in range, not that the selection changed.
    return true;
}

bool GroupListAccessible::unselectRow(int row)
{
    // A row that is not selected is refused, as selecting null below would clear another row's
    // selection.
    if (!isRowSelected(row))
        return false;
    list()->selectNode(nullptr);
    return true;
}

} // namespace Zarvel
