/*
 * Presents one tab of a pager: its name comes from the page, its place and selection from the
 * pager. The page is held by a QPointer, which turns null when the page is deleted; the interface
 * is invalid from then on, and the methods that use the page test isValid() first.
 */
#include <zarvel/accessibility/accessiblepagetab.h>

AccessiblePageTab::AccessiblePageTab(TToolBarPager *pager, TPagerPage *page, QAccessibleInterface *parent)
    : AccessibleWidgetPart(pager, parent), m_page(page)
{}

bool AccessiblePageTab::isValid() const
{
    return AccessibleWidgetPart::isValid() && m_page;
}

QString AccessiblePageTab::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return m_page->caption();
}

QAccessible::State AccessiblePageTab::state() const
{
    QAccessible::State s = AccessibleWidgetPart::state();
    s.selectable = true;
    // Without the validity test, a deleted page would count as selected while the pager has no
    // active page, as both pointers would be null.
    s.selected = isValid() && pager()->activePage() == m_page;
    return s;
}

QRect AccessiblePageTab::localRect() const
{
    // The position is looked up on each call, so the tab follows its page when the order changes.
    return isValid() ? pager()->tabRect(int(pager()->pages().indexOf(m_page))) : QRect();
}

void *AccessiblePageTab::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList AccessiblePageTab::actionNames() const
{
    return {pressAction()};
}

void AccessiblePageTab::doAction(const QString &actionName)
{
    if (actionName == pressAction() && isValid())
        pager()->setActivePage(m_page);
}

QStringList AccessiblePageTab::keyBindingsForAction(const QString &) const
{
    return {};
}
