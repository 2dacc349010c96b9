/*
 * Holds the seven colours of a page as Qt properties and does no painting itself. Each setter
 * passes its own field to change(), and all the properties share the changed() notifier, so one
 * connection is enough to follow the whole set.
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QColor>

// Colours of a pager page: a top band shaded Color to ColorTo, the rest ColorMirror to
// ColorMirrorTo, a frame, a shadow along the bottom and highlight lines just inside the frame.
class ZARVEL_APPEARANCE_EXPORT TPageAppearance : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor ColorTo READ colorTo WRITE setColorTo NOTIFY changed)
    Q_PROPERTY(QColor ColorMirror READ colorMirror WRITE setColorMirror NOTIFY changed)
    Q_PROPERTY(QColor ColorMirrorTo READ colorMirrorTo WRITE setColorMirrorTo NOTIFY changed)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(QColor ShadowColor READ shadowColor WRITE setShadowColor NOTIFY changed)
    Q_PROPERTY(QColor HighLightColor READ highLightColor WRITE setHighLightColor NOTIFY changed)

public:
    explicit TPageAppearance(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    // Getters return copies, so a colour can be changed only through its setter, which keeps
    // change() in the path.
    QColor color() const { return m_color; }
    void setColor(const QColor &c) { change(m_color, c); }
    QColor colorTo() const { return m_colorTo; }
    void setColorTo(const QColor &c) { change(m_colorTo, c); }
    QColor colorMirror() const { return m_colorMirror; }
    void setColorMirror(const QColor &c) { change(m_colorMirror, c); }
    QColor colorMirrorTo() const { return m_colorMirrorTo; }
    void setColorMirrorTo(const QColor &c) { change(m_colorMirrorTo, c); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c) { change(m_borderColor, c); }
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &c) { change(m_shadowColor, c); }
    QColor highLightColor() const { return m_highLightColor; }
    void setHighLightColor(const QColor &c) { change(m_highLightColor, c); }

private:
    // Both ends of the top band start out equal, so it is a flat colour until one of them is set.
    QColor m_color{0xE8E6D2};
    QColor m_colorTo{0xE8E6D2};
    // Unlike the band, this part is shaded by default, from 224, 221, 197 up to the nearly white
    // 253, 253, 251.
    QColor m_colorMirror{0xE0DDC5};
    QColor m_colorMirrorTo{0xFDFDFB};
    // The frame is opaque black by default, so a page that should look frameless must set this
    // colour.
    QColor m_borderColor{Qt::black};
    QColor m_shadowColor{0x91916B};
    QColor m_highLightColor{0x928A76};
};
