#pragma once

#include <QByteArray>
#include <QImage>

// Encoders for the three BMP layouts the toolbar needs. Qt's own BMP writer picks the depth itself
// and cannot store an alpha channel, so the files are laid out byte by byte here.
namespace BmpWriter {

// 24 bits per pixel, classic 40-byte info header.
QByteArray encodeRgb24(const QImage &image);

// 32 bits per pixel with alpha: a V5 header with BI_BITFIELDS and an alpha mask, so readers take
// the fourth byte as alpha instead of padding. Colours are stored unpremultiplied.
QByteArray encodeArgb32(const QImage &image);

// 8 bits per pixel with a colour table of exactly the colours the image uses (at most 256; more
// throws std::invalid_argument). The colour of the bottom-left pixel gets index 0.
QByteArray encodeIndexed8(const QImage &image);

} // namespace BmpWriter
