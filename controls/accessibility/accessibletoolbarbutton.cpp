/*
 * Offers a toolbar button's press, focus and shortcut to assistive tools, with the press routed
 * through click().
 */
#include <zarvel/accessibility/accessibletoolbarbutton.h>

AccessibleToolBarButton::AccessibleToolBarButton(TToolBarButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{}

QStringList AccessibleToolBarButton::actionNames() const
{
    // Any enabled button may take the focus, not only the one holding the toolbar's tab stop.
    if (button()->isEnabled())
        return {pressAction(), setFocusAction()};
    // The press stays listed for a disabled button, although click() then does nothing.
    return {pressAction()};
}

void AccessibleToolBarButton::doAction(const QString &actionName)
{
    // The enabled check for focus is repeated here because a caller can pass an action name that
    // actionNames() did not list.
    if (actionName == pressAction())
        button()->click();
    else if (actionName == setFocusAction() && button()->isEnabled())
        button()->setFocus(Qt::OtherFocusReason);
}

QStringList AccessibleToolBarButton::keyBindingsForAction(const QString &actionName) const
{
    // Without a shortcut, the press falls through to the base class's answer.
    if (actionName == pressAction() && !button()->shortCut().isEmpty())
        return {button()->shortCut()};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
