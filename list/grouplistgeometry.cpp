/*
 * Turns the list's groups, columns, fonts and settings into rectangles, and points back into rows
 * and columns. Rows are found through m_spans, which keeps each group's first row index and its
 * top in 64-bit content pixels; a binary search finds the group and plain division the row in it,
 * which works because group rows share one height and module rows another. Columns come from
 * m_sections, in visual order. ensureRows() and ensureSections() fill these caches on demand, so
 * code reading them directly must call those first. Parts are laid out left to right and mirrored
 * by visual() when the list runs right to left.
 */
#include "grouplistgeometry_p.h"

#include "grouplistappearance_p.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Zarvel {

GroupListGeometry::GroupListGeometry(const TGroupList &list) : m_list(list) {}

int GroupListGeometry::viewportWidth() const
{
    return m_list.viewport()->width();
}

int GroupListGeometry::viewportHeight() const
{
    return m_list.viewport()->height();
}

// The setters keep the heights within their bounds. A list that follows the palette takes the
// desktop's font, which may be larger than the heights were set for: its rows grow to fit it.
int GroupListGeometry::groupRowHeight() const
{
    const int set = m_list.groupItemHeight();
    if (!m_list.followPalette())
        return set;
    const int fitted = groupFonts().captionMetrics.height() + GroupTextBottomGap + GroupLineWidth + 2;
    // The set height is the lower bound: set to 20, a fitted 26 gives 26 and a fitted 15 gives 20.
    // The clamp needs the set height to be no more than MaxRowHeight.
    return std::clamp(fitted, set, MaxRowHeight);
}

int GroupListGeometry::cellHeight() const
{
    const int set = m_list.itemHeight();
    if (!m_list.followPalette())
        return set;
    // Measured once and kept until the cached value is reset, as the row lookups ask for this
    // height again and again. The taller of a text line and a check box decides.
    if (!m_fittedCellHeight)
        m_fittedCellHeight = std::max(QFontMetrics(m_list.font()).height(), checkBoxSize()) + 4;
    return std::clamp(*m_fittedCellHeight, set, MaxRowHeight);
}

int GroupListGeometry::moduleRowHeight() const
{
    const TPreviewSettings *preview = m_list.previewSettings();
    // The preview's height is added to each module row alike, whether or not the row has preview
    // text; rowAtContentY() divides by this one height.
    return cellHeight() + (preview->active() ? preview->height() : 0);
}

qint64 GroupListGeometry::contentHeight() const
{
    // Widened before multiplying: 120 million rows of 20 pixels are 2.4 billion, past the range of
    // int.
    return qint64(m_store->groupCount()) * groupRowHeight() +
           qint64(m_store->shownRowCount()) * moduleRowHeight();
}

QRect GroupListGeometry::headerRect() const
{
    return QRect(0, 0, m_list.header()->width(), HeaderHeight);
}

QRect GroupListGeometry::rowArea() const
{
    return QRect(0, 0, viewportWidth(), viewportHeight());
}

bool GroupListGeometry::isRightToLeft() const
{
    return m_list.isRightToLeft();
}

QRect GroupListGeometry::visual(const QRect &r) const
{
    // Mirrors within the viewport: at width 200 a rectangle at 10, 30 wide, goes to 160, and
    // mirrored again back to 10. A null rectangle stays null, so callers can still test the result
    // with isNull().
    if (!isRightToLeft() || r.isNull())
        return r;
    return QRect(viewportWidth() - r.left() - r.width(), r.top(), r.width(), r.height());
}

int GroupListGeometry::headerOffset() const
{
    // Added to an x in the viewport it gives the x in the header, both being placed in the same
    // parent.
    return m_list.viewport()->x() - m_list.header()->x();
}

bool GroupListGeometry::pastExpandStrip(int x) const
{
    const QRect area = rowArea();
    // Measured from the edge where rows begin, the right one right to left. A distance of exactly
    // ExpandStripWidth still counts as the strip.
    return (isRightToLeft() ? area.right() - x : x - area.left()) > ExpandStripWidth;
}

