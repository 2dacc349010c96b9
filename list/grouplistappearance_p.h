#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QColor>
#include <QFont>

#include <array>
#include <optional>

namespace Zarvel {

class TGroupList;
class TGroupListColumn;

// The contrast of two colours as WCAG measures it, from 1 (the same) to 21 (black on white).
ZARVEL_LIST_EXPORT qreal contrastRatio(const QColor &a, const QColor &b);

// Every colour and font a TGroupList draws with, taken once per frame. Its own scheme (the
// list's settings, the form's colours, fixed colours for the rest) never takes a colour from
// the palette; a list that follows the palette takes them all from its palette and style,
// and keeps text readable on every background it draws.
class ZARVEL_LIST_EXPORT GroupListAppearance
{
public:
    explicit GroupListAppearance(const TGroupList &list);

    // The least contrast of text on its background in a list that follows the palette.
    static constexpr qreal MinTextContrast = 4.5;

    struct ProgressColors
    {
        QColor bar;
        QColor light;
    };

    bool followsPalette() const { return m_follow; }
    // The level colours of the list's own scheme.
    static ProgressColors ownProgress(int percent);

    QFont cellFont(const TGroupListColumn &column) const;
    QFont headerFont(const TGroupListColumn &column) const;
    QFont groupCaptionFont() const;
    QFont groupCountFont() const;
    QFont previewFont() const;

    QColor cellText(const TGroupListColumn &column) const;
    QColor headerText(const TGroupListColumn &column) const;
    // The level's colours of a bar under text drawn in progressText(selected).
    ProgressColors progress(int percent, bool selected) const;
    QColor progressText(bool selected) const { return selected ? m_selectedProgressText : m_progressText; }

    QColor rowBackground;
    QColor groupBackground;
    QColor highlight;
    QColor highlightText;
    // Along a row's bottom.
    QColor rowLine;
    // Ending each cell.
    QColor gridLine;
    QColor groupLine;
    QColor headerTop;
    QColor headerBottom;
    QColor headerLine;
    QColor groupCaption;
    QColor groupCount;
    QColor selectedGroupText;
    QColor previewText;
    QColor focusFrame;
    QColor selectedFocusFrame;
    QColor expandFill;
    QColor expandFrame;
    QColor expandSign;
    QColor sortIndicator;
    // The header's cue for a section being moved.
    QColor moveCue;

private:
    // The level's hue laid over the background as strongly as the text over it still reads.
    ProgressColors blended(QRgb hue, bool selected) const;

    const TGroupList &m_list;
    bool m_follow;
    QColor m_text;
    QColor m_link;
    QColor m_headerText;
    QColor m_progressText;
    QColor m_selectedProgressText;
    // Per level, plain and selected: found once per frame, not per cell.
    mutable std::array<std::optional<ProgressColors>, 8> m_progress;
};

} // namespace Zarvel
