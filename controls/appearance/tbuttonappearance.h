/*
 * Stores a face and a border colour for each of two button states and exposes them as Qt
 * properties. Setters hand the field and the new value to change(), inherited from TSettings, and
 * all four properties share the changed() notifier. Nothing is painted here; code that draws a
 * button reads the getters.
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QColor>

// Colours of a toolbar button under the mouse and while pressed; at rest a button is flat.
class ZARVEL_APPEARANCE_EXPORT TButtonAppearance : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorHot READ colorHot WRITE setColorHot NOTIFY changed)
    Q_PROPERTY(QColor BorderHotColor READ borderHotColor WRITE setBorderHotColor NOTIFY changed)
    Q_PROPERTY(QColor ColorDown READ colorDown WRITE setColorDown NOTIFY changed)
    Q_PROPERTY(QColor BorderDownColor READ borderDownColor WRITE setBorderDownColor NOTIFY changed)

public:
    explicit TButtonAppearance(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    QColor colorHot() const { return m_colorHot; }
    void setColorHot(const QColor &c) { change(m_colorHot, c); }
    QColor borderHotColor() const { return m_borderHotColor; }
    void setBorderHotColor(const QColor &c) { change(m_borderHotColor, c); }
    QColor colorDown() const { return m_colorDown; }
    void setColorDown(const QColor &c) { change(m_colorDown, c); }
    QColor borderDownColor() const { return m_borderDownColor; }
    void setBorderDownColor(const QColor &c) { change(m_borderDownColor, c); }

private:
    // QColor reads these numbers as 0xRRGGBB and makes them opaque: 0xC1D2EE is red 193, green
    // 210, blue 238.
    QColor m_colorHot{0xC1D2EE};
    QColor m_borderHotColor{0x316AC5};
    // The pressed defaults differ from the hot ones, so the two states can be told apart without
    // any setting.
    QColor m_colorDown{0x98B5E2};
    QColor m_borderDownColor{0x4B4B6F};
};