qint64 GroupListGeometry::scrollRange() const
{
    // Zero when all rows fit, so the clamp in setScrollTop() has proper bounds.
    return std::max(contentHeight() - rowArea().height(), qint64(0));
}

// --- scrolling ---

void GroupListGeometry::setScrollTop(qint64 top)
{
    // Clamped against the range as it is now: after rows go or the viewport grows, the top has to
    // be set again to stay within it.
    m_scrollTop = std::clamp(top, qint64(0), scrollRange());
}

int GroupListGeometry::scrollBarMaximum() const
{
    // Unscaled, the bar counts pixels, which needs a range that fits in int.
    return scrollBarScaled() ? ScrollBarUnits : int(scrollRange());
}

long long GroupListGeometry::scrollBarUnitsOf(qint64 pixels) const
{
    if (!scrollBarScaled())
        return pixels;
    // With a range twice ScrollBarUnits, 100 pixels are 50 units. The division needs a range above
    // zero, which a scaled bar has.
    return std::llround(double(pixels) / double(scrollRange()) * ScrollBarUnits);
}

int GroupListGeometry::scrollBarPageStep() const
{
    return int(std::max(scrollBarUnitsOf(rowArea().height()), 1LL));
}

int GroupListGeometry::scrollBarSingleStep() const
{
    // At least one unit: over a very long list a cell's height can round to 0, and the bar's
    // arrows would then do nothing.
    return int(std::max(scrollBarUnitsOf(cellHeight()), 1LL));
}

qint64 GroupListGeometry::scrollTopOfBarValue(int value) const
{
    const qint64 range = scrollRange();
    const qint64 v = std::clamp<qint64>(value, 0, scrollBarMaximum());
    if (!scrollBarScaled())
        return v;
    // value * range / ScrollBarUnits, split so that no product leaves 64 bits.
    return range / ScrollBarUnits * v + range % ScrollBarUnits * v / ScrollBarUnits;
}

int GroupListGeometry::barValueOfScrollTop(qint64 top) const
{
    // Rounding or a top outside the range must not leave the bar's limits.
    return int(std::clamp(scrollBarUnitsOf(top), 0LL, (long long)scrollBarMaximum()));
}

// --- rows ---

void GroupListGeometry::ensureRows() const
{
    // One change in a group's row count is made good without a rebuild: the group itself begins
    // where it did, and only those after it move. Three rows of 20 pixels added to group 2 move
    // groups 3 and up by 3 indexes and 60 pixels.
    if (m_rowsValid && m_shift.group >= 0) {
        const qint64 height = qint64(m_shift.delta) * moduleRowHeight();
        for (size_t g = size_t(m_shift.group) + 1; g < m_spans.size(); ++g) {
            m_spans[g].firstIndex += m_shift.delta;
            m_spans[g].top += height;
        }
    }
    // Either applied just now or made needless by the rebuild below, which counts the rows afresh.
    m_shift = {};
    if (m_rowsValid)
        return;
    m_spans.clear();
    m_spans.reserve(m_store->groups().size());
    int index = 0;
    qint64 top = 0;
    // The same for every group: asked once, not a hundred thousand times.
    const qint64 groupHeight = groupRowHeight(), rowHeight = moduleRowHeight();
    for (const TListGroup *group : m_store->groups()) {
        m_spans.push_back({index, top});
        // A collapsed group takes up its own row only. An expanded group of 3 rows, a collapsed
        // one and another after them begin at indexes 0, 4 and 5.
        const int rows = group->isExpanded() ? group->rowCount() : 0;
        index += 1 + rows;
        top += groupHeight + qint64(rows) * rowHeight;
    }
    m_rowsValid = true;
}

