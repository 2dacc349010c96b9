#include "grouplistscrollbar_p.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {
bool isWhole(qreal v)
{
    return v == std::floor(v);
}
} // namespace

GroupListScrollBar::GroupListScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

bool GroupListScrollBar::sameLook(const QStyleOptionSlider &o, qreal scale) const
{
    const QStyleOptionSlider &p = m_pictured;
    return !m_picture.isNull() && m_picturedStyle == style() && m_picturedScale == scale &&
           o.rect == p.rect && o.state == p.state && o.direction == p.direction && o.palette == p.palette &&
           o.orientation == p.orientation && o.minimum == p.minimum && o.maximum == p.maximum &&
           o.sliderPosition == p.sliderPosition && o.sliderValue == p.sliderValue &&
           o.singleStep == p.singleStep && o.pageStep == p.pageStep && o.upsideDown == p.upsideDown &&
           o.subControls == p.subControls && o.activeSubControls == p.activeSubControls;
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
    if (!sameLook(option, scale)) {
        m_picture = QImage(size() * int(scale), QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(scale);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &picture, this);
        m_pictured = option;
        m_picturedStyle = style();
        m_picturedScale = scale;
    }
    painter.drawImage(QPoint(0, 0), m_picture);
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
