#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

class QPainter;

// The picture of one cell or group row as the list draws it, for the peers' delegates and the
// straight-painter floor. Progress bars, check boxes and expand buttons come from the list's own
// drawing functions, so every peer pays for the same pixels.
namespace CellDrawing {

// The list's row heights as the program's form sets them.
inline constexpr int GroupRowHeight = 34;
inline constexpr int RowHeight = 20;

// Fonts and metrics taken once, not per cell.
struct Style
{
    Style();
    QFont cellFont;
    QFont groupFont;
    QFont countFont;
    QFontMetrics groupMetrics;
    QFontMetrics countMetrics;
    QColor buttonFace;
};
const Style &style();

void drawTextCell(QPainter &p, const QRect &cell, const QString &text);
void drawProgressCell(QPainter &p, const QRect &cell, const QString &text);
void drawCheckCell(QPainter &p, const QRect &cell, const QString &text);
// The grey line that ends a cell on the right and the button-face line under it.
void drawCellLines(QPainter &p, const QRect &cell);
// White with the blue line along the bottom.
void drawGroupFill(QPainter &p, const QRect &row);
// Button, caption and count, and the blue line along the bottom.
void drawGroupRow(QPainter &p, const QRect &row, const QString &caption, int count, bool expanded);
// Cell of logical column 0..5 (name .. description) by its type.
void drawCell(QPainter &p, const QRect &cell, int column, const QString &text);

// The list's header captions, left to right.
const QString &caption(int column);
// The header strip as the list draws it: shaded from white to the button face, each caption
// centred in its section (its beginning where it is wider), a grey line right of each section
// and along the bottom. lefts and widths: the six sections, in strip coordinates.
void drawHeader(QPainter &p, const QRect &strip, const int (&lefts)[6], const int (&widths)[6]);

} // namespace CellDrawing
