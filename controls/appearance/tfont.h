#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

// A font setting as the form resource declares it: face, size in points, style and colour.
class TFont : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(TFontStyles Style READ style WRITE setStyle)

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

    explicit TFont(QObject *parent = nullptr);
    TFont(const QString &name, int size, QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    int size() const { return m_size; }
    void setSize(int size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    TFontStyles style() const { return m_style; }
    void setStyle(TFontStyles style);

    // The QFont for painting; the colour stays separate.
    QFont font() const;

signals:
    void changed();

private:
    QString m_name = QStringLiteral("Tahoma");
    int m_size = 8;
    QColor m_color = Qt::black;
    TFontStyles m_style;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
