/*
 * Keeps the colours and font of a caption strip as properties that painting code can read. Each
 * colour setter hands its own member to change(), which ignores an equal value, refuses on a
 * sealed object and otherwise stores the colour and emits changed(). The font has no setter, so
 * callers alter the nested TFont in place.
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>

#include <QColor>

// Colours and font of the pager's caption strip. The upper half shades from Color to ColorTo,
// the lower half from ColorMirror to ColorMirrorTo.
class ZARVEL_APPEARANCE_EXPORT TPagerCaptionAppearance : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor ColorTo READ colorTo WRITE setColorTo NOTIFY changed)
    Q_PROPERTY(QColor ColorMirror READ colorMirror WRITE setColorMirror NOTIFY changed)
    Q_PROPERTY(QColor ColorMirrorTo READ colorMirrorTo WRITE setColorMirrorTo NOTIFY changed)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(QColor TextColor READ textColor WRITE setTextColor NOTIFY changed)
    Q_PROPERTY(TFont *Font READ font CONSTANT)

public:
    explicit TPagerCaptionAppearance(QObject *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &c) { change(m_color, c); }
    QColor colorTo() const { return m_colorTo; }
    void setColorTo(const QColor &c) { change(m_colorTo, c); }
    QColor colorMirror() const { return m_colorMirror; }
    void setColorMirror(const QColor &c) { change(m_colorMirror, c); }
    QColor colorMirrorTo() const { return m_colorMirrorTo; }
    void setColorMirrorTo(const QColor &c) { change(m_colorMirrorTo, c); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &c) { change(m_borderColor, c); }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &c) { change(m_textColor, c); }
    const TFont *font() const { return m_font; }
    // Chosen on a non-const object, as in property reads; a const object yields only a pointer to
    // const.
    TFont *font() { return m_font; }

private:
    // All four shades start equal, so an untouched strip is one flat colour: 0x9D9D85 is red 157,
    // green 157, blue 133, and opaque because QColor ignores the alpha byte here.
    QColor m_color{0x9D9D85};
    QColor m_colorTo{0x9D9D85};
    QColor m_colorMirror{0x9D9D85};
    QColor m_colorMirrorTo{0x9D9D85};
    QColor m_borderColor{0xAECAF0};
    QColor m_textColor{Qt::blue};
    // Has no initialiser, so the constructor must set it before font() is used.
    TFont *m_font;
};
