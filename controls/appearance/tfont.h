#pragma once

/// \file
/// TFont, a font setting of the form resource.

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QColor>
#include <QFont>

/// A font setting as the form resource declares it: face, size in points, style and colour.
/// The defaults are Tahoma, 8 points, black, no style.
class ZARVEL_APPEARANCE_EXPORT TFont : public Zarvel::TSettings
{
    Q_OBJECT
    /// The face's family name (`Name` in the form resource); see name().
    Q_PROPERTY(QString Name READ name WRITE setName NOTIFY changed)
    /// The size in points (8 pt is 11 px at 96 dots per inch); see size().
    Q_PROPERTY(int Size READ size WRITE setSize NOTIFY changed)
    /// The colour of the text drawn in this font; see color().
    Q_PROPERTY(QColor Color READ color WRITE setColor NOTIFY changed)
    /// Bold, italic, underline and strike-out, any of them together; see style().
    Q_PROPERTY(TFontStyles Style READ style WRITE setStyle NOTIFY changed)

public:
    /// One style of a font; TFontStyles combines them.
    enum TFontStyle
    {
        fsBold = 0x1,      ///< Bold.
        fsItalic = 0x2,    ///< Italic.
        fsUnderline = 0x4, ///< Underlined.
        fsStrikeOut = 0x8  ///< Struck out.
    };
    /// Any combination of TFontStyle values.
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    /// The default font, Tahoma 8 pt.
    explicit TFont(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}
    /// The face \a name at \a size points.
    TFont(const QString &name, int size, QObject *parent = nullptr)
        : Zarvel::TSettings(parent), m_name(name), m_size(size)
    {}

    /// The face's family name.
    QString name() const { return m_name; }
    /// Sets the face's family name; emits changed() when it differs.
    void setName(const QString &name) { change(m_name, name); }
    /// The size in points.
    int size() const { return m_size; }
    /// Sets the size in points; emits changed() when it differs.
    void setSize(int size) { change(m_size, size); }
    /// The text colour.
    QColor color() const { return m_color; }
    /// Sets the text colour; emits changed() when it differs.
    void setColor(const QColor &color) { change(m_color, color); }
    /// The styles switched on; none by default.
    TFontStyles style() const { return m_style; }
    /// Sets the styles; emits changed() when they differ.
    void setStyle(TFontStyles style) { change(m_style, style); }

    /// The QFont for painting; the colour stays separate.
    QFont font() const;

private:
    QString m_name = QStringLiteral("Tahoma");
    int m_size = 8;
    QColor m_color = Qt::black;
    TFontStyles m_style;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
