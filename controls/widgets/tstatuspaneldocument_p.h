#pragma once

#include <QSize>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <memory>

// A status panel's text laid out as a document that reads its mark-up and nothing beyond it: no
// file, resource, network address or image is loaded, whatever the mark-up names, so a panel
// shows its own text only. An image takes no room and draws nothing.
//
// A text longer than a panel can show is read but not laid out: laying out and drawing its lines
// whole would cost every paint in proportion to its length. What is drawn is a copy cut to the
// beginning of each line that reaches past the panel and to the lines that reach below it.
class TStatusPanelDocument : public QTextDocument, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit TStatusPanelDocument(QObject *parent = nullptr);

    // Reads text as mark-up or verbatim, with the font, style sheet and margin set before.
    void setPanelText(const QString &text, bool markup);
    // What to draw in a box of this size: the document itself for a short text, otherwise its
    // cut copy, made anew only when the box outgrows the one it was cut for.
    const QTextDocument &shownIn(const QSize &box) const;

    // In place of every image.
    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    // Lays the document out with the image handler above.
    void useOwnLayout();

    bool m_drawnWhole = true;
    mutable std::unique_ptr<TStatusPanelDocument> m_shown;
    mutable QSize m_shownFor;
};
