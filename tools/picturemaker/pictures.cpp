#include "pictures.h"

#include <zarvel/appearance/colors.h>

#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace {

QImage blank(int size, QColor ground, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, size, format);
    image.fill(ground);
    return image;
}

void hline(QImage &image, int x1, int x2, int y, QColor c)
{
    for (int x = x1; x <= x2; ++x)
        image.setPixelColor(x, y, c);
}

void vline(QImage &image, int x, int y1, int y2, QColor c)
{
    for (int y = y1; y <= y2; ++y)
        image.setPixelColor(x, y, c);
}

struct SheetColours
{
    QColor outline, top, bottom, fold;
};

} // namespace

namespace Pictures {

QImage newSheet(bool disabled)
{
    // Greys stay off pure white: white is the transparent colour.
    const SheetColours c =
        disabled ? SheetColours{QColor(0x8c8c8c), QColor(0xf2f2f2), QColor(0xd0d0d0), QColor(0xbdbdbd)}
                 : SheetColours{QColor(0x3a6cb2), QColor(0xeaf3fe), QColor(0xa9c8f0), QColor(0x94b7e6)};
    const QColor shadow = disabled ? QColor(0xdedede) : QColor(0xc9d6e8);
    QImage image = blank(21, Qt::white);
    constexpr int left = 4, right = 16, top = 1, bottom = 19, fold = 4;
    const int foldX = right - fold; // where the top edge meets the fold

    for (int y = top + 1; y < bottom; ++y) {
        const QColor fill = mixColors(c.top, c.bottom, double(y - top) / (bottom - top));
        const int lastX = y < top + fold ? foldX + (y - top) - 1 : right - 1;
        hline(image, left + 1, lastX, y, fill);
    }
    hline(image, left, foldX, top, c.outline);
    vline(image, left, top, bottom, c.outline);
    hline(image, left, right, bottom, c.outline);
    vline(image, right, top + fold, bottom, c.outline);
    for (int i = 0; i <= fold; ++i) // the cut edge of the corner
        image.setPixelColor(foldX + i, top + i, c.outline);

    // The folded-over flap: its back faces the viewer, a shade darker than the sheet.
    for (int y = top + 2; y < top + fold; ++y)
        hline(image, foldX + 1, foldX + (y - top) - 1, y, c.fold);
    vline(image, foldX, top, top + fold, c.outline);
    hline(image, foldX, right, top + fold, c.outline);

    // A soft shadow right and below lifts the sheet off the button face.
    vline(image, right + 1, top + fold + 1, bottom + 1, shadow);
    hline(image, left + 1, right + 1, bottom + 1, shadow);
    return image;
}

QImage editSheet()
{
    QImage image = blank(16, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    const QColor outline(0x6e7b8c), text(0xa9b4c2), flap(0xd8dee6);
    constexpr int left = 1, right = 11, top = 1, bottom = 14, fold = 3;
    const int foldX = right - fold;
    for (int y = top + 1; y < bottom; ++y)
        hline(image, left + 1, y < top + fold ? foldX + (y - top) - 1 : right - 1, y, Qt::white);
    for (int y = 5; y < bottom - 1; y += 2)
        hline(image, left + 2, right - 3, y, text);
    hline(image, left, foldX, top, outline);
    vline(image, left, top, bottom, outline);
    hline(image, left, right, bottom, outline);
    vline(image, right, top + fold, bottom, outline);
    for (int i = 0; i <= fold; ++i)
        image.setPixelColor(foldX + i, top + i, outline);
    image.setPixelColor(foldX + 1, top + 2, flap);
    vline(image, foldX, top, top + fold, outline);
    hline(image, foldX, right, top + fold, outline);

    // The pencil lies on the diagonal x + y = axis, point at the lower left. Each pixel is placed by
    // how far along the pencil it lies (x - y) and how far off its axis (x + y - axis); at 45 degrees
    // these give crisp stepped edges without blur.
    constexpr int axis = 16, tipS = -10, endS = 10;
    const QColor edge(0x6b4e00), lead(0x303030), wood(0xeec594), light(0xffe45c), mid(0xf5bd12),
        dark(0xcf8f00), metal(0xd0d6de), metalEdge(0x58606c), rubber(0xe98a8a), rubberEdge(0x9c4545);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int along = x - y - tipS, off = x + y - axis;
            if (along < 0 || x - y > endS || std::abs(off) > 2)
                continue;
            const bool rim = std::abs(off) == 2;
            QColor colour;
            if (along <= 5) { // the sharpened cone, widening from the lead
                if (2 * std::abs(off) > along)
                    continue;
                colour = along <= 2 ? lead : (2 * std::abs(off) >= along - 1 ? edge : wood);
            } else if (along <= 15) {
                colour = rim ? edge : (off < 0 ? light : (off == 0 ? mid : dark));
            } else if (along <= 17) {
                colour = rim ? metalEdge : metal;
            } else {
                colour = rim || x - y == endS ? rubberEdge : rubber;
            }
            image.setPixelColor(x, y, colour);
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage checkTick()
{
    QImage image = blank(16, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 8.0);
    tick.lineTo(6.2, 11.8);
    tick.lineTo(13.5, 3.2);
    p.setPen(QPen(QColor(0x17701a), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(0x45bf3a), 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();

    // Fully transparent ground is stored as white, so the colour key and the alpha agree.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(out.pixel(x, y)) == 0)
                out.setPixel(x, y, qRgba(255, 255, 255, 0));
        }
    }
    return out;
}

QImage exitDoor()
{
    QImage image = blank(21, Qt::white);
    const QColor frame(0x5c3a1e), opening(0x3a3a46), leaf(0xb5793f), leafLight(0xcf9a5e), leafEdge(0x7a4a20),
        knob(0xf2d14b), arrow(0x2fae2f), arrowEdge(0x0f650f);

    // Frame: two posts and a lintel, 2 px thick, around the dark opening.
    for (int y = 1; y <= 19; ++y) {
        hline(image, 8, 9, y, frame);
        hline(image, 18, 19, y, frame);
    }
    for (int y = 1; y <= 2; ++y)
        hline(image, 8, 19, y, frame);
    for (int y = 3; y <= 19; ++y)
        hline(image, 10, 17, y, opening);

    // The leaf swung inwards on its right hinge: its free edge, further away, looks shorter.
    constexpr int hingeX = 17, freeX = 12;
    for (int x = freeX; x <= hingeX; ++x) {
        const int rise = (hingeX - x) * 2 / 3; // how far the top and bottom edges have come in
        const QColor face = x == freeX ? leafEdge : (x == freeX + 1 ? leafLight : leaf);
        vline(image, x, 3 + rise, 19 - rise, face);
        image.setPixelColor(x, 3 + rise, leafEdge);
        image.setPixelColor(x, 19 - rise, leafEdge);
    }
    image.setPixelColor(freeX + 2, 11, knob);

    // The arrow leaves through the door: point at the far left, shaft out of the opening.
    constexpr int tipX = 1, midY = 11, headEnd = 6, shaftEnd = 11;
    for (int x = tipX; x <= headEnd; ++x) {
        const int half = x - tipX;
        vline(image, x, midY - half, midY + half, arrow);
        image.setPixelColor(x, midY - half, arrowEdge);
        image.setPixelColor(x, midY + half, arrowEdge);
    }
    vline(image, headEnd, midY - (headEnd - tipX), midY - 2, arrowEdge);
    vline(image, headEnd, midY + 2, midY + (headEnd - tipX), arrowEdge);
    for (int x = headEnd + 1; x <= shaftEnd; ++x) {
        vline(image, x, midY - 1, midY + 1, arrow);
        image.setPixelColor(x, midY - 2, arrowEdge);
        image.setPixelColor(x, midY + 2, arrowEdge);
    }
    vline(image, shaftEnd, midY - 2, midY + 2, arrowEdge);
    return image;
}

QImage optionMark(bool disabled)
{
    QImage image = blank(9, QColor(0xff00ff));
    const QColor mark = disabled ? QColor(0x8c8c8c) : QColor(0x1f3f99);
    hline(image, 2, 6, 2, mark);
    for (int row = 0; row < 3; ++row)
        hline(image, 2 + row, 6 - row, 4 + row, mark);
    return image;
}

} // namespace Pictures
