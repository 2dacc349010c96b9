#pragma once

/// \file
/// TListGroup, the handle of one group of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>
#include <zarvel/list/tgltexts.h>

#include <QString>

#include <vector>

namespace Zarvel {

class GroupListStore;
class TGroupList;

/// The handle of one group of a TGroupList: one per group, owned by the list's content and valid
/// while its group exists. It holds the group's rows in their display order and whether they are
/// shown; the nodes themselves live in the content's storage.
///
/// A group of places (TGroupListContent::addGroup() with a count, for rows a
/// TGroupListRowProvider fills in) holds only its caption, its row count and whether it is
/// expanded: the node of one of its rows is made when the row is asked for and goes again once
/// the row has long been out of view. Such a handle (PGLItem) lasts while its row is in or near
/// the view, focused, selected or edited; later the same handle may stand for another row of the
/// list, or for none (indexOfRow() then gives -1), and texts written to a row that went are gone
/// with it (the provider writes the row again). Keep a row of such a group by its group and
/// index, and ask rowAt() for its node when it is needed.
class ZARVEL_LIST_EXPORT TListGroup
{
public:
    /// A group handle is not copied: the list hands out the one handle of each group.
    TListGroup(const TListGroup &) = delete;
    /// A group handle is not copied: the list hands out the one handle of each group.
    TListGroup &operator=(const TListGroup &) = delete;

    /// The list the group belongs to: of several lists that show one content, the first to show
    /// it; nullptr for a group of a TGroupListContent no list has taken over yet.
    const TGroupList *list() const;
    /// The list the group belongs to, for changing it.
    TGroupList *list();
    /// The group's own node, the group row: its texts are the group's (text 0 its caption).
    PGLItem node() const { return m_node; }

    /// Text 0 of the group node; empty when the node has no texts.
    QString caption() const;

    /// The number of rows of the group, shown or not.
    int rowCount() const;
    /// The row at index in the display order (the order of the last sort); nullptr (and a
    /// warning) unless 0 <= index < rowCount().
    PGLItem rowAt(int index) const;
    /// The texts of the row at index, for reading only; out of range, the empty texts of no node (and
    /// a warning), as TGroupList::nodeTexts(nullptr) gives.
    TGLConstTexts rowTextsAt(int index) const;
    /// The live list, for writing; out of range as the const form.
    TGLTexts rowTextsAt(int index);
    /// The checked form of rowAt(): all three checked forms throw ListError("Index out of
    /// bounds") unless 0 <= index < rowCount().
    PGLItem checkedRowAt(int index) const;
    /// The checked form of rowTextsAt(), for reading.
    TGLConstTexts checkedRowTextsAt(int index) const;
    /// The checked form of rowTextsAt(), for writing.
    TGLTexts checkedRowTextsAt(int index);
    /// The index of node among the group's rows; -1 for a node that is not a row of this group,
    /// nullptr included.
    int indexOfRow(PGLItem node) const;
    /// The row at index if its node is there now, without making it (a group of places makes the
    /// nodes of its rows only as they are asked for): what a provider writes the rows it fetched
    /// into. nullptr for a row whose node is not made, and unless 0 <= index < rowCount().
    PGLItem heldRowAt(int index) const;
    /// Whether the group's rows are places whose nodes are made as they are asked for.
    bool holdsPlaces() const;

    /// Whether the group shows its rows, in every list that shows it;
    /// TGroupList::setGroupExpanded() changes it.
    bool isExpanded() const;

private:
    friend class GroupListStore;  // holds the groups' rows, sorts and edits them
    friend class GroupListGroups; // makes the handles in place
    friend class GroupListLookupIndex;
    friend class GroupListSortKeys;

    TListGroup(GroupListStore *store, PGLItem node, int index);
    void appendRow(PGLItem row);
    // No more rows are coming to the group (the next one has begun).
    void closeRows();
    void checkIndex(int index) const;
    // Whether index is a row's; warns, naming what asked, when it is not, once per site of the
    // caller's code.
    bool validIndex(int index, const char *asking, const void *site) const;
    // The rows changed places and their nodes were not told: each node's stored position is
    // checked before use, and one that no longer holds is looked up again.
    void rowsMoved() { m_searched = 0; }
    int searchRow(PGLItem node) const;
    // The row at index, which from now on knows its place.
    PGLItem placedRowAt(size_t index) const;
    // The place of row, a row of this group.
    int positionOf(PGLItem row) const;

    // A user holds only pointers to a handle and never makes or copies one, so the layout is the
    // library's own, but for node(), inlined into users' code: m_store and m_node stay the first
    // members, and new ones go after them.
    GroupListStore *m_store;
    PGLItem m_node;
    std::vector<PGLItem> m_rows; // empty for a group of places
    int m_places = -1;           // the rows of a group of places; -1: the rows are m_rows
    bool m_expanded = true;
    mutable quint32 m_searched = 0; // rows read by searches since the rows last moved
};

} // namespace Zarvel
