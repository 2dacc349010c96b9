/*
 * Gives one caption button of a pager a name, a rectangle and a press action. All of them are
 * asked of the pager by m_button at the time of the call, so nothing can go stale here.
 */
#include <zarvel/accessibility/accessiblecaptionbutton.h>

AccessibleCaptionButton::AccessibleCaptionButton(TToolBarPager *pager, TToolBarPager::TCaptionButton button,
                                                 QAccessibleInterface *parent)
    : AccessibleWidgetPart(pager, parent), m_button(button)
{}

bool AccessibleCaptionButton::isValid() const
{
    // The base class is asked first, before the pager is dereferenced. A button that the pager's
    // set doesn't hold has no name and ignores a press.
    return AccessibleWidgetPart::isValid() && pager()->captionButtons().testFlag(m_button);
}

QString AccessibleCaptionButton::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return pager()->captionButtonName(m_button);
}

QRect AccessibleCaptionButton::localRect() const
{
    return pager()->captionButtonRect(m_button);
}

void *AccessibleCaptionButton::interface_cast(QAccessible::InterfaceType type)
{
    // The action interface is a second base class with its own address, so the cast has to come
    // before the pointer turns into void.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList AccessibleCaptionButton::actionNames() const
{
    return {pressAction()};
}

void AccessibleCaptionButton::doAction(const QString &actionName)
{
    if (actionName == pressAction() && isValid())
        pager()->clickCaptionButton(m_button);
}

QStringList AccessibleCaptionButton::keyBindingsForAction(const QString &) const
{
    return {};
}
