/*
 * Turns a QImage into the complete bytes of a BMP file in memory. Each encoder converts the image
 * to a 32-bit format with a known pixel layout, takes the common header fields from one shared
 * helper and stores the rows from the last to the first. The indexed encoder gathers rows and
 * colours before it builds its header, because the header needs the number of colours. Nothing is
 * kept between calls.
 */
#include "bmpwriter.h"

#include <QHash>
#include <QList>

#include <stdexcept>

namespace {

constexpr quint32 biRgb = 0;
constexpr quint32 biBitfields = 3;
constexpr quint32 fileHeaderSize = 14;
constexpr quint32 infoHeaderSize = 40;
constexpr quint32 v5HeaderSize = 124;
constexpr qint32 pixelsPerMetre = 3780; // 96 dots per inch
constexpr quint32 lcsSRgb = 0x73524742; // 'sRGB'
constexpr quint32 lcsGmImages = 4;

// Low byte first, as BMP stores its numbers, whatever the byte order of the machine: 0x0102 is
// written as 02 01.
void putU16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void putU32(QByteArray &out, quint32 v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xff));
}

void putI32(QByteArray &out, qint32 v)
{
    putU32(out, quint32(v));
}

// Bytes in one stored row, rounded up to a multiple of four. 21 pixels at 24 bits are 504 bits;
// (504 + 31) / 32 gives 16 words, so 64 bytes hold 63 bytes of colour and one of padding.
int rowStride(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// File header and the first 40 bytes every info header shares; rows are stored bottom-up.
QByteArray headers(const QImage &image, int bitsPerPixel, quint32 infoSize, quint32 compression,
                   quint32 colours)
{
    // Pixels start behind both headers and a table of four bytes per colour: 14 + 40 = 54 for 24
    // bits, 14 + 124 = 138 for the V5 header. The caller must append exactly infoSize - 40 further
    // header bytes and the whole table before the first row, or this offset is wrong.
    const quint32 pixelOffset = fileHeaderSize + infoSize + colours * 4;
    const quint32 pixelBytes = quint32(rowStride(image.width(), bitsPerPixel) * image.height());
    QByteArray out;
    out.append("BM", 2);
    putU32(out, pixelOffset + pixelBytes);
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, pixelOffset);

    putU32(out, infoSize);
    putI32(out, image.width());
    // A positive height means that the bottom row comes first, so the encoders count y downwards.
    putI32(out, image.height());
    putU16(out, 1); // planes
    putU16(out, quint16(bitsPerPixel));
    putU32(out, compression);
    putU32(out, pixelBytes);
    putI32(out, pixelsPerMetre);
    putI32(out, pixelsPerMetre);
    putU32(out, colours);
    putU32(out, colours);
    return out;
}

// Measured from the start of the row, not of the buffer: the 54 header bytes are no multiple of
// four themselves.
void padRow(QByteArray &out, qsizetype rowStart, int stride)
{
    while (out.size() - rowStart < stride)
        out.append('\0');
}

} // namespace

namespace BmpWriter {

QByteArray encodeRgb24(const QImage &image)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    QByteArray out = headers(src, 24, infoHeaderSize, biRgb, 0);
    const int stride = rowStride(src.width(), 24);
    for (int y = src.height() - 1; y >= 0; --y) {
        const qsizetype rowStart = out.size();
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            out.append(char(qBlue(p)));
            out.append(char(qGreen(p)));
            out.append(char(qRed(p)));
        }
        padRow(out, rowStart, stride);
    }
    return out;
}

QByteArray encodeArgb32(const QImage &image)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray out = headers(src, 32, v5HeaderSize, biBitfields, 0);
    putU32(out, 0x00ff0000); // red mask
    putU32(out, 0x0000ff00); // green mask
    putU32(out, 0x000000ff); // blue mask
    putU32(out, 0xff000000); // alpha mask
    putU32(out, lcsSRgb);
    for (int i = 0; i < 9 + 3; ++i) // colour-space end points and gamma: unused with sRGB
        putU32(out, 0);
    // The last 16 bytes complete the V5 header: 40 shared, 16 of masks, 52 of colour space and
    // these make 124.
    putU32(out, lcsGmImages);
    putU32(out, 0); // profile data
    putU32(out, 0); // profile size
    putU32(out, 0); // reserved
    // Four bytes per pixel fill a row to a multiple of four at any width, so there is no padding.
    for (int y = src.height() - 1; y >= 0; --y) {
        for (int x = 0; x < src.width(); ++x)
            putU32(out, src.pixel(x, y)); // B, G, R, A in little-endian order
    }
    return out;
}

QByteArray encodeIndexed8(const QImage &image)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    QHash<QRgb, int> index;
    // Gives the table position of a colour and appends it on first sight. Alpha is forced to
    // opaque so that it cannot split one colour into two entries. A 257th colour throws before it
    // is added, since one byte could not number it.
    auto indexOf = [&](QRgb colour) {
        colour |= 0xff000000;
        const auto it = index.constFind(colour);
        if (it != index.constEnd())
            return *it;
        if (table.size() == 256)
            throw std::invalid_argument("more than 256 colours for an 8-bit bitmap");
        index.insert(colour, int(table.size()));
        table.append(colour);
        return int(table.size()) - 1;
    };
    // A null image has no bottom-left pixel to read.
    if (!src.isNull())
        indexOf(src.pixel(0, src.height() - 1));
    QByteArray rows;
    const int stride = rowStride(src.width(), 8);
    for (int y = src.height() - 1; y >= 0; --y) {
        const qsizetype rowStart = rows.size();
        for (int x = 0; x < src.width(); ++x)
            rows.append(char(indexOf(src.pixel(x, y))));
        padRow(rows, rowStart, stride);
    }
    // The table is complete only now; with 5 colours the pixels start at 14 + 40 + 20 = 74.
    QByteArray out = headers(src, 8, infoHeaderSize, biRgb, quint32(table.size()));
    for (const QRgb c : std::as_const(table)) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    out.append(rows);
    return out;
}

} // namespace BmpWriter
