#include "startup.h"

#include <zarvel/core/tapplication.h>
#include <zarvel/list/grouplisttranslator.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using Zarvel::installGroupListTranslator;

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
    // Qt's own dialogs and buttons (the file dialog, a box's details) speak the window's German.
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // The list's own words for assistive tools, in the window's German too.
    installGroupListTranslator(QLocale(QLocale::German, QLocale::Germany));
}

} // namespace Startup
