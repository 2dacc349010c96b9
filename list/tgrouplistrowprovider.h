#pragma once
/// \file
/// TGroupListRowProvider, the source of the texts of rows a list holds as places only.

#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/zarvel_list_export.h>

#include <QString>
#include <Qt>

#include <span>

namespace Zarvel {

class TGroupList;

/// Fills in the rows of a list whose content holds every row as an empty place (a table far
/// larger than memory): the list paints such a row empty, its group known, and tells the
/// provider which rows it painted; the provider writes their texts (TListGroup::rowTextsAt())
/// when it has them, and may empty them again to bound what is held. Sorting is the
/// provider's too: the places are alike, so the list leaves them where they are and the
/// provider writes the rows of the new order into them.
///
/// Over groups of places (TGroupListContent::addGroup() with a count) the list holds the node
/// of a row only while the row is near the view, focused or selected, and asks placeTexts() for
/// the texts of a node it makes; a provider writes the rows it fetched into the nodes held
/// (TListGroup::heldRowAt()) and needs to empty nothing.
///
/// A provider outlives every list that shows its content.
class ZARVEL_LIST_EXPORT TGroupListRowProvider
{
public:
    virtual ~TGroupListRowProvider();

    /// Rows first .. first + count - 1 of the group at index group were painted by list; their
    /// texts are written after the painting ends.
    virtual void rowsShown(TGroupList &list, int group, int first, int count) = 0;
    /// The rows of every group are to stand ordered by column read as type; the list's sort
    /// indicator shows it already. list is the first that shows the content, nullptr for none.
    virtual void sortRows(TGroupList *list, int column, TGroupListColumn::TSortType type,
                          Qt::SortOrder order) = 0;
    /// The one-key lookup of key (folded, as TGroupListSortKey::lookupKey() gives it) in the
    /// sort column: the provider selects, focuses and shows the first row of an expanded group
    /// that fits, once it knows it.
    virtual void lookUpRow(TGroupList &list, char16_t key) = 0;
    /// The texts of row (its index in the group at index group) for its node, which the list
    /// is making now, if the provider has them at hand; empty when it has not (the list then
    /// paints the row empty, and rowsShown() follows). The texts need to last only for the
    /// call. The default has none.
    virtual std::span<const QString> placeTexts(int group, int row);
};

} // namespace Zarvel
