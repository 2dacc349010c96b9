#pragma once

/// \file
/// TGroupList, the grouped list control.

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
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <span>

namespace Zarvel {

class TGroupListContent;
class TGroupListPrivate;
class TGroupListRowProvider;

/// A two-level list: groups, each with rows of texts shown in columns. The list owns all nodes,
/// their texts and the group handles. Everything it draws or hit-tests is placed by its one
/// geometry layer. Clicks, and each change of the focused node, the selection, a done box, a
/// group's rows shown, the sort or the whole content, are told by a signal, exactly once,
/// whichever way they came (mouse, keyboard, an assistive tool, a call of the API): see the
/// signals below. The form resource binds OnItemClick and OnGroupClick, raised with
/// itemClicked() and groupClicked() and by nothing else.
///
/// Accessors take what they are given: an index out of range or a missing node gives nullptr, -1
/// or empty texts and a warning under the logging category `zarvel.list`, never an exception.
/// The checked forms (checkedGroupAt(), TListGroup::checkedRowAt(), ...) throw ListError instead,
/// for code that relies on the error box.
///
/// A list on a window, with one group and one row:
/// \snippet firstlist.cpp window
///
/// Nodes are reached by handle (PGLItem): a group's handle through TListGroup::node(), a row's
/// through TListGroup::rowAt(). Column 0 belongs to the groups; column c (from 1) shows a row's
/// text c - 1. Indices of groups, rows and texts count from 0.
class ZARVEL_LIST_EXPORT TGroupList : public QAbstractScrollArea,
                                      public Zarvel::EventHost,
                                      public Zarvel::StyleAware
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::StyleAware Zarvel::EventHost)
    // No column, header or group of the list has a hint text: a resource's ShowHint changes nothing.
    Q_CLASSINFO("FormIgnoredProperties", "ShowHint")
    /// What assistive tools call the list; the window names it in its own language.
    /// QWidget::accessibleName() and setAccessibleName() read and write it; declared again so the
    /// form reader counts it as the list's own (like QWidget's, it has no change signal).
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName)
    /// What assistive tools are told when the header's keys change a column's width: %1 is the
    /// column's caption, %2 its width in pixels. "%1, %2 px" by default.
    Q_PROPERTY(QString accessibleColumnWidthText READ accessibleColumnWidthText WRITE
                   setAccessibleColumnWidthText NOTIFY accessibleColumnWidthTextChanged)
    /// What assistive tools are told when the header's keys move a column: %1 is its caption, %2
    /// its place among the header's sections, from 1, %3 their count. "%1, column %2 of %3" by
    /// default.
    Q_PROPERTY(QString accessibleColumnPlaceText READ accessibleColumnPlaceText WRITE
                   setAccessibleColumnPlaceText NOTIFY accessibleColumnPlaceTextChanged)
    /// The columns, logical and on screen; see columns().
    Q_PROPERTY(Zarvel::TGroupListColumns *columns READ columns CONSTANT)
    /// Whether column 0, the group column, has a header section; gdVisible by default.
    Q_PROPERTY(TGroupColumnDisplay groupColumnDisplay READ groupColumnDisplay WRITE setGroupColumnDisplay
                   NOTIFY groupColumnDisplayChanged)
    /// The height of group rows in pixels, 24 by default.
    Q_PROPERTY(
        int groupItemHeight READ groupItemHeight WRITE setGroupItemHeight NOTIFY groupItemHeightChanged)
    /// The height of rows in pixels, without the preview band that comes on top; 20 by default.
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight NOTIFY itemHeightChanged)
    /// Whether a group row shows its number of rows after the caption; off by default.
    Q_PROPERTY(bool groupShowCount READ groupShowCount WRITE setGroupShowCount NOTIFY groupShowCountChanged)
    /// The font of group captions; see groupFont().
    Q_PROPERTY(TFont *groupFont READ groupFont CONSTANT)
    /// The font of the row count of group rows; see groupCountFont().
    Q_PROPERTY(TFont *groupCountFont READ groupCountFont CONSTANT)
    /// Whether the selected node loses its fill while the list has no keyboard focus; on by default.
    Q_PROPERTY(bool hideSelection READ hideSelection WRITE setHideSelection NOTIFY hideSelectionChanged)
    /// How clicks select; none by default.
    Q_PROPERTY(TSelectionOptions selectionOptions READ selectionOptions WRITE setSelectionOptions NOTIFY
                   selectionOptionsChanged)
    /// Whether group rows with rows show an expand button (and a click on it toggles); on by default.
    Q_PROPERTY(bool showNodes READ showNodes WRITE setShowNodes NOTIFY showNodesChanged)
    /// How a typed character finds a row; see lookUp().
    Q_PROPERTY(Zarvel::TGroupListLookUp *lookUp READ lookUp CONSTANT)
    /// The preview line under every row; see previewSettings().
    Q_PROPERTY(Zarvel::TPreviewSettings *previewSettings READ previewSettings CONSTANT)
    /// How the list sorts; see sortSettings().
    Q_PROPERTY(Zarvel::TSortSettings *sortSettings READ sortSettings CONSTANT)
    /// How link cells are drawn; see urlSettings().
    Q_PROPERTY(Zarvel::TURLSettings *urlSettings READ urlSettings CONSTANT)
    /// The background of the rows; white by default.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Kept for the form resource; see doubleBuffered(). On by default.
    Q_PROPERTY(bool doubleBuffered READ doubleBuffered WRITE setDoubleBuffered NOTIFY doubleBufferedChanged)
    /// Whether the list draws in the desktop's colours and fonts; see followPalette().
    /// \since 0.2
    Q_PROPERTY(bool followPalette READ followPalette WRITE setFollowPalette NOTIFY followPaletteChanged)
    /// The columns from column 1 on, one text each, as Qt Designer edits them; see columnLayout().
    /// \since 0.2
    Q_PROPERTY(QStringList columnLayout READ columnLayout WRITE setColumnLayout NOTIFY columnLayoutChanged)
    /// PreviewSettings.Active, for Qt Designer; see previewSettings(). \since 0.2
    Q_PROPERTY(bool previewActive READ previewActive WRITE setPreviewActive NOTIFY previewSettingsChanged)
    /// PreviewSettings.Column, for Qt Designer. \since 0.2
    Q_PROPERTY(int previewColumn READ previewColumn WRITE setPreviewColumn NOTIFY previewSettingsChanged)
    /// PreviewSettings.Height, for Qt Designer. \since 0.2
    Q_PROPERTY(int previewHeight READ previewHeight WRITE setPreviewHeight NOTIFY previewSettingsChanged)