void GroupListGeometry::groupRowsChanged(int group, int delta)
{
    // Without valid spans there is nothing to shift: the next ensureRows() builds them from the
    // store.
    if (!m_rowsValid)
        return;
    // Only one change can wait. A second before the next lookup gives up the spans, and they are
    // rebuilt. delta is the change in shown rows, since it is added to the indexes as it stands.
    if (m_shift.group >= 0)
        m_rowsValid = false;
    else
        m_shift = {group, delta};
}

int GroupListGeometry::shownRowCount() const
{
    return m_store->groupCount() + m_store->shownRowCount();
}

// local is 0 for the group's own row and n for its module row n - 1. The spans must be up to date
// and group and local in range; nothing is checked here.
GroupListRow GroupListGeometry::makeRow(int group, int local) const
{
    const Span &span = m_spans[size_t(group)];
    const TListGroup *g = m_store->group(size_t(group));
    GroupListRow row;
    row.index = span.firstIndex + local;
    row.top = local == 0 ? span.top : span.top + groupRowHeight() + qint64(local - 1) * moduleRowHeight();
    row.node = local == 0 ? g->node() : g->rowAt(local - 1);
    // A rectangle holds int only, so a row far away is put FarOffView above or below the view.
    // row.top keeps the true place.
    const qint64 y = std::clamp(row.top - m_scrollTop, qint64(-FarOffView), qint64(FarOffView));
    row.rect = QRect(0, int(y), viewportWidth(), local == 0 ? groupRowHeight() : moduleRowHeight());
    return row;
}

int GroupListGeometry::spanOfIndex(int index) const
{
    // Finds the first span beginning after the index and steps back one: with spans at 0, 4 and 5,
    // index 3 is in group 0 and index 4 in group 1. The index must not be negative.
    const auto it = std::upper_bound(m_spans.begin(), m_spans.end(), index,
                                     [](int i, const Span &s) { return i < s.firstIndex; });
    return int(it - m_spans.begin()) - 1;
}

GroupListRow GroupListGeometry::row(int index) const
{
    if (index < 0 || index >= shownRowCount())
        return {};
    ensureRows();
    const int group = spanOfIndex(index);
    return makeRow(group, index - m_spans[size_t(group)].firstIndex);
}

GroupListRow GroupListGeometry::rowAt(int y) const
{
    return rowAtContentY(m_scrollTop + y);
}

GroupListRow GroupListGeometry::rowAtContentY(qint64 contentY) const
{
    // Past this check the point lies in some group, so the search below cannot end before the
    // first span, nor the division run past the last row.
    if (contentY < 0 || contentY >= contentHeight())
        return {};
    ensureRows();
    const auto it = std::upper_bound(m_spans.begin(), m_spans.end(), contentY,
                                     [](qint64 cy, const Span &s) { return cy < s.top; });
    const int group = int(it - m_spans.begin()) - 1;
    const qint64 offset = contentY - m_spans[size_t(group)].top;
    if (offset < groupRowHeight())
        return makeRow(group, 0);
    // For a group at 100 with all heights 20, content y 145 is offset 45: (45 - 20) / 20 is 1, so
    // local is 2, the row from 140 to 159.
    return makeRow(group, 1 + int((offset - groupRowHeight()) / moduleRowHeight()));
}

GroupListRow GroupListGeometry::rowOf(PGLItem node) const
{
    // A node whose group the store does not hold has no row here, and its index would point at
    // some other group's span.
    if (!node || !node->group || !m_store->holds(node->group))
        return {};
    const TListGroup *group = node->group;
    ensureRows();
    // The group node's index serves as the position in m_spans, so the store must keep it in step
    // with the order of its groups.
    const int g = group->node()->index;
    if (node->isGroup)
        return makeRow(g, 0);
    const int index = group->indexOfRow(node);
    // A row of a collapsed group is not drawn and gets an invalid row; GroupListFocus relies on
    // this to fall back to the group's row.
    if (!group->isExpanded() || index < 0)
        return {};
    return makeRow(g, 1 + index);
}

