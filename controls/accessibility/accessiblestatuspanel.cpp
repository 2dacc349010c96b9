/*
 * Presents one panel of a status bar by asking the bar for its text, place and focus. bar() climbs
 * from the panel through its collection to the bar, index() finds the panel there, and isValid()
 * rests on both. Neither result is stored, so a panel that changes position is followed.
 */
#include <zarvel/accessibility/accessiblestatuspanel.h>

#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledstatusbar.h>

#include <QWindow>

AccessibleStatusPanel::AccessibleStatusPanel(TStatusPanel *panel) : QAccessibleObject(panel) {}

TStyledStatusBar *AccessibleStatusPanel::bar() const
{
    // A panel belongs to its bar's panel collection.
    QObject *collection = object() ? object()->parent() : nullptr;
    // Null if the collection has no parent or one of another type; index() then gives -1, which
    // makes the interface invalid.
    return collection ? qobject_cast<TStyledStatusBar *>(collection->parent()) : nullptr;
}

int AccessibleStatusPanel::index() const
{
    const TStyledStatusBar *b = bar();
    return b ? b->panels()->indexOf(panel()) : -1;
}

bool AccessibleStatusPanel::isValid() const
{
    return QAccessibleObject::isValid() && index() >= 0;
}

QWindow *AccessibleStatusPanel::window() const
{
    const TStyledStatusBar *b = bar();
    // The window handle belongs to the top-level widget and is null until its native window
    // exists.
    return b ? b->window()->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleStatusPanel::parent() const
{
    return QAccessible::queryAccessibleInterface(bar());
}

QAccessibleInterface *AccessibleStatusPanel::child(int) const
{
    return nullptr;
}

int AccessibleStatusPanel::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString AccessibleStatusPanel::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return bar()->shownText(index());
}

QRect AccessibleStatusPanel::rect() const
{
    if (!isValid())
        return QRect();
    const QRect local = bar()->panelRect(index());
    // Only the corner needs mapping to the screen; the size stays the same.
    return QRect(bar()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State AccessibleStatusPanel::state() const
{
    QAccessible::State s;
    s.readOnly = true;
    // Validity is tested first because bar() may be null otherwise. A panel on a hidden bar is
    // reported as invisible and not focusable.
    if (!isValid() || !bar()->isVisible()) {
        s.invisible = true;
        return s;
    }
    s.focusable = true;
    s.focused = bar()->hasFocus() && bar()->focusedPanel() == index();
    return s;
}
