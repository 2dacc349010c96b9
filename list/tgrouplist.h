#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/core/event.h>
#include <zarvel/core/styleaware.h>
#include <zarvel/list/glitem.h>
#include <zarvel/list/tgltexts.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tgrouplistlookup.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/list/tsortsettings.h>
#include <zarvel/list/turlsettings.h>

#include <QAbstractScrollArea>
#include <QColor>
#include <QStringList>

#include <memory>

class TGroupListPrivate;

// A two-level list: groups, each with rows of texts shown in columns. The list owns all nodes,
// their texts and the group handles. Everything it draws or hit-tests is placed by its one
// geometry layer. Left clicks raise OnItemClick (module rows) and OnGroupClick (group rows);
// right clicks, keys, sorting and the operations below raise nothing.
class ZARVEL_LIST_EXPORT TGroupList : public QAbstractScrollArea, public EventHost, public StyleAware
{
    Q_OBJECT
    Q_INTERFACES(StyleAware EventHost)
    // No column, header or group of the list has a hint text: a resource's ShowHint changes nothing.
    Q_CLASSINFO("FormIgnoredProperties", "ShowHint")
    // What assistive tools call the list; the window names it in its own language.
    Q_PROPERTY(QString AccessibleName READ accessibleName WRITE setAccessibleName)
    Q_PROPERTY(TGroupListColumns *Columns READ columns CONSTANT)
    Q_PROPERTY(TGroupColumnDisplay GroupColumnDisplay READ groupColumnDisplay WRITE setGroupColumnDisplay)
    Q_PROPERTY(int GroupItemHeight READ groupItemHeight WRITE setGroupItemHeight)
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(bool GroupShowCount READ groupShowCount WRITE setGroupShowCount)
    Q_PROPERTY(TFont *GroupFont READ groupFont CONSTANT)
    Q_PROPERTY(TFont *GroupCountFont READ groupCountFont CONSTANT)
    Q_PROPERTY(bool HideSelection READ hideSelection WRITE setHideSelection)
    Q_PROPERTY(TSelectionOptions SelectionOptions READ selectionOptions WRITE setSelectionOptions)
    Q_PROPERTY(bool ShowNodes READ showNodes WRITE setShowNodes)
    Q_PROPERTY(TGroupListLookUp *LookUp READ lookUp CONSTANT)
    Q_PROPERTY(TPreviewSettings *PreviewSettings READ previewSettings CONSTANT)
    Q_PROPERTY(TSortSettings *SortSettings READ sortSettings CONSTANT)
    Q_PROPERTY(TURLSettings *URLSettings READ urlSettings CONSTANT)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool DoubleBuffered READ doubleBuffered WRITE setDoubleBuffered)

