/*
 * Describes a label's text through its string, font, position and two colours. The plain values
 * are replaced through setters that go through change(), while the font is one lasting object
 * edited in place. Drawing code can take the position as Qt flags from alignment().
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>

#include <QColor>
#include <QString>

// The text of a smooth label: where it stands and the two colours its letters shade between,
// from the top of the line to its bottom.
class ZARVEL_APPEARANCE_EXPORT TLabelCaption : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(TFont *Font READ font CONSTANT)
    Q_PROPERTY(TCaptionLocation Location READ location WRITE setLocation NOTIFY changed)
    Q_PROPERTY(QColor ColorStart READ colorStart WRITE setColorStart NOTIFY changed)
    Q_PROPERTY(QColor ColorEnd READ colorEnd WRITE setColorEnd NOTIFY changed)

public:
    enum TCaptionLocation
    {
        // The order is part of the logic: alignment() divides the value by 3, so rows must run
        // top, centre, bottom and each must list left, centre, right. Inserting or moving an entry
        // would shift the alignment of others.
        plTopLeft,
        plTopCenter,
        plTopRight,
        plCenterLeft,
        plCenterCenter,
        plCenterRight,
        plBottomLeft,
        plBottomCenter,
        plBottomRight
    };
    Q_ENUM(TCaptionLocation)

    explicit TLabelCaption(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text) { change(m_text, text); }
    // A const caption gives read-only access to its font; changing the font needs the non-const
    // overload.
    const TFont *font() const { return m_font; }
    TFont *font() { return m_font; }
    TCaptionLocation location() const { return m_location; }
    void setLocation(TCaptionLocation location) { change(m_location, location); }
    QColor colorStart() const { return m_colorStart; }
    void setColorStart(const QColor &c) { change(m_colorStart, c); }
    QColor colorEnd() const { return m_colorEnd; }
    void setColorEnd(const QColor &c) { change(m_colorEnd, c); }

    // The location as Qt alignment flags.
    Qt::Alignment alignment() const;

private:
    QString m_text;
    // Created in the constructor with this object as parent, so Qt deletes it along with the
    // caption. The pointer has no setter, which is why the Font property is CONSTANT.
    TFont *m_font;
    TCaptionLocation m_location = plCenterLeft;
    // The default shading runs from a light grey, 0xA0A0A4, to a dark teal, 0x004040.
    QColor m_colorStart{0xA0A0A4};
    QColor m_colorEnd{0x004040};
};
