/*
 * Answers what assistive tools ask of one cell or column header. Text, rectangle, state and
 * position are read from the list's store and geometry at each call, so a cell needs no update
 * when rows or columns move. isValid() says whether the node may still be read, and isShown() adds
 * that its row and column are on display. Small helpers such as isGroupRow() and cellText() make
 * no such check and rely on their callers. Actions go the other way, from doAction() into the
 * list, which may delete the cell meanwhile.
 */
#include "grouplistaccessiblecell_p.h"

#include "grouplistaccessible_p.h"
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/list/tsortsettings.h>

#include <QCoreApplication>
#include <QWindow>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace Zarvel {

using namespace Qt::StringLiterals;

GroupListAccessibleCell::GroupListAccessibleCell(TGroupList *list, PGLItem node, int column,
                                                 quint16 generation)
    : m_list(list), m_node(node), m_column(column), m_generation(generation)
{
    // In a group that holds places a node may later serve another row, so its group and index are
    // noted as well. isValid() compares them only where m_placeGroup is set.
    if (node && !node->isGroup && node->group && node->group->holdsPlaces()) {
        m_placeGroup = node->group;
        m_placeRow = node->index;
    }
}

const GroupListGeometry &GroupListAccessibleCell::geometry() const
{
    return TGroupListPrivate::get(m_list.data())->geometry;
}

const GroupListStore &GroupListAccessibleCell::store() const
{
    return *TGroupListPrivate::get(m_list.data())->store;
}

QString GroupListAccessibleCell::expandAction()
{
    return u"expand"_s;
}

QString GroupListAccessibleCell::collapseAction()
{
    return u"collapse"_s;
}

QString GroupListAccessibleCell::doneToggleAction()
{
    // Screen readers read a cell as a check box by an action of exactly this name.
    return u"toggle"_s;
}

// The tests must stay in this order: the list, the generation, then the node, which may be read
// only once the generation matches. A header has no node and stays valid as long as the list
// lives.
bool GroupListAccessibleCell::isValid() const
{
    // A cell from before Clear list points at a node that may be gone: its generation tells.
    return m_list &&
           (isHeader() || m_generation == TGroupListPrivate::get(m_list.data())->store->generation()) &&
           (!m_placeGroup || (m_node->group == m_placeGroup && m_node->index == m_placeRow));
}

bool GroupListAccessibleCell::isShown() const
{
    return isValid() && columnIndex() >= 0 && (isHeader() || geometry().rowOf(m_node).isValid());
}

bool GroupListAccessibleCell::isGroupRow() const
{
    return m_node && m_node->isGroup;
}

bool GroupListAccessibleCell::isFirstColumn() const
{
    // First on screen, not logical column 0: when a column is moved to the front, its cells take
    // over the tree role, the group captions and the descriptions.
    return columnIndex() == 0;
}

int GroupListAccessibleCell::columnType() const
{
    const TGroupListColumn *c = m_list->columns()->item(m_column);
    // A column that is not found counts as text, so callers need no case for it.
    return c ? c->columnType() : TGroupListColumn::ctText;
}

QString GroupListAccessibleCell::cellText() const
{
    // Columns with a text count from 1, the store's texts from 0: column 3 reads text 2. Column 0
    // gives an empty string.
    return m_column >= 1 ? store().textsOf(m_node).value(m_column - 1) : QString();
}

int GroupListAccessibleCell::cellInteger(bool *ok) const
{
    // The text is read through a view, which spares a QString each time a state or value is asked
    // for. An empty text gives 0 and sets ok to false.
    const QAnyStringView text = m_column >= 1 ? store().textsOf(m_node).view(m_column - 1) : QAnyStringView();
    return text.visit([ok](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            return view.toInt(ok, 10);
        } else if constexpr (std::is_same_v<View, QLatin1String>) {
            // Widened on the stack: a number is short, and the reading stays QString's own.
            constexpr qsizetype Short = 32;
            // A text of 32 characters still fits the buffer; a longer one takes the way through
            // QString.
            if (view.size() > Short)
                return view.toString().toInt(ok, 10);
            char16_t units[Short];
            // A Latin-1 byte is the code point of the same value. Without the step through uchar,
            // a signed char from 0x80 up would be sign-extended: 0xE9 would become U+FFE9 instead
            // of U+00E9.
            for (qsizetype i = 0; i < view.size(); ++i)
                units[i] = char16_t(uchar(view.data()[i]));
            return QStringView(units, view.size()).toInt(ok, 10);
        } else {
            return view.toString().toInt(ok, 10);
        }
    });
}

