#pragma once

#include <zarvel/styling/zarvel_styling_export.h>

#include <zarvel/appearance/tbuttonappearance.h>
#include <zarvel/appearance/tgradientcolors.h>
#include <zarvel/appearance/tpageappearance.h>
#include <zarvel/appearance/tpagercaptionappearance.h>
#include <zarvel/appearance/tsettings.h>
#include <zarvel/appearance/ttabappearance.h>

#include <QColor>

// The colour scheme of the pager, its pages, the dock strips, toolbars and toolbar buttons that
// refer to it. Its settings start with the olive scheme; the controls read them at paint time.
class ZARVEL_STYLING_EXPORT TToolBarStyler : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(TToolBarStyle Style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(TPagerCaptionAppearance *PagerCaption READ pagerCaption CONSTANT)
    Q_PROPERTY(TTabAppearance *TabAppearance READ tabAppearance CONSTANT)
    Q_PROPERTY(TPageAppearance *PageAppearance READ pageAppearance CONSTANT)
    Q_PROPERTY(TGradientColors *DockColor READ dockColor CONSTANT)
    Q_PROPERTY(TGradientColors *Color READ color CONSTANT)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(QColor BorderColorHot READ borderColorHot WRITE setBorderColorHot NOTIFY changed)
    Q_PROPERTY(QColor RightHandleColor READ rightHandleColor WRITE setRightHandleColor NOTIFY changed)
    Q_PROPERTY(QColor RightHandleColorTo READ rightHandleColorTo WRITE setRightHandleColorTo NOTIFY changed)
    Q_PROPERTY(TButtonAppearance *ButtonAppearance READ buttonAppearance CONSTANT)

public:
    // The name of the scheme the colours follow; bsCustom when they were set one by one.
    enum TToolBarStyle
    {
        bsCustom,
        bsOliveStyle
    };
    Q_ENUM(TToolBarStyle)

    explicit TToolBarStyler(QObject *parent = nullptr);

    // The scheme of a control that refers to no styler: built once, and read-only.
    static const TToolBarStyler &defaults();

    TToolBarStyle style() const { return m_style; }
    void setStyle(TToolBarStyle style) { change(m_style, style); }

    // Nested settings come const from a const styler, so nobody changes the defaults by mistake.
    const TPagerCaptionAppearance *pagerCaption() const { return m_pagerCaption; }
    TPagerCaptionAppearance *pagerCaption() { return m_pagerCaption; }
    const TTabAppearance *tabAppearance() const { return m_tabAppearance; }
    TTabAppearance *tabAppearance() { return m_tabAppearance; }
    const TPageAppearance *pageAppearance() const { return m_pageAppearance; }
    TPageAppearance *pageAppearance() { return m_pageAppearance; }
    const TGradientColors *dockColor() const { return m_dockColor; }
    TGradientColors *dockColor() { return m_dockColor; }
    // The face of a toolbar.
    const TGradientColors *color() const { return m_color; }
    TGradientColors *color() { return m_color; }
    const TButtonAppearance *buttonAppearance() const { return m_buttonAppearance; }
    TButtonAppearance *buttonAppearance() { return m_buttonAppearance; }

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c) { change(m_borderColor, c); }
    QColor borderColorHot() const { return m_borderColorHot; }
    void setBorderColorHot(const QColor &c) { change(m_borderColorHot, c); }
    QColor rightHandleColor() const { return m_rightHandleColor; }
    void setRightHandleColor(const QColor &c) { change(m_rightHandleColor, c); }
    QColor rightHandleColorTo() const { return m_rightHandleColorTo; }
    void setRightHandleColorTo(const QColor &c) { change(m_rightHandleColorTo, c); }

private:
    struct Sealed
    {};
    explicit TToolBarStyler(Sealed);

    TToolBarStyle m_style = bsOliveStyle;
    TPagerCaptionAppearance *m_pagerCaption;
    TTabAppearance *m_tabAppearance;
    TPageAppearance *m_pageAppearance;
    TGradientColors *m_dockColor;
    TGradientColors *m_color;
    QColor m_borderColor{0xAEB0B4};
    QColor m_borderColorHot{0xADC7E0};
    QColor m_rightHandleColor{0xEFEEEB};
    QColor m_rightHandleColorTo{0x98987E};
    TButtonAppearance *m_buttonAppearance;
};
