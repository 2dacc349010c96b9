#pragma once

/// \file
/// TSortSettings, the `SortSettings` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tsettings.h>

/// How a TGroupList names the sort direction to assistive tools. A sort never reorders the
/// groups themselves, so a resource's SortGroups (false in every resource so far) changes nothing.
class ZARVEL_LIST_EXPORT TSortSettings : public TSettings
{
    Q_OBJECT
    Q_CLASSINFO("FormIgnoredProperties", "SortGroups")
    /// How assistive tools read the sort column's direction; the window sets its own language.
    /// "ascending" by default.
    Q_PROPERTY(QString AccessibleAscendingName READ accessibleAscendingName WRITE setAccessibleAscendingName
                   NOTIFY changed)
    /// How assistive tools read a descending sort column; "descending" by default.
    Q_PROPERTY(QString AccessibleDescendingName READ accessibleDescendingName WRITE
                   setAccessibleDescendingName NOTIFY changed)

    /// What assistive tools are told when the sort changes, by any way: %1 is the column's
    /// caption, %2 its direction as named above. "sorted by %1, %2" by default.
    Q_PROPERTY(
        QString AccessibleSortedText READ accessibleSortedText WRITE setAccessibleSortedText NOTIFY changed)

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

    /// The announcement of a new sort, with %1 for the caption and %2 for the direction.
    QString accessibleSortedText() const { return m_sortedText; }
    /// Sets the announcement of a new sort.
    void setAccessibleSortedText(const QString &text) { change(m_sortedText, text); }

private:
    QString m_sortedText = QStringLiteral("sorted by %1, %2");
    QString m_ascendingName = QStringLiteral("ascending");
    QString m_descendingName = QStringLiteral("descending");
};
