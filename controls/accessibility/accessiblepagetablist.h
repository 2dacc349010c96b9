#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/accessibility/accessiblewidgetpart.h>
#include <zarvel/widgets/ttoolbarpager.h>

#include <QList>

class AccessiblePageTab;

// The pager's tab strip: a page tab list with a tab for each page, in the order they show.
class ZARVEL_ACCESSIBILITY_EXPORT AccessiblePageTabList : public AccessibleWidgetPart
{
public:
    AccessiblePageTabList(TToolBarPager *pager, QAccessibleInterface *parent);
    ~AccessiblePageTabList() override;

    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::PageTabList; }

protected:
    QRect localRect() const override;

private:
    TToolBarPager *pager() const { return static_cast<TToolBarPager *>(owner()); }
    AccessiblePageTab *tab(TPagerPage *page) const;

    // Registered with Qt's accessibility cache; this list deletes them.
    mutable QList<QAccessible::Id> m_tabs;
};
