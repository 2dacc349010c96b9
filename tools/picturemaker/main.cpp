// picturemaker: draws the toolbar's pictures and writes them into the folder given on the command
// line (the repository keeps them in ui/pictures). Every file is read back and checked, so a
// broken encoder fails here and not in the running program.
#include "bmpwriter.h"
#include "pictures.h"
#include "pictures2x.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// One entry of the work list. The last two fields take no part in drawing or encoding; they are
// what checkReadBack expects of the finished file, so they must be changed together with the
// encoder or the ground colour.
struct Picture
{
    QString file;
    std::function<QImage()> draw;
    std::function<QByteArray(const QImage &)> encode; // empty: written as PNG by Qt
    QImage::Format readBackFormat;                    // what Qt must make of the file
    QRgb bottomLeft;                                  // the transparent colour, alpha included
};

// The whole work list: main handles each entry alike, so a new picture needs just a new entry
// here.
QList<Picture> pictures()
{
    // clearWhite and 0 are both fully transparent, yet they are not interchangeable: checkReadBack
    // compares all 32 bits, so the bitmap tick must keep white under its alpha of 0, while the PNG
    // pictures must have zero colour there as well.
    constexpr QRgb white = 0xffffffff, clearWhite = 0x00ffffff, magenta = 0xffff00ff;
    return {
        {u"new.bmp"_s, [] { return Pictures::newSheet(false); }, BmpWriter::encodeRgb24, QImage::Format_RGB32,
         white},
        {u"newdisabled.bmp"_s, [] { return Pictures::newSheet(true); }, BmpWriter::encodeRgb24,
         QImage::Format_RGB32, white},
        {u"edit.png"_s, Pictures::editSheet, {}, QImage::Format_ARGB32, 0},
        {u"check.bmp"_s, Pictures::checkTick, BmpWriter::encodeArgb32, QImage::Format_ARGB32, clearWhite},
        {u"exit.bmp"_s, Pictures::exitDoor, BmpWriter::encodeIndexed8, QImage::Format_Indexed8, white},
        {u"option.bmp"_s, [] { return Pictures::optionMark(false); }, BmpWriter::encodeRgb24,
         QImage::Format_RGB32, magenta},
        {u"optiondisabled.bmp"_s, [] { return Pictures::optionMark(true); }, BmpWriter::encodeRgb24,
         QImage::Format_RGB32, magenta},
        // For screens of twice the density; a button finds them by the name of its picture.
        {u"new@2x.png"_s, [] { return Pictures2x::newSheet(false); }, {}, QImage::Format_ARGB32, 0},
        {u"newdisabled@2x.png"_s, [] { return Pictures2x::newSheet(true); }, {}, QImage::Format_ARGB32, 0},
        {u"edit@2x.png"_s, Pictures2x::editSheet, {}, QImage::Format_ARGB32, 0},
        {u"check@2x.png"_s, Pictures2x::checkTick, {}, QImage::Format_ARGB32, 0},
        {u"exit@2x.png"_s, Pictures2x::exitDoor, {}, QImage::Format_ARGB32, 0},
    };
}

// Encodes into memory, so that main gets bytes just as from the BMP encoders and writes both kinds
// in one way. A failure is thrown and ends up in main's handler for that picture.
QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

// Empty when the file reads back as drawn; else what differs.
QString checkReadBack(const QString &path, const Picture &picture, const QImage &drawn)
{
    // Loaded anew by its path, so the check covers what is on the disk and not the bytes in
    // memory.
    const QImage back(path);
    if (back.isNull())
        return u"cannot be read back"_s;
    if (back.size() != drawn.size())
        return u"reads back as %1 x %2"_s.arg(back.width()).arg(back.height());
    // Compared before the conversions below, which would hide a wrong depth or a missing alpha
    // channel.
    if (back.format() != picture.readBackFormat)
        return u"reads back in format %1, expected %2"_s.arg(int(back.format()))
            .arg(int(picture.readBackFormat));
    const QImage a = back.convertToFormat(QImage::Format_ARGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32);
    // Tested apart from the full comparison, which would also pass if the drawing itself had the
    // wrong ground colour. The message pads to eight hex digits, alpha first, so a clear white
    // pixel shows as 00ffffff.
    if (a.pixel(0, a.height() - 1) != picture.bottomLeft)
        return u"bottom-left pixel is #%1"_s.arg(a.pixel(0, a.height() - 1), 8, 16, QChar(u'0'));
    if (a != b)
        return u"pixels differ from the drawing"_s;
    return {};
}

} // namespace

// Exit codes: 0 when every picture passed, 1 when the folder could not be made or a picture
// failed, 2 for a wrong number of arguments.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: picturemaker <output folder>\n");
        return 2;
    }
    const QDir folder(args.at(1));
    // mkpath creates missing parent folders too.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "picturemaker: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    int failures = 0;
    for (const Picture &picture : pictures()) {
        const QString path = folder.filePath(picture.file);
        // One try per picture: whatever drawing, encoding, writing or checking throws is reported
        // and counted, and the loop goes on, so a single run names every picture that fails.
        try {
            const QImage drawn = picture.draw();
            const QByteArray bytes = picture.encode ? picture.encode(drawn) : encodePng(drawn);
            QFile file(path);
            // A partial write counts as a failure too, hence the comparison with the number of
            // encoded bytes.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw std::runtime_error("cannot write the file");
            // Closed before the check, because checkReadBack opens the path again and buffered
            // bytes must have reached the file by then.
            file.close();
            const QString fault = checkReadBack(path, picture, drawn);
            if (!fault.isEmpty())
                throw std::runtime_error(fault.toStdString());
            std::printf("%s: %d x %d, %lld bytes\n", qPrintable(path), drawn.width(), drawn.height(),
                        qlonglong(bytes.size()));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "picturemaker: %s: %s\n", qPrintable(path), e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
