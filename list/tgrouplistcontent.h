#pragma once

/// \file
/// TGroupListContent, groups and rows built apart from the list and taken over at once.

#include <zarvel/list/zarvel_list_export.h>

#include <QStringView>

#include <initializer_list>
#include <memory>
#include <span>

namespace Zarvel {

class TGroupListContentPrivate;
class TGroupListRowProvider;

/// Groups and rows for a TGroupList, built apart from the list: on any thread, while the list
/// goes on showing what it holds. TGroupList::setContent() then takes the whole content over in
/// a time that does not depend on the number of rows, so a million rows appear without a stall.
///
/// The content holds the rows in the list's own packed storage. It is no QObject and makes no
/// GUI calls; one thread at a time may use it. Groups and rows keep the order they are added
/// in, every group expanded.
class ZARVEL_LIST_EXPORT TGroupListContent
{
public:
    TGroupListContent();
    ~TGroupListContent();
    /// Takes other's groups and rows and lookup column; other is left empty.
    TGroupListContent(TGroupListContent &&other);
    /// Drops this content and takes other's; other is left empty.
    TGroupListContent &operator=(TGroupListContent &&other);
    TGroupListContent(const TGroupListContent &) = delete;
    TGroupListContent &operator=(const TGroupListContent &) = delete;

    /// Appends a group whose texts are [caption] and returns its index, counted from 0.
    int addGroup(QStringView caption);
    /// Appends a group of rowCount rows held as places and returns its index: the group holds its
    /// caption, its count and whether it is expanded, and the list makes the node of a row only
    /// as it is asked for, near the view, and lets it go again (see TListGroup). The rows' texts
    /// come from the content's provider (setRowProvider()); rows cannot be added to the group.
    int addGroup(QStringView caption, int rowCount);
    /// Appends a row with these texts (copied) to the group of that index, after its last row.
    /// Throws ListError("Index out of bounds") unless 0 <= group < groupCount().
    void addRow(int group, std::span<const QStringView> texts);
    /// The same, with the texts written in place: `content.addRow(0, {name, date})`.
    void addRow(int group, std::initializer_list<QStringView> texts)
    {
        addRow(group, std::span<const QStringView>(texts.begin(), texts.size()));
    }

    /// Appends the groups and rows of other, built apart (on another thread, say), after this
    /// content's, and leaves other empty: contents filled in parts are joined so in order.
    ///
    /// Group g of other continues group joins[g] of this content, its rows after that group's,
    /// when joins[g] >= 0; the other groups (and all of them past the end of joins) come after
    /// this content's last group, in other's order. The rows and their packed texts change hands
    /// whole, none copied: the call costs a pointer per group and per row of a joined group.
    /// The lookup keys kept for the same column on both sides follow the join as long as the
    /// rows keep their order group after group (at most other's first group continuing this
    /// content's last); otherwise the list reads them on its first lookup.
    ///
    /// Throws ListError("Index out of bounds"), and changes nothing, unless every joins[g] < 0 or
    /// names a group of this content; ListError("Groups of places cannot be joined") when other
    /// has a group of places (addGroup(caption, rowCount)) or one is named in joins. other must be
    /// another content.
    void append(TGroupListContent &&other, std::span<const int> joins = {});

    /// The number of groups.
    int groupCount() const;
    /// Rows of all groups.
    qsizetype rowCount() const;
    /// Rows of one group; throws ListError("Index out of bounds") for a group that is not there.
    int rowCount(int group) const;
    /// Removes all groups and rows; the lookup column stays.
    void clear();

    /// Keeps the one-key lookup's keys of this column (a TGroupList column, 1 for the first
    /// text) while rows are added: a list sorted by it then looks up at once after setContent().
    /// Set it before the first row; -1 (the default) keeps none, and the list reads the keys
    /// on its first lookup instead.
    void setLookupColumn(int column);
    /// The column whose lookup keys are kept, -1 for none.
    int lookupColumn() const;
    /// Rows added with no texts are places whose texts provider writes as the list shows them
    /// (see TGroupListRowProvider); nullptr, the default, for rows held whole.
    void setRowProvider(TGroupListRowProvider *provider);

private:
    friend class TGroupList;
    std::unique_ptr<TGroupListContentPrivate> d;
};

} // namespace Zarvel
