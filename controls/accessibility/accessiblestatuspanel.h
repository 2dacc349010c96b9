#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <zarvel/widgets/tstatuspanel.h>

#include <QAccessibleObject>

class TStyledStatusBar;

// One panel of a styled status bar, as a label whose name is the text the panel shows. The
// bar announces a change of the text as a change of this name.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleStatusPanel : public QAccessibleObject
{
public:
    explicit AccessibleStatusPanel(TStatusPanel *panel);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    TStatusPanel *panel() const { return static_cast<TStatusPanel *>(object()); }
    TStyledStatusBar *bar() const;
    int index() const;
};
