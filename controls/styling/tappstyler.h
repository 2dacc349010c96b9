#pragma once

#include <zarvel/styling/zarvel_styling_export.h>

#include <zarvel/appearance/tsettings.h>

// The style of the application as a whole. The window keeps one fixed scheme, so it records the
// style and never follows the desktop theme.
class ZARVEL_STYLING_EXPORT TAppStyler : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(TAppStyle Style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(bool AutoThemeAdapt READ autoThemeAdapt WRITE setAutoThemeAdapt NOTIFY changed)

public:
    enum TAppStyle
    {
        tsCustom,
        tsOlive,
        tsBlue,
        tsSilver
    };
    Q_ENUM(TAppStyle)

    explicit TAppStyler(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    TAppStyle style() const { return m_style; }
    void setStyle(TAppStyle style) { change(m_style, style); }
    bool autoThemeAdapt() const { return m_autoThemeAdapt; }
    void setAutoThemeAdapt(bool on) { change(m_autoThemeAdapt, on); }

private:
    TAppStyle m_style = tsOlive;
    bool m_autoThemeAdapt = false;
};
