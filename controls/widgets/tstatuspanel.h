#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QString>

// One panel of a status bar. Writing its text or width repaints the bar.
class ZARVEL_WIDGETS_EXPORT TStatusPanel : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(int Width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(
        TPanelAppearanceStyle AppearanceStyle READ appearanceStyle WRITE setAppearanceStyle NOTIFY changed)
    Q_PROPERTY(TPanelStyle Style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(QString DateFormat READ dateFormat WRITE setDateFormat NOTIFY changed)
    Q_PROPERTY(QString TimeFormat READ timeFormat WRITE setTimeFormat NOTIFY changed)

public:
    enum TPanelAppearanceStyle
    {
        psLight,
        psDark
    };
    Q_ENUM(TPanelAppearanceStyle)
    // psHTML reads the text as simple mark-up (plain text shows verbatim), psText always verbatim.
    enum TPanelStyle
    {
        psHTML,
        psText
    };
    Q_ENUM(TPanelStyle)

    explicit TStatusPanel(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    // The text to write into a psHTML panel so that it shows text exactly as it is: text itself
    // when the panel would not read it as mark-up, otherwise text escaped, its blanks and tabs
    // kept. Outside text (names, captions) goes into a panel through this.
    static QString verbatim(const QString &text);

    QString text() const { return m_text; }
    void setText(const QString &text) { change(m_text, text); }
    int width() const { return m_width; }
    void setWidth(int width);
    TPanelAppearanceStyle appearanceStyle() const { return m_appearanceStyle; }
    void setAppearanceStyle(TPanelAppearanceStyle style) { change(m_appearanceStyle, style); }
    TPanelStyle style() const { return m_style; }
    void setStyle(TPanelStyle style) { change(m_style, style); }
    // Formats of date and time panel styles; no style of this library shows them.
    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &format) { change(m_dateFormat, format); }
    QString timeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString &format) { change(m_timeFormat, format); }

Q_SIGNALS:
    // Its width changed: every panel after it moves. changed() means the panel must be drawn anew.
    void widthChanged();

private:
    QString m_text;
    int m_width = 50;
    TPanelAppearanceStyle m_appearanceStyle = psLight;
    TPanelStyle m_style = psHTML;
    QString m_dateFormat;
    QString m_timeFormat;
};
