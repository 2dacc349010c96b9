#include "tstatuspaneldocument_p.h"

#include <QAbstractTextDocumentLayout>

TStatusPanelDocument::TStatusPanelDocument(QObject *parent) : QTextDocument(parent)
{
    // Asked when loadResource() gives nothing; without one of its own the document would ask the
    // application's default provider.
    setResourceProvider([](const QUrl &) { return QVariant(); });
    // The standard image handler loads a named file itself when no resource answers.
    documentLayout()->registerHandler(QTextFormat::ImageObject, this);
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
