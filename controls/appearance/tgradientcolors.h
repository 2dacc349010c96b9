/*
 * Keeps two colours and a direction as Qt properties and translates the direction into Qt's own
 * orientation type. Setters go through change(), and the three properties share the changed()
 * notifier.
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QColor>
#include <QRect>

class QPainter;

// A pair of colours a face is shaded with, and the direction of the shading.
class ZARVEL_APPEARANCE_EXPORT TGradientColors : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor ColorTo READ colorTo WRITE setColorTo NOTIFY changed)
    Q_PROPERTY(TGradientDirection Direction READ direction WRITE setDirection NOTIFY changed)

public:
    enum TGradientDirection
    {
        // The names tell which way the colours run, not which way the lines of equal colour lie.
        gdHorizontal,
        gdVertical
    };
    Q_ENUM(TGradientDirection)

    explicit TGradientColors(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}
    // Fills the fields directly instead of through change(), as nobody can be connected to the
    // object yet.
    TGradientColors(const QColor &from, const QColor &to, TGradientDirection direction, QObject *parent)
        : Zarvel::TSettings(parent), m_color(from), m_colorTo(to), m_direction(direction)
    {}

    QColor color() const { return m_color; }
    void setColor(const QColor &c) { change(m_color, c); }
    QColor colorTo() const { return m_colorTo; }
    void setColorTo(const QColor &c) { change(m_colorTo, c); }
    TGradientDirection direction() const { return m_direction; }
    void setDirection(TGradientDirection d) { change(m_direction, d); }

    // gdHorizontal shades from left to right, gdVertical from top to bottom.
    Qt::Orientation orientation() const
    {
        // Any value other than gdHorizontal comes out as vertical.
        return m_direction == gdHorizontal ? Qt::Horizontal : Qt::Vertical;
    }
    void paint(QPainter *painter, const QRect &rect) const;

private:
    // Both ends start white, so the shading is flat until one colour is set.
    QColor m_color = Qt::white;
    QColor m_colorTo = Qt::white;
    TGradientDirection m_direction = gdVertical;
};