std::pair<int, int> GroupListGeometry::rowsInView() const
{
    const QRect area = rowArea();
    const GroupListRow first = rowAt(area.top());
    // First 0 and last -1 make a loop from first to last run not at all.
    if (area.isEmpty() || !first.isValid())
        return {0, -1};
    const GroupListRow last = rowAt(area.bottom());
    // Where the rows end above the bottom of the view, nothing is found there and the very last
    // row is the end. Rows cut off at either edge are included.
    return {first.index, last.isValid() ? last.index : shownRowCount() - 1};
}

// --- columns ---

void GroupListGeometry::ensureSections() const
{
    const bool rightToLeft = isRightToLeft();
    // Mirrored sections depend on the viewport's width and are laid out again when it changes;
    // left to right they do not.
    if (m_sectionsValid && m_sectionsRightToLeft == rightToLeft &&
        (!rightToLeft || m_sectionsWidth == viewportWidth()))
        return;
    m_sections.clear();
    const TGroupListColumns *columns = m_list.columns();
    const TPreviewSettings *preview = m_list.previewSettings();
    // Summed wide: many wide columns add up past int. Sections end at the widest a widget can
    // be, those beyond it empty there, so every edge and sum of them stays inside int.
    qint64 x = 0;
    for (int v = 0; v < columns->count(); ++v) {
        const int column = columns->logicalIndex(v);
        // The hidden group column and the column shown as preview get no section and take no
        // width, so the next column closes up.
        if (column == 0 && m_list.groupColumnDisplay() == TGroupList::gdHidden)
            continue;
        if (preview->active() && column == preview->column())
            continue;
        const int width = columns->item(column)->width();
        const qint64 left = qMin<qint64>(x, QWIDGETSIZE_MAX);
        const qint64 right = qMin<qint64>(x + width, QWIDGETSIZE_MAX);
        m_sections.append({column, visual(QRect(int(left), 0, int(right - left), HeaderHeight))});
        x += width;
    }
    m_sectionsValid = true;
    m_sectionsRightToLeft = rightToLeft;
    m_sectionsWidth = viewportWidth();
}

const QList<GroupListSection> &GroupListGeometry::sections() const
{
    ensureSections();
    return m_sections;
}

int GroupListGeometry::sectionAt(int x) const
{
    for (const GroupListSection &s : sections()) {
        // right() is the last pixel inside, so neighbours do not overlap. A section of width 0 has
        // its right before its left and is never hit.
        if (x >= s.rect.left() && x <= s.rect.right())
            return s.column;
    }
    return -1;
}

int GroupListGeometry::distanceToSectionEdge(int x) const
{
    const QList<GroupListSection> &all = sections();
    if (all.isEmpty())
        return INT_MAX;
    // Sections touch, so both edges of each are every edge there is, in either direction.
    int nearest = INT_MAX;
    // The border is one past right(), where the next section begins.
    for (const GroupListSection &s : all)
        nearest = std::min({nearest, std::abs(x - s.rect.left()), std::abs(x - (s.rect.right() + 1))});
    return nearest;
}

int GroupListGeometry::borderAt(int x) const
{
    // The last border within reach wins, so a section shrunk to nothing can still be widened.
    // A section's border is its far edge: its left one right to left.
    const bool rightToLeft = isRightToLeft();
    int column = -1;
    for (const GroupListSection &s : sections()) {
        const int border = rightToLeft ? s.rect.left() : s.rect.right() + 1;
        // Left to right, if column 3 has width 0 and follows column 2 ending at 100, both borders
        // are at 100 and 3 is returned, though 2 was met first.
        if (std::abs(x - border) <= BorderGrabWidth)
            column = s.column;
    }
    return column;
}

