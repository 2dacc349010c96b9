#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tsettings.h>

// How a TGroupList sorts: whether a sort also reorders the groups themselves.
class ZARVEL_LIST_EXPORT TSortSettings : public TSettings
{
    Q_OBJECT
    Q_PROPERTY(bool SortGroups READ sortGroups WRITE setSortGroups NOTIFY changed)
    // How assistive tools read the sort column's direction; the window sets its own language.
    Q_PROPERTY(QString AccessibleAscendingName READ accessibleAscendingName WRITE setAccessibleAscendingName
                   NOTIFY changed)
    Q_PROPERTY(QString AccessibleDescendingName READ accessibleDescendingName WRITE
                   setAccessibleDescendingName NOTIFY changed)

public:
    using TSettings::TSettings;

    bool sortGroups() const { return m_sortGroups; }
    void setSortGroups(bool on) { change(m_sortGroups, on); }
    QString accessibleAscendingName() const { return m_ascendingName; }
    void setAccessibleAscendingName(const QString &name) { change(m_ascendingName, name); }
    QString accessibleDescendingName() const { return m_descendingName; }
    void setAccessibleDescendingName(const QString &name) { change(m_descendingName, name); }

private:
    bool m_sortGroups = false;
    QString m_ascendingName = QStringLiteral("ascending");
    QString m_descendingName = QStringLiteral("descending");
};
