#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QColor>
#include <QFont>

// A font setting as the form resource declares it: face, size in points, style and colour.
class ZARVEL_APPEARANCE_EXPORT TFont : public TSettings
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(int Size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QColor Color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(TFontStyles Style READ style WRITE setStyle NOTIFY changed)

public:
    enum TFontStyle
    {
        fsBold = 0x1,
        fsItalic = 0x2,
        fsUnderline = 0x4,
        fsStrikeOut = 0x8
    };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    explicit TFont(QObject *parent = nullptr) : TSettings(parent) {}
    TFont(const QString &name, int size, QObject *parent = nullptr)
        : TSettings(parent), m_name(name), m_size(size)
    {}

    QString name() const { return m_name; }
    void setName(const QString &name) { change(m_name, name); }
    int size() const { return m_size; }
    void setSize(int size) { change(m_size, size); }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { change(m_color, color); }
    TFontStyles style() const { return m_style; }
    void setStyle(TFontStyles style) { change(m_style, style); }

    // The QFont for painting; the colour stays separate.
    QFont font() const;

private:
    QString m_name = QStringLiteral("Tahoma");
    int m_size = 8;
    QColor m_color = Qt::black;
    TFontStyles m_style;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