int GroupListGeometry::sortColumnAt(int x) const
{
    const QList<GroupListSection> &all = sections();
    // Close to an edge no column is named, so a press meant for resizing does not sort.
    if (all.isEmpty() || distanceToSectionEdge(x) <= SortEdgeMargin)
        return -1;
    const int column = sectionAt(x);
    const QRect last = all.last().rect;
    const bool pastLast = isRightToLeft() ? x < last.left() : x > last.right();
    // The empty header space beyond the last section counts as that section; on the near side of
    // the first there is none.
    return column >= 0 ? column : (pastLast ? all.last().column : -1);
}

QRect GroupListGeometry::sectionRect(int column) const
{
    for (const GroupListSection &s : sections()) {
        if (s.column == column)
            return s.rect;
    }
    // Null for a column without a section. One shrunk to width 0 still has its height, so it is
    // empty but not null.
    return QRect();
}

// Parts of a section or a cell are placed left to right in the mirrored rectangle, then
// mirrored back: visual() is its own inverse.
namespace {
QRect sortIndicatorIn(const QRect &section)
{
    constexpr int w = 9, h = 5, rightGap = 4;
    // In a section from 0 to 99 the triangle takes 87 to 95, leaving 4 pixels free at the right.
    return QRect(section.right() - rightGap - w + 1, section.top() + (section.height() - h) / 2, w, h);
}

// Less the 1-px line that ends it.
QRect withoutEndLine(const QRect &r)
{
    return r.adjusted(0, 0, -1, 0);
}
} // namespace

QRect GroupListGeometry::fullSortIndicatorRect(const QRect &section) const
{
    // Not cut to the section: in one 10 pixels wide it would begin at -3. sortIndicatorRect()
    // gives the part that lies inside.
    return visual(sortIndicatorIn(visual(section)));
}

QRect GroupListGeometry::sortIndicatorRect(const QRect &section) const
{
    const QRect s = visual(section);
    return visual(sortIndicatorIn(s) & withoutEndLine(s));
}

QRect GroupListGeometry::headerCaptionRect(const QRect &section, bool sorted) const
{
    const QRect s = visual(section);
    QRect r = s.adjusted(2, 0, -2, -1);
    // In a section from 0 to 99 the caption then ends at 85, before the triangle at 87; unsorted
    // it ends at 97. A narrow section can leave it no width at all.
    if (sorted)
        r.setRight(sortIndicatorIn(s).left() - 2);
    return visual(r);
}

QRect GroupListGeometry::headerCentringRect(const QRect &section, bool sorted, int captionWidth) const
{
    const QRect whole = headerCaptionRect(section, false);
    if (!sorted)
        return whole;
    const QRect beside = headerCaptionRect(section, true);
    // Centred in the whole section, the caption's end (rounded up) must stay clear of the
    // triangle's gap, which is on the right, or on the left right to left.
    const int half = (whole.width() + captionWidth + 1) / 2;
    if (isRightToLeft())
        return whole.left() + whole.width() - half >= beside.left() ? whole : beside;
    // With the whole from 2 to 97 and the part beside the triangle from 2 to 85, a caption of 60
    // ends at 2 + 78 = 80, within 86, and is centred in the whole. One of 80 would end at 90 and
    // is centred beside the triangle.
    return whole.left() + half <= beside.left() + beside.width() ? whole : beside;
}

// --- parts of a module row ---

QRect GroupListGeometry::cellRect(const QRect &row, int column) const
{
    const QRect section = sectionRect(column);
    if (section.isNull())
        return QRect();
    // Only the cell's own height: the preview band below is left out, and a row lower than a cell
    // is not overrun.
    return QRect(section.left(), row.top(), section.width(), std::min(cellHeight(), row.height()));
}

QRect GroupListGeometry::nodeCellRect(const GroupListRow &row, int column) const
{
    if (!row.isValid())
        return QRect();
    if (!row.node->isGroup)
        return cellRect(row.rect, column);
    const QRect section = sectionRect(column);
    // A group row has no preview band, so its cell takes the row's full height.
    return section.isNull() ? QRect()
                            : QRect(section.left(), row.rect.top(), section.width(), row.rect.height());
}

