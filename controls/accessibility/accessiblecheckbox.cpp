/*
 * Extends Qt's accessible widget with a name from the caption, a checked state and a toggle
 * action; whatever it doesn't handle itself goes on to the base class.
 */
#include <zarvel/accessibility/accessiblecheckbox.h>

AccessibleCheckBox::AccessibleCheckBox(TStyledCheckBox *box) : QAccessibleWidget(box, QAccessible::CheckBox)
{}

QString AccessibleCheckBox::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins over the caption; the base class returns it.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return box()->caption();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleCheckBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = box()->checked();
    return s;
}

QStringList AccessibleCheckBox::actionNames() const
{
    // The toggle comes first, and the base class's own actions stay available after it.
    return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
}

void AccessibleCheckBox::doAction(const QString &actionName)
{
    if (actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // A disabled box takes no click either.
    if (box()->isEnabled())
        box()->toggle();
}
