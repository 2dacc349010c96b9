#pragma once

#include <QObject>

// How a TGroupList sorts: whether a sort also reorders the groups themselves.
class TSortSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool SortGroups READ sortGroups WRITE setSortGroups)

public:
    using QObject::QObject;

    bool sortGroups() const { return m_sortGroups; }
    void setSortGroups(bool on)
    {
        if (m_sortGroups == on)
            return;
        m_sortGroups = on;
        emit changed();
    }

signals:
    void changed();

private:
    bool m_sortGroups = false;
};
