#include "tstatuspaneldocument_p.h"

#include <zarvel/core/graphemes.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {
// A text up to this long is laid out and drawn whole, as it is read.
constexpr qsizetype ShortText = 4096;
// A cut line reaches this far past the box: what the cut changes at its end (joining, kerning,
// the last glyph's ink) stays outside.
constexpr int Reach = 32;

struct Cut
{
    // Lines cut short.
    std::vector<int> shortened;
    // The last line kept when the ones after it were dropped, otherwise -1.
    int last = -1;
    bool any() const { return !shortened.empty() || last >= 0; }
};

// Cuts every line of doc to its first chars characters, between graphemes, and drops the lines
// after the first lines ones where they stack one below the other (no tables or frames).
Cut cutLines(QTextDocument &doc, int chars, int lines)
{
    Cut cut;
    if (doc.rootFrame()->childFrames().isEmpty() && doc.blockCount() > lines) {
        QTextCursor c(&doc);
        c.setPosition(doc.findBlockByNumber(lines).position() - 1);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        cut.last = lines - 1;
    }
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= chars)
            continue;
        const qsizetype n = graphemeBoundaryFrom(block.text().size(), chars,
                                                 [&block](qsizetype end) { return block.text().left(end); });
        if (n >= block.length() - 1)
            continue;
        QTextCursor c(&doc);
        c.setPosition(block.position() + int(n));
        c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        cut.shortened.push_back(block.blockNumber());
    }
    return cut;
}

// Whether every line cut short that shows in the box still reaches Reach past it, and the last
// line kept below it.
bool reaches(const QTextDocument &doc, const Cut &cut, const QSize &box)
{
    const QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (int number : cut.shortened) {
        const QTextBlock block = doc.findBlockByNumber(number);
        const QTextLayout *lines = block.layout();
        if (!block.isValid() || !lines || lines->lineCount() == 0)
            return false;
        const QRectF place = layout->blockBoundingRect(block);
        if (place.top() >= box.height())
            continue;
        const QTextLine line = lines->lineAt(lines->lineCount() - 1);
        if (place.left() + line.x() + line.naturalTextWidth() < box.width() + Reach)
            return false;
    }
    return cut.last < 0 ||
           layout->blockBoundingRect(doc.findBlockByNumber(cut.last)).bottom() >= box.height() + Reach;
}
} // namespace

TStatusPanelDocument::TStatusPanelDocument(QObject *parent) : QTextDocument(parent)
{
    // Asked when loadResource() gives nothing; without one of its own the document would ask the
    // application's default provider.
    setResourceProvider([](const QUrl &) { return QVariant(); });
}

void TStatusPanelDocument::useOwnLayout()
{
    // Before any text is laid out: the standard image handler loads a named file itself when no
    // resource answers.
    documentLayout()->registerHandler(QTextFormat::ImageObject, this);
}

void TStatusPanelDocument::setPanelText(const QString &text, bool markup)
{
    m_shown.reset();
    m_drawnWhole = text.size() <= ShortText;
    if (m_drawnWhole) {
        clear();
        useOwnLayout();
    }
    if (markup)
        setHtml(text);
    else
        setPlainText(text);
}

const QTextDocument &TStatusPanelDocument::shownIn(const QSize &box) const
{
    if (m_drawnWhole)
        return *this;
    if (m_shown && box.width() <= m_shownFor.width() && box.height() <= m_shownFor.height())
        return *m_shown;
    // As many characters as half-pixel glyphs would need and a line per pixel, four times as many
    // while a cut line falls short of the box.
    for (int chars = 2 * (std::max(box.width(), 0) + Reach), lines = std::max(box.height(), 0) + 2;;
         chars *= 4, lines *= 4) {
        // A copy is never laid out, and reads nothing: its text is this one's, already read.
        const std::unique_ptr<QTextDocument> copy(clone());
        copy->setUndoRedoEnabled(false);
        const Cut cut = cutLines(*copy, chars, lines);

        auto shown = std::make_unique<TStatusPanelDocument>();
        shown->setUndoRedoEnabled(false);
        shown->setDefaultFont(defaultFont());
        shown->setDefaultStyleSheet(defaultStyleSheet());
        shown->setDefaultTextOption(defaultTextOption());
        shown->useOwnLayout();
        shown->rootFrame()->setFrameFormat(rootFrame()->frameFormat());
        QTextCursor(shown.get()).insertFragment(QTextDocumentFragment(copy.get()));
        if (!cut.any() || reaches(*shown, cut, box)) {
            m_shown = std::move(shown);
            m_shownFor = box;
            return *m_shown;
        }
    }
}

QSizeF TStatusPanelDocument::intrinsicSize(QTextDocument *, int, const QTextFormat &)
{
    return QSizeF(0, 0);
}

void TStatusPanelDocument::drawObject(QPainter *, const QRectF &, QTextDocument *, int, const QTextFormat &)
{}

QVariant TStatusPanelDocument::loadResource(int, const QUrl &)
{
    return QVariant();
}
