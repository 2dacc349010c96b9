#pragma once

#include <QStyledItemDelegate>

// Qt's standard delegate for text cells and group captions; progress and check-box cells drawn
// with the list's own functions; 20-px rows.
class StandardCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
