/*
 * Paints the cells of a two-level model: columns 2 and 4 of child rows go to CellDrawing,
 * everything else to Qt's own delegate.
 */
#include "standardcelldelegate.h"

#include "celldrawing.h"

#include <QPainter>

void StandardCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const bool moduleRow = index.parent().isValid();
    if (moduleRow && index.column() == 2) {
        CellDrawing::drawProgressCell(*painter, option.rect, index.data().toString());
    } else if (moduleRow && index.column() == 4) {
        CellDrawing::drawCheckCell(*painter, option.rect, index.data().toString());
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    // Drawn last in every case, so the background that Qt's delegate fills in cannot cover the
    // lines.
    CellDrawing::drawCellLines(*painter, option.rect);
}

QSize StandardCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    return QSize(50, index.parent().isValid() ? CellDrawing::RowHeight : CellDrawing::GroupRowHeight);
}
