#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "glitem_p.h"
#include "groupliststore_p.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tpreviewsettings.h>

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace Zarvel {

// One shown row: its node, its position in the flat sequence of shown rows and its place.
struct ZARVEL_LIST_EXPORT GroupListRow
{
    PGLItem node = nullptr;
    int index = -1;
    // In viewport coordinates, exact for every row within GroupListGeometry::FarOffView of the
    // view. A row further away keeps its height but is parked at that distance, still on its
    // side of the view, so a rectangle never overflows.
    QRect rect;
    // Content coordinate of the row's top edge: exact at any distance.
    qint64 top = 0;

    bool isValid() const { return node != nullptr; }
};

// One header section: the logical column it shows and its place.
struct ZARVEL_LIST_EXPORT GroupListSection
{
    int column = -1;
    QRect rect;
};

// Every place a TGroupList draws or hit-tests. Rows are in viewport coordinates: the shown rows
// (group rows, then the rows of expanded groups) scrolled by the vertical scroll bar. The header
// strip above the viewport has coordinates of its own; sections are placed in the viewport's x,
// which is the header's x shifted by headerOffset(). Painting and input use only these
// functions.
//
// Right to left, every place is mirrored across the viewport, as Qt's views mirror theirs:
// sections run from the right, a cell's text, box and bar start at its right end and its ending
// line is its left pixel column, a group row's button stands right and its count left.
//
// All module rows share one height and all group rows another, so the flat sequence of shown
// rows is kept as one span per group with its first index and top; a row is found by a binary
// search over the groups and arithmetic within one.
//
// Content coordinates (tops, the content height, the scroll position) are 64-bit: a hundred
// million rows add up to billions of pixels. The scroll bar's int range is mapped onto them.
class ZARVEL_LIST_EXPORT GroupListGeometry
{
public:
    // Bounds of ItemHeight, GroupItemHeight and PreviewSettings.Height, applied where they are
    // set. A row in view then spans at most two million pixels around the viewport, far inside
    // int for rectangle arithmetic and inside the painter's fixed-point text positions; and the
    // tallest content (rows times heights) stays far inside 64 bits.
    static constexpr int MinRowHeight = TGroupList::MinRowHeight;
    static constexpr int MaxRowHeight = TGroupList::MaxRowHeight;
    static constexpr int MinPreviewHeight = TPreviewSettings::MinHeight;
    static constexpr int MaxPreviewHeight = TPreviewSettings::MaxHeight;
    // Rows further from the view than this are parked here (see GroupListRow::rect).
    static constexpr int FarOffView = 1 << 28;
    // Up to this range the scroll bar counts pixels; past it, it counts units of
    // range / ScrollBarUnits pixels, so its maximum stays this.
    static constexpr int ScrollBarUnits = 1 << 30;
    static constexpr int HeaderHeight = 20;
    static constexpr int ExpandButtonSize = 13;
    // A press this far from the row area's left edge belongs to the expand button's strip.
    static constexpr int ExpandStripWidth = 17;
    // The list's own done box; a list that follows the palette takes the style's size.
    static constexpr int CheckBoxSize = 15;
    // Caption and count of a group row end this far above the row's lower edge.
    static constexpr int GroupTextBottomGap = 7;
    static constexpr int GroupLineWidth = 2;
    // A header click this close to a section edge (or nearer) does not sort.
    static constexpr int SortEdgeMargin = 4;
    // A header press this close to a section's right edge grabs the border.
    static constexpr int BorderGrabWidth = 3;

    // Group row fonts and their metrics, made once and kept until a font changes.
    struct GroupFonts
    {
        QFont caption;
        QFont count;
        QFontMetrics captionMetrics;
        QFontMetrics countMetrics;
    };

    explicit GroupListGeometry(const TGroupList &list);

    // The groups and rows placed: the store the list shows.
    void setStore(const GroupListStore *store)
    {
        m_store = store;
        invalidateRows();
    }

    // Rows were added, removed, shown or hidden, or their heights changed.
    void invalidateRows() { m_rowsValid = false; }
    // The shown rows of one group grew by delta (negative: shrank): only the groups below it
    // move. One such change is kept and applied as a shift of their spans when rows are next
    // asked for; a second one before that counts all groups again, so a loop over many groups
    // stays linear.
    void groupRowsChanged(int group, int delta);
    // Column widths, order or the set of shown columns changed.
    void invalidateColumns() { m_sectionsValid = false; }
    // GroupFont, GroupCountFont or the widget font changed.
    // A list that follows the palette grows its rows to its fonts: their heights change too.
    void invalidateFonts()
    {
        m_groupFonts.reset();
        m_fittedCellHeight.reset();
        m_rowsValid = false;
    }
    const GroupFonts &groupFonts() const;

    int groupRowHeight() const;
    // Including the preview band while the preview line is on.
    int moduleRowHeight() const;
    int cellHeight() const;
    qint64 contentHeight() const;
    // In header coordinates.
    QRect headerRect() const;
    // The viewport.
    QRect rowArea() const;
    bool isRightToLeft() const;
    // The viewport's x of the header's x = 0: the scroll bar stands left of the rows, right to left.
    int headerOffset() const;
    // Whether x (viewport) lies past a group row's expand strip, away from its leading edge.
    bool pastExpandStrip(int x) const;
    // How far the rows can scroll.
    qint64 scrollRange() const;

    // --- scrolling ---
    // Content y at the viewport's top.
    qint64 scrollTop() const { return m_scrollTop; }
    // Clamped to 0..scrollRange().
    void setScrollTop(qint64 top);
    // The scroll bar's range and steps for the content as it is: pixels while the range fits
    // ScrollBarUnits, scaled units past it (steps at least one unit).
    int scrollBarMaximum() const;
    int scrollBarPageStep() const;
    int scrollBarSingleStep() const;
    // The scroll position a scroll bar value stands for (the maximum for the end, exactly), and
    // the value nearest to a scroll position.
    qint64 scrollTopOfBarValue(int value) const;
    int barValueOfScrollTop(qint64 top) const;

    // --- rows ---
    int shownRowCount() const;
    GroupListRow row(int index) const;
    // The row at viewport y, also outside the view; invalid above the first row and below the last.
    GroupListRow rowAt(int y) const;
    // The row at content y.
    GroupListRow rowAtContentY(qint64 contentY) const;
    // Invalid for a node that is not shown (a row of a collapsed group, another list's node).
    GroupListRow rowOf(PGLItem node) const;
    // First and last index of the rows in view; first > last when none is.
    std::pair<int, int> rowsInView() const;

    // --- columns ---
    // Header sections in screen order; column 0 leaves while hidden, the preview column while
    // the preview line is on.
    const QList<GroupListSection> &sections() const;
    // Logical column of the section under x, -1 right of the last one.
    int sectionAt(int x) const;
    // Distance from x to the nearest section edge.
    int distanceToSectionEdge(int x) const;
    // The column whose right border x grabs, -1 for none.
    int borderAt(int x) const;
    // The column a header click at x sorts by: the section's, or right of the last section the
    // last shown column; -1 within SortEdgeMargin of an edge or with no sections.
    int sortColumnAt(int x) const;
    QRect sectionRect(int column) const;
    // The sort triangle's place right in the section; a section narrower than it shows only
    // sortIndicatorRect, the part left of its ending line.
    QRect fullSortIndicatorRect(const QRect &section) const;
    QRect sortIndicatorRect(const QRect &section) const;
    // Where a caption may show: left of the sort triangle in the sorted column.
    QRect headerCaptionRect(const QRect &section, bool sorted) const;
    // The rectangle a caption captionWidth wide is centred in: the whole section's when it
    // stays clear of the sort triangle there, else the part left of the triangle.
    QRect headerCentringRect(const QRect &section, bool sorted, int captionWidth) const;

    // --- parts of a module row ---
    // The cell band of row in column; empty when the column is not shown. The cell's last pixel
    // column is the line that ends it.
    QRect cellRect(const QRect &row, int column) const;
    // The cell of a shown node in column: a module row's cellRect(); of a group row, which has no
    // cells, the row's height under the column's section. Empty when the column is not shown.
    QRect nodeCellRect(const GroupListRow &row, int column) const;
    QRect cellTextRect(const QRect &cell) const;
    // The 1-px line that ends a cell (its last pixel column).
    QRect cellEndLine(const QRect &cell) const;
    int checkBoxSize() const;
    // The band under the cells; empty while the preview line is off.
    QRect previewRect(const QRect &row) const;
    QRect previewTextRect(const QRect &row) const;
    // The whole 15 x 15 box. A cell narrower or lower than it shows only checkBoxRect, the part
    // left of its ending line, which is also where a click hits the box.
    QRect fullCheckBoxRect(const QRect &cell) const;
    QRect checkBoxRect(const QRect &cell) const;
    // Where a click hits the done box of a shown module row in column: checkBoxRect() of its
    // cell, empty for a group row, a column that is not a shown check-box column.
    QRect checkBoxHitRect(const GroupListRow &row, int column) const;
    QRect progressBarRect(const QRect &cell, int percent) const;
    // The column whose cell of a module row lies under p: 1-px ending lines and the strip right
    // of the last column belong to none (-1); the preview band is the preview column's.
    int columnAt(const GroupListRow &row, QPoint p) const;
    // percent/100 of the cell's inner width (width - 5), ties to even; none at or below 0, full
    // above 100.
    static int progressBarLength(int percent, int cellWidth);

    // --- parts of a group row ---
    QRect expandButtonRect(const QRect &groupRow) const;
    // Baseline shared by caption and count.
    int groupBaseline(const QRect &groupRow) const;
    QRect captionRect(const QRect &groupRow, const TListGroup &group) const;
    // Where the caption's ink may go: its width, the row's height above the line. Combining
    // marks and glyphs of taller fallback fonts reach beyond the caption's line.
    QRect captionClipRect(const QRect &groupRow, const TListGroup &group) const;
    QRect countRect(const QRect &groupRow, const TListGroup &group) const;
    static QString countText(const TListGroup &group);

private:
    struct Span
    {
        int firstIndex; // of the group row in the flat sequence
        qint64 top;     // content coordinate of the group row
    };

    void ensureRows() const;
    void ensureSections() const;
    // r mirrored across the viewport right to left, r itself left to right; its own inverse.
    QRect visual(const QRect &r) const;
    // The scroll bar counts scaled units, not pixels.
    bool scrollBarScaled() const { return scrollRange() > ScrollBarUnits; }
    // Pixels in scroll bar units, rounded.
    long long scrollBarUnitsOf(qint64 pixels) const;
    int viewportWidth() const;
    int viewportHeight() const;
    GroupListRow makeRow(int group, int local) const;
    int spanOfIndex(int index) const;

    const TGroupList &m_list;
    const GroupListStore *m_store = nullptr;
    qint64 m_scrollTop = 0;
    mutable std::vector<Span> m_spans;
    struct Shift
    {
        int group = -1; // -1: none pending
        int delta = 0;
    };
    mutable Shift m_shift;
    mutable bool m_rowsValid = false;
    mutable QList<GroupListSection> m_sections;
    mutable bool m_sectionsValid = false;
    // What the sections were placed for: their direction and, right to left, the viewport's width.
    mutable bool m_sectionsRightToLeft = false;
    mutable int m_sectionsWidth = 0;
    mutable std::optional<GroupFonts> m_groupFonts;
    // What a list that follows the palette needs for a cell: its text and its done box.
    mutable std::optional<int> m_fittedCellHeight;
};

} // namespace Zarvel
