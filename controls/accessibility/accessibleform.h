#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/form/tform.h>

#include <QAccessibleWidget>

// A form as a window. A form without a system title bar shows its title in a pager's caption
// strip, so that text is its name, as the user reads it; the window title stays for the window
// system. An AccessibleName set on the form comes first.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleForm : public QAccessibleWidget
{
public:
    explicit AccessibleForm(TForm *form);

    QString text(QAccessible::Text t) const override;
};
