#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "cuttextlayouts_p.h"
#include "fittedtext_p.h"
#include "grouplistappearance_p.h"
#include "grouplistgeometry_p.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class PixelSnap;
class QPainter;

namespace Zarvel {

class TGLTexts;
class TGroupList;

// Draws one frame of a TGroupList at the places its geometry gives: the rows in view and the
// background on the viewport, the header on its own strip. Only the rows in view are touched.
class ZARVEL_LIST_EXPORT GroupListPainter
{
public:
    GroupListPainter(const TGroupList &list, QPainter &painter);

    // Paints the rows that lie in exposed (viewport coordinates); returns the number of rows it
    // visited.
    int paint(const QRect &exposed);
    // Paints the header strip (header coordinates).
    void paintHeader();

    using ProgressColors = GroupListAppearance::ProgressColors;
    // The list's own level colours.
    static ProgressColors progressColors(int percent);
    // The bar is shaded from the light colour at its top to the full one at its middle and
    // back to the light one at its bottom; it grows from its right end right to left.
    static void drawProgressBar(QPainter &p, const QRect &bar, int percent);
    static void drawProgressBar(QPainter &p, const QRect &bar, const ProgressColors &colors);
    static void drawCheckBox(QPainter &p, const QRect &box, bool checked);
    static void drawExpandButton(QPainter &p, const QRect &button, bool expanded,
                                 const QColor &fill = Qt::white,
                                 const QColor &frame = QColor(0x80, 0x80, 0x80),
                                 const QColor &sign = Qt::black);
    static void drawSortIndicator(QPainter &p, const QRect &area, Qt::SortOrder order,
                                  const QColor &color = QColor(0x60, 0x60, 0x60));

    static constexpr QRgb GridLineColor = 0xC0C0C0;
    static constexpr QRgb HeaderLineColor = 0xA0A0A0;
    static constexpr QRgb GroupLineColor = 0x7BA4E0;
    static constexpr QRgb ProgressTextColor = 0x0000FF;

private:
    // The columns' fonts, colours and fitters, for the rows (the header needs none of them).
    void takeColumnFonts();
    // The device pixels of a square logical box: equal sides at every scale; with evenInside, as
    // many pixels on either side of a centred one-line mark.
    static QRect deviceSquare(const PixelSnap &snap, const QRect &logical, bool evenInside);
    void paintGroupRow(const GroupListRow &row);
    void paintModuleRow(const GroupListRow &row);
    void paintCell(const QRect &cell, int column, const TGLConstTexts &texts, bool selected);
    void paintFocusFrame(const QRect &frame, bool selected);
    // The style's check box, for a list that follows the palette.
    void drawStyledCheckBox(const QRect &box, bool checked);
    void useFont(const QFont &font);
    const TextFitter &previewFitter();
    // Text on one line that leaves no ink outside clip, not even combining marks piled above it.
    // Only the beginning that can show inside clip is drawn; a centred text too wide for rect
    // shows its beginning.
    void drawClippedText(const QRect &clip, const QRect &rect, int flags, QAnyStringView text,
                         const TextFitter &fitter);
    // Draws a text from its kept layout as drawText(rect, flags, text) would; false when it has
    // to be laid out as such.
    bool drawKeptText(const QRect &clip, const QRect &rect, int flags, const QString &text);

    const TGroupList &m_list;
    const GroupListGeometry &m_geometry;
    QPainter &m_painter;
    const GroupListAppearance m_look;
    bool m_showSelection;
    // The row that draws the focus cue: none until the window shows the keyboard focus.
    PGLItem m_focusCueNode;
    // The clip of every row drawn, set once per frame.
    QRect m_area;
    // Per logical column, taken once per frame.
    QList<QFont> m_fonts;
    QList<QColor> m_textColors;
    std::vector<const TextFitter *> m_fitters;
    const TextFitter *m_previewFitter = nullptr;
    TextFitter m_captionFitter;
    // Kept by the list from frame to frame.
    CutTextLayouts &m_cutTexts;
    KeptFitters &m_keptFitters;
    // Latin-1 texts widened for drawing, one cell at a time.
    QString m_buffer;
};

} // namespace Zarvel
