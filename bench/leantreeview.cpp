/*
 * Paints group rows itself and leaves module rows to QTreeView and its delegate, then keeps the
 * header stretched across the frame's full inner width.
 */
#include "leantreeview.h"

#include "celldrawing.h"
#include "leanheaderview.h"

#include <QHeaderView>
#include <QPainter>

LeanTreeView::LeanTreeView(QWidget *parent) : QTreeView(parent)
{
    setHeader(new LeanHeaderView(this));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A plain box frame takes its colour from WindowText.
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
    setPalette(framePalette);
    // The scroll bar starts below the header, which reaches over its column.
    auto *besideHeader = new QWidget(this);
    besideHeader->setFixedHeight(CellDrawing::RowHeight);
    addScrollBarWidget(besideHeader, Qt::AlignTop);
}

void LeanTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const int width = viewport()->width();
    // Returning here keeps the base class, and so the delegate, from painting groups.
    if (!index.parent().isValid()) {
        CellDrawing::drawGroupRow(*painter, QRect(0, option.rect.top(), width, option.rect.height()),
                                  index.data().toString(), model()->rowCount(index), isExpanded(index));
        return;
    }
    QTreeView::drawRow(painter, option, index);
    const int end = header()->length();
    // With columns 600 px long in a 640 px viewport, the line fills the last 40 px.
    if (end < width)
        painter->fillRect(QRect(end, option.rect.bottom(), width - end, 1), CellDrawing::style().buttonFace);
}

void LeanTreeView::updateGeometries()
{
    // The base call goes first, since it sets the header's geometry itself and would undo the
    // wider one.
    QTreeView::updateGeometries();
    const QRect area = contentsRect();
    header()->setGeometry(area.left(), area.top(), area.width(), header()->height());
    header()->raise();
}
