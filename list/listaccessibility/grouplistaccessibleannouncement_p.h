#pragma once

#include <zarvel/listaccessibility/zarvel_listaccessibility_export.h>

#include <QAccessible>
#include <QPointer>

namespace Zarvel {

class TGroupList;

// What a TGroupList says of a change that has no object of its own to carry it (a sort, a column
// moved or resized), whichever object has the focus: a notification beside the list's cells,
// shown each time it has something to say. Screen readers speak a notification that appears
// wherever the focus is. It is not among the list's children, so walking the table never meets it.
class ZARVEL_LISTACCESSIBILITY_EXPORT GroupListAccessibleAnnouncement : public QAccessibleInterface
{
public:
    explicit GroupListAccessibleAnnouncement(TGroupList *list);

    void setText(const QString &text) { m_text = text; }

    bool isValid() const override { return !m_list.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    QPointer<TGroupList> m_list;
    QString m_text;
};

} // namespace Zarvel
