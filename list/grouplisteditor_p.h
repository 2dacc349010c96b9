#pragma once

#include <zarvel/list/glitem.h>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <vector>

class QWidget;

namespace Zarvel {

class TGroupList;

// The cell editor of a TGroupList: which columns take one, the editor open on a cell (at most
// one), and what Enter, Esc, Tab and a click elsewhere do with it. The editor is a child of the
// viewport laid over the cell the list's geometry gives, placed again whenever the view paints;
// what it commits goes through the row's texts, so sort keys and the lookup index follow, and
// the list tells it by edited().
class GroupListEditor : public QObject
{
    Q_OBJECT

public:
    explicit GroupListEditor(TGroupList *list);
    ~GroupListEditor() override;

    quint32 editableColumns() const { return m_editable; }
    void setColumnEditable(int column, bool editable);
    bool isColumnEditable(int column) const;

    bool open(PGLItem row, int column);
    // Writes the editor's text to the cell (a date as day.month.year); false when it is no
    // value the column takes (a date that reads as none): the editor then stays.
    bool commit();
    void cancel();
    bool isOpen() const { return m_widget != nullptr; }
    QWidget *widget() const { return m_widget; }
    PGLItem row() const { return m_row; }
    int column() const { return m_column; }
    // The editable column of row shown after (or before) column in the header's order, wrapping
    // round; -1 when there is none.
    int nextColumn(PGLItem row, int column, bool forward) const;

    // A date as the list reads it (the locale's short form or day.month.year) written in the
    // data's form, day.month.year with two, two and four digits; empty when it reads as none.
    static QString dateText(QStringView text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the editor of row's cell in column stands.
    QRect cellRect(PGLItem row, int column) const;
    // The data columns shown for row, in the header's order.
    std::vector<int> shownColumns(PGLItem row) const;
    void place();
    QString editorText() const;
    void close();

    TGroupList *m_list;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_viewport; // watched for paints while the editor is open
    PGLItem m_row = nullptr;
    int m_column = -1;
    QString m_old;
    quint32 m_editable = 0; // bit per logical column
    bool m_closing = false;
};

} // namespace Zarvel
