#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <QPoint>
#include <QPointer>
#include <QWidget>

class TToolBar;

// The small tool window a toolbar floats in: a caption strip of its own with a close button,
// and the toolbar below it. The program places and moves it itself (dragging the caption or the
// toolbar's grip), so it needs no help from a window manager. Closing it docks the toolbar again.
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

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<TToolBar> m_bar;
    bool m_closePressed = false;
    bool m_dragging = false;
    QPoint m_pressOffset; // where the caption was pressed, from the window's top left
};
