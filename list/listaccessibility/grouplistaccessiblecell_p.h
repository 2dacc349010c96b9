#pragma once

#include <zarvel/listaccessibility/zarvel_listaccessibility_export.h>

#include <zarvel/list/glitem.h>

#include <QAccessible>
#include <QPointer>

namespace Zarvel {

class GroupListGeometry;
class GroupListStore;
class TGroupList;
class TListGroup;

// One cell of a TGroupList for assistive tools: the cell of a shown node in a logical column,
// or, with no node, that column's header. It reads everything from the list when asked.
//
// A module row's cell is named by the text it shows; with the preview line on, the first cell is
// described by the preview text, which has no cell of its own then (a tool names the group from
// the tree, so no cell repeats it). A progress cell is named like its label ("70%") and has a
// value of 0 to 100, read only; a done cell is named by its column and is checkable and toggles
// like a click on its box. A group row's
// first cell carries the caption, the count as its description and the expand state. Press
// does what a left click on the cell does (a header's sorts).
class ZARVEL_LISTACCESSIBILITY_EXPORT GroupListAccessibleCell : public QAccessibleInterface,
                                                                public QAccessibleTableCellInterface,
                                                                public QAccessibleActionInterface,
                                                                public QAccessibleValueInterface
{
public:
    GroupListAccessibleCell(TGroupList *list, PGLItem node, int column, quint16 generation);

    static QString expandAction();
    static QString collapseAction();
    // The done cell's toggle.
    static QString doneToggleAction();

    PGLItem node() const { return m_node; }
    int column() const { return m_column; }
    quint16 generation() const { return m_generation; }
    // The node and the column are shown.
    bool isShown() const;

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // A progress cell's number, read only, 0 to 100.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return isProgress() ? QVariant(100) : QVariant(); }
    QVariant minimumValue() const override { return isProgress() ? QVariant(0) : QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }

private:
    // Where the cell lies comes from the list's geometry; what it holds (groups, rows, texts,
    // the sort) from the store the list shows, so two lists over one store read alike.
    const GroupListGeometry &geometry() const;
    const GroupListStore &store() const;
    bool isHeader() const { return !m_node; }
    bool isGroupRow() const;
    bool isFirstColumn() const;
    int columnType() const;
    // A module's progress cell whose text is a number.
    bool isProgress() const;
    // Text i - 1 of the node for column i; empty for column 0 and missing texts.
    QString cellText() const;
    // The same text read as a decimal integer (as QString::toInt reads it), in place.
    int cellInteger(bool *ok = nullptr) const;
    // A module cell's description: its group's caption, and on the first cell the preview text.
    QString moduleDescription() const;

    QPointer<TGroupList> m_list;
    PGLItem m_node;
    int m_column;
    quint16 m_generation; // of the list's nodes when the cell was made
    // A row of a group of places: its node goes once the row is far from the view and may come
    // back naming another row, so the cell keeps the row it was made for.
    const TListGroup *m_placeGroup = nullptr;
    int m_placeRow = -1;
};

} // namespace Zarvel