QRect GroupListGeometry::cellTextRect(const QRect &cell) const
{
    const QRect c = visual(cell);
    // Two pixels free where the text begins and one for the ending line: a cell 50 wide has text
    // from 2 to 48.
    return visual(QRect(c.left() + 2, c.top(), std::max(c.width() - 3, 0), c.height()));
}

QRect GroupListGeometry::previewRect(const QRect &row) const
{
    if (!m_list.previewSettings()->active())
        return QRect();
    // The band runs below the cells across the whole row, whatever the columns' widths.
    return QRect(row.left(), row.top() + cellHeight(), row.width(), row.height() - cellHeight());
}

QRect GroupListGeometry::previewTextRect(const QRect &row) const
{
    const QRect band = previewRect(row);
    return band.isNull() ? band : band.adjusted(2, 0, -2, -1);
}

QRect GroupListGeometry::cellEndLine(const QRect &cell) const
{
    return QRect(isRightToLeft() ? cell.left() : cell.right(), cell.top(), 1, cell.height());
}

int GroupListGeometry::checkBoxSize() const
{
    if (!m_list.followPalette())
        return CheckBoxSize;
    // At least one pixel, should a style report no size.
    return std::max(m_list.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &m_list), 1);
}

QRect GroupListGeometry::fullCheckBoxRect(const QRect &cell) const
{
    const int size = checkBoxSize();
    const QRect c = visual(cell);
    return visual(QRect(c.left() + 2, c.top() + (c.height() - size) / 2, size, size));
}

QRect GroupListGeometry::checkBoxRect(const QRect &cell) const
{
    // In a narrow cell the box is cut off before the ending line, and a click counts only on what
    // is left of it.
    return fullCheckBoxRect(cell) & visual(withoutEndLine(visual(cell)));
}

QRect GroupListGeometry::checkBoxHitRect(const GroupListRow &row, int column) const
{
    const TGroupListColumn *item = m_list.columns()->item(column);
    // An invalid row is ruled out before its node is read. Column 0 belongs to the group and has
    // no box.
    if (!row.isValid() || row.node->isGroup || column < 1 || !item ||
        item->columnType() != TGroupListColumn::ctCheckBox)
        return QRect();
    const QRect cell = cellRect(row.rect, column);
    return cell.isNull() ? QRect() : checkBoxRect(cell);
}

// The length is rounded to the nearest pixel, halves to the even one. A cell 55 wide has 50 for
// the bar: 25 percent is 12.5 and gives 12, 27 percent is 13.5 and gives 14. Percentages above 100
// count as 100, and a cell too narrow gives 0.
int GroupListGeometry::progressBarLength(int percent, int cellWidth)
{
    if (percent <= 0)
        return 0;
    percent = std::min(percent, 100);
    const long long product = (long long)percent * std::max(cellWidth - 5, 0);
    long long length = product / 100;
    const long long rest = product % 100;
    if (rest > 50 || (rest == 50 && length % 2 == 1))
        ++length;
    return int(length);
}

QRect GroupListGeometry::progressBarRect(const QRect &cell, int percent) const
{
    const QRect c = visual(cell);
    // At 100 percent 2 pixels stay free on each side besides the ending line.
    return visual(
        QRect(c.left() + 2, c.top() + 2, progressBarLength(percent, c.width()), std::max(c.height() - 5, 0)));
}