public:
    /// Column 0 is the group column: it shows no row texts.
    enum TGroupColumnDisplay
    {
        gdHidden, ///< Column 0 has no header section and takes no width.
        gdVisible ///< Column 0 stands in the header like the others.
    };
    Q_ENUM(TGroupColumnDisplay)
    /// How clicks select; TSelectionOptions combines them.
    enum TSelectionOption
    {
        /// A right click selects and focuses the node under it, as a left click does, and raises
        /// nothing.
        soRightClickSelect = 0x1,
        soMultiSelect = 0x2,  ///< Kept for the form resource: the list selects one node at a time.
        soFullRowSelect = 0x4 ///< Kept for the form resource; the list does not read it.
    };
    /// Any combination of TSelectionOption values; none by default.
    Q_DECLARE_FLAGS(TSelectionOptions, TSelectionOption)
    Q_FLAG(TSelectionOptions)
    /// What opens a cell's editor on an editable column (setColumnEditable()).
    enum EditTrigger
    {
        NoEditTriggers = 0x0, ///< Only editCell() does.
        EditKeyPressed = 0x1, ///< F2 on a focused row: its first editable column.
        DoubleClicked = 0x2   ///< A double-click on an editable cell (after the two clicks).
    };
    /// A set of EditTrigger values.
    Q_DECLARE_FLAGS(EditTriggers, EditTrigger)
    Q_FLAG(EditTriggers)

    /// The least height of rows and group rows in pixels; the height setters keep to it.
    static constexpr int MinRowHeight = 1;
    /// The greatest height of rows and group rows in pixels: a row in view then spans at most two
    /// million pixels (with its preview band), and rows times heights stay far inside 64 bits.
    static constexpr int MaxRowHeight = 1'000'000;

    /// An empty list without columns. Add column 0 (the groups') and the data columns through
    /// columns().
    explicit TGroupList(QWidget *parent = nullptr);
    /// Destroys all nodes, their texts and the group handles.
    ~TGroupList() override;

    // --- data ---
    /// Removes all groups and rows; no node stays focused or selected, and contentReset() tells
    /// it. Handles of the old nodes and groups are void from here on (debug builds name the
    /// mistake when one is used).
    void clear();
    /// Appends an expanded group whose texts are [caption]. The first group of an empty list
    /// becomes the focused node.
    TListGroup *addGroup(const QString &caption);
    /// Replaces all groups and rows by content's, which is left empty, in a time that depends on
    /// the number of groups, not of rows. Afterwards the list stands as after clear() and a fill
    /// with the same groups and rows: the first group focused, nothing selected, the sort column
    /// kept and the rows in content's order, old handles void. One contentReset() tells it, and
    /// nothing else (not the first group's focus).
    void setContent(TGroupListContent &&content);
    /// Appends a row to group and returns its live, empty text list. The row stays at the end of
    /// its group until the next sort. For nullptr or another list's group nothing is added: the
    /// text list of no node comes back (it ignores writes), with a warning.
    TGLTexts addRow(TListGroup *group);
    /// The checked form of addRow(): throws ListError("Invalid group") for nullptr or another
    /// list's group.
    TGLTexts checkedAddRow(TListGroup *group);
    /// Appends a row to group holding texts, copied into the list's storage in one go, and
    /// returns its live text list: the fast way to fill a list. The views need to live only for
    /// the call. A group that is not the list's adds nothing, as above.
    ///
    /// \code
    /// list->addRow(group, {module.name, module.started, module.progress});
    /// \endcode
    TGLTexts addRow(TListGroup *group, std::span<const QStringView> texts);
    /// The same, for texts written in place.
    TGLTexts addRow(TListGroup *group, std::initializer_list<QStringView> texts)
    {
        return addRow(group, std::span<const QStringView>(texts.begin(), texts.size()));
    }
    /// Shows other's groups and rows from now on: both lists show one content, each with its own
    /// focus, selection, scroll position, columns and settings. A change through either list
    /// (rows added or removed, texts written, a group expanded or collapsed, a sort, clear())
    /// shows in both, and each raises its own signals for it. The content this list showed before
    /// goes, unless a third list shows it. Afterwards the list stands as after setContent(): the
    /// first group focused, nothing selected; one contentReset() tells it. nullptr or a list
    /// that shows the same content already does nothing.
    void showContentOf(TGroupList *other);
    /// Whether this list and other show one content (a list shares its own with itself).
    bool sharesContentWith(const TGroupList *other) const;
    /// Puts a new group with caption at index (clamped to 0 .. groupCount()) and returns it.
    TListGroup *insertGroup(int index, const QString &caption);
    /// Removes group with its rows; their handles are void afterwards. Focus on one of them goes
    /// to the next group (the previous one when it was the last).
    void removeGroup(TListGroup *group);
    /// Puts a new row with texts at index of group (clamped to 0 .. its row count) and returns
    /// it; nullptr for a group that is not the list's. Nothing re-sorts.
    PGLItem insertRow(TListGroup *group, int index, std::span<const QStringView> texts);
    /// Removes a row; its handle is void afterwards. Focus on it goes to its group row.
    void removeRow(PGLItem row);
    /// Moves a row to index of group (another one or its own), keeping its handle and texts.
    void moveRow(PGLItem row, TListGroup *group, int index);
    /// The number of groups.
    int groupCount() const;
    /// The provider of the rows' texts of the content shown (see TGroupListContent::
    /// setRowProvider()), nullptr for rows held whole.
    TGroupListRowProvider *rowProvider() const;
    /// The handle of the group at index, in the order the groups were added; nullptr (and a
    /// warning) unless 0 <= index < groupCount().
    const TListGroup *groupAt(int index) const;
    /// The same handle, for changing the group.
    TListGroup *groupAt(int index);
    /// The checked form of groupAt(): throws ListError("Index out of bounds") unless
    /// 0 <= index < groupCount().
    const TListGroup *checkedGroupAt(int index) const;
    /// The same handle, for changing the group; throws as the const form.
    TListGroup *checkedGroupAt(int index);

    /// The node's live text list, for writing. For nullptr an empty list of no node (and a
    /// warning): it reads as empty and ignores writes.
    TGLTexts nodeTexts(PGLItem node);
    /// The node's texts, for reading only; empty for nullptr, as the writable form.
    TGLConstTexts nodeTexts(PGLItem node) const;
    /// The checked form of nodeTexts(): throws ListError("Invalid node") for nullptr.
    TGLTexts checkedNodeTexts(PGLItem node);
    /// The checked form, for reading; throws as the writable one.
    TGLConstTexts checkedNodeTexts(PGLItem node) const;
    /// Whether node is a group (not a row); false for nullptr.
    bool isGroup(PGLItem node) const;
    /// The group of node: a row's group, or a group node's own; nullptr for nullptr.
    const TListGroup *groupOfNode(PGLItem node) const;
    /// The same handle, for changing the group.
    TListGroup *groupOfNode(PGLItem node);

    // --- focus and selection (nothing scrolls) ---
    /// The node the keyboard acts on (the one with the focus frame), or nullptr.
    PGLItem focusedNode() const;
    /// Makes node the focused node (nullptr: none); the selection stays as it is.
    void setFocusedNode(PGLItem node);
    /// The selected node, or nullptr; one node at most is selected.
    PGLItem selectedNode() const;
    /// Whether node is the selected node; false for nullptr.
    bool isSelected(PGLItem node) const;
    /// Clears the previous selection and selects node (nullptr: no selection).
    void selectNode(PGLItem node);

    // --- groups shown ---
    /// Shows (expanded) or hides the rows of group; the rows below move, and expanded() or
    /// collapsed() tells it. Does nothing for nullptr, another list's group or a group already
    /// in that state.
    void setGroupExpanded(TListGroup *group, bool expanded);

    // --- hit-testing, in viewport coordinates; the same places the list paints and hit-tests ---
    /// The node whose row lies under viewportPos (a group or a row, anywhere across the row's
    /// width), or nullptr outside the viewport and below the last row.
    PGLItem itemAt(const QPoint &viewportPos) const;
    /// The logical column whose header section lies under viewport x, -1 before the first
    /// section, past the last, and for a hidden column 0. The header's x is the same, except
    /// right to left while the scroll bar shows: it stands left of the rows, under the header.
    int columnAt(int x) const;
    /// Where node's row stands (column -1), or its cell of the logical column: a cell's band
    /// above the preview line, its last pixel column the line that ends it; of a group row, the
    /// part under the column's header section. Empty when the node or the column is not shown
    /// (nullptr, another list's node, a row of a collapsed group, a hidden column). A row
    /// scrolled out of the view lies outside the viewport; one more than 2^28 pixels away stands
    /// at that distance, on its side of the view.
    QRect visualRect(PGLItem node, int column = -1) const;
    /// Where a click hits the done box of row in column: the drawn box, cut at the line that
    /// ends a cell narrower or lower than it. Empty unless row is a shown row (not a group) and
    /// column a shown check-box column (TGroupListColumn::ctCheckBox).
    QRect checkBoxRect(PGLItem row, int column) const;

    // --- sorting and lookup ---
    /// Reorders the rows of every group, stably, by their texts in column compared by the
    /// column's SortType; groups keep their order. The focused node is scrolled into view, and
    /// sortIndicatorChanged() tells a new column or direction. A column outside the columns does
    /// nothing.
    void sort(int column, Qt::SortOrder order);
    /// No header carries the sort triangle any more, as before the first sort, and the rows keep
    /// their order: for a row provider that could not sort as asked. sortIndicatorChanged() tells
    /// it with column -1 unless no column was the sort column.
    void clearSortIndicator();
    /// The column whose header carries the sort triangle, -1 before the first sort.
    int sortColumn() const;
    /// The direction of the last sort, ascending before the first.
    Qt::SortOrder sortOrder() const;
    /// The one-key lookup: focuses, selects and shows the first row of an expanded group, group
    /// by group, whose text in the sort column begins with key (case ignored). False when none
    /// does, before the first sort and with LookUp.Method lmNone; lmIncremental looks up the
    /// typed character alone, like lmDirect. With a row provider (TGroupListRowProvider) the
    /// provider answers once it knows the row: true then means asked.
    bool lookUpRow(QChar key);

    // --- columns on screen ---
    /// Moves column (a logical index) to visualIndex in the screen order; indices, text mapping
    /// and event arguments stay as they are.
    void moveColumn(int column, int visualIndex);
    /// The screen position of column (a logical index); -1 outside the columns.
    int visualIndex(int column) const;

    // --- editing in place ---
    /// What opens an editor; NoEditTriggers at first, so a list edits nothing until told.
    EditTriggers editTriggers() const;
    /// Sets what opens an editor.
    void setEditTriggers(EditTriggers triggers);
    /// Whether the cells of logical column (0 .. 31; never a check-box column, whose box a
    /// click flips) take an editor. Column 0 of a row is its group's caption: its editor stands
    /// over the row's first shown cell where column 0 is hidden, comes after the row's other
    /// editable cells on Tab, and edited() tells the caption typed; moving the row to that
    /// group is for the list's owner to do.
    bool isColumnEditable(int column) const;
    /// Lets the cells of column take an editor, or not. None does at first.
    void setColumnEditable(int column, bool editable);
    /// Opens the editor on the cell of row in column, scrolled into view: a line edit, for a
    /// ctProgress column a spin box of 0 to 100, for a stDate column a line edit that takes the
    /// locale's short form or day.month.year and writes day.month.year. Enter commits, Esc
    /// cancels, Tab and Shift+Tab commit and go to the next or previous editable cell of the
    /// row, a click elsewhere commits. A committed text is the row's (sort keys and lookup
    /// follow, the row stays where it is) and edited() tells it. False when the cell takes no
    /// editor.
    bool editCell(PGLItem row, int column);
    /// Whether an editor is open.
    bool isEditing() const;
    /// The open editor, nullptr when none is.
    QWidget *cellEditor() const;
    /// Commits the open editor; false when its text is no value of the column (it stays open).
    bool commitEdit();
    /// Closes the open editor, the cell as it was.
    void cancelEdit();

    // --- painting ---
    /// Opens an update bracket. Brackets nest; no change in between is painted, the outermost
    /// endUpdate() repaints at once.
    ///
    /// \code
    /// list->beginUpdate();
    /// for (const Module &module : modules)
    ///     list->addRow(group) << module.name << module.started;
    /// list->endUpdate(); // one repaint, one scroll bar update
    /// \endcode
    void beginUpdate();
    /// Closes an update bracket; closing the outermost repaints at once. An endUpdate() without a
    /// beginUpdate() does nothing.
    void endUpdate();
    /// Whether an update bracket is open.
    bool isUpdating() const;
    /// Repaints at once (at the end of an update bracket when inside one).
    void refresh();
    /// Rows the last frame visited: as many as the view holds, whatever the number of rows.
    int paintedRowCount() const;

    /// The header strip above the viewport.
    const QWidget *header() const;
    /// The header strip, for changing it.
    QWidget *header();
    /// Number of rows of expanded groups.
    int shownRowCount() const;

    // --- settings ---
    /// The columns; owned by the list.
    const TGroupListColumns *columns() const;
    /// The columns, for changing them.
    TGroupListColumns *columns();
    /// Whether column 0 has a header section.
    TGroupColumnDisplay groupColumnDisplay() const;
    /// Shows or hides column 0 in the header.
    void setGroupColumnDisplay(TGroupColumnDisplay display);
    /// The height of group rows in pixels.
    int groupItemHeight() const;
    /// Sets the height of group rows in pixels. Both heights are kept within
    /// MinRowHeight..MaxRowHeight.
    void setGroupItemHeight(int height);
    /// The height of rows in pixels, without the preview band.
    int itemHeight() const;
    /// Sets the height of rows in pixels, kept within 1..1 000 000.
    void setItemHeight(int height);
    /// Whether group rows show their number of rows.
    bool groupShowCount() const;
    /// Shows or hides the number of rows in group rows.
    void setGroupShowCount(bool on);
    /// The font and colour of group captions; owned by the list.
    const TFont *groupFont() const;
    /// The font and colour of group captions, for changing them.
    TFont *groupFont();
    /// The font and colour of the row count of group rows; owned by the list.
    const TFont *groupCountFont() const;
    /// The font and colour of the row count, for changing them.
    TFont *groupCountFont();
    /// Whether the selection fill is hidden while the list has no keyboard focus.
    bool hideSelection() const;
    /// Hides the selection fill while the list has no keyboard focus (on), or always shows it.
    void setHideSelection(bool on);
    /// How clicks select.
    TSelectionOptions selectionOptions() const;
    /// Sets how clicks select.
    void setSelectionOptions(TSelectionOptions options);
    /// Whether group rows show an expand button.
    bool showNodes() const;
    /// Shows or hides the expand buttons of group rows.
    void setShowNodes(bool on);
    /// The one-key lookup settings; owned by the list.
    const TGroupListLookUp *lookUp() const;
    /// The one-key lookup settings, for changing them.
    TGroupListLookUp *lookUp();
    /// The preview line settings; owned by the list.
    const TPreviewSettings *previewSettings() const;
    /// The preview line settings, for changing them.
    TPreviewSettings *previewSettings();
    /// The sort settings; owned by the list.
    const TSortSettings *sortSettings() const;
    /// The sort settings, for changing them.
    TSortSettings *sortSettings();
    /// The link cell settings; owned by the list.
    const TURLSettings *urlSettings() const;
    /// The link cell settings, for changing them.
    TURLSettings *urlSettings();
    /// The background colour of the rows.
    QColor color() const;
    /// Sets the background colour of the rows.
    void setColor(const QColor &color);
    /// Whether the list is double buffered. Qt buffers every frame of the list off screen
    /// whatever this says: the setting is kept for programs that set it, and changes nothing.
    bool doubleBuffered() const;
    /// Kept for the form resource; painting stays the same.
    void setDoubleBuffered(bool on);
    /// The announcement of a width set by the header's keys (see AccessibleColumnWidthText).
    QString accessibleColumnWidthText() const;
    /// Sets the announcement of a width set by the header's keys.
    void setAccessibleColumnWidthText(const QString &text);
    /// The announcement of a column moved by the header's keys (see AccessibleColumnPlaceText).
    QString accessibleColumnPlaceText() const;
    /// Sets the announcement of a column moved by the header's keys.
    void setAccessibleColumnPlaceText(const QString &text);
    /// Whether the list draws in the colours and fonts of its palette and style (on), or in its
    /// own scheme (off, the default): the colours and fonts of its settings, which a form
    /// resource gives, and fixed colours for the rest, whatever the palette. Following the
    /// palette, rows are drawn on QPalette::Base, group rows on QPalette::AlternateBase, the
    /// selection in QPalette::Highlight, text in QPalette::Text and every font is the widget's;
    /// progress bars take their level's hue only as strongly as their text still reads, done
    /// boxes are the style's check boxes, and rows grow where the font needs more than
    /// itemHeight() and groupItemHeight() give. A change of the palette or the style shows at
    /// once.
    /// \since 0.2
    bool followPalette() const;
    /// Draws in the palette's colours and the style's fonts and check boxes (on) or in the
    /// list's own scheme (off).
    /// \since 0.2
    void setFollowPalette(bool on);
    /// The columns from column 1 on (column 0 is the groups'), one text each:
    /// "caption;width;type", the type one of ctText, ctProgress, ctCheckBox and ctURL.
    /// \since 0.2
    QStringList columnLayout() const;
    /// Makes the columns those of layout, after column 0, which is made when missing: each text
    /// "caption", "caption;width" or "caption;width;type" (as columnLayout() gives them; a width
    /// or type left out or unreadable keeps the column's). Columns past the layout are removed,
    /// and pointers to them void; a sort by one of them is forgotten. Qt Designer edits the
    /// columns this way, and a form made there sets them so:
    ///
    /// \code
    /// list->setColumnLayout({u"Module;200"_s, u"Progress;100;ctProgress"_s, u"Done;50;ctCheckBox"_s});
    /// \endcode
    /// \since 0.2
    void setColumnLayout(const QStringList &layout);
    /// Whether the preview line is on (PreviewSettings.Active).
    /// \since 0.2
    bool previewActive() const;
    /// Switches the preview line on or off; a preview column outside the columns leaves it
    /// off, with a warning, and throws nothing.
    /// \since 0.2
    void setPreviewActive(bool on);
    /// The column the preview line shows (PreviewSettings.Column).
    /// \since 0.2
    int previewColumn() const;
    /// Sets the column the preview line shows; as setPreviewActive() for one outside the columns.
    /// \since 0.2
    void setPreviewColumn(int column);
    /// The preview line's height in pixels (PreviewSettings.Height).
    /// \since 0.2
    int previewHeight() const;
    /// Sets the preview line's height in pixels.
    /// \since 0.2
    void setPreviewHeight(int height);

