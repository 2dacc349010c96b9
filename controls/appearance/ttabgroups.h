/*
 * Keeps tab groups in the order they were added; add() makes each one as a child of this object
 * and returns it for its properties to be set.
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/ttabgroup.h>

#include <QList>
#include <QObject>

// The pager's tab groups, filled by the form reader through add().
class ZARVEL_APPEARANCE_EXPORT TTabGroups : public QObject
{
    Q_OBJECT

public:
    explicit TTabGroups(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QObject *add()
    {
        m_items.append(new TTabGroup(this));
        return m_items.back();
    }
    int count() const { return int(m_items.size()); }
    // An index out of range, such as count(), gives a null pointer.
    TTabGroup *item(int index) const { return m_items.value(index); }

private:
    QList<TTabGroup *> m_items;
};
