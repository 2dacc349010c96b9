#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/tgrouplist.h>

#include "cuttextlayouts_p.h"
#include "fittedtext_p.h"
#include "grouplistgeometry_p.h"
#include "grouplistlookupindex_p.h"
#include "grouplistnodestore_p.h"
#include "grouplistnotifier_p.h"
#include "grouplistsortkeys_p.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

class GroupListHeader;

// The state of a TGroupList: its nodes, groups, focus, selection, sort state and settings, and
// what the list's handles (TListGroup, TGLTexts) and the layers above it (its accessibility)
// may ask of it beyond the public API.
class ZARVEL_LIST_EXPORT TGroupListPrivate
{
public:
    explicit TGroupListPrivate(TGroupList &list);

    static TGroupListPrivate *get(TGroupList *list) { return list->d.get(); }
    static const TGroupListPrivate *get(const TGroupList *list) { return list->d.get(); }

    // Debug builds: throws ListError when node (or group) is from before the last Clear list.
    void checkNode(PGLItem node) const;
    void checkGroup(const TListGroup *group) const;
    // Whether group is one of this list's (checked as checkGroup() does).
    bool isOwnGroup(const TListGroup *group) const;
    // The public accessors that cannot fail: a bad argument gives nothing and a warning, once per
    // site of the caller's code that passed it.
    TListGroup *groupAt(int index, const void *site) const;
    TGLTexts nodeTexts(PGLItem node, const void *site) const;
    bool canAddTo(const TListGroup *group, const void *site) const;
    // The check-box column that shows text index of a row, -1 for none.
    int checkBoxColumnOf(qsizetype index) const;
    // Every write to a node's texts comes here, so the lookup and sort keys follow it.
    void appendNodeText(PGLItem node, QStringView text);
    void replaceNodeText(PGLItem node, qsizetype index, QStringView text);
    void setNodeTexts(PGLItem node, const QStringList &texts);
    // Text index of row was written (-1: all of them).
    void rowTextWritten(PGLItem row, qsizetype index);

    // --- groups and rows changed in place, for a source that follows a model's changes ---
    // Each costs the rows of the groups it touches and a pointer per group, and leaves the
    // lookup's and the sort's keys to be read again on their next use. A removed node's handle
    // is void; the focus that was on it goes to its group (to the next group, for a removed
    // group) and the selection is cleared, each told by its signal.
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

    // What a left click on node's cell in column does: selects and focuses node, shows it, then
    // raises OnGroupClick for a group or, for a row, flips the done box when onCheckBox and
    // raises OnItemClick with column.
    void clickCell(PGLItem node, int column, bool onCheckBox);

    // The one who hears of changes while it exists (the list's accessible interface).
    GroupListNotifier *notifier() const { return m_notifier; }
    void setNotifier(GroupListNotifier *notifier) { m_notifier = notifier; }
    // The notifier, or the one the maker gives when someone listens; nullptr while nobody does.
    GroupListNotifier *listener() const;
    // row was appended to its group; announced with the others of its batch.
    void rowAdded(PGLItem row);
    // count rows from first on came at once (content taken over); scattered: not one run at the
    // end of one group. Told with the batch, as rows added one by one are.
    void rowsAdded(PGLItem first, int count, bool scattered);
    // Tells the rows added since the last announcement.
    void announceAddedRows();

    TGroupList *const q;

    GroupListNodeStore nodes;
    GroupListGroups groups;
#ifndef NDEBUG
    // The handles of the groups before the last clear, so a kept one can be recognised.
    GroupListGroups retiredGroups;
#endif
    PGLItem focused = nullptr;
    PGLItem selected = nullptr;
    int shownRowCount = 0;

    int updateCount = 0;
    bool scrollBarPending = false;
    // The list itself is setting the scroll bar: its value follows the rows, not the reverse.
    bool movingScrollBar = false;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    GroupListLookupIndex lookupIndex;
    GroupListSortKeys sortKeys;
    int paintedRowCount = 0;
    // A left press on the empty area below the rows: its release clears the selection.
    bool pressedOnEmptyArea = false;

    TGroupListColumns *columns;
    TGroupList::TGroupColumnDisplay groupColumnDisplay = TGroupList::gdVisible;
    int groupItemHeight = 24;
    int itemHeight = 20;
    bool groupShowCount = false;
    TFont *groupFont;
    TFont *groupCountFont;
    bool hideSelection = true;
    TGroupList::TSelectionOptions selectionOptions;
    bool showNodes = true;
    TGroupListLookUp *lookUp;
    TPreviewSettings *previewSettings;
    TSortSettings *sortSettings;
    TURLSettings *urlSettings;
    QColor color = Qt::white;
    bool doubleBuffered = true;
    QColor headerColor;
    QColor headerColorTo;

    GroupListGeometry geometry;
    // Filled while painting, which is const; a font that changes leaves its entries unused.
    mutable CutTextLayouts cutTexts;
    mutable KeptFitters fitters;
    GroupListHeader *header;
    // Rows added since the last announcement, told in one go on the next turn of the event loop:
    // while a tool listens, a fill must not announce (nor place) a million rows one by one.
    struct AddedRows
    {
        PGLItem first = nullptr; // nullptr: none pending
        int count = 0;
        bool scattered = false; // not one run at the end of one group: announced as a reset
    } addedRows;

private:
    // The shown rows and their order changed in place.
    void structureChanged();
    // The focus and selection leave the nodes that are going; returns what to tell.
    struct Departure
    {
        bool focusMoved = false;
        bool selectionCleared = false;
    };
    void leave(PGLItem node, PGLItem focusTo, Departure &departure);
    void tell(const Departure &departure);

    GroupListNotifier *m_notifier = nullptr;
};

// Inline: filling a list calls it once per text.
inline void TGroupListPrivate::appendNodeText(PGLItem node, QStringView text)
{
    const qsizetype index = GroupListNodeStore::textCount(node);
    nodes.appendText(node, text);
    if (!node->isGroup) {
        lookupIndex.textWritten(node, index);
        sortKeys.textWritten(node, index);
    }
}
