#pragma once

/// \file
/// TSortSettings, the `SortSettings` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tsettings.h>

#include <memory>

namespace Zarvel {

/// How a TGroupList names the sort direction to assistive tools. A sort never reorders the
/// groups themselves, so a resource's SortGroups (false in every resource so far) changes nothing.
class ZARVEL_LIST_EXPORT TSortSettings : public Zarvel::TSettings
{
    Q_OBJECT
    Q_CLASSINFO("FormIgnoredProperties", "SortGroups")
    /// How assistive tools read the sort column's direction; the window sets its own language.
    /// "ascending" by default, translated (see installGroupListTranslator()).
    Q_PROPERTY(QString accessibleAscendingName READ accessibleAscendingName WRITE setAccessibleAscendingName
                   NOTIFY changed)
    /// How assistive tools read a descending sort column; "descending" by default.
    Q_PROPERTY(QString accessibleDescendingName READ accessibleDescendingName WRITE
                   setAccessibleDescendingName NOTIFY changed)

    /// What assistive tools are told when the sort changes, by any way: %1 is the column's
    /// caption, %2 its direction as named above. "sorted by %1, %2" by default.
    Q_PROPERTY(
        QString accessibleSortedText READ accessibleSortedText WRITE setAccessibleSortedText NOTIFY changed)

public:
    /// Settings owned by \a parent, the list.
    explicit TSortSettings(QObject *parent = nullptr);
    ~TSortSettings() override;

    /// The word assistive tools read for an ascending sort column.
    QString accessibleAscendingName() const;
    /// Sets the word for an ascending sort column.
    void setAccessibleAscendingName(const QString &name);
    /// The word assistive tools read for a descending sort column.
    QString accessibleDescendingName() const;
    /// Sets the word for a descending sort column.
    void setAccessibleDescendingName(const QString &name);

    /// The announcement of a new sort, with %1 for the caption and %2 for the direction.
    QString accessibleSortedText() const;
    /// Sets the announcement of a new sort.
    void setAccessibleSortedText(const QString &text);

private:
    struct Private;
    // Behind a pointer, so a setting added later changes no user's layout.
    std::unique_ptr<Private> d;
};

} // namespace Zarvel
