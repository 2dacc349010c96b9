#pragma once

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

// The first grapheme boundary at or after n in a text of size characters, of which drawn(end)
// gives the first end characters as they are drawn. Only a window past n is looked at, twice as
// far each time the grapheme goes on past it, so a cut in a text of a mebibyte costs little.
template <class Drawn> qsizetype graphemeBoundaryFrom(qsizetype size, qsizetype n, Drawn drawn)
{
    if (n <= 0 || n >= size)
        return std::clamp<qsizetype>(n, 0, size);
    for (qsizetype window = 32;; window *= 2) {
        const qsizetype end = std::min(size, n + window);
        const QString text = drawn(end);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(n);
        if (graphemes.isAtBoundary())
            return n;
        const qsizetype next = graphemes.toNextBoundary();
        // The window's end always reads as a boundary; past it the grapheme may go on.
        if (next >= 0 && (next < end || end == size))
            return next;
    }
}
