/*
 * Paints single cells, group rows and the header strip straight onto a painter, with fonts,
 * metrics and a colour from one shared style. drawCell() chooses the content by column and then
 * lays the grid lines over it; drawGroupRow() fills its background before the button and texts.
 * The cell functions set a pen but no font: they rely on the cell font being set already, which
 * drawGroupRow() and drawHeader() leave behind.
 */
#include "celldrawing.h"

#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/grouplistpainter_p.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListPainter;

using namespace Qt::StringLiterals;

namespace CellDrawing {

namespace {
QFont tahoma(bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    f.setBold(bold);
    return f;
}
} // namespace

// The metrics are built from the fonts, so the fonts must stay declared before them in the struct.
Style::Style()
    : cellFont(tahoma(false)), groupFont(tahoma(true)), countFont(tahoma(false)), groupMetrics(groupFont),
      countMetrics(countFont), buttonFace(QApplication::palette().color(QPalette::Active, QPalette::Button))
{}

const Style &style()
{
    // Built on the first call, which must come after the QApplication exists, since fonts and
    // palette need it; a later palette change is not picked up.
    static const Style s;
    return s;
}

void drawTextCell(QPainter &p, const QRect &cell, const QString &text)
{
    p.setPen(Qt::black);
    // In a cell 80 wide at x 0 the text gets pixels 2 to 78, and pixel 79 stays free for the grid
    // line.
    p.drawText(QRect(cell.left() + 2, cell.top(), std::max(cell.width() - 3, 0), cell.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void drawProgressCell(QPainter &p, const QRect &cell, const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // Zero and negative numbers get their percentage without a bar; text that is no number is
    // shown as it stands. In a cell 20 high the bar takes pixels 2 to 16, two short of the line at
    // 19.
    if (ok && v > 0)
        GroupListPainter::drawProgressBar(p,
                                          QRect(cell.left() + 2, cell.top() + 2,
                                                GroupListGeometry::progressBarLength(v, cell.width()),
                                                std::max(cell.height() - 5, 0)),
                                          v);
    p.setPen(QColor(GroupListPainter::ProgressTextColor));
    p.drawText(cell.adjusted(0, 0, -1, 0), Qt::AlignCenter | Qt::TextSingleLine,
               ok ? QString::number(v) + u'%' : text);
}

void drawCheckCell(QPainter &p, const QRect &cell, const QString &text)
{
    constexpr int size = GroupListGeometry::CheckBoxSize;
    // Only the number 1 ticks the box; text that is no number reads as 0.
    GroupListPainter::drawCheckBox(
        p, QRect(cell.left() + 2, cell.top() + (cell.height() - size) / 2, size, size), text.toInt() == 1);
}

void drawCellLines(QPainter &p, const QRect &cell)
{
    // right() and bottom() are the last pixels inside the cell, so neighbouring cells do not paint
    // over these lines.
    p.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), QColor(GroupListPainter::GridLineColor));
    p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), style().buttonFace);
}

void drawCell(QPainter &p, const QRect &cell, int column, const QString &text)
{
    switch (column) {
    case 2:
        drawProgressCell(p, cell, text);
        break;
    case 4:
        drawCheckCell(p, cell, text);
        break;
    default:
        drawTextCell(p, cell, text);
        break;
    }
    drawCellLines(p, cell);
}

void drawGroupFill(QPainter &p, const QRect &row)
{
    p.fillRect(row, Qt::white);
    constexpr int line = GroupListGeometry::GroupLineWidth;
    p.fillRect(QRect(row.left(), row.bottom() - line + 1, row.width(), line),
               QColor(GroupListPainter::GroupLineColor));
}

void drawGroupRow(QPainter &p, const QRect &row, const QString &caption, int count, bool expanded)
{
    const Style &s = style();
    drawGroupFill(p, row);
    // The deeper of the two descents sets one baseline for both fonts, so neither text reaches
    // into the gap below.
    const int baseline = row.bottom() + 1 - GroupListGeometry::GroupTextBottomGap -
                         std::max(s.groupMetrics.descent(), s.countMetrics.descent());
    constexpr int button = GroupListGeometry::ExpandButtonSize;
    // The button is centred on the caption's text height, not on the row. An empty group gets
    // none.
    const int middle = baseline - s.groupMetrics.ascent() + s.groupMetrics.height() / 2;
    if (count > 0)
        GroupListPainter::drawExpandButton(p, QRect(row.left() + 2, middle - button / 2, button, button),
                                           expanded);
    const QString countText = QString::number(count);
    // With right() at 799 and a count 20 wide, the count starts at 776 and ends at 795. The
    // caption is cut 8 pixels before it.
    const int countLeft = row.right() - 4 - s.countMetrics.horizontalAdvance(countText) + 1;
    const int captionLeft = row.left() + GroupListGeometry::ExpandStripWidth + 5;
    p.setFont(s.groupFont);
    p.setPen(Qt::black);
    p.drawText(QPoint(captionLeft, baseline),
               s.groupMetrics.elidedText(caption, Qt::ElideRight, std::max(countLeft - 8 - captionLeft, 0)));
    p.setFont(s.countFont);
    p.drawText(QPoint(countLeft, baseline), countText);
    p.setFont(s.cellFont);
}

const QString &caption(int column)
{
    static const QString captions[] = {u"Module"_s,     u"Gestartet"_s, u"Fortschritt"_s,
                                       u"Fertig bis"_s, u"Fertig?"_s,   u"Beschreibung"_s};
    // The column is not checked: it must be 0 to 5.
    return captions[column];
}

void drawHeader(QPainter &p, const QRect &strip, const int (&lefts)[6], const int (&widths)[6])
{
    QLinearGradient shade(strip.topLeft(), strip.bottomLeft());
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, style().buttonFace);
    p.fillRect(strip, shade);
    p.setFont(style().cellFont);
    p.setPen(Qt::black);
    for (int c = 0; c < 6; ++c) {
        const QRect r(strip.left() + lefts[c], strip.top(), widths[c], strip.height());
        const QRect text = r.adjusted(2, 0, -2, -1);
        // A caption wider than its section shows its beginning, as in the list.
        const bool fits = p.fontMetrics().horizontalAdvance(caption(c)) <= text.width();
        // Each section's clip is undone by restore(); otherwise the next one would be intersected
        // with it and its caption lost. Font and pen are set before the loop and survive.
        p.save();
        p.setClipRect(text, Qt::IntersectClip);
        p.drawText(text, (fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                   caption(c));
        p.restore();
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor(GroupListPainter::HeaderLineColor));
    }
    p.fillRect(QRect(strip.left(), strip.bottom(), strip.width(), 1),
               QColor(GroupListPainter::HeaderLineColor));
}

} // namespace CellDrawing
