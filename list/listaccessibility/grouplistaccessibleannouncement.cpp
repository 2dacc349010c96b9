/*
 * Gives the list's spoken notices an interface whose window, parent and rectangle come from the
 * list through a guarded pointer, with empty answers once the list is gone.
 */
#include "grouplistaccessibleannouncement_p.h"

#include <zarvel/list/tgrouplist.h>

#include <QWindow>

namespace Zarvel {

GroupListAccessibleAnnouncement::GroupListAccessibleAnnouncement(TGroupList *list) : m_list(list) {}

QWindow *GroupListAccessibleAnnouncement::window() const
{
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface *GroupListAccessibleAnnouncement::parent() const
{
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
}

QString GroupListAccessibleAnnouncement::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_text : QString();
}

QRect GroupListAccessibleAnnouncement::rect() const
{
    return m_list ? QRect(m_list->mapToGlobal(QPoint(0, 0)), m_list->size()) : QRect();
}

QAccessible::State GroupListAccessibleAnnouncement::state() const
{
    QAccessible::State s;
    // Without a list it counts as invisible; the null test has to come before the list is asked.
    s.invisible = !m_list || !m_list->isVisible();
    return s;
}

} // namespace Zarvel
