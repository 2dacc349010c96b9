// Built as C++17 against an installed Zarvel: the headers compile, the version header answers at
// compile time and at run time, and a list with its accessibility shows and closes.

#include <zarvel/list/tgrouplist.h>
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>
#include <zarvel/version.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

#if ZARVEL_VERSION < ZARVEL_VERSION_CHECK(0, 1, 0)
#error "Zarvel 0.1.0 or later is needed"
#endif
// The patch never reaches into the minor version's place, nor the minor into the major's.
static_assert(ZARVEL_VERSION_CHECK(0, 1, 255) < ZARVEL_VERSION_CHECK(0, 2, 0));
static_assert(ZARVEL_VERSION_CHECK(0, 255, 255) < ZARVEL_VERSION_CHECK(1, 0, 0));

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The number and the text both say the version that was installed.
    char packed[32];
    std::snprintf(packed, sizeof packed, "%d.%d.%d", ZARVEL_VERSION >> 16, (ZARVEL_VERSION >> 8) & 0xff,
                  ZARVEL_VERSION & 0xff);
    if (std::strcmp(ZARVEL_VERSION_STRING, CONSUMER_EXPECTED) != 0 ||
        std::strcmp(packed, CONSUMER_EXPECTED) != 0) {
        std::fprintf(stderr, "ZARVEL_VERSION_STRING is %s and ZARVEL_VERSION %s, expected %s\n",
                     ZARVEL_VERSION_STRING, packed, CONSUMER_EXPECTED);
        return 1;
    }
    Zarvel::installGroupListAccessibleFactory();

    Zarvel::TGroupList list;
    list.columns()->append();
    list.columns()->append()->setCaption(QStringLiteral("Title"));
    list.addRow(list.addGroup(QStringLiteral("Novels"))) << QStringLiteral("The Quiet Harbour");
    list.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