QWindow *GroupListAccessibleCell::window() const
{
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface *GroupListAccessibleCell::parent() const
{
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
}

QAccessibleInterface *GroupListAccessibleCell::table() const
{
    return parent();
}

QString GroupListAccessibleCell::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    if (isHeader()) {
        const TGroupListColumn *c = m_list->columns()->item(m_column);
        if (t == QAccessible::Name)
            return c ? c->caption() : QString();
        // Only the header of the sorted column has a description, the direction of the sort.
        if (t == QAccessible::Description && store().sortColumn() == m_column)
            return store().sortOrder() == Qt::AscendingOrder
                       ? m_list->sortSettings()->accessibleAscendingName()
                       : m_list->sortSettings()->accessibleDescendingName();
        return QString();
    }
    if (isGroupRow()) {
        // Caption and count belong to the row as a whole, so one cell gives them; otherwise a tool
        // would read them again in each column.
        if (!isFirstColumn())
            return QString();
        if (t == QAccessible::Name)
            return m_node->group->caption();
        if (t == QAccessible::Description) {
            const int count = m_node->group->rowCount();
            // Only 1 takes the singular: 0 gives "0 Module", 5 gives "5 Module".
            return count == 1 ? u"1 Modul"_s : QString::number(count) + u" Module"_s;
        }
        return QString();
    }
    if (t == QAccessible::Description)
        return moduleDescription();
    if (t != QAccessible::Name && t != QAccessible::Value)
        return QString();
    const QString shown = cellText();
    switch (columnType()) {
    case TGroupListColumn::ctProgress: {
        // As the cell's label reads; a text that is no number as it is.
        bool ok = false;
        const int v = shown.toInt(&ok, 10);
        if (!ok)
            return shown;
        // The number is written anew from its value: "042" gives the name "42%" and the value
        // "42".
        return t == QAccessible::Name ? QString::number(v) + u'%' : QString::number(v);
    }
    case TGroupListColumn::ctCheckBox:
        // Only a box is drawn and no text: its column header names it (a name of its own would
        // be read after the header, twice), its state says checked or not.
        return QString();
    default:
        return t == QAccessible::Name ? shown : QString();
    }
}

QString GroupListAccessibleCell::moduleDescription() const
{
    const TPreviewSettings *preview = m_list->previewSettings();
    if (!preview->active() || !isFirstColumn())
        return QString();
    // The preview column counts as in cellText(), so column 2 is text 1.
    return store().textsOf(m_node).value(preview->column() - 1);
}

QRect GroupListAccessibleCell::rect() const
{
    if (!isShown())
        return QRect();
    const GroupListGeometry &shown = geometry();
    if (isHeader()) {
        // A section stands in the viewport's x and the header's y.
        const QRect section = shown.sectionRect(m_column);
        const QPoint at(m_list->viewport()->mapToGlobal(section.topLeft()).x(),
                        m_list->header()->mapToGlobal(section.topLeft()).y());
        return QRect(at, section.size());
    }
    const QRect row = shown.rowOf(m_node).rect;
    QRect cell = shown.cellRect(row, m_column);
    // A group row draws its button and caption over its whole height, lower than a cell's.
    if (isGroupRow())
        cell.setHeight(row.height());
    // The geometry works in the viewport's coordinates, while tools expect those of the screen.
    return QRect(m_list->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

// The role is worked out at each call, since moving columns can turn a cell into a tree item or
// back.
QAccessible::Role GroupListAccessibleCell::role() const
{
    if (isHeader())
        return QAccessible::ColumnHeader;
    // The first column carries the tree: its cells are the tree's items.
    return isValid() && isFirstColumn() ? QAccessible::TreeItem : QAccessible::Cell;
}

QAccessible::State GroupListAccessibleCell::state() const
{
    QAccessible::State s;
    if (!isShown()) {
        // Two cases are told apart: a cell whose node may be gone is invalid and invisible, one
        // whose row or column is just not shown is only invisible.
        s.invalid = !isValid();
        s.invisible = true;
        return s;
    }
    // The list's interface knows which column has the focus. It may be null, hence the tests of
    // table below.
    const auto *table = static_cast<const GroupListAccessible *>(parent());
    if (isHeader()) {
        // The header is a stop of its own, its focused section the focused object.
        s.focusable = true;
        s.focused = table && table->headerFocusColumn() == m_column;
        return s;
    }
    const GroupListRow row = geometry().rowOf(m_node);
    s.offscreen = !row.rect.intersects(geometry().rowArea());
    s.selectable = true;
    s.selected = m_list->isSelected(m_node);
    s.focusable = true;
    // The list focuses a node, but a tool expects one focused object, so the keyboard, the node
    // and the column must all match.
    s.focused =
        m_list->hasFocus() && m_list->focusedNode() == m_node && table && table->focusColumn() == m_column;
    if (isGroupRow()) {
        // An empty group has nothing to open, so it reports neither state, just as actionNames()
        // offers neither action for it.
        if (isFirstColumn() && m_node->group->rowCount() > 0) {
            s.expandable = true;
            s.expanded = m_node->group->isExpanded();
            s.collapsed = !s.expanded;
        }
    } else if (columnType() == TGroupListColumn::ctCheckBox) {
        s.checkable = true;
        // Only the number 1 is checked; 0, 2 or a text that is no number, which reads as 0, is
        // not.
        s.checked = cellInteger() == 1;
    }
    return s;
}

void *GroupListAccessibleCell::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TableCellInterface:
        return isHeader() ? nullptr : static_cast<QAccessibleTableCellInterface *>(this);
    case QAccessible::ActionInterface:
        return static_cast<QAccessibleActionInterface *>(this);
    case QAccessible::ValueInterface:
        // A progress cell whose text is no number offers no value, so a tool does not take the 0
        // of a failed reading for progress.
        return isProgress() ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
    default:
        return nullptr;
    }
}

