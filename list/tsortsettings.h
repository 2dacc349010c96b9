#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tsettings.h>

// How a TGroupList names the sort direction to assistive tools. A sort never reorders the groups
// themselves, so a resource's SortGroups (false in every resource so far) changes nothing.
class ZARVEL_LIST_EXPORT TSortSettings : public TSettings
{
    Q_OBJECT
    Q_CLASSINFO("FormIgnoredProperties", "SortGroups")
    // How assistive tools read the sort column's direction; the window sets its own language.
    Q_PROPERTY(QString AccessibleAscendingName READ accessibleAscendingName WRITE setAccessibleAscendingName
                   NOTIFY changed)
    Q_PROPERTY(QString AccessibleDescendingName READ accessibleDescendingName WRITE
                   setAccessibleDescendingName NOTIFY changed)

public:
    using TSettings::TSettings;

    QString accessibleAscendingName() const { return m_ascendingName; }
    void setAccessibleAscendingName(const QString &name) { change(m_ascendingName, name); }
    QString accessibleDescendingName() const { return m_descendingName; }
    void setAccessibleDescendingName(const QString &name) { change(m_descendingName, name); }

private:
    QString m_ascendingName = QStringLiteral("ascending");
    QString m_descendingName = QStringLiteral("descending");
};
