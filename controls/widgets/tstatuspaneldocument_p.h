#pragma once

#include <QTextDocument>
#include <QTextObjectInterface>

// A status panel's text laid out as a document that reads its mark-up and nothing beyond it: no
// file, resource, network address or image is loaded, whatever the mark-up names, so a panel
// shows its own text only. An image takes no room and draws nothing.
class TStatusPanelDocument : public QTextDocument, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit TStatusPanelDocument(QObject *parent = nullptr);

    // In place of every image.
    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
