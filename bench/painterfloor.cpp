/*
 * Paints one scrolled page of grouped rows with plain QPainter calls. The constructor adds up the
 * heights once, giving each group its y in the content; a paint then finds the first group in view
 * by binary search and draws downwards until the page is full. The groups are held by reference,
 * so the vector must outlive the painter and its row counts must not change.
 */
#include "painterfloor.h"

#include "celldrawing.h"
#include <zarvel/list/private/grouplistpainter_p.h>

#include <QPainter>

#include <algorithm>

PainterFloor::PainterFloor(const std::vector<VectorModel::Group> &groups, QSize size)
    : m_groups(groups), m_size(size)
{
    m_groupTops.reserve(groups.size());
    for (const VectorModel::Group &g : groups) {
        m_groupTops.push_back(m_contentHeight);
        // Groups of 3 and 5 rows start at 0 and 34 + 3 * 20 = 94, and the content ends at 94 + 34
        // + 5 * 20 = 228.
        m_contentHeight += GroupRowHeight + int(g.rows.size()) * RowHeight;
    }
}

int PainterFloor::scrollRange() const
{
    return std::max(m_contentHeight - (m_size.height() - HeaderHeight), 0);
}

void PainterFloor::paintHeader(QPainter &p) const
{
    int lefts[6];
    for (int c = 0, x = 0; c < 6; x += Widths[c], ++c)
        lefts[c] = x;
    CellDrawing::drawHeader(p, QRect(0, 0, m_size.width(), HeaderHeight), lefts, Widths);
}

void PainterFloor::paint(QImage &image, int scrollY) const
{
    QPainter p(&image);
    const QRect area(0, HeaderHeight, m_size.width(), m_size.height() - HeaderHeight);
    p.fillRect(area, Qt::white);
    // A first row scrolled part way out starts above the area; the clip keeps it off the header's
    // strip.
    p.setClipRect(area);
    p.setFont(CellDrawing::style().cellFont);
    paintRows(p, area, scrollY);
    p.setClipping(false);
    paintHeader(p);
}

void PainterFloor::paintRows(QPainter &p, const QRect &area, int scrollY) const
{
    // The group that holds the first row in view, then rows downwards until the area is full.
    auto it = std::upper_bound(m_groupTops.begin(), m_groupTops.end(), scrollY);
    // With tops 0 and 94, scrollY 60 gives group 0 and row (60 - 34) / 20 = 1, which starts 6 px
    // above the area; scrollY 94 gives group 1 and local -1, its group row.
    size_t g = it == m_groupTops.begin() ? 0 : size_t(it - m_groupTops.begin() - 1);
    int local = scrollY - (m_groupTops.empty() ? 0 : m_groupTops[g]) < GroupRowHeight
                    ? -1
                    : (scrollY - m_groupTops[g] - GroupRowHeight) / RowHeight;
    for (; g < m_groups.size(); ++g, local = -1) {
        const VectorModel::Group &group = m_groups[g];
        const int top = HeaderHeight + m_groupTops[g] - scrollY;
        if (local < 0) {
            if (top >= area.bottom())
                return;
            CellDrawing::drawGroupRow(p, QRect(0, top, m_size.width(), GroupRowHeight), group.caption,
                                      int(group.rows.size()), true);
            local = 0;
        }
        for (size_t r = size_t(local); r < group.rows.size(); ++r) {
            const int rowTop = top + GroupRowHeight + int(r) * RowHeight;
            if (rowTop > area.bottom())
                return;
            const QRect row(0, rowTop, m_size.width(), RowHeight);
            p.fillRect(QRect(row.left(), row.bottom(), row.width(), 1), CellDrawing::style().buttonFace);
            int x = 0;
            for (int c = 0; c < 6; ++c) {
                CellDrawing::drawCell(p, QRect(x, rowTop, Widths[c], RowHeight), c, group.rows[r].texts[c]);
                x += Widths[c];
            }
        }
    }
}
