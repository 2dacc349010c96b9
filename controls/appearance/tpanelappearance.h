/*
 * Holds three colours for a status panel, starting either from the defaults below or from values
 * given at construction, and reports later edits through changed().
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QColor>

// Face and text colour of one appearance of status panels.
class ZARVEL_APPEARANCE_EXPORT TPanelAppearance : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor ColorTo READ colorTo WRITE setColorTo NOTIFY changed)
    Q_PROPERTY(QColor TextColor READ textColor WRITE setTextColor NOTIFY changed)

public:
    explicit TPanelAppearance(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}
    // Fills the members directly instead of through change(), so building a ready-made appearance
    // emits no changed(). The defaults below are then unused, and the parent must be named, even
    // if null.
    TPanelAppearance(const QColor &from, const QColor &to, const QColor &text, QObject *parent)
        : Zarvel::TSettings(parent), m_color(from), m_colorTo(to), m_textColor(text)
    {}

    QColor color() const { return m_color; }
    void setColor(const QColor &c) { change(m_color, c); }
    QColor colorTo() const { return m_colorTo; }
    void setColorTo(const QColor &c) { change(m_colorTo, c); }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &c) { change(m_textColor, c); }

private:
    QColor m_color{0xFAF9F5};
    QColor m_colorTo{0xC0C0A8};
    QColor m_textColor{Qt::black};
};
