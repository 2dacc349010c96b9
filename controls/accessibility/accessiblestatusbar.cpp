/*
 * Puts the bar's panels ahead of the children that QAccessibleWidget reports. Panels take the
 * indexes from 0 up and the other children follow, so child, childCount and indexOfChild have to
 * shift by the same panel count.
 */
#include <zarvel/accessibility/accessiblestatusbar.h>

AccessibleStatusBar::AccessibleStatusBar(TStyledStatusBar *bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar)
{}

QString AccessibleStatusBar::text(QAccessible::Text t) const
{
    const QString text = QAccessibleWidget::text(t);
    return t == QAccessible::Name && text == u"Statusleiste" ? QString() : text;
}

QAccessibleInterface *AccessibleStatusBar::child(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < panels()->count())
        return QAccessible::queryAccessibleInterface(panels()->item(index));
    // With 3 panels, index 4 becomes the base class's child 1.
    return QAccessibleWidget::child(index - panels()->count());
}

int AccessibleStatusBar::childCount() const
{
    return panels()->count() + QAccessibleWidget::childCount();
}

int AccessibleStatusBar::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (auto *panel = qobject_cast<TStatusPanel *>(child->object()))
        return panels()->indexOf(panel);
    const int index = QAccessibleWidget::indexOfChild(child);
    // Not found stays -1; shifted by 3 panels it would pass for panel 2.
    return index < 0 ? -1 : index + panels()->count();
}

QAccessibleInterface *AccessibleStatusBar::focusChild() const
{
    auto *bar = static_cast<TStyledStatusBar *>(widget());
    if (!bar->hasFocus() || bar->focusedPanel() < 0)
        return nullptr;
    return child(bar->focusedPanel());
}
