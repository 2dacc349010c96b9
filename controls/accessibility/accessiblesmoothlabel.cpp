/*
 * Names a smooth label by the text of its caption, unless an accessible name is set on the widget.
 */
#include <zarvel/accessibility/accessiblesmoothlabel.h>

AccessibleSmoothLabel::AccessibleSmoothLabel(TSmoothLabel *label)
    : QAccessibleWidget(label, QAccessible::Heading)
{}

QString AccessibleSmoothLabel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<TSmoothLabel *>(widget())->caption()->text();
    return QAccessibleWidget::text(t);
}
