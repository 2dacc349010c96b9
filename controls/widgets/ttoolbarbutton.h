#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/core/event.h>
#include <zarvel/form/tcontrol.h>

#include <QImage>

class QShortcut;
class TToolBar;
class TToolBarStyler;

// A push button of a toolbar showing a picture and no text. Flat at rest; under the mouse and
// while pressed it takes the colours of its toolbar's styler. A press and a release of the left
// button inside raise OnClick; a disabled button shows PictureDisabled (when it has one) and
// gets no mouse input. ShortCut, a key sequence like "Ctrl+N", clicks it from anywhere in its
// window. Space and Return press it while it has the focus; with the focus it shows the cue
// while its window shows one (see FocusVisibility). On screens of a higher density a picture
// read from a file is drawn from its variant for twice the density (the file beside it named
// <name>@2x.png), when there is one.
class ZARVEL_WIDGETS_EXPORT TToolBarButton : public TControl, public Zarvel::EventHost
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::EventHost)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(TGlyphPosition Position READ glyphPosition WRITE setGlyphPosition)
    Q_PROPERTY(TFont *Font READ fontSetting CONSTANT)
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture)
    Q_PROPERTY(QImage PictureDisabled READ pictureDisabled WRITE setPictureDisabled)
    Q_PROPERTY(QString ShortCut READ shortCut WRITE setShortCut)

public:
    // Where the picture would stand next to a caption; the buttons show no caption.
    enum TGlyphPosition
    {
        daLeft,
        daTop,
        daRight,
        daBottom
    };
    Q_ENUM(TGlyphPosition)

    enum class Look
    {
        Flat,
        Hot,
        Down
    };

    explicit TToolBarButton(QWidget *parent = nullptr);

    TGlyphPosition glyphPosition() const { return m_glyphPosition; }
    void setGlyphPosition(TGlyphPosition position) { m_glyphPosition = position; }
    TFont *fontSetting() const { return m_font; }
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    QImage pictureDisabled() const { return m_pictureDisabled; }
    void setPictureDisabled(const QImage &picture);
    // In portable text ("Ctrl+N"); empty for none.
    QString shortCut() const;
    void setShortCut(const QString &keys);

    // Runs the button's command as a click does: raises OnClick, nothing while disabled.
    void click();

    // The picture as drawn now (transparent parts applied) and where it stands, in logical pixels.
    const QImage &shownPicture() const;
    QRect pictureRect() const;
    // Where the keyboard focus cue is drawn, in logical pixels.
    QRect focusRect() const;
    // The high-density variant of the shown picture; null when it has none.
    const QImage &shownDensePicture() const;
    Look look() const;

    TNotifyEvent OnClick;

    // A bitmap's background: pixels of its bottom-left pixel's colour become transparent when
    // that pixel is opaque; a picture with its own alpha keeps it.
    static QImage withTransparency(const QImage &picture);

    // The variant of a picture read from a file that is drawn for twice the density: the PNG
    // beside the file, named like it with "@2x"; null when there is none.
    static QImage highDensityVariant(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TToolBar *toolBar() const;
    const TToolBarStyler &styler() const;
    void setState(bool hot, bool pressed, bool pressedInside);

    TGlyphPosition m_glyphPosition = daTop;
    TFont *m_font;
    QImage m_picture;
    QImage m_pictureDisabled;
    QImage m_shown;
    QImage m_shownDisabled;
    QShortcut *m_shortcut = nullptr;
    QImage m_dense;
    QImage m_denseDisabled;
    bool m_hot = false;
    bool m_pressed = false;       // the left button went down on the button and is still down
    bool m_pressedInside = false; // ... and the mouse is over the button
};
