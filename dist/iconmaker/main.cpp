// iconmaker: writes the application icon into the folder given on the command line: zarvel.svg
// and zarvel-<size>.png for each size the desktop's icon theme asks for.
#include "icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: iconmaker <output folder>\n");
        return 2;
    }
    const QDir folder(args.at(1));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "iconmaker: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    QFile svg(folder.filePath(QStringLiteral("zarvel.svg")));
    const QByteArray document = Icon::svg();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(document) != document.size()) {
        std::fprintf(stderr, "iconmaker: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = folder.filePath(QStringLiteral("zarvel-%1.png").arg(size));
        if (!Icon::image(size).save(path, "PNG")) {
            std::fprintf(stderr, "iconmaker: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
