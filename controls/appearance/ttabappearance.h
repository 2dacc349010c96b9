/*
 * Keeps the look of a tab strip: four plain colours for the selected tab, plus a nested gradient
 * and a nested font. The plain colours are set through change(), which emits changed() only for a
 * new, accepted value. The nested objects are edited in place, and the constructor forwards their
 * signals, so a listener needs to connect only to this object's changed().
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tgradientcolors.h>
#include <zarvel/appearance/tsettings.h>

#include <QColor>

// Colours and font of the pager's tab strip: the background around the page and the selected tab.
class ZARVEL_APPEARANCE_EXPORT TTabAppearance : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(TGradientColors *BackGround READ backGround CONSTANT)
    Q_PROPERTY(QColor ColorSelected READ colorSelected WRITE setColorSelected NOTIFY changed)
    Q_PROPERTY(QColor ColorSelectedTo READ colorSelectedTo WRITE setColorSelectedTo NOTIFY changed)
    Q_PROPERTY(
        QColor BorderColorSelected READ borderColorSelected WRITE setBorderColorSelected NOTIFY changed)
    Q_PROPERTY(QColor TextColorSelected READ textColorSelected WRITE setTextColorSelected NOTIFY changed)
    Q_PROPERTY(TFont *Font READ font CONSTANT)

public:
    explicit TTabAppearance(QObject *parent = nullptr);

    // Nested settings: read-only through a const object, so built-in defaults stay as built.
    const TGradientColors *backGround() const { return m_backGround; }
    // The pointer stays the same for the object's life, hence CONSTANT on the property; edits to
    // the gradient show up as changed() instead.
    TGradientColors *backGround() { return m_backGround; }
    QColor colorSelected() const { return m_colorSelected; }
    // On a fresh object, setting 0xC4C4AD equals the default and emits nothing; setting white
    // stores it and emits changed() once.
    void setColorSelected(const QColor &c) { change(m_colorSelected, c); }
    QColor colorSelectedTo() const { return m_colorSelectedTo; }
    void setColorSelectedTo(const QColor &c) { change(m_colorSelectedTo, c); }
    QColor borderColorSelected() const { return m_borderColorSelected; }
    void setBorderColorSelected(const QColor &c) { change(m_borderColorSelected, c); }
    QColor textColorSelected() const { return m_textColorSelected; }
    void setTextColorSelected(const QColor &c) { change(m_textColorSelected, c); }
    const TFont *font() const { return m_font; }
    TFont *font() { return m_font; }

private:
    // Declared before m_font, matching the order of the constructor's initialiser list.
    TGradientColors *m_backGround;
    QColor m_colorSelected{0xC4C4AD};
    QColor m_colorSelectedTo{Qt::white};
    QColor m_borderColorSelected{Qt::black};
    QColor m_textColorSelected{Qt::black};
    TFont *m_font;
};
