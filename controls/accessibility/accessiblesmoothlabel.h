#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/tsmoothlabel.h>

#include <QAccessibleWidget>

// The smooth label as a heading with its caption text.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleSmoothLabel : public QAccessibleWidget
{
public:
    explicit AccessibleSmoothLabel(TSmoothLabel *label);

    QString text(QAccessible::Text t) const override;
};
