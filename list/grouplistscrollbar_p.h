#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace Zarvel {

// The list's vertical scroll bar: a QScrollBar that keeps its last picture and draws it again
// while nothing the picture shows has changed, so a repaint of the whole list asks the style
// nothing for it. The picture is made by the style as a plain scroll bar's is, at the device's
// own pixel grid: the bar without its thumb, kept while only the thumb moves, and the thumb drawn
// over it. Under the mouse, while pressed, and where the device's grid is not a whole multiple of
// the widget's (fractional scales), the style draws it as usual.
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
    struct Picture
    {
        QImage image;
        QStyleOptionSlider option;
        const QStyle *style = nullptr;
        qreal scale = 0;
    };
    // Whether picture shows option as it stands; withThumb: its thumb where option has it too.
    bool shows(const Picture &picture, const QStyleOptionSlider &option, qreal scale, bool withThumb) const;
    bool thumbApart(const QStyleOptionSlider &option) const;
    void draw(Picture &picture, const QStyleOptionSlider &option, qreal scale, const QImage *under);

    Picture m_groove; // without the thumb
    Picture m_whole;
    bool m_pressed = false;
};

} // namespace Zarvel
