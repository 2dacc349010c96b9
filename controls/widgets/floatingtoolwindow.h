#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QMenu;
class TToolBar;

// The small tool window a toolbar floats in: a caption strip of its own with a close button,
// and the toolbar below it. The program places and moves it itself (dragging the caption or the
// toolbar's grip), so it needs no help from a window manager; where the window system places
// windows itself, the caption hands the move to it and the grip docks by a drop on the home
// strip. Closing it docks the toolbar again, and so does "Andocken" in its window menu
// (Alt+Space, or a right click on the caption).
class ZARVEL_WIDGETS_EXPORT FloatingToolWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CaptionHeight = 14;
    static constexpr int CloseButtonSize = 10;

    // Takes bar into the window; owner is the strip the bar came from (it owns the window).
    FloatingToolWindow(TToolBar *bar, QWidget *owner);

    TToolBar *toolBar() const;
    QRect captionRect() const;
    QRect closeButtonRect() const;
    // Moves the window so that its toolbar's top left lands on global.
    void moveToolBarTo(const QPoint &global);
    // Fits the window around its toolbar.
    void fitToolBar();
    // The window menu; its one entry docks the toolbar.
    QMenu *windowMenu() const { return m_menu; }
    // True where the window system places and moves windows and tells a program nothing of
    // where they lie (Wayland), so that a program's own move() goes nowhere.
    static bool systemPlacesWindows();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showWindowMenu(const QPoint &global);

    QPointer<TToolBar> m_bar;
    QMenu *m_menu;
    bool m_closePressed = false;
    bool m_dragging = false;
    QPoint m_pressOffset; // where the caption was pressed, from the window's top left
};
