#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

// The list's vertical scroll bar: a QScrollBar that keeps its last picture and draws it again
// while nothing the picture shows has changed, so a repaint of the whole list asks the style
// nothing for it. The picture is made by the style as a plain scroll bar's is, at the device's
// own pixel grid; under the mouse, while pressed, and where the device's grid is not a whole
// multiple of the widget's (fractional scales), the style draws it as usual.
class ZARVEL_LIST_EXPORT GroupListScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit GroupListScrollBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool sameLook(const QStyleOptionSlider &option, qreal scale) const;

    QImage m_picture;
    QStyleOptionSlider m_pictured;
    const QStyle *m_picturedStyle = nullptr;
    qreal m_picturedScale = 0;
    bool m_pressed = false;
};
