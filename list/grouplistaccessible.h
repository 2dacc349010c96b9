#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>

#include <QAccessibleWidget>
#include <QHash>

#include <utility>

class TGroupList;

// A TGroupList as assistive tools see it: a tree table whose columns are the header's sections
// in screen order. Its children are the column headers, then the cells of the shown rows, row by
// row in display order, the way item views expose themselves.
//
// A cell is made only when a tool asks for it and is kept by (node, column): its row and column
// are read from the geometry when asked, so sorting, adding rows and moving columns leave it
// right. When the rows or columns change, the cells whose node or column is no longer shown go,
// and all of them go on Clear list.
class ZARVEL_LIST_EXPORT GroupListAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GroupListAccessible(TGroupList *list);
    ~GroupListAccessible() override;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // The cell of node in the logical column (node nullptr: the column's header), made on first
    // request; nullptr when the node or the column is not shown.
    QAccessibleInterface *cell(PGLItem node, int column) const;
    // Where that cell stands among the children of the list's interface; -1 when not shown.
    static int childIndex(const TGroupList &list, PGLItem node, int column);
    // Removes the cells that no longer stand for a shown node and column (all after Clear list).
    void dropHiddenCells() { dropCells(false); }
    // The list is being destroyed: the interface outlives its TGroupList part (it goes when the
    // widget's destroyed() signal reaches the accessibility cache), so it lets go of it now.
    void listDestroyed();

private:
    TGroupList *list() const;
    void dropCells(bool all);

    bool m_listAlive = true;

    mutable QHash<std::pair<PGLItem, int>, QAccessible::Id> m_cells;
};
