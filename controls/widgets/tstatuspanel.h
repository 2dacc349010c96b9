#pragma once

#include <QObject>
#include <QString>

// One panel of a status bar. Writing its text or width repaints the bar.
class TStatusPanel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(TPanelAppearanceStyle AppearanceStyle READ appearanceStyle WRITE setAppearanceStyle)
    Q_PROPERTY(TPanelStyle Style READ style WRITE setStyle)
    Q_PROPERTY(QString DateFormat READ dateFormat WRITE setDateFormat)
    Q_PROPERTY(QString TimeFormat READ timeFormat WRITE setTimeFormat)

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

    explicit TStatusPanel(QObject *parent = nullptr) : QObject(parent) {}

    QString text() const { return m_text; }
    void setText(const QString &text);
    int width() const { return m_width; }
    void setWidth(int width);
    TPanelAppearanceStyle appearanceStyle() const { return m_appearanceStyle; }
    void setAppearanceStyle(TPanelAppearanceStyle style);
    TPanelStyle style() const { return m_style; }
    void setStyle(TPanelStyle style);
    // Formats of date and time panel styles; no style of this library shows them.
    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &format) { m_dateFormat = format; }
    QString timeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString &format) { m_timeFormat = format; }

signals:
    // The panel must be drawn anew.
    void changed();
    // Its width changed: every panel after it moves.
    void widthChanged();

private:
    QString m_text;
    int m_width = 50;
    TPanelAppearanceStyle m_appearanceStyle = psLight;
    TPanelStyle m_style = psHTML;
    QString m_dateFormat;
    QString m_timeFormat;
};
