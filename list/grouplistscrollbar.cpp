#include "grouplistscrollbar_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace Zarvel {

namespace {
bool isWhole(qreal v)
{
    return v == std::floor(v);
}
} // namespace

GroupListScrollBar::GroupListScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

bool GroupListScrollBar::shows(const Picture &picture, const QStyleOptionSlider &o, qreal scale,
                               bool withThumb) const
{
    const QStyleOptionSlider &p = picture.option;
    // Without the thumb the bar still shows whether the thumb is at either end (its arrows).
    const bool thumb = withThumb ? o.sliderPosition == p.sliderPosition && o.sliderValue == p.sliderValue
                                 : (o.sliderValue == o.minimum) == (p.sliderValue == p.minimum) &&
                                       (o.sliderValue == o.maximum) == (p.sliderValue == p.maximum);
    return !picture.image.isNull() && picture.style == style() && picture.scale == scale && thumb &&
           o.rect == p.rect && o.state == p.state && o.direction == p.direction && o.palette == p.palette &&
           o.orientation == p.orientation && o.minimum == p.minimum && o.maximum == p.maximum &&
           o.singleStep == p.singleStep && o.pageStep == p.pageStep && o.upsideDown == p.upsideDown &&
           o.subControls == p.subControls && o.activeSubControls == p.activeSubControls;
}

// Whether the thumb keeps clear of the arrow buttons: then it is drawn over the bar without it
// as the style draws the whole bar. Where they meet, the style's own order of the parts counts.
bool GroupListScrollBar::thumbApart(const QStyleOptionSlider &option) const
{
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const QRect grown = thumb.adjusted(-2, -2, 2, 2);
    for (const QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        if (grown.intersects(style()->subControlRect(QStyle::CC_ScrollBar, &option, button, this)))
            return false;
    }
    return !thumb.isEmpty();
}

// Draws option's parts into picture, over under (of the same size) where given.
void GroupListScrollBar::draw(Picture &picture, const QStyleOptionSlider &option, qreal scale,
                              const QImage *under)
{
    if (under) {
        picture.image = under->copy();
    } else {
        picture.image = QImage(size() * int(scale), QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(scale);
        picture.image.fill(Qt::transparent);
    }
    QPainter painter(&picture.image);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    picture.option = option;
    picture.style = style();
    picture.scale = scale;
}

void GroupListScrollBar::paintEvent(QPaintEvent *event)
{
    // The style's picture also depends on the part under the mouse and the part pressed, which
    // only the scroll bar itself knows; it draws those states on its own.
    if (m_pressed || underMouse() || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        QScrollBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    if (device.type() > QTransform::TxScale || device.m22() != scale || !isWhole(scale) || scale < 1 ||
        !isWhole(device.dx()) || !isWhole(device.dy())) {
        painter.end();
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    if (!shows(m_whole, option, scale, true) && !thumbApart(option)) {
        draw(m_whole, option, scale, nullptr);
    } else if (!shows(m_whole, option, scale, true)) {
        QStyleOptionSlider groove = option;
        groove.subControls = QStyle::SubControls(QStyle::SC_All).setFlag(QStyle::SC_ScrollBarSlider, false);
        if (!shows(m_groove, groove, scale, false))
            draw(m_groove, groove, scale, nullptr);
        QStyleOptionSlider thumb = option;
        thumb.subControls = QStyle::SC_ScrollBarSlider;
        draw(m_whole, thumb, scale, &m_groove.image);
        m_whole.option = option;
    }
    painter.drawImage(QPoint(0, 0), m_whole.image);
}

void GroupListScrollBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    QScrollBar::mousePressEvent(event);
}

void GroupListScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_pressed = event->buttons() != Qt::NoButton;
    update();
}

} // namespace Zarvel
