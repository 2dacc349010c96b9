#pragma once

#include <zarvel/listaccessibility/zarvel_listaccessibility_export.h>

#include <zarvel/list/glitem.h>
#include <zarvel/list/private/grouplistnotifier_p.h>

#include <QAccessibleWidget>
#include <QHash>

#include <utility>

namespace Zarvel {

class GroupListGeometry;
class GroupListStore;
class TGroupList;

// A TGroupList as assistive tools see it: a tree table whose columns are the header's sections
// in screen order. Its children are the column headers, then the cells of the shown rows, row by
// row in display order, the way item views expose themselves.
//
// A cell is made only when a tool asks for it and is kept by (node, column): its row and column
// are read from the geometry when asked, so sorting, adding rows and moving columns leave it
// right. When the rows or columns change, the cells whose node or column is no longer shown go,
// and all of them go on Clear list.
//
// It is the list's notifier while it exists, and tells tools what changed (each notice returns at
// once while none listens).
class ZARVEL_LISTACCESSIBILITY_EXPORT GroupListAccessible : public QAccessibleWidget,
                                                            public QAccessibleTableInterface,
                                                            public GroupListNotifier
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

    // Clear list, sort or a change of the columns: cached cells go.
    void reset() override;
    // The focused node's first cell has the focus (while the list has the keyboard).
    void focusMoved() override;
    // Tells tools of the focused cell; focusMoved() has it done on the next turn of the loop.
    void announceFocus();
    void selectionMoved(PGLItem previous) override;
    // A done cell showing the text changed its checked state.
    void textWritten(PGLItem row, qsizetype index) override;
    void groupToggled(TListGroup *group, int rowCount) override;
    void rowsAdded(PGLItem first, int count, bool scattered) override;
    // The header's focused section has the focus; told on the next turn of the loop, as a row's.
    void headerFocusMoved() override;
    void announceHeaderFocus();
    // Says the column's new width or place.
    void headerColumnChanged(int column, bool moved) override;
    // The interface outlives its TGroupList part (it goes when the widget's destroyed() signal
    // reaches the accessibility cache), so it lets go of it now.
    void listDestroyed() override;

    // The logical column whose cell in the focused row has the focus.
    int focusColumn() const;
    // The logical column of the header's focused section while the header has the keyboard, -1
    // otherwise.
    int headerFocusColumn() const;
    // Says text to whoever listens, wherever the focus is: a sort, a column moved or resized.
    void announce(const QString &text);

    // Makes the interface of list when a tool listens: the list's notices then reach it.
    static GroupListNotifier *notifierOf(TGroupList *list);

private:
    TGroupList *list() const;
    // Rectangles and rows in view come from the list's geometry, what they hold from its store.
    static const GroupListGeometry &geometryOf(const TGroupList *list);
    static const GroupListStore &storeOf(const TGroupList *list);
    // The first shown column, -1 with none.
    int firstColumn() const;
    // The cells of the rows from first to last are announced as made.
    void notifyCellsMade(int first, int last);
    void notifyCellsGone(TListGroup *group, int first, int count);
    void notifyRows(int kind, int first, int last);
    void dropCells(bool all);

    // What a tool was last told of the table as a whole: the shown columns in order, the count
    // of rows shown, the nodes' generation and the sort.
    struct ViewSignature
    {
        QList<int> columns;
        int rowCount = -1;
        quint16 generation = 0;
        int sortColumn = -1;
        int sortOrder = 0;
        bool operator==(const ViewSignature &) const = default;
    };
    ViewSignature m_announcedView;
    ViewSignature viewSignature() const;

    bool m_listAlive = true;
    bool m_focusPending = false;
    bool m_headerFocusPending = false;
    QAccessible::Id m_announcement = 0;
    // The logical column of the focused row's cell that has the focus; -1: the first shown one.
    int m_focusColumn = -1;

    mutable QHash<std::pair<PGLItem, int>, QAccessible::Id> m_cells;
};

} // namespace Zarvel