public:
    // Column 0 is the group column: it shows no row texts.
    enum TGroupColumnDisplay
    {
        gdHidden,
        gdVisible
    };
    Q_ENUM(TGroupColumnDisplay)
    enum TSelectionOption
    {
        soRightClickSelect = 0x1,
        soMultiSelect = 0x2,
        soFullRowSelect = 0x4
    };
    Q_DECLARE_FLAGS(TSelectionOptions, TSelectionOption)
    Q_FLAG(TSelectionOptions)

    // Bounds of ItemHeight and GroupItemHeight, applied where they are set: a row in view then
    // spans at most two million pixels, and rows times heights stay far inside 64 bits.
    static constexpr int MinRowHeight = 1;
    static constexpr int MaxRowHeight = 1'000'000;

    explicit TGroupList(QWidget *parent = nullptr);
    ~TGroupList() override;

    // --- data ---
    // Removes all groups and rows; no node stays focused or selected. Handles of the old nodes
    // and groups are void from here on (debug builds name the mistake when one is used).
    void clear();
    // Appends an expanded group whose texts are [caption]. The first group of an empty list
    // becomes the focused node.
    TListGroup *addGroup(const QString &caption);
    // Appends a row to group and returns its live, empty text list. The row stays at the end of
    // its group until the next sort.
    TGLTexts addRow(TListGroup *group);
    int groupCount() const;
    // Throws ListError("Index out of bounds") unless 0 <= index < groupCount().
    const TListGroup *groupAt(int index) const;
    TListGroup *groupAt(int index);

    // The node's live text list, for writing.
    TGLTexts nodeTexts(PGLItem node);
    const TGLTexts nodeTexts(PGLItem node) const;
    bool isGroup(PGLItem node) const;
    const TListGroup *groupOfNode(PGLItem node) const;
    TListGroup *groupOfNode(PGLItem node);

    // --- focus and selection (nothing scrolls) ---
    PGLItem focusedNode() const;
    void setFocusedNode(PGLItem node);
    PGLItem selectedNode() const;
    bool isSelected(PGLItem node) const;
    // Clears the previous selection and selects node (nullptr: no selection).
    void selectNode(PGLItem node);

    // --- groups shown ---
    void setGroupExpanded(TListGroup *group, bool expanded);

    // --- sorting and lookup ---
    // What a header click on column does: the same column flips the direction, another one
    // becomes the sort column in the direction as it is (ascending at first).
    void sortByColumn(int column);
    // Reorders the rows of every group, stably, by their texts in column compared by the
    // column's SortType; groups keep their order. The focused node is scrolled into view.
    void sort(int column, Qt::SortOrder order);
    // The column whose header carries the sort triangle, -1 before the first sort.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;
    // The one-key lookup: focuses, selects and shows the first row of an expanded group, group
    // by group, whose text in the sort column begins with key (case ignored). False when none
    // does, before the first sort and with LookUp.Method lmNone; lmIncremental looks up the
    // typed character alone, like lmDirect.
    bool lookUpRow(QChar key);

    // --- columns on screen ---
    // Moves column (a logical index) to visualIndex in the screen order; indices, text mapping
    // and event arguments stay as they are.
    void moveColumn(int column, int visualIndex);
    int visualIndex(int column) const;

    // --- painting ---
    // Brackets nest; no change in between is painted, the outermost endUpdate() repaints at once.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;
    // Repaints at once (at the end of an update bracket when inside one).
    void refresh();
    // Rows the last frame visited: as many as the view holds, whatever the number of rows.
    int paintedRowCount() const;

    // The header strip above the viewport.
    const QWidget *header() const;
    QWidget *header();
    // Number of rows of expanded groups.
    int shownRowCount() const;

    // --- settings ---
    const TGroupListColumns *columns() const;
    TGroupListColumns *columns();
    TGroupColumnDisplay groupColumnDisplay() const;
    void setGroupColumnDisplay(TGroupColumnDisplay display);
    int groupItemHeight() const;
    // Both heights are kept within MinRowHeight..MaxRowHeight.
    void setGroupItemHeight(int height);
    int itemHeight() const;
    void setItemHeight(int height);
    bool groupShowCount() const;
    void setGroupShowCount(bool on);
    const TFont *groupFont() const;
    TFont *groupFont();
    const TFont *groupCountFont() const;
    TFont *groupCountFont();
    bool hideSelection() const;
    void setHideSelection(bool on);
    TSelectionOptions selectionOptions() const;
    void setSelectionOptions(TSelectionOptions options);
    bool showNodes() const;
    void setShowNodes(bool on);
    const TGroupListLookUp *lookUp() const;
    TGroupListLookUp *lookUp();
    const TPreviewSettings *previewSettings() const;
    TPreviewSettings *previewSettings();
    const TSortSettings *sortSettings() const;
    TSortSettings *sortSettings();
    const TURLSettings *urlSettings() const;
    TURLSettings *urlSettings();
    QColor color() const;
    void setColor(const QColor &color);
    // Qt buffers every frame of the list off screen whatever this says: the setting is kept for
    // programs that set it, and changes nothing.
    bool doubleBuffered() const;
    void setDoubleBuffered(bool on);

    // Header shading, top to bottom.
    QColor headerColor() const;
    QColor headerColorTo() const;
    void applyFormStyle(const QString &style) override;

    TEvent<QObject *, PGLItem, int> OnItemClick;
    TEvent<QObject *, PGLItem> OnGroupClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TGroupListPrivate;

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
    void scrollTo(qint64 top);
    // Scrolls the rows without touching the scroll bar.
    void moveViewTo(qint64 top);
    void layoutHeader();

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

    std::unique_ptr<TGroupListPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TGroupList::TSelectionOptions)
