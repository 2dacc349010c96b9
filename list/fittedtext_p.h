#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QAnyStringView>
#include <QFontMetrics>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Zarvel {

// What of a one-line text can show in a width, so that a text of any length costs a frame no
// more than one that fills the width. A text no longer than the width holds of the font's
// narrowest glyphs is taken whole, as it is; a longer one is cut, between two graphemes, to a
// beginning that reaches a margin past the width. Drawn or elided as the whole text would be, that
// beginning gives the same pixels within the width: glyphs are placed from the start, and what
// the cut changes (joining, kerning, the last glyph's ink) lies beyond the margin.
//
// Line and paragraph separators come out as spaces: text layout breaks a line at them even when
// asked for a single line.
class ZARVEL_LIST_EXPORT TextFitter
{
public:
    struct Fitted
    {
        // What to draw in place of the text. It may share the characters of the text it was
        // fitted from or of the buffer, so it is valid while both are left as they are.
        QString text;
        // Whether text is the whole text; a cut one is wider than the width.
        bool whole = true;
    };

    // metrics: of the font the text is drawn in, on the device it is drawn on.
    explicit TextFitter(const QFontMetrics &metrics) : m_metrics(metrics) {}

    const QFontMetrics &metrics() const { return m_metrics; }
    // The text to draw in place of text from a point width pixels left of where its ink must
    // end. buffer holds widened or rewritten characters; the caller keeps it from text to text.
    Fitted fit(QAnyStringView text, int width, QString &buffer) const;

private:
    // Of the Latin-1 characters that are glyphs of their own (0 for the others).
    using Advances = std::array<qreal, 256>;
    const Advances &advances() const;
    qreal narrowest() const;
    template <class View> Fitted fitView(View text, int width, QString &buffer) const;

    QFontMetrics m_metrics;
    // Measured when first needed: most texts are short beside any width.
    mutable qreal m_narrowest = 0;
    mutable std::optional<Advances> m_advances;
};

// Fitters kept from frame to frame, one per font and resolution, so that what a fitter measures
// once (the font's narrowest glyph, the advances of Latin-1) is measured once per font, not on
// every frame. A font that changes simply asks for another.
class ZARVEL_LIST_EXPORT KeptFitters
{
public:
    // The fitter of font drawn on device, valid until the next beginFrame().
    const TextFitter &of(const QFont &font, const QPaintDevice *device);
    // Lets go of them all once they are more than a few dozen fonts' worth.
    void beginFrame()
    {
        if (m_kept.size() > Capacity)
            m_kept.clear();
    }

private:
    static constexpr size_t Capacity = 32;
    struct Kept
    {
        QFont font;
        int dpi;
        TextFitter fitter;
    };
    std::vector<std::unique_ptr<Kept>> m_kept;
};

} // namespace Zarvel
