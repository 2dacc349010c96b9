#include "grouplistpainter_p.h"

#include "grouplistfocus_p.h"
#include "tgrouplist_p.h"
#include <zarvel/core/focusvisibility.h>
#include <zarvel/list/tgrouplist.h>

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <type_traits>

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
    : m_list(list), m_geometry(TGroupListPrivate::get(&list)->geometry), m_painter(painter),
      m_highlight(list.palette().color(QPalette::Active, QPalette::Highlight)),
      m_highlightText(list.palette().color(QPalette::Active, QPalette::HighlightedText)),
      m_buttonFace(list.palette().color(QPalette::Active, QPalette::Button)),
      m_showSelection(!list.hideSelection() || list.hasFocus()),
      m_focusCueNode(FocusVisibility::showsCue(&list) ? GroupListFocus::of(list).row.node : nullptr),
      m_captionFitter(m_geometry.groupFonts().captionMetrics),
      m_cutTexts(TGroupListPrivate::get(&list)->cutTexts),
      m_keptFitters(TGroupListPrivate::get(&list)->fitters)
{
    m_buffer.reserve(256);
    m_keptFitters.beginFrame();
}

void GroupListPainter::takeColumnFonts()
{
    const TGroupListColumns *columns = m_list.columns();
    for (int c = 0; c < columns->count(); ++c) {
        const TGroupListColumn *column = columns->item(c);
        QFont font = column->font()->font();
        QColor color = column->font()->color();
        if (column->columnType() == TGroupListColumn::ctURL) {
            const TFont::TFontStyles style = m_list.urlSettings()->fontStyle();
            font.setUnderline(style.testFlag(TFont::fsUnderline));
            font.setBold(style.testFlag(TFont::fsBold));
            font.setItalic(style.testFlag(TFont::fsItalic));
            color = Qt::blue;
        }
        m_fitters.push_back(&m_keptFitters.of(font, m_painter.device()));
        m_fonts.append(font);
        m_textColors.append(color);
    }
}

int GroupListPainter::paint(const QRect &exposed)
{
    takeColumnFonts();
    const QRect area = m_geometry.rowArea();
    m_painter.fillRect(exposed & area, m_list.color());

    int painted = 0;
    m_painter.save();
    m_painter.setClipRect(area);
    m_area = area;
    const auto [first, last] = m_geometry.rowsInView();
    for (int i = first; i <= last; ++i, ++painted) {
        const GroupListRow row = m_geometry.row(i);
        if (!row.rect.intersects(exposed))
            continue;
        if (m_list.isGroup(row.node))
            paintGroupRow(row);
        else
            paintModuleRow(row);
    }
    m_painter.restore();
    return painted;
}

void GroupListPainter::paintHeader()
{
    const QRect header = m_geometry.headerRect();
    QLinearGradient shade(header.topLeft(), header.bottomLeft());
    shade.setColorAt(0, m_list.headerColor());
    shade.setColorAt(1, m_list.headerColorTo());
    m_painter.fillRect(header, shade);

    const TGroupListColumns *columns = m_list.columns();
    for (const GroupListSection &section : m_geometry.sections()) {
        const QRect r = section.rect;
        if (r.isEmpty())
            continue;
        const TGroupListColumn *column = columns->item(section.column);
        const bool sorted = section.column == m_list.sortColumn();
        m_painter.setFont(column->headerFont()->font());
        m_painter.setPen(column->headerFont()->color());
        // A caption wider than its section shows its beginning rather than its middle.
        const QRect captionRect = m_geometry.headerCaptionRect(r, sorted);
        const QString caption = column->caption();
        const TextFitter &fitter = m_keptFitters.of(m_painter.font(), m_painter.device());
        const TextFitter::Fitted shown = fitter.fit(caption, captionRect.width(), m_buffer);
        const bool fits =
            shown.whole && fitter.metrics().horizontalAdvance(shown.text) <= captionRect.width();
        m_painter.save();
        m_painter.setClipRect(captionRect, Qt::IntersectClip);
        m_painter.drawText(captionRect,
                           (fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                           shown.text);
        m_painter.restore();
        if (sorted) {
            m_painter.save();
            m_painter.setClipRect(m_geometry.sortIndicatorRect(r), Qt::IntersectClip);
            drawSortIndicator(m_painter, m_geometry.fullSortIndicatorRect(r), m_list.sortOrder());
            m_painter.restore();
        }
        m_painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor(HeaderLineColor));
    }
    m_painter.fillRect(QRect(header.left(), header.bottom(), header.width(), 1), QColor(HeaderLineColor));
}

