#pragma once

#include "glitem.h"

#include <QAccessible>
#include <QPointer>

class TGroupList;

// One cell of a TGroupList for assistive tools: the cell of a shown node in a logical column,
// or, with no node, that column's header. It reads everything from the list when asked.
//
// A module row's cell is named by the text it shows; a progress cell also gives its value
// (0 to 100) and is named like its label ("70%"); a done cell is checkable and toggles like a
// click on its box. A group row's first cell carries the caption, the count as its description
// and the expand state. Press does what a left click on the cell does (a header's sorts).
class GroupListAccessibleCell : public QAccessibleInterface,
                                public QAccessibleTableCellInterface,
                                public QAccessibleActionInterface,
                                public QAccessibleValueInterface
{
public:
    GroupListAccessibleCell(TGroupList *list, PGLItem node, int column, quint16 generation);

    static QString expandAction();
    static QString collapseAction();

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

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    bool isHeader() const { return !m_node; }
    bool isGroupRow() const;
    bool isFirstColumn() const;
    int columnType() const;
    // Text i - 1 of the node for column i; empty for column 0 and missing texts.
    QString cellText() const;
    // The same text read as a decimal integer (as QString::toInt reads it), in place.
    int cellInteger(bool *ok = nullptr) const;

    QPointer<TGroupList> m_list;
    PGLItem m_node;
    int m_column;
    quint16 m_generation; // of the list's nodes when the cell was made
};
