/*
 * Settles the colours and fonts a grouped list is drawn with, either from the list's own settings
 * and fixed hues or from its palette. The constructor picks one of the two schemes and fills the
 * colours in once, while the font methods go back to the list or column at each call, so the list
 * must outlive this object and a later palette change needs a new one. In the palette scheme, text
 * colours are checked by contrast ratio against the background they lie on and replaced where they
 * fall short. Progress colours are worked out on first request and kept.
 */
#include "grouplistappearance_p.h"

#include <zarvel/appearance/colors.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>

#include <QPalette>

#include <cmath>

namespace Zarvel {

namespace {
qreal luminance(const QColor &c)
{
    // Undoes the sRGB transfer curve, since the weighted sum below holds only for linear light;
    // near black the curve is a straight line, hence the two cases.
    const auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

bool reads(const QColor &text, const QColor &background)
{
    return contrastRatio(text, background) >= GroupListAppearance::MinTextContrast;
}

// The palette's colour where it reads on background; else black or white, whichever reads
// better: one of them always reaches the least contrast.
QColor readable(const QColor &preferred, const QColor &background)
{
    if (reads(preferred, background))
        return preferred;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

// preferred where it reads on background, else fallback.
QColor readableOr(const QColor &preferred, const QColor &background, const QColor &fallback)
{
    return reads(preferred, background) ? preferred : fallback;
}

struct Level
{
    // Plain 0xRRGGBB values: QColor's QRgb constructor ignores the alpha byte, so they come out
    // opaque.
    QRgb bar;
    QRgb light;
};

// The levels' hues of the list's own scheme: below 70, below 90, below 100, full.
constexpr Level levels[] = {
    {0x00FF00, 0xE1FFE1}, {0xFFFF00, 0xFFFFCA}, {0xFFA953, 0xFFD3A8}, {0xFF0000, 0xFFCACA}};

// Index into levels, with each bound belonging to the level above: 69 gives 0, 70 gives 1, 99
// gives 2. Values below 0 or above 100 still land on the first or last entry.
int levelOf(int percent)
{
    return percent < 70 ? 0 : percent < 90 ? 1 : percent < 100 ? 2 : 3;
}
} // namespace

qreal contrastRatio(const QColor &a, const QColor &b)
{
    // The order of the arguments doesn't matter. The result runs from 1 for equal luminance to 21
    // for black on white, (1 + 0.05) / (0 + 0.05); the added 0.05 also keeps the divisor above
    // zero.
    const qreal la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

GroupListAppearance::GroupListAppearance(const TGroupList &list)
    : m_list(list), m_follow(list.followPalette())
{
    if (!m_follow) {
        rowBackground = groupBackground = list.color();
        highlight = fixedSystemColor(QPalette::Highlight);
        highlightText = fixedSystemColor(QPalette::HighlightedText);
        rowLine = fixedSystemColor(QPalette::Button);
        gridLine = QColor(0xC0C0C0);
        groupLine = QColor(0x7BA4E0);
        headerTop = list.headerColor();
        headerBottom = list.headerColorTo();
        headerLine = QColor(0xA0A0A0);
        groupCaption = list.groupFont()->color();
        groupCount = list.groupCountFont()->color();
        selectedGroupText = Qt::white;
        previewText = list.previewSettings()->font()->color();
        focusFrame = Qt::black;
        selectedFocusFrame = highlightText;
        expandFill = Qt::white;
        expandFrame = QColor(0x808080);
        expandSign = Qt::black;
        sortIndicator = QColor(0x606060);
        moveCue = highlight;
        m_progressText = m_selectedProgressText = QColor(0x0000FF);
        // m_text, m_link and m_headerText are not set on this path, so methods must test m_follow
        // before using them.
        return;
    }
    const QPalette &p = list.palette();
    // Reads the Active group whatever state the widget is in, so losing focus does not change the
    // colours.
    const auto role = [&p](QPalette::ColorRole r) { return p.color(QPalette::Active, r); };
    rowBackground = role(QPalette::Base);
    groupBackground = role(QPalette::AlternateBase);
    highlight = role(QPalette::Highlight);
    highlightText = readable(role(QPalette::HighlightedText), highlight);
    rowLine = gridLine = role(QPalette::Button);
    groupLine = role(QPalette::Mid);
    headerTop = mixColors(role(QPalette::Button), role(QPalette::Light), 0.5);
    headerBottom = role(QPalette::Button);
    headerLine = role(QPalette::Mid);
    m_text = readable(role(QPalette::Text), rowBackground);
    m_link = role(QPalette::Link);
    // The inner call settles the text against the bottom colour; the outer one keeps that answer
    // unless it fails on the top colour.
    m_headerText = readable(readable(role(QPalette::ButtonText), headerBottom), headerTop);
    groupCount = readable(m_text, groupBackground);
    // Falls back on groupCount, which therefore has to be set first.
    groupCaption = readableOr(m_link, groupBackground, groupCount);
    selectedGroupText = highlightText;
    previewText = readableOr(m_link, rowBackground, m_text);
    focusFrame = m_text;
    selectedFocusFrame = highlightText;
    expandFill = rowBackground;
    expandFrame = role(QPalette::Mid);
    expandSign = m_text;
    sortIndicator = m_headerText;
    moveCue = highlight;
    m_progressText = m_text;
    m_selectedProgressText = highlightText;
}

QFont GroupListAppearance::cellFont(const TGroupListColumn &column) const
{
    return m_follow ? m_list.font() : column.font()->font();
}

QFont GroupListAppearance::headerFont(const TGroupListColumn &column) const
{
    return m_follow ? m_list.font() : column.headerFont()->font();
}

QFont GroupListAppearance::groupCaptionFont() const
{
    if (!m_follow)
        return m_list.groupFont()->font();
    // Bold is set on a copy, so the list's own font stays as it is.
    QFont font = m_list.font();
    font.setBold(true);
    return font;
}

QFont GroupListAppearance::groupCountFont() const
{
    return m_follow ? m_list.font() : m_list.groupCountFont()->font();
}

QFont GroupListAppearance::previewFont() const
{
    return m_follow ? m_list.font() : m_list.previewSettings()->font()->font();
}

QColor GroupListAppearance::cellText(const TGroupListColumn &column) const
{
    const bool link = column.columnType() == TGroupListColumn::ctURL;
    if (m_follow)
        return link ? readableOr(m_link, rowBackground, m_text) : m_text;
    // Without the palette, a link column is blue even if its font has another colour.
    return link ? QColor(Qt::blue) : column.font()->color();
}

QColor GroupListAppearance::headerText(const TGroupListColumn &column) const
{
    return m_follow ? m_headerText : column.headerFont()->color();
}

GroupListAppearance::ProgressColors GroupListAppearance::ownProgress(int percent)
{
    const Level &level = levels[levelOf(percent)];
    return {QColor(level.bar), QColor(level.light)};
}

GroupListAppearance::ProgressColors GroupListAppearance::progress(int percent, bool selected) const
{
    if (!m_follow)
        return ownProgress(percent);
    const Level &level = levels[levelOf(percent)];
    // Two slots per level, unselected then selected: 95 percent selected is level 2, so slot 5.
    // Percentages of one level can share a slot because blended() depends only on the hue and the
    // selection.
    std::optional<ProgressColors> &kept = m_progress[size_t(levelOf(percent) * 2 + (selected ? 1 : 0))];
    if (!kept)
        kept = blended(level.bar, selected);
    return *kept;
}

GroupListAppearance::ProgressColors GroupListAppearance::blended(QRgb hue, bool selected) const
{
    // The level's hue laid over the row's background, as strongly as the text over it still
    // reads: light palettes keep bright bars, dark ones get deep ones.
    const QColor background = selected ? highlight : rowBackground;
    const QColor text = progressText(selected);
    // Tries hue shares from 0.6 down to 0.05, the light part taking 0.4 of each (0.24 at first),
    // and stops at the first where the text reads on both. The bound of 0.01 keeps rounding left
    // over from the subtractions from adding a round near zero.
    for (qreal t = 0.6; t > 0.01; t -= 0.05) {
        const QColor bar = mixColors(background, QColor(hue), t);
        const QColor light = mixColors(background, QColor(hue), t * 0.4);
        if (contrastRatio(text, bar) >= MinTextContrast && contrastRatio(text, light) >= MinTextContrast)
            return {bar, light};
    }
    // No share of the hue was readable, so the bar merges with the background, against which the
    // constructor already checked the text.
    return {background, background};
}

} // namespace Zarvel
