/*
 * Presents a pager's tab strip as the parent of tab interfaces that are made on demand. child()
 * picks a page from the pager's current list, and tab() finds or creates the interface for it.
 * m_tabs is in order of creation, not of display, so positions are asked of the pager each time.
 */
#include <zarvel/accessibility/accessiblepagetablist.h>

#include <zarvel/accessibility/accessiblepagetab.h>

AccessiblePageTabList::AccessiblePageTabList(TToolBarPager *pager, QAccessibleInterface *parent)
    : AccessibleWidgetPart(pager, parent)
{}

AccessiblePageTabList::~AccessiblePageTabList()
{
    // Deleting by id also takes the interface out of Qt's cache, which a plain delete would not
    // do.
    for (QAccessible::Id id : std::as_const(m_tabs))
        QAccessible::deleteAccessibleInterface(id);
}

AccessiblePageTab *AccessiblePageTabList::tab(TPagerPage *page) const
{
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        // The lookup gives null for an id that has left Qt's cache; such an entry is passed over.
        auto *existing = static_cast<AccessiblePageTab *>(QAccessible::accessibleInterface(m_tabs.at(i)));
        if (existing && existing->page() == page)
            return existing;
    }
    // Children come into being inside const calls, hence the const_cast for the parent and the
    // mutable m_tabs.
    auto *created = new AccessiblePageTab(pager(), page, const_cast<AccessiblePageTabList *>(this));
    m_tabs.append(QAccessible::registerAccessibleInterface(created));
    return created;
}

QAccessibleInterface *AccessiblePageTabList::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *c = child(i);
        if (c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

QAccessibleInterface *AccessiblePageTabList::child(int index) const
{
    if (!isValid())
        return nullptr;
    const QList<TPagerPage *> pages = pager()->pages();
    if (index < 0 || index >= pages.size())
        return nullptr;
    return tab(pages.at(index));
}

int AccessiblePageTabList::childCount() const
{
    return isValid() ? int(pager()->pages().size()) : 0;
}

int AccessiblePageTabList::indexOfChild(const QAccessibleInterface *child) const
{
    // The parent test has to come before the cast below: the children this list hands out are
    // AccessiblePageTab objects, others may not be.
    if (!isValid() || !child || child->parent() != this)
        return -1;
    return int(pager()->pages().indexOf(static_cast<const AccessiblePageTab *>(child)->page()));
}

QRect AccessiblePageTabList::localRect() const
{
    return pager()->tabAreaRect();
}

QString AccessiblePageTabList::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? pager()->tabListName() : QString();
}
