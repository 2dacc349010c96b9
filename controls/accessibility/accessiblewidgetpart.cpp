/*
 * Answers accessibility queries for a painted piece of a widget, taking window, visibility and
 * enabled state from the owner and the box from the subclass's localRect().
 */
#include <zarvel/accessibility/accessiblewidgetpart.h>

#include <QWindow>

AccessibleWidgetPart::AccessibleWidgetPart(QWidget *owner, QAccessibleInterface *parent)
    : m_owner(owner), m_parent(parent)
{}

QWindow *AccessibleWidgetPart::window() const
{
    // The handle belongs to the top-level window and is null until that window has a native
    // counterpart.
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleWidgetPart::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AccessibleWidgetPart::child(int) const
{
    return nullptr;
}

int AccessibleWidgetPart::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QRect AccessibleWidgetPart::rect() const
{
    // The owner is tracked weakly and may already be destroyed, so it is checked before
    // localRect() is called.
    if (!m_owner)
        return QRect();
    const QRect local = localRect();
    return QRect(m_owner->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State AccessibleWidgetPart::state() const
{
    QAccessible::State s;
    // An empty box makes the part invisible even while its owner is shown. The null test comes
    // first so that localRect() is not reached without an owner.
    if (!m_owner || !m_owner->isVisible() || localRect().isEmpty())
        s.invisible = true;
    if (m_owner && !m_owner->isEnabled())
        s.disabled = true;
    return s;
}
