#include "startup.h"

#include <zarvel/core/tapplication.h>

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace Startup {

QString programName()
{
    return u"zarvel"_s;
}

QString title()
{
    return u"Fendrik - Arbeiten mit Talvor Komponenten"_s;
}

QIcon icon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/zarvel-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

void prepare(TApplication &application)
{
    application.initialize();
    application.setIdentity(programName());
    application.setMainFormOnTaskBar(true);
    application.setTitle(title());
    // Every window shows it in the task bar and the window list (_NET_WM_ICON on X11).
    QGuiApplication::setWindowIcon(icon());
}

} // namespace Startup
