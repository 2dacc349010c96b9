#pragma once

#include "formloaded.h"
#include "tappstyler.h"

#include <QObject>
#include <QPointer>

// The style of a form. Once the form is read it hands its style to every style-aware control of
// the form; after that it changes nothing.
class TFormStyler : public QObject, public FormLoaded
{
    Q_OBJECT
    Q_INTERFACES(FormLoaded)
    Q_PROPERTY(TFormStyle Style READ style WRITE setStyle)
    Q_PROPERTY(bool AutoThemeAdapt READ autoThemeAdapt WRITE setAutoThemeAdapt)
    Q_PROPERTY(TAppStyler *AppStyle READ appStyle WRITE setAppStyle)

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
    explicit TFormStyler(QObject *parent = nullptr) : QObject(parent) {}

    TFormStyle style() const { return m_style; }
    void setStyle(TFormStyle style) { m_style = style; }
    bool autoThemeAdapt() const { return m_autoThemeAdapt; }
    void setAutoThemeAdapt(bool on) { m_autoThemeAdapt = on; }
    TAppStyler *appStyle() const { return m_appStyle; }
    void setAppStyle(TAppStyler *styler) { m_appStyle = styler; }

    // The style's name as controls receive it, e.g. "tsOlive".
    QString styleName() const;

    // Called by the form reader once the whole form exists.
    void loaded() override;

private:
    TFormStyle m_style = tsOlive;
    bool m_autoThemeAdapt = false;
    QPointer<TAppStyler> m_appStyle;
};
