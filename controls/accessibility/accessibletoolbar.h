#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/ttoolbar.h>

#include <QAccessibleWidget>

// The toolbar as a tool bar whose children follow its controls from left to right, the order
// the toolbar places them in, not the order they were created in. A name that only says what it
// is ("Werkzeugleiste") is left out: a screen reader says the role anyway.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleToolBar : public QAccessibleWidget
{
public:
    explicit AccessibleToolBar(TToolBar *toolBar);

    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;

private:
    QList<QWidget *> controls() const;
};
