#pragma once

#include <QHeaderView>

// The header a Qt developer pairs with the lean delegate: the strip drawn straight with the
// list's picture of its header, no style calls.
class LeanHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit LeanHeaderView(QWidget *parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};
