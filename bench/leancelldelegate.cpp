/*
 * Paints a tree's cells through CellDrawing, taking an index without a parent for a group and one
 * with a parent for a module row.
 */
#include "leancelldelegate.h"

#include "celldrawing.h"

#include <QPainter>

void LeanCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (!index.parent().isValid()) {
        // Caption and row count are drawn once, from column 0; the group's other columns get the
        // fill alone.
        if (index.column() == 0)
            CellDrawing::drawGroupRow(*painter, option.rect, index.data().toString(),
                                      index.model()->rowCount(index),
                                      option.state.testFlag(QStyle::State_Open));
        else
            CellDrawing::drawGroupFill(*painter, option.rect);
        return;
    }
    // The fill must come first, or it would cover the text.
    painter->fillRect(option.rect, Qt::white);
    painter->setFont(CellDrawing::style().cellFont);
    CellDrawing::drawCell(*painter, option.rect, index.column(), index.data().toString());
}

QSize LeanCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    return QSize(50, index.parent().isValid() ? CellDrawing::RowHeight : CellDrawing::GroupRowHeight);
}
