/*
 * Joins the pager's painted parts and its child widgets into one range of child indexes. The parts
 * have no widget, so their interfaces are made on first request, registered with Qt's cache and
 * kept by id until the destructor deletes them. partCount marks where the parts end and the base
 * class's children begin.
 */
#include <zarvel/accessibility/accessibletoolbarpager.h>

#include <zarvel/accessibility/accessiblecaptionbutton.h>
#include <zarvel/accessibility/accessiblepagetablist.h>

AccessibleToolBarPager::AccessibleToolBarPager(TToolBarPager *pager)
    : QAccessibleWidget(pager, QAccessible::Pane)
{}

AccessibleToolBarPager::~AccessibleToolBarPager()
{
    // The parts keep a plain pointer to this interface as their parent, so they must not outlive
    // it.
    for (QAccessible::Id id : std::as_const(m_captionButtons))
        QAccessible::deleteAccessibleInterface(id);
    if (m_tabList)
        QAccessible::deleteAccessibleInterface(m_tabList);
}

QAccessibleInterface *AccessibleToolBarPager::captionButton(TToolBarPager::TCaptionButton button) const
{
    // For a button not asked for before, the hash inserts 0, which means no interface yet; the new
    // id is stored through the reference.
    QAccessible::Id &id = m_captionButtons[button];
    if (!id) {
        auto *self = const_cast<AccessibleToolBarPager *>(this);
        id = QAccessible::registerAccessibleInterface(new AccessibleCaptionButton(pager(), button, self));
    }
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface *AccessibleToolBarPager::tabList() const
{
    if (!m_tabList) {
        auto *self = const_cast<AccessibleToolBarPager *>(this);
        m_tabList = QAccessible::registerAccessibleInterface(new AccessiblePageTabList(pager(), self));
    }
    return QAccessible::accessibleInterface(m_tabList);
}

int AccessibleToolBarPager::partCount() const
{
    // Counts the buttons shown now plus the tab strip, so later indexes move when a button appears
    // or goes.
    return int(pager()->shownCaptionButtons().size()) + 1;
}

QAccessibleInterface *AccessibleToolBarPager::child(int index) const
{
    if (!isValid() || index < 0)
        return nullptr;
    const QList<TToolBarPager::TCaptionButton> buttons = pager()->shownCaptionButtons();
    if (index < buttons.size())
        return captionButton(buttons.at(index));
    if (index == buttons.size())
        return tabList();
    // With 3 buttons shown, 0 to 2 are buttons, 3 is the tab strip and 4 is the base class's child
    // 0.
    return QAccessibleWidget::child(index - partCount());
}

int AccessibleToolBarPager::childCount() const
{
    return isValid() ? partCount() + QAccessibleWidget::childCount() : 0;
}

int AccessibleToolBarPager::indexOfChild(const QAccessibleInterface *child) const
{
    if (!isValid() || !child)
        return -1;
    // Painted parts return no object, so they are found by pointer. This works because child()
    // hands out the same registered interface each time.
    if (!child->object()) {
        for (int i = 0; i < partCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + partCount();
}

QString AccessibleToolBarPager::text(QAccessible::Text t) const
{
    // The caption names the window, whose frame carries it; the strip repeats no name.
    if (t == QAccessible::Name && isValid() && widget()->accessibleName().isEmpty())
        return QString();
    return QAccessibleWidget::text(t);
}
