#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/grouplistgeometry.h>
#include <zarvel/list/grouplistlookupindex.h>
#include <zarvel/list/grouplistnodestore.h>
#include <zarvel/list/grouplistsortkeys.h>
#include <zarvel/list/tgrouplist.h>

#include <memory>
#include <vector>

class GroupListAccessible;
class GroupListHeader;

// The state of a TGroupList: its nodes, groups, focus, selection, sort state and settings.
class ZARVEL_LIST_EXPORT TGroupListPrivate
{
public:
    explicit TGroupListPrivate(TGroupList &list);

    GroupListNodeStore nodes;
    std::vector<std::unique_ptr<TListGroup>> groups;
#ifndef NDEBUG
    // The handles of the groups before the last clear, so a kept one can be recognised.
    std::vector<std::unique_ptr<TListGroup>> retiredGroups;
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
    bool showHint = false;
    QColor color = Qt::white;
    bool doubleBuffered = true;
    QColor headerColor;
    QColor headerColorTo;

    GroupListGeometry geometry;
    GroupListHeader *header;
    // The list's interface for assistive tools while one exists; it keeps the cells asked for.
    GroupListAccessible *accessible = nullptr;
    // Rows added since the last announcement, told in one go on the next turn of the event loop:
    // while a tool listens, a fill must not announce (nor place) a million rows one by one.
    struct AddedRows
    {
        PGLItem first = nullptr; // nullptr: none pending
        int count = 0;
        bool scattered = false; // not one run at the end of one group: announced as a reset
    } accessibleAdded;
};

// Inline: filling a list calls it once per text.
inline void TGroupList::appendNodeText(PGLItem node, QStringView text)
{
    const qsizetype index = GroupListNodeStore::textCount(node);
    d->nodes.appendText(node, text);
    if (!node->isGroup) {
        d->lookupIndex.textWritten(node, index);
        d->sortKeys.textWritten(node, index);
    }
}
