#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "grouplistgroups_p.h"
#include "grouplistlookupindex_p.h"
#include "grouplistnodestore_p.h"
#include "grouplistrowsource_p.h"
#include "grouplistsortkeys_p.h"
#include "groupliststoreobserver_p.h"
#include <zarvel/list/tgltexts.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistrowprovider.h>
#include <zarvel/list/tlistgroup.h>

#include <QHash>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <span>
#include <vector>

namespace Zarvel {

// The live data of a grouped list, apart from any widget: the groups in their order, each with
// its rows in display order and its expanded flag, the nodes and their packed texts, the sort
// column's keys, the stable sort and its flip, and the one-key lookup index. Every change is told
// to the observers (the lists that show the store), so several lists can show one store, each
// with its own focus, selection and scroll position.
//
// A store makes no GUI calls: a TGroupListContent builds one on any thread, before any list shows
// it. One thread at a time may use it.
class ZARVEL_LIST_EXPORT GroupListStore
{
public:
    using SortType = TGroupListColumn::TSortType;

    GroupListStore();
    ~GroupListStore();
    GroupListStore(const GroupListStore &) = delete;
    GroupListStore &operator=(const GroupListStore &) = delete;

    // --- observers ---
    void addObserver(GroupListStoreObserver *observer);
    void removeObserver(GroupListStoreObserver *observer);
    // The first list that shows the store, nullptr while none does.
    TGroupList *firstList() const;

    // --- checks (debug builds; release builds find every node current) ---
    // Throws ListError when node (or group) is from before the last clear or from another store.
    void checkNode(PGLItem node) const;
    void checkGroup(const TListGroup *group) const;
    // Whether group is one of this store's (checked as checkGroup() does).
    bool owns(const TListGroup *group) const;
    // The same without the check, for painting and hit-testing, which never throw.
    bool holds(const TListGroup *group) const;
    // Starts anew with every clear and with every store: a cell of an assistive tool made before
    // it is void.
    quint16 generation() const { return m_nodes.generation(); }

    // --- reading ---
    int groupCount() const { return int(m_groups.size()); }
    TListGroup *group(size_t index) const { return m_groups[index]; }
    const GroupListGroups &groups() const { return m_groups; }
    // Rows of all groups, and of the expanded ones.
    qsizetype rowCount() const { return m_rowCount; }
    int shownRowCount() const { return m_shownRowCount; }

    // --- filling at the end ---
    // Removes every group and row; the sort column stays, and its keys follow the fill again.
    void clear();
    // Appends an expanded group whose texts are [caption].
    TListGroup *appendGroup(QStringView caption);
    // Appends a row to group, with room for textCount texts, or holding texts.
    PGLItem appendRow(TListGroup *group, int textCount);
    PGLItem appendRow(TListGroup *group, std::span<const QStringView> texts);

    // --- joining stores filled apart ---
    // Appends other's groups and rows after these, other left empty. Group g of other joins
    // group joins[g] of this store, its rows after that group's, when joins[g] >= 0 (a shorter
    // span: -1 for the rest); the others come as groups of their own after the last, in other's
    // order. Nodes, texts and group handles change hands whole with no text copied: the cost is
    // a pointer per group and per row of a joined group. The indices must be this store's.
    void append(GroupListStore &other, std::span<const int> joins);

    // --- texts: every write comes here, so the keys follow it ---
    // The texts of node (nullptr: the texts of no node), which write through this store.
    // A place is read from the row source first.
    TGLTexts textsOf(PGLItem node)
    {
        if (node && isPlace(node))
            m_rowSource->readPlace(*this, node);
        return TGLTexts(this, node);
    }
    // The same for reading alone, by those that show the store without changing it. A place is
    // read all the same: to them the row held its texts all along.
    TGLConstTexts textsOf(PGLItem node) const
    {
        auto *self = const_cast<GroupListStore *>(this);
        if (node && isPlace(node))
            m_rowSource->readPlace(*self, node);
        return TGLConstTexts(self, node);
    }
    void appendText(PGLItem node, QStringView text);
    void replaceText(PGLItem node, qsizetype index, QStringView text);
    void setTexts(PGLItem node, const QStringList &texts);

    // --- groups shown ---
    // Shows or hides the rows of group; false when it was so already.
    bool setExpanded(TListGroup *group, bool expanded);
    // Shows or hides the rows of every group, in one pass; the observers hear of the groups that
    // changed once all have.
    void setAllExpanded(bool expanded);

    // --- in place, for a source that follows a model's changes ---
    // Each costs the rows of the groups it touches and a pointer per group, and leaves the
    // lookup's and the sort's keys to be read again on their next use. A removed node's handle
    // is void.
    // A group at index (0..groupCount()) whose texts are [caption], expanded.
    TListGroup *insertGroup(int index, QStringView caption);
    // Removes group with its rows.
    void removeGroup(TListGroup *group);
    // A row at index (0..rowCount()) of group holding texts.
    PGLItem insertRow(TListGroup *group, int index, std::span<const QStringView> texts);
    // count rows at index of group in one go, row i holding textsOf(i) (views that need to live
    // only for the call); returns their nodes.
    std::vector<PGLItem> insertRows(TListGroup *group, int index, int count,
                                    const std::function<std::span<const QStringView>(int)> &textsOf);
    // Removes the rows, any of them from any groups, in one pass over each group they leave.
    void removeRows(std::span<const PGLItem> rows);
    // Moves row to index (0..rowCount() of to, without the row) of group to; its handle stays.
    void moveRow(PGLItem row, TListGroup *to, int index);

