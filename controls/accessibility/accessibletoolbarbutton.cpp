#include "accessibletoolbarbutton.h"

AccessibleToolBarButton::AccessibleToolBarButton(TToolBarButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QStringList AccessibleToolBarButton::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleToolBarButton::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleToolBarButton::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && !button()->shortCut().isEmpty())
        return {button()->shortCut()};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
