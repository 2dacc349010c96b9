#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/tstyledcheckbox.h>

#include <QAccessibleWidget>

// The styled check box, named by its caption, with its checked state; its toggle does what a
// click does: toggles Checked, then raises OnClick once.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleCheckBox : public QAccessibleWidget
{
public:
    explicit AccessibleCheckBox(TStyledCheckBox *box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TStyledCheckBox *box() const { return static_cast<TStyledCheckBox *>(widget()); }
};
