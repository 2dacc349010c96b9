#pragma once

#include <zarvel/styling/zarvel_styling_export.h>

#include <zarvel/appearance/tpanelappearance.h>
#include <zarvel/appearance/tsettings.h>

#include <QColor>

// The colour scheme of the status bars that refer to it: panel faces of the light and the dark
// appearance, and the bar's frame.
class ZARVEL_STYLING_EXPORT TStatusBarStyler : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(TStatusBarStyle Style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(TPanelAppearance *PanelAppearanceLight READ panelAppearanceLight CONSTANT)
    Q_PROPERTY(TPanelAppearance *PanelAppearanceDark READ panelAppearanceDark CONSTANT)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor NOTIFY changed)

public:
    enum TStatusBarStyle
    {
        psCustom,
        psOlive
    };
    Q_ENUM(TStatusBarStyle)

    explicit TStatusBarStyler(QObject *parent = nullptr);

    // The scheme of a status bar that refers to no styler: built once, and read-only.
    static const TStatusBarStyler &defaults();

    TStatusBarStyle style() const { return m_style; }
    void setStyle(TStatusBarStyle style) { change(m_style, style); }
    // Nested settings come const from a const styler, so nobody changes the defaults by mistake.
    const TPanelAppearance *panelAppearanceLight() const { return m_light; }
    TPanelAppearance *panelAppearanceLight() { return m_light; }
    const TPanelAppearance *panelAppearanceDark() const { return m_dark; }
    TPanelAppearance *panelAppearanceDark() { return m_dark; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c) { change(m_borderColor, c); }

private:
    struct Sealed
    {};
    explicit TStatusBarStyler(Sealed);

    TStatusBarStyle m_style = psOlive;
    TPanelAppearance *m_light;
    TPanelAppearance *m_dark;
    QColor m_borderColor{0xC0C0A8};
};