int GroupListGeometry::columnAt(const GroupListRow &row, QPoint p) const
{
    if (!row.isValid() || row.node->isGroup || !row.rect.contains(p))
        return -1;
    const QRect preview = previewRect(row.rect);
    // Asked before the sections, or a point in the band would name the column whose cell is above
    // it.
    if (!preview.isNull() && preview.contains(p))
        return m_list.previewSettings()->column();
    // A cell's ending line belongs to none: its right pixel column, its left one right to left.
    const bool rightToLeft = isRightToLeft();
    for (const GroupListSection &s : sections()) {
        const int from = rightToLeft ? s.rect.left() + 1 : s.rect.left();
        const int to = rightToLeft ? s.rect.right() : s.rect.right() - 1;
        if (p.x() >= from && p.x() <= to)
            return s.column;
    }
    return -1;
}

// --- parts of a group row ---

const GroupListGeometry::GroupFonts &GroupListGeometry::groupFonts() const
{
    // Built on first use and kept, as each part of a group row asks for these metrics. The
    // reference returned holds only until the cache is reset, which a change of font calls for.
    if (!m_groupFonts) {
        const GroupListAppearance appearance(m_list);
        const QFont caption = appearance.groupCaptionFont();
        const QFont count = appearance.groupCountFont();
        m_groupFonts.emplace(GroupFonts{caption, count, QFontMetrics(caption), QFontMetrics(count)});
    }
    return *m_groupFonts;
}

int GroupListGeometry::groupBaseline(const QRect &groupRow) const
{
    const GroupFonts &fonts = groupFonts();
    const int textBottom = groupRow.top() + groupRow.height() - GroupTextBottomGap;
    // Caption and count stand on one baseline; the deeper descent of the two keeps both above the
    // gap.
    return textBottom - std::max(fonts.captionMetrics.descent(), fonts.countMetrics.descent());
}

QRect GroupListGeometry::expandButtonRect(const QRect &groupRow) const
{
    // Level with the caption.
    const QFontMetrics &fm = groupFonts().captionMetrics;
    // The caption's top plus half its height: with baseline 40, ascent 12 and height 16 the middle
    // is 36.
    const int middle = groupBaseline(groupRow) - fm.ascent() + fm.height() / 2;
    const QRect row = visual(groupRow);
    return visual(QRect(row.left() + 2, middle - ExpandButtonSize / 2, ExpandButtonSize, ExpandButtonSize));
}

QString GroupListGeometry::countText(const TListGroup &group)
{
    return QString::number(group.rowCount());
}

QRect GroupListGeometry::countRect(const QRect &groupRow, const TListGroup &group) const
{
    // The null rectangle tells captionRect() that it may use the row up to its end.
    if (!m_list.groupShowCount())
        return QRect();
    const QFontMetrics &fm = groupFonts().countMetrics;
    const int width = fm.horizontalAdvance(countText(group));
    const int right = visual(groupRow).right() - 4;
    // The count is set against the far end: in a row ending at 199, a count 20 wide takes 176 to
    // 195.
    return visual(QRect(right - width + 1, groupBaseline(groupRow) - fm.ascent(), width, fm.height()));
}

QRect GroupListGeometry::captionRect(const QRect &groupRow, const TListGroup &group) const
{
    const QFontMetrics &fm = groupFonts().captionMetrics;
    const QRect row = visual(groupRow);
    const int left = row.left() + ExpandStripWidth + 5;
    const QRect count = visual(countRect(groupRow, group));
    // Tested after mirroring, which leaves a null rectangle null. In a narrow row the caption's
    // width stops at 0 instead of going negative.
    const int right = count.isNull() ? row.right() - 4 : count.left() - 8;
    return visual(
        QRect(left, groupBaseline(groupRow) - fm.ascent(), std::max(right - left + 1, 0), fm.height()));
}

QRect GroupListGeometry::captionClipRect(const QRect &groupRow, const TListGroup &group) const
{
    const QRect caption = captionRect(groupRow, group);
    // Wider than the caption's own rectangle in height only: a glyph may reach above or below its
    // line of text, but not over the group's line at the bottom.
    return QRect(caption.left(), groupRow.top(), caption.width(),
                 std::max(groupRow.height() - GroupLineWidth, 0));
}

} // namespace Zarvel
