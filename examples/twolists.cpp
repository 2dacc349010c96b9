// One content in two lists: an overview with every column and a compact one of its own, side by
// side. Each list keeps its own focus, selection, scroll position, columns and heights; a done box
// ticked, a group folded or a sort in either shows in both at once.
//
//   twolists [--quit-after-show]   (the option closes the window once it has been shown)

#include <zarvel/list/tgrouplist.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

namespace {

void addColumn(TGroupList &list, const QString &caption, int width,
               TGroupListColumn::TColumnType type = TGroupListColumn::ctText)
{
    TGroupListColumn *column = list.columns()->append();
    column->setCaption(caption);
    column->setWidth(width);
    column->setColumnType(type);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool quitAfterShow = app.arguments().contains(QStringLiteral("--quit-after-show"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Two lists, one content"));
    auto *layout = new QVBoxLayout(&window);
    auto *lists = new QHBoxLayout;
    auto *overview = new TGroupList(&window);
    auto *compact = new TGroupList(&window);
    auto *status = new QLabel(QStringLiteral("Tick a task in either list."), &window);
    lists->addWidget(overview, 3);
    lists->addWidget(compact, 2);
    layout->addLayout(lists);
    layout->addWidget(status);

    // A row's texts: task, owner, progress, done. Each list maps them to columns of its own.
    addColumn(*overview, QStringLiteral("Project"), 90);
    addColumn(*overview, QStringLiteral("Task"), 140);
    addColumn(*overview, QStringLiteral("Owner"), 90);
    addColumn(*overview, QStringLiteral("Progress"), 90, TGroupListColumn::ctProgress);
    addColumn(*overview, QStringLiteral("Done"), 50, TGroupListColumn::ctCheckBox);
    addColumn(*compact, QString(), 20);
    addColumn(*compact, QStringLiteral("Task"), 140);
    compact->setGroupItemHeight(20);
    compact->setItemHeight(18);

    TListGroup *garden = overview->addGroup(QStringLiteral("Garden"));
    overview->addRow(garden, {u"Plant the apple tree", u"Mira", u"100", u"1"});
    overview->addRow(garden, {u"Mend the fence", u"Jon", u"30", u"0"});
    TListGroup *house = overview->addGroup(QStringLiteral("House"));
    overview->addRow(house, {u"Paint the hall", u"Mira", u"60", u"0"});
    overview->addRow(house, {u"Fix the tap", u"Ada", u"0", u"0"});

    // From here on both lists show one content.
    compact->showContentOf(overview);
    compact->sortByColumn(1);

    // Each list tells its own signals for a change made through either of them.
    QObject::connect(
        overview, &TGroupList::checkStateChanged, status, [overview, status](PGLItem row, int, bool done) {
            status->setText(QStringLiteral("%1: %2").arg(
                overview->nodeTexts(row).value(0), done ? QStringLiteral("done") : QStringLiteral("open")));
        });
    QObject::connect(compact, &TGroupList::itemClicked, overview, [overview](PGLItem row, int) {
        overview->selectNode(row);
        overview->scrollTo(row);
    });

    window.resize(720, 300);
    window.show();
    if (quitAfterShow)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
