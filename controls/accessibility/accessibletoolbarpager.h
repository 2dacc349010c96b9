#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/ttoolbarpager.h>

#include <QAccessibleWidget>
#include <QHash>

class AccessibleCaptionButton;
class AccessiblePageTabList;

// The pager, unnamed: its caption names the window, whose frame carries it. Its children, in the
// order they show: the caption buttons left to right, the tab strip, then the pages.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleToolBarPager : public QAccessibleWidget
{
public:
    explicit AccessibleToolBarPager(TToolBarPager *pager);
    ~AccessibleToolBarPager() override;

    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;

private:
    TToolBarPager *pager() const { return static_cast<TToolBarPager *>(widget()); }
    // Children that are drawn by the pager rather than widgets: the caption buttons and the tabs.
    int partCount() const;
    QAccessibleInterface *captionButton(TToolBarPager::TCaptionButton button) const;
    QAccessibleInterface *tabList() const;

    // Registered with Qt's accessibility cache; this interface deletes them.
    mutable QHash<TToolBarPager::TCaptionButton, QAccessible::Id> m_captionButtons;
    mutable QAccessible::Id m_tabList = 0;
};
