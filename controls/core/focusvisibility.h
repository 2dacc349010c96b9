#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QObject>

class QColor;
class QPainter;
class QRect;
class QWidget;

// Whether a window shows which control has the keyboard focus. A window starts without the cue,
// so someone using only the mouse sees none; the first key press in it switches the cue on for
// good, and from then on the control with the keyboard focus draws it, also each time the window
// is activated again. Controls read showsCue() when painting; when the state changes, the
// window's focus widget and its children are repainted.
class ZARVEL_CORE_EXPORT FocusVisibility : public QObject
{
    Q_OBJECT

public:
    // The one watcher of key presses; made, and its event filter installed, on first use.
    static FocusVisibility &instance();

    // Whether widget's window shows the cue.
    static bool isShown(const QWidget *widget);
    // Switches the cue of widget's window; the first key press in it does so too.
    static void setShown(QWidget *widget, bool shown);
    // widget has the keyboard focus and its window shows the cue.
    static bool showsCue(const QWidget *widget);
    // The cue's raster: a dotted 1-px frame on the outermost pixels of rect.
    static void drawFrame(QPainter &painter, const QRect &rect, const QColor &color);

Q_SIGNALS:
    void shownChanged(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusVisibility(QObject *parent);
};
