#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/core/formloaded.h>
#include <zarvel/form/tcontrol.h>
#include <zarvel/styling/ttoolbarstyler.h>

#include <zarvel/styling/stylerlink.h>

#include <QPointer>

class FloatingToolWindow;
class TToolBarButton;
class QVariantAnimation;

// A toolbar: a grip at its left, its controls side by side in the order of their x positions,
// and a handle strip at its right end. Its frame blends to the hot colour while the mouse is over
// it. With AllowFloating, dragging the grip out of the strip it is docked in floats it in a tool
// window of its own; dragging it back onto the strip, or closing that window, docks it again
// where it was. Its controls go with it, so their handlers stay the same.
//
// For the keyboard its buttons are one tab stop, after its other controls: the button last
// focused (or else the first enabled one) takes the stop, the arrow keys move among the enabled
// buttons, and Esc anywhere in the toolbar hands the focus to FocusOnEscape.
class ZARVEL_WIDGETS_EXPORT TToolBar : public TControl, public Zarvel::FormLoaded
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::FormLoaded)
    Q_PROPERTY(bool AllowFloating READ allowFloating WRITE setAllowFloating)
    Q_PROPERTY(QString TextAutoOptionMenu READ textAutoOptionMenu WRITE setTextAutoOptionMenu)
    Q_PROPERTY(QString TextOptionMenu READ textOptionMenu WRITE setTextOptionMenu)
    Q_PROPERTY(bool ParentOptionPicture READ parentOptionPicture WRITE setParentOptionPicture)
    Q_PROPERTY(bool ParentShowHint READ parentShowHint WRITE setParentShowHint)
    Q_PROPERTY(int ToolBarIndex READ toolBarIndex WRITE setToolBarIndex)
    Q_PROPERTY(int CompactImageIndex READ compactImageIndex WRITE setCompactImageIndex)
    Q_PROPERTY(TFont *CaptionFont READ captionFont CONSTANT)
    Q_PROPERTY(TToolBarStyler *ToolBarStyler READ toolBarStyler WRITE setToolBarStyler)
    Q_PROPERTY(QWidget *FocusOnEscape READ focusOnEscape WRITE setFocusOnEscape)

public:
    static constexpr int GripWidth = 9;
    static constexpr int RightHandleWidth = 14;
    static constexpr int ControlMargin = 2;
    static constexpr qreal FrameRadius = 3;

    explicit TToolBar(QWidget *parent = nullptr);

    bool allowFloating() const { return m_allowFloating; }
    void setAllowFloating(bool on);
    // Texts of an options menu this toolbar does not offer.
    QString textAutoOptionMenu() const { return m_textAutoOptionMenu; }
    void setTextAutoOptionMenu(const QString &text) { m_textAutoOptionMenu = text; }
    QString textOptionMenu() const { return m_textOptionMenu; }
    void setTextOptionMenu(const QString &text) { m_textOptionMenu = text; }
    bool parentOptionPicture() const { return m_parentOptionPicture; }
    void setParentOptionPicture(bool on) { m_parentOptionPicture = on; }
    bool parentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool on) { m_parentShowHint = on; }
    int toolBarIndex() const { return m_toolBarIndex; }
    void setToolBarIndex(int index) { m_toolBarIndex = index; }
    int compactImageIndex() const { return m_compactImageIndex; }
    void setCompactImageIndex(int index) { m_compactImageIndex = index; }
    TFont *captionFont() const { return m_captionFont; }
    TToolBarStyler *toolBarStyler() const { return m_styler.get(); }
    void setToolBarStyler(TToolBarStyler *styler);

    // Where Esc in the toolbar sends the focus; with none, Esc does nothing here.
    QWidget *focusOnEscape() const { return m_focusOnEscape; }
    void setFocusOnEscape(QWidget *widget) { m_focusOnEscape = widget; }
    // The buttons the keyboard reaches, left to right: shown and enabled.
    QList<TToolBarButton *> keyboardButtons() const;
    // The button that is the toolbar's tab stop now; nullptr when no button is enabled.
    TToolBarButton *tabStopButton() const;
    // Puts the toolbar's controls into the window's tab order (its other controls first, then
    // the buttons) and gives the tab stop to one button. Runs when the form is loaded, when a
    // button comes, goes or changes its enabled state, and after the toolbar docks.
    void updateTabStop();

    QRect gripRect() const;
    QRect rightHandleRect() const;
    // The frame's colour now: between BorderColor and BorderColorHot as the mouse comes and goes.
    QColor frameColor() const;

    // Places the visible child controls side by side from the grip on (from the right under
    // right to left), in the order their x positions give as placed under placedUnder, keeps
    // their y, and sizes the toolbar to sizeHint().
    void arrangeControls(Qt::LayoutDirection placedUnder);
    // The same, in the order they show now.
    void arrangeControls() { arrangeControls(layoutDirection()); }
    // The grip, the controls side by side and the right handle; as high as the lowest control's
    // bottom plus ControlMargin.
    QSize sizeHint() const override;
    bool mirrorsFreeChildren() const override { return false; }

    bool isFloating() const;
    // The tool window the toolbar floats in; nullptr while docked.
    FloatingToolWindow *floatingWindow() const;
    // The strip the toolbar floats away from, and its place there; it docks there again.
    QWidget *homeDock() const { return m_home; }
    QRect dockedGeometry() const { return m_dockedGeometry; }
    // Floats the toolbar with its top left at global (screen coordinates); nothing while it
    // floats already, has no parent or may not float.
    void floatAt(const QPoint &global);
    // Back into the strip it floated from, where it was.
    void dock();
    // Docks when global lies on the home strip; true if it did.
    bool dockIfOverHome(const QPoint &global);

    void loaded() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TToolBarButton;
    // Where the window system moves windows itself and tells nothing of their place, the
    // floating toolbar goes home by a drag whose drop the home strip receives.
    void dragHome();
    // A button took the focus: it becomes the tab stop.
    void buttonFocused(TToolBarButton *button);
    // Moves the focus from button by step among keyboardButtons(), wrapping at the ends.
    void moveButtonFocus(TToolBarButton *button, int step);
    const TToolBarStyler &styler() const;
    void blendTo(qreal hot);
    QRect homeRectOnScreen() const;

    bool m_allowFloating = true;
    QString m_textAutoOptionMenu;
    QString m_textOptionMenu;
    bool m_parentOptionPicture = true;
    bool m_parentShowHint = true;
    int m_toolBarIndex = -1;
    int m_compactImageIndex = -1;
    TFont *m_captionFont;
    StylerLink<TToolBarStyler> m_styler;
    QVariantAnimation *m_hotAnimation;
    qreal m_hot = 0; // 0 at rest, 1 under the mouse

    // Floating
    QPointer<FloatingToolWindow> m_floatingWindow;
    QPointer<QWidget> m_home;
    QRect m_dockedGeometry;
    bool m_gripDrag = false;
    QPoint m_gripOffset; // where the grip was pressed, in the toolbar
    bool m_droppedHome = false;

    QPointer<QWidget> m_focusOnEscape;
    QPointer<TToolBarButton> m_tabStop;
    bool m_orderingTabs = false;
};
