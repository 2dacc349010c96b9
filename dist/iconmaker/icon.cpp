#include "icon.h"

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A filled shape: a rounded rectangle, or a polygon when points are given. A fill with a second
// colour is a gradient from top to bottom; an outline has a colour and a width.
struct Shape
{
    QRectF rect;
    qreal radius = 0;
    QColor fill;
    std::optional<QColor> fillTo;
    std::optional<QColor> outline;
    qreal outlineWidth = 0;
    QPolygonF points;
};

QList<Shape> shapes()
{
    const QColor ink(0x3f3f2e), tileTop(0xc4c4ad), tileBottom(0x8a8a70), sheet(0xfdfdfb), groupTop(0xe8e6d2),
        groupBottom(0xd2cfb4), track(0xdcdccc), green(0x3fae35), blue(0x3a6cb2);
    QList<Shape> list;
    // The tile and the list on it.
    list.append({QRectF(8, 8, 240, 240), 44, tileTop, tileBottom, QColor(0x6f6f58), 6, {}});
    list.append({QRectF(34, 40, 188, 180), 14, sheet, {}, ink, 6, {}});

    // Two products: a group row with its expand mark and caption, then module rows with bars.
    // Bar lengths of each product's modules; a full bar (a finished module) is green.
    constexpr qreal full = 132;
    const QList<QList<qreal>> products{{full, 88}, {52}};
    qreal y = 56;
    for (const QList<qreal> &bars : products) {
        list.append({QRectF(46, y, 164, 30), 8, groupTop, groupBottom, std::nullopt, 0, {}});
        list.append({{}, 0, ink, {}, {}, 0, QPolygonF({{56, y + 9}, {74, y + 9}, {65, y + 22}})});
        list.append({QRectF(84, y + 11, 86, 9), 4.5, ink, {}, {}, 0, {}});
        y += 38;
        for (const qreal bar : bars) {
            list.append({QRectF(66, y, full, 16), 5, track, {}, {}, 0, {}});
            list.append({QRectF(66, y, bar, 16), 5, bar < full ? blue : green, {}, {}, 0, {}});
            y += 24;
        }
        y += 6;
    }
    return list;
}

QString colour(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

QString number(qreal v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

namespace Icon {

QByteArray svg()
{
    QString defs, body;
    int gradients = 0;
    for (const Shape &s : shapes()) {
        QString paint = colour(s.fill);
        if (s.fillTo) {
            const QString id = u"fill%1"_s.arg(gradients++);
            defs += u"    <linearGradient id=\"%1\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                    "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"1\" stop-color=\"%3\"/>"
                    "</linearGradient>\n"_s.arg(id, colour(s.fill), colour(*s.fillTo));
            paint = u"url(#%1)"_s.arg(id);
        }
        QString stroke;
        if (s.outline)
            stroke = u" stroke=\"%1\" stroke-width=\"%2\""_s.arg(colour(*s.outline), number(s.outlineWidth));
        if (!s.points.isEmpty()) {
            QStringList points;
            for (const QPointF &p : s.points)
                points.append(number(p.x()) + u',' + number(p.y()));
            body += u"  <polygon points=\"%1\" fill=\"%2\"%3/>\n"_s.arg(points.join(u' '), paint, stroke);
        } else {
            body += u"  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"%7/>\n"_s.arg(
                number(s.rect.x()), number(s.rect.y()), number(s.rect.width()), number(s.rect.height()),
                number(s.radius), paint, stroke);
        }
    }
    const QString size = QString::number(canvas);
    QString doc =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"_s.arg(
            size);
    if (!defs.isEmpty())
        doc += u"  <defs>\n"_s + defs + u"  </defs>\n"_s;
    doc += body + u"</svg>\n"_s;
    return doc.toUtf8();
}

QImage image(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(size) / canvas, qreal(size) / canvas);
    for (const Shape &s : shapes()) {
        QBrush brush(s.fill);
        if (s.fillTo) {
            // Top to bottom of the shape's own box, as the scalable file's gradients are.
            QLinearGradient gradient(0, 0, 0, 1);
            gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
            gradient.setColorAt(0, s.fill);
            gradient.setColorAt(1, *s.fillTo);
            brush = QBrush(gradient);
        }
        p.setBrush(brush);
        p.setPen(s.outline ? QPen(*s.outline, s.outlineWidth) : QPen(Qt::NoPen));
        if (!s.points.isEmpty())
            p.drawPolygon(s.points);
        else
            p.drawRoundedRect(s.rect, s.radius, s.radius);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace Icon
