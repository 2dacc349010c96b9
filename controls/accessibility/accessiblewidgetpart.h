#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

// A piece of a widget that its owner paints itself and that has no widget of its own (a caption
// button, a tab): an accessible leaf that lives as long as its owner's interface, which creates
// it, registers it and deletes it.
class ZARVEL_ACCESSIBILITY_EXPORT AccessibleWidgetPart : public QAccessibleInterface
{
public:
    AccessibleWidgetPart(QWidget *owner, QAccessibleInterface *parent);

    bool isValid() const override { return !m_owner.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override { return m_parent; }
    QAccessibleInterface *child(int index) const override;
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *child) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::State state() const override;

protected:
    QWidget *owner() const { return m_owner; }
    // The part's box in its owner's coordinates.
    virtual QRect localRect() const = 0;

private:
    QPointer<QWidget> m_owner;
    QAccessibleInterface *m_parent;
};
