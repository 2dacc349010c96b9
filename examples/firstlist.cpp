// The fewest lines that put a grouped list on a window: one group with one row.
//
//   firstlist [--quit-after-show]   (the option closes the window once it has been shown)

#include <zarvel/list/tgrouplist.h>

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // [window]
    Zarvel::TGroupList list;                                           // the list is the window
    list.columns()->append();                                          // column 0 belongs to the groups
    list.columns()->append()->setCaption(u"Title"_s);                  // column 1 shows a row's text 0
    list.addRow(list.addGroup(u"Novels"_s)) << u"The Quiet Harbour"_s; // a group and its first row
    list.show();
    // [window]

    if (app.arguments().contains(u"--quit-after-show"_s))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
