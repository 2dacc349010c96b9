#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace Zarvel {

class TGroupList;

// The header strip of a TGroupList, above its viewport. A click on a section sorts by its
// column; dragging a section's right border resizes the column; dragging a section onto another
// moves the column there. Sections and hit-tests come from the list's geometry, in the viewport's
// x (see GroupListGeometry::headerOffset()).
//
// It is a Tab stop of its own, before the rows, with one focused section: Left and Right (Home,
// End) move between the sections, Space and Return sort by the section as a click does, Ctrl
// with Left or Right narrows or widens its column, Shift with Left or Right moves the column one
// place, Down goes to the rows. A click does not take the keyboard.
class ZARVEL_LIST_EXPORT GroupListHeader : public QWidget
{
    Q_OBJECT

public:
    explicit GroupListHeader(TGroupList &list);

    // The column being dragged to a new place, -1 while none is.
    int movingColumn() const { return m_mode == Mode::Moving ? m_column : -1; }
    // Where a drop at viewport x would put the moving column: the logical column it lands on.
    int dropTarget(int x) const;
    // The logical column of the section the keyboard is on while the header has it: the one last
    // focused while it is shown, else the sort column, else the first shown.
    int focusedColumn() const;
    void setFocusedColumn(int column);

    // How far Ctrl+Left and Ctrl+Right change a column's width.
    static constexpr int KeyWidthStep = 10;

    // The list's announcements of what the keys did to a column, kept here with the keys.
    QString columnWidthText = QStringLiteral("%1, %2 px");
    QString columnPlaceText = QStringLiteral("%1, column %2 of %3");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Mode
    {
        None,
        Pressed,  // may become a click or a move
        Resizing, // a border was grabbed
        Moving
    };

    // Header x to the viewport's x, which the geometry's sections are in.
    int viewportX(QPoint p) const;
    // At header x.
    void updateCursor(int x);
    void paintMoveCue(QPainter &painter);
    // The place of the focused section among the shown ones, -1 with none.
    int focusedSection() const;
    void focusSection(int section);
    void announceFocus();
    void announceColumn(int column, bool moved);
    void paintMoveCueInViewportX(QPainter &painter);

    TGroupList &m_list;
    // The list's viewport, whose moves the header follows right to left.
    QPointer<QWidget> m_viewport;
    Mode m_mode = Mode::None;
    int m_column = -1;
    // In the viewport's x.
    QPoint m_pressPos;
    int m_startWidth = 0;
    int m_dragX = 0;
    int m_focusColumn = -1;
};

} // namespace Zarvel
