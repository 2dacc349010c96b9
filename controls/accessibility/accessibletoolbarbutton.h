#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/ttoolbarbutton.h>

#include <QAccessibleWidget>

// A toolbar button as a push button named by its AccessibleName; its press runs the command
// exactly as a click does (nothing while disabled), and its shortcut is the press's key binding.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleToolBarButton : public QAccessibleWidget
{
public:
    explicit AccessibleToolBarButton(TToolBarButton *button);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    TToolBarButton *button() const { return static_cast<TToolBarButton *>(widget()); }
};
