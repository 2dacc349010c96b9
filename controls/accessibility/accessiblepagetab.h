#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/accessibility/accessiblewidgetpart.h>
#include <zarvel/widgets/tpagerpage.h>
#include <zarvel/widgets/ttoolbarpager.h>

// The tab of one pager page: named by the page's caption, selected while its page is active;
// pressing it makes its page the active one.
class ZARVEL_ACCESSIBILITY_EXPORT AccessiblePageTab : public AccessibleWidgetPart,
                                                      public QAccessibleActionInterface
{
public:
    AccessiblePageTab(TToolBarPager *pager, TPagerPage *page, QAccessibleInterface *parent);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    TPagerPage *page() const { return m_page; }

protected:
    QRect localRect() const override;

private:
    TToolBarPager *pager() const { return static_cast<TToolBarPager *>(owner()); }

    QPointer<TPagerPage> m_page;
};