    // --- sorting and lookup ---
    // Reorders the rows of every group, stably, by their texts in column read as type; groups
    // keep their order.
    void sort(int column, SortType type, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Takes the sort state of the store a list showed before this one, without sorting: the rows
    // stay in their order.
    void takeSortIndicator(int column, Qt::SortOrder order);
    // No column is the sort column any more, as before the first sort; the rows keep their order.
    void clearSortIndicator();
    // Keeps the lookup keys of column while rows are appended; -1 keeps none.
    void setLookupColumn(int column);
    // The first row of an expanded group, group by group, whose text in the sort column begins
    // with the folded key; nullptr for none and before the first sort.
    PGLItem lookUp(char16_t key);

    // --- rows held as places, their texts written by a provider ---
    // With a provider, sort() hands the order to it and leaves the rows where they stand.
    void setRowProvider(TGroupListRowProvider *provider) { m_rowProvider = provider; }
    TGroupListRowProvider *rowProvider() const { return m_rowProvider; }
    // Appends an expanded group of `rows` places, whose nodes are made only as they are asked
    // for: the group holds its caption, its count and its flag, whatever the count.
    TListGroup *appendPlaces(QStringView caption, int rows);
    // The node of a group of places' row index, made (with the texts the provider has at hand)
    // when it is not held; it counts as used now.
    PGLItem placeRow(TListGroup *group, int index);
    // The node if it is held, else nullptr; nothing is made.
    PGLItem heldPlace(const TListGroup *group, int index) const;
    // Whether group's rows are places; inline for the fill, which asks it once a row.
    static bool holdsPlaces(const TListGroup *group) { return group->m_places >= 0; }
    // Nodes of places held now.
    qsizetype heldPlaceCount() const { return m_places.size(); }
    // Lets the nodes of places go, least recently used first, until keep are left, but for those
    // an observer holds (focus, selection, the edited row). A caller that kept a released node's
    // handle finds it in no group, or, once it is made again, naming another row.
    void trimPlaces(qsizetype keep);
    // Past this many nodes of places, making one trims them to the last keep asked: a caller
    // that reads many rows without painting cannot hold them all.
    static constexpr qsizetype MostHeldPlaces = qsizetype(1) << 18;

    // --- rows held as places, their texts read from a source the first time they are wanted ---
    // With a source, a row without texts is a place: textsOf() has the source write its texts
    // first, and sort() and lookUp() have it write every place's before they read a column.
    void setRowSource(GroupListRowSource *source) { m_rowSource = source; }
    GroupListRowSource *rowSource() const { return m_rowSource; }
    bool isPlace(const TGLItem *row) const { return m_rowSource && !row->texts && !row->isGroup; }
    // Writes the texts of a place, telling no observer: to the lists that show it, the row held
    // them all along.
    void fillPlace(PGLItem row, std::span<const QStringView> texts);

private:
    // The rows, sorted now with their keys kept, go the other way.
    void flipSorted();
    void rowAdded(TListGroup *group, PGLItem row);
    // The shown rows and their order changed in place.
    void structureChanged();
    template <typename Notice> void tell(Notice notice) const
    {
        for (GroupListStoreObserver *observer : m_observers)
            notice(observer);
    }

    GroupListNodeStore m_nodes;
    GroupListGroups m_groups;
#ifndef NDEBUG
    // The handles of the groups before the last clear, so a kept one can be recognised.
    GroupListGroups m_retiredGroups;
#endif
    qsizetype m_rowCount = 0;
    int m_shownRowCount = 0;
    // The groups setAllExpanded() changed, kept for the next call: taking and freeing room for a
    // hundred thousand of them each time cost more than the toggling.
    std::vector<TListGroup *> m_toggled;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    GroupListLookupIndex m_lookupIndex;
    GroupListSortKeys m_sortKeys;
    std::vector<GroupListStoreObserver *> m_observers;
    TGroupListRowProvider *m_rowProvider = nullptr;

    // The nodes of places made, by group and row, with when each was last asked for.
    struct Place
    {
        PGLItem node;
        quint64 used;
    };
    using PlaceKey = std::pair<const TListGroup *, int>;
    // Empties the texts of the places held, told to nobody: a sort follows.
    void dropPlaceTexts();
    // Lets the held nodes of group's places go, each told as removed with next taking its place.
    void releasePlacesOf(const TListGroup *group, PGLItem next);
    QHash<PlaceKey, Place> m_places;
    quint64 m_placeUses = 0;
    qsizetype m_placeKeep = 4096; // the last trim's
    int m_placeGroups = 0;
    GroupListRowSource *m_rowSource = nullptr;
};

// Inline: filling a list calls it once per text. Appending tells no observer: the rows a fill
// makes are told as they come, and a text appended later is shown on the next repaint.
inline void GroupListStore::appendText(PGLItem node, QStringView text)
{
    const qsizetype index = GroupListNodeStore::textCount(node);
    m_nodes.appendText(node, text);
    if (!node->isGroup) {
        m_lookupIndex.textWritten(node, index);
        m_sortKeys.textWritten(node, index);
    }
}

} // namespace Zarvel
