#include "grouplistpainter_p.h"

#include "grouplistfocus_p.h"
#include "tgrouplist_p.h"
#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/core/focusvisibility.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistrowprovider.h>

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

namespace Zarvel {

using namespace Qt::StringLiterals;

namespace {
// Progress and done texts are decimal integers; anything else reads as no number. The number is
// read where the list keeps the characters, a text of any length is not copied for it.
std::optional<int> readInteger(QAnyStringView text)
{
    bool ok = false;
    const int v = text.visit([&ok](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            // The text as shown on one line: line separators at its ends are blanks around it.
            const auto blank = [](QChar c) {
                return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u' ' ||
                       (c >= u'\t' && c <= u'\r');
            };
            qsizetype from = 0, to = view.size();
            while (from < to && blank(view[from]))
                ++from;
            while (to > from && blank(view[to - 1]))
                --to;
            return view.sliced(from, to - from).toInt(&ok, 10);
        } else if constexpr (std::is_same_v<View, QLatin1String>) {
            return view.toInt(&ok, 10);
        } else { // the list stores no UTF-8
            return view.toString().toInt(&ok, 10);
        }
    });
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Text layout breaks lines at U+2028 and U+2029 even on a single line; they show as spaces.
QString oneLine(QString text)
{
    // text was taken by value, so the loop changes a copy and the caller's string stays as it is.
    for (QChar &c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

// Column 0 is the group column; column i shows text i - 1.
QAnyStringView textOf(const TGLConstTexts &texts, int column)
{
    return column >= 1 ? texts.view(column - 1) : QAnyStringView();
}
} // namespace

GroupListPainter::GroupListPainter(const TGroupList &list, QPainter &painter)
    : m_list(list), m_geometry(TGroupListPrivate::get(&list)->geometry), m_painter(painter), m_look(list),
      m_showSelection(!list.hideSelection() || list.hasFocus()),
      m_focusCueNode(FocusVisibility::showsCue(&list) ? GroupListFocus::of(list).row.node : nullptr),
      m_captionFitter(m_geometry.groupFonts().captionMetrics),
      m_cutTexts(TGroupListPrivate::get(&list)->cutTexts),
      m_keptFitters(TGroupListPrivate::get(&list)->fitters)
{
    m_buffer.reserve(256);
    m_keptFitters.beginFrame();
    // Right to left the places are mirrored, not the texts: each text takes its own direction
    // from its letters, so "Fertig?" keeps its question mark at its end.
    if (m_geometry.isRightToLeft())
        m_painter.setLayoutDirection(Qt::LayoutDirectionAuto);
}

void GroupListPainter::takeColumnFonts()
{
    const TGroupListColumns *columns = m_list.columns();
    for (int c = 0; c < columns->count(); ++c) {
        const TGroupListColumn *column = columns->item(c);
        QFont font = m_look.cellFont(*column);
        if (column->columnType() == TGroupListColumn::ctURL) {
            const TFont::TFontStyles style = m_list.urlSettings()->fontStyle();
            font.setUnderline(style.testFlag(TFont::fsUnderline));
            font.setBold(style.testFlag(TFont::fsBold));
            font.setItalic(style.testFlag(TFont::fsItalic));
        }
        m_fitters.push_back(&m_keptFitters.of(font, m_painter.device()));
        m_fonts.append(font);
        m_textColors.append(m_look.cellText(*column));
    }
}

int GroupListPainter::paint(const QRect &exposed)
{
    takeColumnFonts();
    const QRect area = m_geometry.rowArea();
    m_painter.fillRect(exposed & area, m_look.rowBackground);

    int painted = 0;
    m_painter.save();
    m_painter.setClipRect(area);
    m_area = area;
    const auto [first, last] = m_geometry.rowsInView();
    // Runs of rows of one group painted, for a provider that fills in their texts (later, so the
    // list it writes to is the one painting, which only paintEvent() holds as const).
    TGroupListRowProvider *provider = m_list.rowProvider();
    const TListGroup *runGroup = nullptr;
    int runFirst = 0;
    int runEnd = 0;
    const auto tellRun = [&] {
        if (runGroup)
            provider->rowsShown(const_cast<TGroupList &>(m_list), runGroup->node()->index, runFirst,
                                runEnd - runFirst);
        runGroup = nullptr;
    };
    for (int i = first; i <= last; ++i, ++painted) {
        const GroupListRow row = m_geometry.row(i);
        if (!row.rect.intersects(exposed))
            continue;
        if (m_list.isGroup(row.node)) {
            paintGroupRow(row);
        } else {
            paintModuleRow(row);
            if (provider) {
                const TListGroup *group = row.node->group;
                const int place = group->indexOfRow(row.node);
                if (group != runGroup || place != runEnd) {
                    tellRun();
                    runGroup = group;
                    runFirst = place;
                }
                runEnd = place + 1;
            }
        }
    }
    if (provider)
        tellRun();
    m_painter.restore();
    return painted;
}

void GroupListPainter::paintHeader()
{
    const QRect header = m_geometry.headerRect();
    QLinearGradient shade(header.topLeft(), header.bottomLeft());
    shade.setColorAt(0, m_look.headerTop);
    shade.setColorAt(1, m_look.headerBottom);
    m_painter.fillRect(header, shade);

    // Sections stand where the viewport's columns do.
    m_painter.save();
    m_painter.translate(m_geometry.headerOffset(), 0);
    const PixelSnap snap(&m_painter);
    const Qt::Edge endEdge = m_geometry.isRightToLeft() ? Qt::LeftEdge : Qt::RightEdge;
    const TGroupListColumns *columns = m_list.columns();
    for (const GroupListSection &section : m_geometry.sections()) {
        const QRect r = section.rect;
        if (r.isEmpty())
            continue;
        const TGroupListColumn *column = columns->item(section.column);
        const bool sorted = section.column == m_list.sortColumn();
        m_painter.setFont(m_look.headerFont(*column));
        m_painter.setPen(m_look.headerText(*column));
        // A caption wider than its section shows its beginning rather than its middle.
        const QRect captionRect = m_geometry.headerCaptionRect(r, sorted);
        const QString caption = column->caption();
        const TextFitter &fitter = m_keptFitters.of(m_painter.font(), m_painter.device());
        const TextFitter::Fitted shown = fitter.fit(caption, captionRect.width(), m_buffer);
        const int width = fitter.metrics().horizontalAdvance(shown.text);
        const bool fits = shown.whole && width <= captionRect.width();
        m_painter.save();
        m_painter.setClipRect(captionRect, Qt::IntersectClip);
        if (fits)
            m_painter.drawText(m_geometry.headerCentringRect(r, sorted, width),
                               Qt::AlignCenter | Qt::TextSingleLine | Qt::AlignAbsolute, shown.text);
        else
            m_painter.drawText(captionRect,
                               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::AlignAbsolute,
                               shown.text);
        m_painter.restore();
        if (sorted) {
            m_painter.save();
            m_painter.setClipRect(m_geometry.sortIndicatorRect(r), Qt::IntersectClip);
            drawSortIndicator(m_painter, m_geometry.fullSortIndicatorRect(r), m_list.sortOrder(),
                              m_look.sortIndicator);
            m_painter.restore();
        }
        snap.fill(snap.edge(snap.toDevice(r), endEdge), m_look.headerLine);
    }
    m_painter.restore();
    const PixelSnap headerSnap(&m_painter);
    headerSnap.fill(headerSnap.edge(headerSnap.toDevice(header), Qt::BottomEdge), m_look.headerLine);
}

void GroupListPainter::paintGroupRow(const GroupListRow &row)
{
    const TListGroup &group = *m_list.groupOfNode(row.node);
    const QRect r = row.rect;
    const bool selected = m_showSelection && m_list.isSelected(row.node);
    m_painter.fillRect(r, selected ? m_look.highlight : m_look.groupBackground);
    m_painter.fillRect(QRect(r.left(), r.bottom() - GroupListGeometry::GroupLineWidth + 1, r.width(),
                             GroupListGeometry::GroupLineWidth),
                       m_look.groupLine);

    if (m_list.showNodes() && group.rowCount() > 0)
        drawExpandButton(m_painter, m_geometry.expandButtonRect(r), group.isExpanded(), m_look.expandFill,
                         m_look.expandFrame, m_look.expandSign);

    const GroupListGeometry::GroupFonts &fonts = m_geometry.groupFonts();
    const int baseline = m_geometry.groupBaseline(r);
    const QRect caption = m_geometry.captionRect(r, group);
    m_painter.setFont(fonts.caption);
    m_painter.setPen(selected ? m_look.selectedGroupText : m_look.groupCaption);
    m_painter.setClipRect(m_geometry.captionClipRect(r, group) & m_area);
    // Eliding a beginning that reaches past the width cuts it where the whole caption would be cut.
    const QAnyStringView captionText = m_list.nodeTexts(row.node).view(0);
    const TextFitter::Fitted shown = m_captionFitter.fit(captionText, caption.width(), m_buffer);
    QString elided = fonts.captionMetrics.elidedText(shown.text, Qt::ElideRight, caption.width());
    if (!shown.whole && elided == shown.text) // a beginning kerned narrower than the width
        elided =
            fonts.captionMetrics.elidedText(oneLine(captionText.toString()), Qt::ElideRight, caption.width());
    // Right to left the caption ends where it begins left to right: beside the button.
    const int captionX = m_geometry.isRightToLeft()
                             ? caption.right() + 1 - fonts.captionMetrics.horizontalAdvance(elided)
                             : caption.left();
    m_painter.drawText(QPoint(captionX, baseline), elided);
    m_painter.setClipRect(m_area);

    const QRect count = m_geometry.countRect(r, group);
    if (!count.isNull()) {
        m_painter.setFont(fonts.count);
        m_painter.setPen(selected ? m_look.selectedGroupText : m_look.groupCount);
        m_painter.drawText(QPoint(count.left(), baseline), GroupListGeometry::countText(group));
    }
    if (m_focusCueNode == row.node)
        paintFocusFrame(r.adjusted(1, 1, -1, -GroupListGeometry::GroupLineWidth), selected);
}

void GroupListPainter::paintModuleRow(const GroupListRow &row)
{
    const QRect r = row.rect;
    const TGLConstTexts texts = m_list.nodeTexts(row.node);
    const bool selected = m_showSelection && m_list.isSelected(row.node);
    m_painter.fillRect(r, selected ? m_look.highlight : m_look.rowBackground);

    const PixelSnap snap(&m_painter);
    for (const GroupListSection &section : m_geometry.sections()) {
        const QRect cell = m_geometry.cellRect(r, section.column);
        if (cell.isEmpty())
            continue;
        paintCell(cell, section.column, texts, selected);
        snap.fill(snap.edge(snap.toDevice(cell), m_geometry.isRightToLeft() ? Qt::LeftEdge : Qt::RightEdge),
                  m_look.gridLine);
    }

    const QRect preview = m_geometry.previewTextRect(r);
    if (!preview.isNull()) {
        useFont(m_look.previewFont());
        m_painter.setPen(selected ? m_look.highlightText : m_look.previewText);
        drawClippedText(m_geometry.previewRect(r), preview,
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        textOf(texts, m_list.previewSettings()->column()), previewFitter());
    }
    snap.fill(snap.edge(snap.toDevice(r), Qt::BottomEdge), m_look.rowLine);
    if (m_focusCueNode == row.node)
        paintFocusFrame(r.adjusted(1, 1, -1, -1), selected);
}

void GroupListPainter::useFont(const QFont &font)
{
    // Setting a font resolves it again even when it is the same, once per cell otherwise.
    if (m_painter.font() != font)
        m_painter.setFont(font);
}

const TextFitter &GroupListPainter::previewFitter()
{
    if (!m_previewFitter)
        m_previewFitter = &m_keptFitters.of(m_look.previewFont(), m_painter.device());
    return *m_previewFitter;
}

void GroupListPainter::paintCell(const QRect &cell, int column, const TGLConstTexts &texts, bool selected)
{
    const TGroupListColumn *c = m_list.columns()->item(column);
    useFont(m_fonts.value(column));
    const TextFitter &fitter = *m_fitters[size_t(column)];
    switch (c->columnType()) {
    case TGroupListColumn::ctProgress: {
        const QAnyStringView text = textOf(texts, column);
        const std::optional<int> value = readInteger(text);
        if (value && *value > 0)
            drawProgressBar(m_painter, m_geometry.progressBarRect(cell, *value),
                            m_look.progress(*value, selected));
        m_painter.setPen(m_look.progressText(selected));
        // A text that is no number is shown as it is.
        const QString number = value ? QString::number(*value) + u'%' : QString();
        drawClippedText(cell, cell.adjusted(0, 0, -1, 0), Qt::AlignCenter | Qt::TextSingleLine,
                        value ? QAnyStringView(number) : text, fitter);
        break;
    }
    case TGroupListColumn::ctCheckBox: {
        const QRect shown = m_geometry.checkBoxRect(cell);
        if (shown.isEmpty())
            break;
        // Clipped on device pixels where the cell's line begins: the box keeps its whole square.
        const PixelSnap snap(&m_painter);
        snap.clip(snap.toDevice(m_geometry.isRightToLeft() ? cell.adjusted(1, 0, 0, 0)
                                                           : cell.adjusted(0, 0, -1, 0)));
        const bool checked = readInteger(textOf(texts, column)) == 1;
        if (m_look.followsPalette())
            drawStyledCheckBox(m_geometry.fullCheckBoxRect(cell), checked);
        else
            drawCheckBox(m_painter, m_geometry.fullCheckBoxRect(cell), checked);
        m_painter.setClipRect(m_area);
        break;
    }
    case TGroupListColumn::ctText:
    case TGroupListColumn::ctURL:
        m_painter.setPen(selected ? m_look.highlightText : m_textColors.value(column));
        drawClippedText(cell, m_geometry.cellTextRect(cell),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, textOf(texts, column), fitter);
        break;
    }
}

void GroupListPainter::drawClippedText(const QRect &clip, const QRect &rect, int flags, QAnyStringView text,
                                       const TextFitter &fitter)
{
    if (text.isEmpty())
        return;
    const QRect shownClip = clip & m_area;
    // Ink shows from the text's start to the clip's right end.
    const TextFitter::Fitted shown = fitter.fit(text, shownClip.right() + 1 - rect.left(), m_buffer);
    if (!shown.whole && (flags & Qt::AlignHCenter))
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    // Right to left a whole text stands at the cell's right end; a cut one fills the cell from
    // its beginning, as left to right.
    if (m_geometry.isRightToLeft() && (flags & Qt::AlignLeft) && shown.whole &&
        fitter.metrics().horizontalAdvance(shown.text) <= rect.width())
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    flags |= Qt::AlignAbsolute;
    // The rows are drawn inside the row area's clip alone, so the cell's clip replaces it and the
    // area's comes back: no state saved and restored per cell.
    if (!drawKeptText(shownClip, rect, flags, shown.text)) {
        m_painter.setClipRect(shownClip);
        m_painter.drawText(rect, flags, shown.text);
    }
    m_painter.setClipRect(m_area);
}

bool GroupListPainter::drawKeptText(const QRect &clip, const QRect &rect, int flags, const QString &text)
{
    const QFont &font = m_painter.font();
    const Qt::LayoutDirection direction = m_painter.layoutDirection();
    // A rectangle text draws its lines of decoration after its glyphs, and right to left it is
    // aligned from the other end. A painter's own direction is Auto unless told otherwise.
    if (direction == Qt::RightToLeft || m_geometry.isRightToLeft() || font.underline() || font.overline() ||
        font.strikeOut() || (flags & (Qt::AlignRight | Qt::AlignJustify)))
        return false;
    const QTextLayout *layout = m_cutTexts.layout(text, font, direction);
    if (!layout)
        return false;
    // Placed and clipped as a rectangle text on one line: its line's height (in fractions, not
    // rounded) centred or set at the bottom, centred across by its advance, and clipped to the
    // rectangle where its natural width leaves it.
    const QTextLine line = layout->lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const QRectF r(rect);
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    const bool centred = flags & Qt::AlignHCenter;
    const qreal width = line.naturalTextWidth();
    const QRectF bounds(r.x() + (centred ? (r.width() - width) / 2 : 0), r.y() + yoff, width, height);
    m_painter.setClipRect(r.contains(bounds) ? clip : clip & rect);
    line.draw(&m_painter,
              QPointF(r.x() + (centred ? (r.width() - line.horizontalAdvance()) / 2 : 0), r.y() + yoff));
    return true;
}

void GroupListPainter::paintFocusFrame(const QRect &frame, bool selected)
{
    const QColor color = selected ? m_look.selectedFocusFrame : m_look.focusFrame;
    const PixelSnap snap(&m_painter);
    // At one device pixel per pixel the pen's dots (one on, two off) lie on whole pixels, as
    // the list has always shown them; a denser screen scales the pen's dashes unevenly, so the
    // same pattern is laid on device pixels there, round(scale) wide on every edge alike.
    if (snap.scale() == 1)
        FocusVisibility::drawFrame(m_painter, frame, color);
    else if (!frame.isEmpty())
        snap.dottedFrame(snap.toDevice(frame), color, 2);
}

void GroupListPainter::drawStyledCheckBox(const QRect &box, bool checked)
{
    QStyleOptionButton option;
    option.initFrom(&m_list);
    option.rect = box;
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    m_list.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &m_painter, &m_list);
}

GroupListPainter::ProgressColors GroupListPainter::progressColors(int percent)
{
    return GroupListAppearance::ownProgress(percent);
}

void GroupListPainter::drawProgressBar(QPainter &p, const QRect &bar, int percent)
{
    drawProgressBar(p, bar, progressColors(percent));
}

void GroupListPainter::drawProgressBar(QPainter &p, const QRect &bar, const ProgressColors &colors)
{
    if (bar.isEmpty())
        return;
    QLinearGradient shade(QPointF(bar.left(), bar.top()), QPointF(bar.left(), bar.top() + bar.height()));
    shade.setColorAt(0, colors.light);
    shade.setColorAt(0.5, colors.bar);
    shade.setColorAt(1, colors.light);
    p.fillRect(bar, shade);
}

QRect GroupListPainter::deviceSquare(const PixelSnap &snap, const QRect &logical, bool evenInside)
{
    // Rounded edges alone would give 19 x 18 for a 15 x 15 box at some places of a fractional
    // scale: the side is the rounded logical side, from the rounded top-left corner.
    const QRect placed = snap.toDevice(logical);
    int side = int(std::floor(logical.width() * snap.scale() + 0.5));
    // A mark of one line centred in the square needs an even number of pixels beside it.
    if (evenInside && (side - snap.lineWidth()) % 2 != 0)
        ++side;
    return QRect(placed.topLeft(), QSize(side, side));
}

void GroupListPainter::drawCheckBox(QPainter &p, const QRect &box, bool checked)
{
    const PixelSnap snap(&p);
    const QRect square = deviceSquare(snap, box, false);
    snap.fill(square, Qt::white);
    snap.frame(square, QColor(0x70, 0x70, 0x70));
    if (checked) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QPoint points[] = {QPoint(box.left() + 4, box.top() + 7),
                                 QPoint(box.left() + 6, box.top() + 10),
                                 QPoint(box.left() + 11, box.top() + 4)};
        p.drawPolyline(points, 3);
        p.restore();
    }
}

void GroupListPainter::drawExpandButton(QPainter &p, const QRect &button, bool expanded, const QColor &fill,
                                        const QColor &frame, const QColor &sign)
{
    const PixelSnap snap(&p);
    const QRect square = deviceSquare(snap, button, true);
    snap.fill(square, fill);
    snap.frame(square, frame);
    // The minus and the plus's upright stand 3 logical pixels clear of the frame's outer edge.
    const int line = snap.lineWidth();
    const int gap = int(std::floor(3 * snap.scale() + 0.5));
    const int across = (square.width() - line) / 2;
    snap.fill(QRect(square.left() + gap, square.top() + across, square.width() - 2 * gap, line), sign);
    if (!expanded)
        snap.fill(QRect(square.left() + across, square.top() + gap, line, square.height() - 2 * gap), sign);
}

void GroupListPainter::drawSortIndicator(QPainter &p, const QRect &area, Qt::SortOrder order,
                                         const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const int mid = area.left() + area.width() / 2;
    const int tip = order == Qt::AscendingOrder ? area.top() : area.bottom() + 1;
    const int base = order == Qt::AscendingOrder ? area.bottom() + 1 : area.top();
    const QPoint points[] = {QPoint(area.left(), base), QPoint(area.right() + 1, base), QPoint(mid, tip)};
    p.drawPolygon(points, 3);
    p.restore();
}

} // namespace Zarvel
