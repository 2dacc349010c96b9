#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/tpagerpage.h>

#include <QAccessibleWidget>

// A pager page as a pane named by its caption, the text of its tab.
class ZARVEL_ACCESSIBILITY_EXPORT AccessiblePagerPage : public QAccessibleWidget
{
public:
    explicit AccessiblePagerPage(TPagerPage *page);

    QString text(QAccessible::Text t) const override;
};