bool GroupListAccessibleCell::isProgress() const
{
    // isValid() has to come first, since isGroupRow() reads the node.
    if (!isValid() || isHeader() || isGroupRow() || columnType() != TGroupListColumn::ctProgress)
        return false;
    bool ok = false;
    // Only ok matters here: 0 may be a real value or the result of a failed reading.
    cellInteger(&ok);
    return ok;
}

QVariant GroupListAccessibleCell::currentValue() const
{
    // The value stays within 0 to 100: 150 is given as 100 and -5 as 0, while text() keeps the
    // number as written.
    return isProgress() ? QVariant(std::clamp(cellInteger(), 0, 100)) : QVariant();
}

bool GroupListAccessibleCell::isSelected() const
{
    return isValid() && !isHeader() && m_list->isSelected(m_node);
}

QList<QAccessibleInterface *> GroupListAccessibleCell::columnHeaderCells() const
{
    auto *list = static_cast<GroupListAccessible *>(parent());
    // A null node asks the list's interface for the header, so the cells of a column share the one
    // it keeps.
    QAccessibleInterface *header = list ? list->cell(nullptr, m_column) : nullptr;
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>();
}

int GroupListAccessibleCell::columnIndex() const
{
    // An invalid cell has no place, so isFirstColumn() is false for it and isShown() fails.
    if (!isValid())
        return -1;
    const QList<GroupListSection> &sections = geometry().sections();
    for (int i = 0; i < sections.size(); ++i) {
        if (sections.at(i).column == m_column)
            return i;
    }
    return -1;
}

int GroupListAccessibleCell::rowIndex() const
{
    if (!isValid() || isHeader())
        return -1;
    return geometry().rowOf(m_node).index;
}

QStringList GroupListAccessibleCell::actionNames() const
{
    if (!isShown())
        return {};
    // Expand or collapse is offered by the group's present state, never both, so the names change
    // with each toggle.
    if (isGroupRow() && isFirstColumn() && m_node->group->rowCount() > 0)
        return {pressAction(), m_node->group->isExpanded() ? collapseAction() : expandAction()};
    // A check box's first action is its toggle, as for every other check box.
    if (!isHeader() && !isGroupRow() && columnType() == TGroupListColumn::ctCheckBox)
        return {doneToggleAction(), pressAction()};
    return {pressAction()};
}

QString GroupListAccessibleCell::localizedActionName(const QString &name) const
{
    if (name == expandAction())
        return QCoreApplication::translate("TGroupList", "Expand");
    if (name == collapseAction())
        return QCoreApplication::translate("TGroupList", "Collapse");
    // The name itself is a fixed word for tools to match; what the user reads is Qt's translation
    // of its own toggle action.
    if (name == doneToggleAction())
        return QAccessibleActionInterface::localizedActionName(toggleAction());
    return QAccessibleActionInterface::localizedActionName(name);
}

void GroupListAccessibleCell::doAction(const QString &name)
{
    // A name not on offer now does nothing, so a late "expand" leaves an open group alone. A
    // hidden cell offers no names, which keeps the code below from reading a node that may be
    // gone.
    if (!actionNames().contains(name))
        return;
    // Each branch ends with the call: the list's events may remove this cell.
    TGroupList *list = m_list;
    if (isHeader())
        list->sortByColumn(m_column);
    else if (name == expandAction() || name == collapseAction())
        list->setGroupExpanded(m_node->group, name == expandAction());
    else
        TGroupListPrivate::get(list)->clickCell(m_node, m_column, name == doneToggleAction());
}

} // namespace Zarvel
