#include "pictures2x.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Coordinates below are device pixels of the 2x picture; a line of width 1 runs through pixel
// centres (x.5), so it covers exactly one row or column.
QImage ground(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage finished(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QLinearGradient topToBottom(qreal top, qreal bottom, QColor from, QColor to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// A sheet of paper with its top-right corner folded over: outline, gradient face, folded flap.
void drawSheet(QPainter &p, QRectF sheet, qreal fold, QColor outline, const QBrush &face, QColor flap)
{
    const QPolygonF body({sheet.topLeft(),
                          {sheet.right() - fold, sheet.top()},
                          {sheet.right(), sheet.top() + fold},
                          sheet.bottomRight(),
                          sheet.bottomLeft()});
    const QPolygonF corner({{sheet.right() - fold, sheet.top()},
                            {sheet.right() - fold, sheet.top() + fold},
                            {sheet.right(), sheet.top() + fold}});
    p.setPen(QPen(outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(face);
    p.drawPolygon(body);
    p.setBrush(flap);
    p.drawPolygon(corner);
}

} // namespace

namespace Pictures2x {

QImage newSheet(bool disabled)
{
    const QColor outline = disabled ? QColor(0x8c8c8c) : QColor(0x3a6cb2);
    const QColor top = disabled ? QColor(0xf2f2f2) : QColor(0xeaf3fe);
    const QColor bottom = disabled ? QColor(0xd0d0d0) : QColor(0xa9c8f0);
    const QColor fold = disabled ? QColor(0xbdbdbd) : QColor(0x94b7e6);
    const QColor shadow = disabled ? QColor(0xdedede) : QColor(0xc9d6e8);
    QImage image = ground(42);
    QPainter p(&image);
    // The shadow right and below, two device pixels wide as on the small picture.
    p.fillRect(QRect(34, 12, 2, 30), shadow);
    p.fillRect(QRect(10, 40, 26, 2), shadow);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(QPointF(8.5, 2.5), QPointF(33.5, 39.5));
    drawSheet(p, sheet, 8, outline, topToBottom(sheet.top(), sheet.bottom(), top, bottom), fold);
    p.end();
    return finished(image);
}

QImage editSheet()
{
    const QColor outline(0x6e7b8c), text(0xa9b4c2), flap(0xd8dee6);
    QImage image = ground(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, QRectF(QPointF(2.5, 2.5), QPointF(23.5, 29.5)), 6, outline, Qt::white, flap);
    p.setPen(QPen(text, 1, Qt::SolidLine, Qt::FlatCap));
    for (qreal y = 10.5; y < 26; y += 4)
        p.drawLine(QPointF(6, y), QPointF(18, y));

    // The pencil on the diagonal, point at the lower left: drawn lying along x, then turned.
    const QColor edge(0x6b4e00), lead(0x303030), wood(0xeec594), light(0xffe45c), mid(0xf5bd12),
        dark(0xcf8f00), metal(0xd0d6de), metalEdge(0x58606c), rubber(0xe98a8a), rubberEdge(0x9c4545);
    p.translate(16, 16);
    p.rotate(-45);
    constexpr qreal half = 3.5, tip = -15, cone = -8, body = 7, band = 10, end = 14;
    p.setPen(QPen(edge, 1));
    p.setBrush(wood);
    p.drawPolygon(QPolygonF({{tip, 0}, {cone, -half}, {cone, half}}));
    p.setPen(Qt::NoPen);
    p.setBrush(lead);
    p.drawPolygon(QPolygonF(
        {{tip, 0}, {tip + 3.5, -half * 3.5 / (cone - tip)}, {tip + 3.5, half * 3.5 / (cone - tip)}}));
    const qreal third = 2 * half / 3;
    p.fillRect(QRectF(cone, -half, body - cone, third), light);
    p.fillRect(QRectF(cone, -half + third, body - cone, third), mid);
    p.fillRect(QRectF(cone, -half + 2 * third, body - cone, third), dark);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(cone, -half, body - cone, 2 * half));
    p.setPen(QPen(metalEdge, 1));
    p.setBrush(metal);
    p.drawRect(QRectF(body, -half, band - body, 2 * half));
    p.setPen(QPen(rubberEdge, 1));
    p.setBrush(rubber);
    p.drawRoundedRect(QRectF(band, -half, end - band, 2 * half), 1.5, 1.5);
    p.end();
    return finished(image);
}

QImage checkTick()
{
    QImage image = ground(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(5.0, 16.0);
    tick.lineTo(12.4, 23.6);
    tick.lineTo(27.0, 6.4);
    p.setPen(QPen(QColor(0x17701a), 7.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(0x45bf3a), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return finished(image);
}

QImage exitDoor()
{
    const QColor frame(0x5c3a1e), opening(0x3a3a46), leaf(0xb5793f), leafLight(0xcf9a5e), leafEdge(0x7a4a20),
        knob(0xf2d14b), arrow(0x2fae2f), arrowEdge(0x0f650f);
    QImage image = ground(42);
    QPainter p(&image);
    // Frame: two posts and a lintel, 4 device pixels thick, around the dark opening.
    p.fillRect(QRect(16, 2, 24, 38), frame);
    p.fillRect(QRect(20, 6, 16, 34), opening);

    p.setRenderHint(QPainter::Antialiasing);
    // The leaf swung inwards on its right hinge: its free edge, further away, looks shorter.
    const QPolygonF door({{24.5, 13.5}, {35.5, 6.5}, {35.5, 39.5}, {24.5, 32.5}});
    p.setPen(QPen(leafEdge, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QLinearGradient face(24.5, 0, 35.5, 0);
    face.setColorAt(0, leafLight);
    face.setColorAt(0.35, leaf);
    face.setColorAt(1, leaf);
    p.setBrush(face);
    p.drawPolygon(door);
    p.setPen(Qt::NoPen);
    p.setBrush(knob);
    p.drawEllipse(QPointF(28.5, 23), 1.5, 1.5);

    // The arrow leaves through the door: point at the far left, shaft out of the opening.
    const QPolygonF shape(
        {{2.5, 23}, {13.5, 12}, {13.5, 18.5}, {23.5, 18.5}, {23.5, 27.5}, {13.5, 27.5}, {13.5, 34}});
    p.setPen(QPen(arrowEdge, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(arrow);
    p.drawPolygon(shape);
    p.end();
    return finished(image);
}

} // namespace Pictures2x
