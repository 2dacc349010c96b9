#pragma once

#include <QTreeView>

// The tree view a Qt developer builds to show the list's picture with the lean delegate: the
// list's frame and header (drawn straight, spanning the scroll bar's column as the list's does),
// group rows drawn whole across the viewport, and each row's bottom line running on to the
// viewport's right edge. Set the model, then setUpTreeView().
class LeanTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit LeanTreeView(QWidget *parent = nullptr);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void updateGeometries() override;
};
