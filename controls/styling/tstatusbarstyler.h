#pragma once

#include "tpanelappearance.h"

#include <QColor>
#include <QObject>

// The colour scheme of the status bars that refer to it: panel faces of the light and the dark
// appearance, and the bar's frame.
class TStatusBarStyler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TStatusBarStyle Style READ style WRITE setStyle)
    Q_PROPERTY(TPanelAppearance *PanelAppearanceLight READ panelAppearanceLight CONSTANT)
    Q_PROPERTY(TPanelAppearance *PanelAppearanceDark READ panelAppearanceDark CONSTANT)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)

public:
    enum TStatusBarStyle
    {
        psCustom,
        psOlive
    };
    Q_ENUM(TStatusBarStyle)

    explicit TStatusBarStyler(QObject *parent = nullptr);

    // The scheme of a status bar that refers to no styler.
    static const TStatusBarStyler &defaults();

    TStatusBarStyle style() const { return m_style; }
    void setStyle(TStatusBarStyle style);
    TPanelAppearance *panelAppearanceLight() const { return m_light; }
    TPanelAppearance *panelAppearanceDark() const { return m_dark; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c);

signals:
    void changed();

private:
    TStatusBarStyle m_style = psOlive;
    TPanelAppearance *m_light;
    TPanelAppearance *m_dark;
    QColor m_borderColor{0xC0C0A8};
};
