#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/accessibility/accessiblewidgetpart.h>
#include <zarvel/widgets/ttoolbarpager.h>

// A caption button of the pager's caption strip, as a push button whose press does what a
// click does. The maximize button is named after what it does now (restore while maximized).
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleCaptionButton : public AccessibleWidgetPart,
                                                            public QAccessibleActionInterface
{
public:
    AccessibleCaptionButton(TToolBarPager *pager, TToolBarPager::TCaptionButton button,
                            QAccessibleInterface *parent);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    QRect localRect() const override;

private:
    TToolBarPager *pager() const { return static_cast<TToolBarPager *>(owner()); }

    TToolBarPager::TCaptionButton m_button;
};
