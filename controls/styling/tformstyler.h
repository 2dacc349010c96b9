#pragma once

#include <zarvel/styling/zarvel_styling_export.h>

#include <zarvel/appearance/tsettings.h>
#include <zarvel/core/formloaded.h>
#include <zarvel/styling/tappstyler.h>

#include <QPointer>

// The style of a form. Once the form is read it hands its style to every style-aware control of
// the form; after that it changes nothing.
class ZARVEL_STYLING_EXPORT TFormStyler : public Zarvel::TSettings, public Zarvel::FormLoaded
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::FormLoaded)
    Q_PROPERTY(TFormStyle Style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(bool AutoThemeAdapt READ autoThemeAdapt WRITE setAutoThemeAdapt NOTIFY changed)
    Q_PROPERTY(TAppStyler *AppStyle READ appStyle WRITE setAppStyle NOTIFY changed)

public:
    enum TFormStyle
    {
        tsCustom,
        tsOlive,
        tsBlue,
        tsSilver
    };
    Q_ENUM(TFormStyle)

    // parent is the form.
    explicit TFormStyler(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    TFormStyle style() const { return m_style; }
    void setStyle(TFormStyle style) { change(m_style, style); }
    bool autoThemeAdapt() const { return m_autoThemeAdapt; }
    void setAutoThemeAdapt(bool on) { change(m_autoThemeAdapt, on); }
    TAppStyler *appStyle() const { return m_appStyle; }
    void setAppStyle(TAppStyler *styler) { change(m_appStyle, QPointer<TAppStyler>(styler)); }

    // The style's name as controls receive it, e.g. "tsOlive".
    QString styleName() const;

    // Called by the form reader once the whole form exists.
    void loaded() override;

private:
    TFormStyle m_style = tsOlive;
    bool m_autoThemeAdapt = false;
    QPointer<TAppStyler> m_appStyle;
};
