#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/tgrouplist.h>

#include "cuttextlayouts_p.h"
#include "fittedtext_p.h"
#include "grouplistgeometry_p.h"
#include "grouplistnotifier_p.h"
#include "groupliststore_p.h"

#include <QVarLengthArray>

#include <memory>

namespace Zarvel {

class GroupListEditor;
class GroupListHeader;

// The view state of a TGroupList: the store it shows (shared with any other list that shows it),
// its focus, selection, scroll position, settings, geometry and header, and what the list's
// layers above it (its accessibility) may ask of it beyond the public API. It hears of every
// change of the store, whichever list made it, as the store's observer.
class ZARVEL_LIST_EXPORT TGroupListPrivate : public GroupListStoreObserver
{
public:
    explicit TGroupListPrivate(TGroupList &list);
    ~TGroupListPrivate() override;

    static TGroupListPrivate *get(TGroupList *list) { return list->d.get(); }
    static const TGroupListPrivate *get(const TGroupList *list) { return list->d.get(); }

    // Debug builds: throws ListError when node (or group) is from before the last Clear list.
    void checkNode(PGLItem node) const { store->checkNode(node); }
    void checkGroup(const TListGroup *group) const { store->checkGroup(group); }
    // Whether group is one of the shown store's (checked as checkGroup() does).
    bool isOwnGroup(const TListGroup *group) const { return store->owns(group); }
    // The public accessors that cannot fail: a bad argument gives nothing and a warning, once per
    // site of the caller's code that passed it.
    TListGroup *groupAt(int index, const void *site) const;
    TGLTexts nodeTexts(PGLItem node, const void *site) const;
    bool canAddTo(const TListGroup *group, const void *site) const;
    // The check-box column that shows text index of a row, -1 for none.
    int checkBoxColumnOf(qsizetype index) const;

    enum Change
    {
        Rows = 0x1,     // rows were added, removed, shown or hidden, or their heights changed
        Columns = 0x2,  // the header's sections changed
        RowsMoved = 0x4 // rows were shown or hidden and the geometry has moved its spans already
    };
    Q_DECLARE_FLAGS(Changes, Change)

    // Something shown changed. Repaints later, or at the end of an update bracket.
    void invalidate(Changes changes = {});
    void updateScrollBar();
    void applyPendingScrollBar();
    // Scrolls the rows to content y top (clamped to the range) exactly; the thumb follows to the
    // nearest value it has.
    void scrollToContentY(qint64 top);
    // Scrolls the rows without touching the scroll bar.
    void moveViewTo(qint64 top);
    void layoutHeader();
    // Every click and press of a cell comes here: the signal, then the form's event.
    void raiseItemClicked(PGLItem node, int column);
    void raiseGroupClicked(PGLItem group);

    // --- input ---
    void toggleDoneFlag(PGLItem row, int column);
    void moveFocusTo(PGLItem node);
    PGLItem keyTarget(int key) const;
    void scrollIntoView(PGLItem node);

    // --- what assistive tools hear: each returns at once while none listens ---
    // Clear list, sort or a change of the columns.
    void accessibleReset();
    void accessibleFocusMoved();
    void accessibleSelectionMoved(PGLItem previous);
    // A group was expanded or collapsed: its state, then its rows shown or hidden.
    void accessibleGroupToggled(TListGroup *group, int rowCount);

    // Shows store from now on (nullptr: a fresh empty one), leaving the one shown before to any
    // other list that shows it. Tells nothing: the caller tells the reset.
    void showStore(std::shared_ptr<GroupListStore> shown);
    // Shows another store, told as a clear and a fill: one contentReset().
    void swapStore(std::shared_ptr<GroupListStore> shown);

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

    std::shared_ptr<GroupListStore> store;
#ifndef NDEBUG
    // The store shown before the last swap, while no other list shows it: a handle kept across
    // the swap still points into it, so the list can name the mistake.
    std::shared_ptr<GroupListStore> retiredStore;
#endif
    PGLItem focused = nullptr;
    PGLItem selected = nullptr;
    // The cell editor, made when a column is first made editable; it goes before the list.
    GroupListEditor *cellEditing = nullptr;
    TGroupList::EditTriggers editTriggers;
    GroupListEditor *editor(); // cellEditing, made if need be

    int updateCount = 0;
    bool scrollBarPending = false;
    // The list itself is setting the scroll bar: its value follows the rows, not the reverse.
    bool movingScrollBar = false;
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
    bool followPalette = false;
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

    // --- the store's notices ---
    TGroupList *observingList() const override
    {
        return q;
    }
    bool holdsNode(PGLItem node) const override;
    // Lets the nodes of places far from the view go once many are held: the rows in view and a
    // few screens more stay, and the focus's, the selection's and the edited row's.
    void trimPlaces();
    static constexpr qsizetype MinHeldPlaces = 1024;
    void storeReset() override;
    void groupInserted(TListGroup *group) override;
    void rowAppended(PGLItem row) override;
    void nodeRemoving(PGLItem node, PGLItem successor) override;
    void layoutChanged() override;
    void textChanging(PGLItem node, qsizetype index) override;
    void textChanged(PGLItem node, qsizetype index) override;
    void groupToggled(TListGroup *group) override;
    void groupsToggled(const std::vector<TListGroup *> &groups) override;
    void sorted(int column, Qt::SortOrder order, bool indicatorMoved) override;

private:
    // The focus and selection leave the nodes that are going; told once the store has changed.
    struct Departure
    {
        bool focusMoved = false;
        bool selectionCleared = false;
    } m_departure;
    // The done boxes of the row being written, as they read before the write.
    struct Box
    {
        int column;
        bool ticked;
    };
    QVarLengthArray<Box, 4> m_boxesBefore;

    GroupListNotifier *m_notifier = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TGroupListPrivate::Changes)

} // namespace Zarvel
