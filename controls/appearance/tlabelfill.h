#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QColor>

// The background of a smooth label that is not transparent: shaded Color to ColorTo from top to
// bottom, framed in BorderColor (clNone: no frame).
class ZARVEL_APPEARANCE_EXPORT TLabelFill : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor ColorTo READ colorTo WRITE setColorTo NOTIFY changed)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor NOTIFY changed)

public:
    explicit TLabelFill(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    QColor color() const { return m_color; }
    void setColor(const QColor &c) { change(m_color, c); }
    QColor colorTo() const { return m_colorTo; }
    void setColorTo(const QColor &c) { change(m_colorTo, c); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c) { change(m_borderColor, c); }

private:
    QColor m_color{Qt::white};
    QColor m_colorTo{Qt::white};
    QColor m_borderColor{Qt::transparent};
};
