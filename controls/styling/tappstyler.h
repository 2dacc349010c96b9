#pragma once

#include <QObject>

// The style of the application as a whole. The window keeps one fixed scheme, so it records the
// style and never follows the desktop theme.
class TAppStyler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TAppStyle Style READ style WRITE setStyle)
    Q_PROPERTY(bool AutoThemeAdapt READ autoThemeAdapt WRITE setAutoThemeAdapt)

public:
    enum TAppStyle
    {
        tsCustom,
        tsOlive,
        tsBlue,
        tsSilver
    };
    Q_ENUM(TAppStyle)

    explicit TAppStyler(QObject *parent = nullptr) : QObject(parent) {}

    TAppStyle style() const { return m_style; }
    void setStyle(TAppStyle style) { m_style = style; }
    bool autoThemeAdapt() const { return m_autoThemeAdapt; }
    void setAutoThemeAdapt(bool on) { m_autoThemeAdapt = on; }

private:
    TAppStyle m_style = tsOlive;
    bool m_autoThemeAdapt = false;
};
