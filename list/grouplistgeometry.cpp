#include "grouplistgeometry_p.h"

#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QFontMetrics>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

GroupListGeometry::GroupListGeometry(const TGroupList &list) : m_list(list) {}

int GroupListGeometry::viewportWidth() const
{
    return m_list.viewport()->width();
}

int GroupListGeometry::viewportHeight() const
{
    return m_list.viewport()->height();
}

// The setters keep the heights within their bounds.
int GroupListGeometry::groupRowHeight() const
{
    return m_list.groupItemHeight();
}

int GroupListGeometry::cellHeight() const
{
    return m_list.itemHeight();
}

int GroupListGeometry::moduleRowHeight() const
{
    const TPreviewSettings *preview = m_list.previewSettings();
    return cellHeight() + (preview->active() ? preview->height() : 0);
}

qint64 GroupListGeometry::contentHeight() const
{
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

qint64 GroupListGeometry::scrollRange() const
{
    return std::max(contentHeight() - rowArea().height(), qint64(0));
}

// --- scrolling ---

void GroupListGeometry::setScrollTop(qint64 top)
{
    m_scrollTop = std::clamp(top, qint64(0), scrollRange());
}

int GroupListGeometry::scrollBarMaximum() const
{
    return scrollBarScaled() ? ScrollBarUnits : int(scrollRange());
}

long long GroupListGeometry::scrollBarUnitsOf(qint64 pixels) const
{
    if (!scrollBarScaled())
        return pixels;
    return std::llround(double(pixels) / double(scrollRange()) * ScrollBarUnits);
}

int GroupListGeometry::scrollBarPageStep() const
{
    return int(std::max(scrollBarUnitsOf(rowArea().height()), 1LL));
}

int GroupListGeometry::scrollBarSingleStep() const
{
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
    return int(std::clamp(scrollBarUnitsOf(top), 0LL, (long long)scrollBarMaximum()));
}

// --- rows ---

void GroupListGeometry::ensureRows() const
{
    if (m_rowsValid && m_shift.group >= 0) {
        const qint64 height = qint64(m_shift.delta) * moduleRowHeight();
        for (size_t g = size_t(m_shift.group) + 1; g < m_spans.size(); ++g) {
            m_spans[g].firstIndex += m_shift.delta;
            m_spans[g].top += height;
        }
    }
    m_shift = {};
    if (m_rowsValid)
        return;
    m_spans.clear();
    m_spans.reserve(m_store->groups().size());
    int index = 0;
    qint64 top = 0;
    for (const TListGroup *group : m_store->groups()) {
        m_spans.push_back({index, top});
        const int rows = group->isExpanded() ? group->rowCount() : 0;
        index += 1 + rows;
        top += groupRowHeight() + qint64(rows) * moduleRowHeight();
    }
    m_rowsValid = true;
}

void GroupListGeometry::groupRowsChanged(int group, int delta)
{
    if (!m_rowsValid)
        return;
    if (m_shift.group >= 0)
        m_rowsValid = false;
    else
        m_shift = {group, delta};
}

int GroupListGeometry::shownRowCount() const
{
    return m_store->groupCount() + m_store->shownRowCount();
}

GroupListRow GroupListGeometry::makeRow(int group, int local) const
{
    const Span &span = m_spans[size_t(group)];
    const TListGroup *g = m_store->group(size_t(group));
    GroupListRow row;
    row.index = span.firstIndex + local;
    row.top = local == 0 ? span.top : span.top + groupRowHeight() + qint64(local - 1) * moduleRowHeight();
    row.node = local == 0 ? g->node() : g->rowAt(local - 1);
    const qint64 y = std::clamp(row.top - m_scrollTop, qint64(-FarOffView), qint64(FarOffView));
    row.rect = QRect(0, int(y), viewportWidth(), local == 0 ? groupRowHeight() : moduleRowHeight());
    return row;
}

int GroupListGeometry::spanOfIndex(int index) const
{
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
    if (contentY < 0 || contentY >= contentHeight())
        return {};
    ensureRows();
    const auto it = std::upper_bound(m_spans.begin(), m_spans.end(), contentY,
                                     [](qint64 cy, const Span &s) { return cy < s.top; });
    const int group = int(it - m_spans.begin()) - 1;
    const qint64 offset = contentY - m_spans[size_t(group)].top;
    if (offset < groupRowHeight())
        return makeRow(group, 0);
    return makeRow(group, 1 + int((offset - groupRowHeight()) / moduleRowHeight()));
}

GroupListRow GroupListGeometry::rowOf(PGLItem node) const
{
    if (!node || !node->group || !m_store->holds(node->group))
        return {};
    const TListGroup *group = node->group;
    ensureRows();
    const int g = group->node()->index;
    if (node->isGroup)
        return makeRow(g, 0);
    const int index = group->indexOfRow(node);
    if (!group->isExpanded() || index < 0)
        return {};
    return makeRow(g, 1 + index);
}

std::pair<int, int> GroupListGeometry::rowsInView() const
{
    const QRect area = rowArea();
    const GroupListRow first = rowAt(area.top());
    if (area.isEmpty() || !first.isValid())
        return {0, -1};
    const GroupListRow last = rowAt(area.bottom());
    return {first.index, last.isValid() ? last.index : shownRowCount() - 1};
}

// --- columns ---

void GroupListGeometry::ensureSections() const
{
    if (m_sectionsValid)
        return;
    m_sections.clear();
    const TGroupListColumns *columns = m_list.columns();
    const TPreviewSettings *preview = m_list.previewSettings();
    // Summed wide: many wide columns add up past int. Sections end at the widest a widget can
    // be, those beyond it empty there, so every edge and sum of them stays inside int.
    qint64 x = 0;
    for (int v = 0; v < columns->count(); ++v) {
        const int column = columns->logicalIndex(v);
        if (column == 0 && m_list.groupColumnDisplay() == TGroupList::gdHidden)
            continue;
        if (preview->active() && column == preview->column())
            continue;
        const int width = columns->item(column)->width();
        const qint64 left = qMin<qint64>(x, QWIDGETSIZE_MAX);
        const qint64 right = qMin<qint64>(x + width, QWIDGETSIZE_MAX);
        m_sections.append({column, QRect(int(left), 0, int(right - left), HeaderHeight)});
        x += width;
    }
    m_sectionsValid = true;
}

const QList<GroupListSection> &GroupListGeometry::sections() const
{
    ensureSections();
    return m_sections;
}

int GroupListGeometry::sectionAt(int x) const
{
    for (const GroupListSection &s : sections()) {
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
    int nearest = std::abs(x - (all.last().rect.right() + 1));
    for (const GroupListSection &s : all)
        nearest = std::min(nearest, std::abs(x - s.rect.left()));
    return nearest;
}

int GroupListGeometry::borderAt(int x) const
{
    // The last border within reach wins, so a section shrunk to nothing can still be widened.
    int column = -1;
    for (const GroupListSection &s : sections()) {
        if (std::abs(x - (s.rect.right() + 1)) <= BorderGrabWidth)
            column = s.column;
    }
    return column;
}

int GroupListGeometry::sortColumnAt(int x) const
{
    const QList<GroupListSection> &all = sections();
    if (all.isEmpty() || distanceToSectionEdge(x) <= SortEdgeMargin)
        return -1;
    const int column = sectionAt(x);
    return column >= 0 ? column : (x > all.last().rect.right() ? all.last().column : -1);
}

QRect GroupListGeometry::sectionRect(int column) const
{
    for (const GroupListSection &s : sections()) {
        if (s.column == column)
            return s.rect;
    }
    return QRect();
}

QRect GroupListGeometry::fullSortIndicatorRect(const QRect &section) const
{
    constexpr int w = 9, h = 5, rightGap = 4;
    return QRect(section.right() - rightGap - w + 1, section.top() + (section.height() - h) / 2, w, h);
}

QRect GroupListGeometry::sortIndicatorRect(const QRect &section) const
{
    return fullSortIndicatorRect(section) & section.adjusted(0, 0, -1, 0);
}

QRect GroupListGeometry::headerCaptionRect(const QRect &section, bool sorted) const
{
    QRect r = section.adjusted(2, 0, -2, -1);
    if (sorted)
        r.setRight(fullSortIndicatorRect(section).left() - 2);
    return r;
}

// --- parts of a module row ---

QRect GroupListGeometry::cellRect(const QRect &row, int column) const
{
    const QRect section = sectionRect(column);
    if (section.isNull())
        return QRect();
    return QRect(section.left(), row.top(), section.width(), std::min(cellHeight(), row.height()));
}

QRect GroupListGeometry::nodeCellRect(const GroupListRow &row, int column) const
{
    if (!row.isValid())
        return QRect();
    if (!row.node->isGroup)
        return cellRect(row.rect, column);
    const QRect section = sectionRect(column);
    return section.isNull() ? QRect()
                            : QRect(section.left(), row.rect.top(), section.width(), row.rect.height());
}

QRect GroupListGeometry::cellTextRect(const QRect &cell) const
{
    return QRect(cell.left() + 2, cell.top(), std::max(cell.width() - 3, 0), cell.height());
}

QRect GroupListGeometry::previewRect(const QRect &row) const
{
    if (!m_list.previewSettings()->active())
        return QRect();
    return QRect(row.left(), row.top() + cellHeight(), row.width(), row.height() - cellHeight());
}

QRect GroupListGeometry::previewTextRect(const QRect &row) const
{
    const QRect band = previewRect(row);
    return band.isNull() ? band : band.adjusted(2, 0, -2, -1);
}

QRect GroupListGeometry::fullCheckBoxRect(const QRect &cell) const
{
    return QRect(cell.left() + 2, cell.top() + (cell.height() - CheckBoxSize) / 2, CheckBoxSize,
                 CheckBoxSize);
}

QRect GroupListGeometry::checkBoxRect(const QRect &cell) const
{
    return fullCheckBoxRect(cell) & cell.adjusted(0, 0, -1, 0);
}

QRect GroupListGeometry::checkBoxHitRect(const GroupListRow &row, int column) const
{
    const TGroupListColumn *item = m_list.columns()->item(column);
    if (!row.isValid() || row.node->isGroup || column < 1 || !item ||
        item->columnType() != TGroupListColumn::ctCheckBox)
        return QRect();
    const QRect cell = cellRect(row.rect, column);
    return cell.isNull() ? QRect() : checkBoxRect(cell);
}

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
    return QRect(cell.left() + 2, cell.top() + 2, progressBarLength(percent, cell.width()),
                 std::max(cell.height() - 5, 0));
}

int GroupListGeometry::columnAt(const GroupListRow &row, QPoint p) const
{
    if (!row.isValid() || row.node->isGroup || !row.rect.contains(p))
        return -1;
    const QRect preview = previewRect(row.rect);
    if (!preview.isNull() && preview.contains(p))
        return m_list.previewSettings()->column();
    for (const GroupListSection &s : sections()) {
        if (p.x() >= s.rect.left() && p.x() < s.rect.right())
            return s.column;
    }
    return -1;
}

// --- parts of a group row ---

const GroupListGeometry::GroupFonts &GroupListGeometry::groupFonts() const
{
    if (!m_groupFonts) {
        const QFont caption = m_list.groupFont()->font();
        const QFont count = m_list.groupCountFont()->font();
        m_groupFonts.emplace(GroupFonts{caption, count, QFontMetrics(caption), QFontMetrics(count)});
    }
    return *m_groupFonts;
}

int GroupListGeometry::groupBaseline(const QRect &groupRow) const
{
    const GroupFonts &fonts = groupFonts();
    const int textBottom = groupRow.top() + groupRow.height() - GroupTextBottomGap;
    return textBottom - std::max(fonts.captionMetrics.descent(), fonts.countMetrics.descent());
}

QRect GroupListGeometry::expandButtonRect(const QRect &groupRow) const
{
    // Level with the caption.
    const QFontMetrics &fm = groupFonts().captionMetrics;
    const int middle = groupBaseline(groupRow) - fm.ascent() + fm.height() / 2;
    return QRect(groupRow.left() + 2, middle - ExpandButtonSize / 2, ExpandButtonSize, ExpandButtonSize);
}

QString GroupListGeometry::countText(const TListGroup &group)
{
    return QString::number(group.rowCount());
}

QRect GroupListGeometry::countRect(const QRect &groupRow, const TListGroup &group) const
{
    if (!m_list.groupShowCount())
        return QRect();
    const QFontMetrics &fm = groupFonts().countMetrics;
    const int width = fm.horizontalAdvance(countText(group));
    const int right = groupRow.right() - 4;
    return QRect(right - width + 1, groupBaseline(groupRow) - fm.ascent(), width, fm.height());
}

QRect GroupListGeometry::captionRect(const QRect &groupRow, const TListGroup &group) const
{
    const QFontMetrics &fm = groupFonts().captionMetrics;
    const int left = groupRow.left() + ExpandStripWidth + 5;
    const QRect count = countRect(groupRow, group);
    const int right = count.isNull() ? groupRow.right() - 4 : count.left() - 8;
    return QRect(left, groupBaseline(groupRow) - fm.ascent(), std::max(right - left + 1, 0), fm.height());
}

QRect GroupListGeometry::captionClipRect(const QRect &groupRow, const TListGroup &group) const
{
    const QRect caption = captionRect(groupRow, group);
    return QRect(caption.left(), groupRow.top(), caption.width(),
                 std::max(groupRow.height() - GroupLineWidth, 0));
}
