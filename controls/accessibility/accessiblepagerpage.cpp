/*
 * Names a pager page by its caption, unless the widget has an accessible name, which the base
 * class then returns.
 */
#include <zarvel/accessibility/accessiblepagerpage.h>

AccessiblePagerPage::AccessiblePagerPage(TPagerPage *page) : QAccessibleWidget(page, QAccessible::Pane) {}

QString AccessiblePagerPage::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<TPagerPage *>(widget())->caption();
    return QAccessibleWidget::text(t);
}