void GroupListPainter::paintGroupRow(const GroupListRow &row)
{
    const TListGroup &group = *m_list.groupOfNode(row.node);
    const QRect r = row.rect;
    const bool selected = m_showSelection && m_list.isSelected(row.node);
    m_painter.fillRect(r, selected ? m_highlight : m_list.color());
    m_painter.fillRect(QRect(r.left(), r.bottom() - GroupListGeometry::GroupLineWidth + 1, r.width(),
                             GroupListGeometry::GroupLineWidth),
                       QColor(GroupLineColor));

    if (m_list.showNodes() && group.rowCount() > 0)
        drawExpandButton(m_painter, m_geometry.expandButtonRect(r), group.isExpanded());

    const GroupListGeometry::GroupFonts &fonts = m_geometry.groupFonts();
    const int baseline = m_geometry.groupBaseline(r);
    const QRect caption = m_geometry.captionRect(r, group);
    m_painter.setFont(fonts.caption);
    m_painter.setPen(selected ? QColor(Qt::white) : m_list.groupFont()->color());
    m_painter.setClipRect(m_geometry.captionClipRect(r, group) & m_area);
    // Eliding a beginning that reaches past the width cuts it where the whole caption would be cut.
    const QAnyStringView captionText = m_list.nodeTexts(row.node).view(0);
    const TextFitter::Fitted shown = m_captionFitter.fit(captionText, caption.width(), m_buffer);
    QString elided = fonts.captionMetrics.elidedText(shown.text, Qt::ElideRight, caption.width());
    if (!shown.whole && elided == shown.text) // a beginning kerned narrower than the width
        elided =
            fonts.captionMetrics.elidedText(oneLine(captionText.toString()), Qt::ElideRight, caption.width());
    m_painter.drawText(QPoint(caption.left(), baseline), elided);
    m_painter.setClipRect(m_area);

    const QRect count = m_geometry.countRect(r, group);
    if (!count.isNull()) {
        m_painter.setFont(fonts.count);
        m_painter.setPen(selected ? QColor(Qt::white) : m_list.groupCountFont()->color());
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
    m_painter.fillRect(r, selected ? m_highlight : m_list.color());

    for (const GroupListSection &section : m_geometry.sections()) {
        const QRect cell = m_geometry.cellRect(r, section.column);
        if (cell.isEmpty())
            continue;
        paintCell(cell, section.column, texts, selected);
        m_painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), QColor(GridLineColor));
    }

    const QRect preview = m_geometry.previewTextRect(r);
    if (!preview.isNull()) {
        const TFont *font = m_list.previewSettings()->font();
        useFont(font->font());
        m_painter.setPen(selected ? m_highlightText : font->color());
        drawClippedText(m_geometry.previewRect(r), preview,
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        textOf(texts, m_list.previewSettings()->column()), previewFitter());
    }
    m_painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), m_buttonFace);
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
        m_previewFitter = &m_keptFitters.of(m_list.previewSettings()->font()->font(), m_painter.device());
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
            drawProgressBar(m_painter, m_geometry.progressBarRect(cell, *value), *value);
        m_painter.setPen(QColor(ProgressTextColor));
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
        m_painter.setClipRect(shown & m_area);
        drawCheckBox(m_painter, m_geometry.fullCheckBoxRect(cell), readInteger(textOf(texts, column)) == 1);
        m_painter.setClipRect(m_area);
        break;
    }
    case TGroupListColumn::ctText:
    case TGroupListColumn::ctURL:
        m_painter.setPen(selected ? m_highlightText : m_textColors.value(column));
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
    // aligned from the other end.
    if (direction == Qt::RightToLeft || font.underline() || font.overline() || font.strikeOut() ||
        (flags & (Qt::AlignRight | Qt::AlignJustify)))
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
    FocusVisibility::drawFrame(m_painter, frame, selected ? m_highlightText : QColor(Qt::black));
}

GroupListPainter::ProgressColors GroupListPainter::progressColors(int percent)
{
    if (percent < 70)
        return {QColor(0x00FF00), QColor(0xE1FFE1)};
    if (percent < 90)
        return {QColor(0xFFFF00), QColor(0xFFFFCA)};
    if (percent < 100)
        return {QColor(0xFFA953), QColor(0xFFD3A8)};
    return {QColor(0xFF0000), QColor(0xFFCACA)};
}

void GroupListPainter::drawProgressBar(QPainter &p, const QRect &bar, int percent)
{
    if (bar.isEmpty())
        return;
    const ProgressColors colors = progressColors(percent);
    QLinearGradient shade(QPointF(bar.left(), bar.top()), QPointF(bar.left(), bar.top() + bar.height()));
    shade.setColorAt(0, colors.light);
    shade.setColorAt(0.5, colors.bar);
    shade.setColorAt(1, colors.light);
    p.fillRect(bar, shade);
}

void GroupListPainter::drawCheckBox(QPainter &p, const QRect &box, bool checked)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, Qt::white);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QPoint points[] = {QPoint(box.left() + 4, box.top() + 7),
                                 QPoint(box.left() + 6, box.top() + 10),
                                 QPoint(box.left() + 11, box.top() + 4)};
        p.drawPolyline(points, 3);
    }
    p.restore();
}

void GroupListPainter::drawExpandButton(QPainter &p, const QRect &button, bool expanded)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(button, Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::NoBrush);
    p.drawRect(button.adjusted(0, 0, -1, -1));
    const QPoint c = button.center();
    p.setPen(Qt::black);
    p.drawLine(button.left() + 3, c.y(), button.right() - 3, c.y());
    if (!expanded)
        p.drawLine(c.x(), button.top() + 3, c.x(), button.bottom() - 3);
    p.restore();
}

void GroupListPainter::drawSortIndicator(QPainter &p, const QRect &area, Qt::SortOrder order)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x60, 0x60));
    const int mid = area.left() + area.width() / 2;
    const int tip = order == Qt::AscendingOrder ? area.top() : area.bottom() + 1;
    const int base = order == Qt::AscendingOrder ? area.bottom() + 1 : area.top();
    const QPoint points[] = {QPoint(area.left(), base), QPoint(area.right() + 1, base), QPoint(mid, tip)};
    p.drawPolygon(points, 3);
    p.restore();
}