public Q_SLOTS:
    /// Shows the rows of group, as setGroupExpanded(group, true).
    void expand(Zarvel::TListGroup *group);
    /// Hides the rows of group, as setGroupExpanded(group, false).
    void collapse(Zarvel::TListGroup *group);
    /// Expands every group (expanded() for each that was collapsed, in turn, once all are
    /// expanded); one repaint.
    void expandAll();
    /// Collapses every group (collapsed() for each that was expanded, in turn, once all are
    /// collapsed); one repaint.
    void collapseAll();
    /// What a header click on column does: the same column flips the direction, another one
    /// becomes the sort column in the direction as it is (ascending at first). A column outside
    /// the columns does nothing.
    void sortByColumn(int column);
    /// Sorts by column in order, as sort(); connect it through qOverload<int, Qt::SortOrder>.
    void sortByColumn(int column, Qt::SortOrder order);
    /// Scrolls the least that shows node's row whole (its top, for a row taller than the view).
    /// Does nothing for nullptr or a node that is not shown (a row of a collapsed group).
    void scrollTo(Zarvel::PGLItem node);

Q_SIGNALS:
    /// A left click on a row's cell, on the release, or an assistive tool's press of it: the row
    /// and the cell's logical column. A click on a done box has flipped it before (see
    /// checkStateChanged()). OnItemClick is raised right after, with the same arguments.
    void itemClicked(Zarvel::PGLItem node, int column);
    /// A left click on a group row right of its expand strip, on the release, or an assistive
    /// tool's press of it. OnGroupClick is raised right after.
    void groupClicked(Zarvel::PGLItem group);
    /// The second press of a double-click on a row's cell (column: as itemClicked() gives it)
    /// or on a group row right of its expand strip (column 0). The press and release around it
    /// act as a second click.
    void itemDoubleClicked(Zarvel::PGLItem node, int column);
    /// The focused node changed (by a click, a key, the lookup, setFocusedNode(), the first
    /// group of an empty list); previous is the node focused before, or nullptr.
    void currentChanged(Zarvel::PGLItem current, Zarvel::PGLItem previous);
    /// The selected node changed (selectedNode() tells which), by a click, a key, the lookup or
    /// selectNode().
    void selectionChanged();
    /// The done box of row in the check-box column went ticked (checked) or unticked, by a
    /// click on it or by any write that changes how its text reads (TGroupListColumn::isTicked()):
    /// a replaced text, the texts assigned whole or cleared. A text appended to a row that lacked
    /// it raises nothing: the row had no done text to change.
    void checkStateChanged(Zarvel::PGLItem row, int column, bool checked);
    /// An editor opened on the cell of row in logical column (F2, or editRow()).
    void editStarted(Zarvel::PGLItem row, int column);
    /// The user changed the text of row in logical column (text column - 1) from oldText to
    /// newText: an editor committed, or a click flipped a done box. The row stays where it is.
    void edited(Zarvel::PGLItem row, int column, const QString &oldText, const QString &newText);
    /// The rows of group are shown now, by a click on its expand button, a key or the API.
    void expanded(Zarvel::TListGroup *group);
    /// The rows of group are hidden now, by a click on its expand button, a key or the API.
    void collapsed(Zarvel::TListGroup *group);
    /// The sort column or its direction changed: a header click or a sort by the API, also
    /// its first sort. A sort as before sorts again and raises nothing.
    void sortIndicatorChanged(int column, Qt::SortOrder order);
    /// clear() or setContent() replaced the groups and rows: every handle of before is void,
    /// the focused node is the first group (nullptr when none) and nothing is selected. The
    /// new focus and selection raise no currentChanged() or selectionChanged() of their own.
    void contentReset();

    /// groupColumnDisplay changed.
    void groupColumnDisplayChanged(Zarvel::TGroupList::TGroupColumnDisplay display);
    /// groupItemHeight changed (to the height kept, after clamping).
    void groupItemHeightChanged(int height);
    /// itemHeight changed (to the height kept, after clamping).
    void itemHeightChanged(int height);
    /// groupShowCount changed.
    void groupShowCountChanged(bool on);
    /// hideSelection changed.
    void hideSelectionChanged(bool on);
    /// selectionOptions changed.
    void selectionOptionsChanged(Zarvel::TGroupList::TSelectionOptions options);
    /// showNodes changed.
    void showNodesChanged(bool on);
    /// color changed.
    void colorChanged(const QColor &color);
    /// doubleBuffered changed.
    void doubleBufferedChanged(bool on);
    /// accessibleColumnWidthText changed.
    void accessibleColumnWidthTextChanged(const QString &text);
    /// accessibleColumnPlaceText changed.
    void accessibleColumnPlaceTextChanged(const QString &text);
    /// followPalette changed.
    /// \since 0.2
    void followPaletteChanged(bool on);
    /// setColumnLayout() changed the columns, once for all of them.
    /// \since 0.2
    void columnLayoutChanged();
    /// A setting of the preview line changed (previewSettings(), TPreviewSettings::changed()).
    /// \since 0.2
    void previewSettingsChanged();

