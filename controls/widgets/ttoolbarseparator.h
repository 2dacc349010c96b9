#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/form/tcontrol.h>

#include <QColor>

// An etched vertical line between groups of toolbar controls.
class ZARVEL_WIDGETS_EXPORT TToolBarSeparator : public TControl
{
    Q_OBJECT
    Q_PROPERTY(QColor LineColor READ lineColor WRITE setLineColor)

public:
    explicit TToolBarSeparator(QWidget *parent = nullptr);

    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);

    // The dark line, centred in the width from 3 px below the top to 3 px above the bottom;
    // the light line runs 1 px to its right.
    QRect lineRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_lineColor;
};
