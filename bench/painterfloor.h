#pragma once

#include "celldrawing.h"
#include "vectormodel.h"

#include <QImage>
#include <QSize>

#include <vector>

// The list's picture drawn straight with QPainter from plain vectors: header, then the group rows
// (34 px) and module rows (20 px) in view. No widget, no model, no geometry layer: the floor
// under every peer's frame.
class PainterFloor
{
public:
    PainterFloor(const std::vector<VectorModel::Group> &groups, QSize size);

    int scrollRange() const;
    void paint(QImage &image, int scrollY) const;

    static constexpr int HeaderHeight = 20;
    static constexpr int GroupRowHeight = CellDrawing::GroupRowHeight;
    static constexpr int RowHeight = CellDrawing::RowHeight;
    static constexpr int Widths[6] = {200, 80, 100, 100, 50, 50};

private:
    void paintHeader(QPainter &p) const;
    void paintRows(QPainter &p, const QRect &area, int scrollY) const;

    const std::vector<VectorModel::Group> &m_groups;
    QSize m_size;
    std::vector<int> m_groupTops; // content y of each group row
    int m_contentHeight = 0;
};