public:
    /// Header shading, top to bottom: the colour at the top. The form style sets both (see
    /// applyFormStyle()).
    QColor headerColor() const;
    /// The header shading's colour at the bottom.
    QColor headerColorTo() const;
    /// Takes the header shading of the form style: `tsOlive` shades from white to the button face colour,
    /// every other style is the button face colour throughout.
    void applyFormStyle(const QString &style) override;

    /// The form resource's handler of itemClicked(), raised right after it: the list, the row and
    /// the cell's logical column.
    Zarvel::TEvent<QObject *, PGLItem, int> OnItemClick;
    /// The form resource's handler of groupClicked(), raised right after it: the list and the
    /// group's node.
    Zarvel::TEvent<QObject *, PGLItem> OnGroupClick;

protected:
    /// Paints the list's own frame: a plain box in the background's colour, which the filled
    /// background has already drawn.
    bool event(QEvent *event) override;
    /// Paints the rows in view, and only those.
    void paintEvent(QPaintEvent *event) override;
    /// Lays out the header and the scroll bar for the new size.
    void resizeEvent(QResizeEvent *event) override;
    /// A new font of the widget changes the measures of the rows; a new palette, style or layout
    /// direction is drawn at once.
    void changeEvent(QEvent *event) override;
    /// The rows follow the scroll bar.
    void scrollContentsBy(int dx, int dy) override;
    /// Repaints the focus frame and the selection.
    void focusInEvent(QFocusEvent *event) override;
    /// Repaints the focus frame and the selection.
    void focusOutEvent(QFocusEvent *event) override;
    /// A left press takes the keyboard focus, then toggles a group on its expand button or selects and
    /// focuses the node under it; the events wait for the release.
    void mousePressEvent(QMouseEvent *event) override;
    /// The release shows a partly hidden row in full, then raises OnGroupClick right of the expand
    /// strip, or for a module row's cell flips a hit done box and raises OnItemClick with the column.
    /// Releasing on the empty area after pressing there clears the selection; the focus stays.
    void mouseReleaseEvent(QMouseEvent *event) override;
    /// The second press of a double-click is a press like the first: two clicks.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    /// The arrow keys, Home, End, Page Up and Page Down move the focus (a row reached is selected
    /// too, a group clears the selection); Left and Right also collapse and expand a focused group,
    /// Space toggles it or selects the focused row; a character looks up a row (see lookUp()).
    /// Return and Enter do what a click on the focused node's first shown cell does
    /// (itemClicked(), groupClicked()); Esc goes on to the parent.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The view state behind the list; the private class is the one that reads it.
    friend class TGroupListPrivate;
    std::unique_ptr<TGroupListPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TGroupList::TSelectionOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGroupList::EditTriggers)

} // namespace Zarvel
