/*
 * Presents the toolbar's direct child widgets in order of their x position. The list is built anew
 * for each call, so an index holds only until a control is moved, added or removed.
 */
#include <zarvel/accessibility/accessibletoolbar.h>

#include <algorithm>

AccessibleToolBar::AccessibleToolBar(TToolBar *toolBar) : QAccessibleWidget(toolBar, QAccessible::ToolBar) {}

QString AccessibleToolBar::text(QAccessible::Text t) const
{
    const QString text = QAccessibleWidget::text(t);
    return t == QAccessible::Name && text == u"Werkzeugleiste" ? QString() : text;
}

QList<QWidget *> AccessibleToolBar::controls() const
{
    QList<QWidget *> list = widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // A window can have the toolbar as its parent without being placed on it.
    list.removeIf([](const QWidget *w) { return w->isWindow(); });
    // Stable, so controls at the same x keep the order findChildren gave them.
    std::stable_sort(list.begin(), list.end(),
                     [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    return list;
}

QAccessibleInterface *AccessibleToolBar::child(int index) const
{
    const QList<QWidget *> list = controls();
    if (index < 0 || index >= list.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(list.at(index));
}

int AccessibleToolBar::childCount() const
{
    return int(controls().size());
}

int AccessibleToolBar::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(controls().indexOf(qobject_cast<QWidget *>(child->object())));
}
