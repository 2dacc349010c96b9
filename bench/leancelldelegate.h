#pragma once

#include <QAbstractItemDelegate>

// The lean delegate a Qt developer writes once the standard one shows in a profile: no style
// calls, every cell and group row drawn straight with the list's own picture; 20-px rows.
class LeanCellDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
