#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/tstyledstatusbar.h>

#include <QAccessibleWidget>

// The styled status bar as a status bar whose first children are its panels, left to right. A
// name that only says what it is ("Statusleiste") is left out: a screen reader says the role.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleStatusBar : public QAccessibleWidget
{
public:
    explicit AccessibleStatusBar(TStyledStatusBar *bar);

    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    // With the focus, the panel the keyboard is on.
    QAccessibleInterface *focusChild() const override;

private:
    TStatusPanels *panels() const { return static_cast<TStyledStatusBar *>(widget())->panels(); }
};
