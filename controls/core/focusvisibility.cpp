#include <zarvel/core/focusvisibility.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {
constexpr char ShownProperty[] = "_zarvel_focusVisible";

// Modifiers alone accompany mouse work (a Shift-click, a Ctrl-click) and leave the cue off.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}
} // namespace

FocusVisibility::FocusVisibility(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

FocusVisibility &FocusVisibility::instance()
{
    // Owned by the application object, so a new one starts anew.
    static QPointer<FocusVisibility> watcher;
    if (!watcher)
        watcher = new FocusVisibility(qApp);
    return *watcher;
}

bool FocusVisibility::isShown(const QWidget *widget)
{
    instance(); // a control that asks gets the key presses watched
    return widget && widget->window()->property(ShownProperty).toBool();
}

void FocusVisibility::setShown(QWidget *widget, bool shown)
{
    if (!widget || isShown(widget) == shown)
        return;
    QWidget *window = widget->window();
    window->setProperty(ShownProperty, shown);
    // The control with the focus draws the cue, on itself or on a part of it (a viewport).
    if (QWidget *focus = window->focusWidget()) {
        focus->update();
        for (QWidget *part : focus->findChildren<QWidget *>())
            part->update();
    }
    emit instance().shownChanged(window);
}

bool FocusVisibility::showsCue(const QWidget *widget)
{
    return widget && widget->hasFocus() && isShown(widget);
}

void FocusVisibility::drawFrame(QPainter &painter, const QRect &rect, const QColor &color)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

// A shortcut's key reaches the focus widget only as ShortcutOverride, so both count.
bool FocusVisibility::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        watched->isWidgetType() && !isModifierKey(static_cast<QKeyEvent *>(event)->key()))
        setShown(static_cast<QWidget *>(watched), true);
    return QObject::eventFilter(watched, event);
}
