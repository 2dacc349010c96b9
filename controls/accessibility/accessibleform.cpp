/*
 * Names a form after the caption of its toolbar pager, if it has one.
 */
#include <zarvel/accessibility/accessibleform.h>

#include <zarvel/widgets/ttoolbarpager.h>

AccessibleForm::AccessibleForm(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

QString AccessibleForm::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        // Only a direct child counts, so a pager nested deeper doesn't name the form.
        const auto *pager = widget()->findChild<TToolBarPager *>(QString(), Qt::FindDirectChildrenOnly);
        if (pager && !pager->caption()->caption().isEmpty())
            return pager->caption()->caption();
    }
    return QAccessibleWidget::text(t);
}
