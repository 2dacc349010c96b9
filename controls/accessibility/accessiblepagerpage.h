#pragma once

#include "tpagerpage.h"

#include <QAccessibleWidget>

// A pager page as a pane named by its caption, the text of its tab.
class AccessiblePagerPage : public QAccessibleWidget
{
public:
    explicit AccessiblePagerPage(TPagerPage *page);

    QString text(QAccessible::Text t) const override;
};
