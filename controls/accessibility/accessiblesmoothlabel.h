#pragma once

#include "tsmoothlabel.h"

#include <QAccessibleWidget>

// The smooth label as a heading with its caption text.
class AccessibleSmoothLabel : public QAccessibleWidget
{
public:
    explicit AccessibleSmoothLabel(TSmoothLabel *label);

    QString text(QAccessible::Text t) const override;
};
