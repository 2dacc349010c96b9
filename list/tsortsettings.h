#pragma once

/// \file
/// TSortSettings, the `SortSettings` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QCoreApplication>

/// How a TGroupList names the sort direction to assistive tools. A sort never reorders the
/// groups themselves, so a resource's SortGroups (false in every resource so far) changes nothing.
class ZARVEL_LIST_EXPORT TSortSettings : public TSettings
{
    Q_OBJECT
    Q_CLASSINFO("FormIgnoredProperties", "SortGroups")
    /// How assistive tools read the sort column's direction; the window sets its own language.
    /// "ascending" by default, translated (see installGroupListTranslator()).
    Q_PROPERTY(QString AccessibleAscendingName READ accessibleAscendingName WRITE setAccessibleAscendingName
                   NOTIFY changed)
    /// How assistive tools read a descending sort column; "descending" by default.
    Q_PROPERTY(QString AccessibleDescendingName READ accessibleDescendingName WRITE
                   setAccessibleDescendingName NOTIFY changed)

public:
    /// Settings owned by \a parent, the list.
    using TSettings::TSettings;

    /// The word assistive tools read for an ascending sort column.
    QString accessibleAscendingName() const { return m_ascendingName; }
    /// Sets the word for an ascending sort column.
    void setAccessibleAscendingName(const QString &name) { change(m_ascendingName, name); }
    /// The word assistive tools read for a descending sort column.
    QString accessibleDescendingName() const { return m_descendingName; }
    /// Sets the word for a descending sort column.
    void setAccessibleDescendingName(const QString &name) { change(m_descendingName, name); }

private:
    QString m_ascendingName = QCoreApplication::translate("TSortSettings", "ascending");
    QString m_descendingName = QCoreApplication::translate("TSortSettings", "descending");
};
