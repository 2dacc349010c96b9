// A QStandardItemModel shown grouped: modules grouped by their product, with done boxes that
// write back to the model, and a button that changes the model while the list follows.
//
//   modellist [--quit-after-show]   (the option closes the window once it has been shown)

#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistmodeladapter.h>

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListModelAdapter;

using namespace Qt::StringLiterals;

namespace {
QList<QStandardItem *> moduleRow(const QString &product, const QString &module, QDate started, int progress,
                                 bool done)
{
    auto *startedItem = new QStandardItem;
    startedItem->setData(started, Qt::DisplayRole); // shown as day.month.year
    auto *progressItem = new QStandardItem;
    progressItem->setData(progress, Qt::DisplayRole); // an int: its decimal text
    auto *doneItem = new QStandardItem;
    doneItem->setCheckable(true);
    doneItem->setCheckState(done ? Qt::Checked : Qt::Unchecked);
    return {new QStandardItem(product), new QStandardItem(module), startedItem, progressItem, doneItem};
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QStandardItemModel model;
    model.setHorizontalHeaderLabels({u"Product"_s, u"Module"_s, u"Started"_s, u"Progress"_s, u"Done"_s});
    model.appendRow(moduleRow(u"Editor"_s, u"Spelling"_s, QDate(2008, 10, 1), 80, false));
    model.appendRow(moduleRow(u"Viewer"_s, u"Thumbnails"_s, QDate(2008, 9, 14), 100, true));
    model.appendRow(moduleRow(u"Editor"_s, u"Undo"_s, QDate(2008, 11, 3), 35, false));

    // The adapter makes the list's columns from the model's header: the product groups, the
    // other four are the columns 1 to 4. The progress and done columns draw as such.
    // [adapter]
    auto *list = new TGroupList;                                     // no columns: the adapter makes them
    auto *adapter = new TGroupListModelAdapter(list, nullptr, list); // grouped by column 0 in the order seen
    adapter->setColumn(4, 4, Qt::CheckStateRole);                    // list column 4 shows the check states
    adapter->setModel(&model);                                       // fills the list, then follows the model
    list->columns()->item(3)->setColumnType(TGroupListColumn::ctProgress); // a number drawn as a bar
    // [adapter]
    list->columns()->item(3)->setSortType(TGroupListColumn::stNumeric);
    list->setGroupShowCount(true);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(list);

    // A change of the model shows at once: a row goes to its product, made if it is new.
    auto *add = new QPushButton(u"Add a module"_s);
    layout->addWidget(add);
    QObject::connect(add, &QPushButton::clicked, &model, [&model] {
        model.appendRow(moduleRow(u"Player"_s, u"Playlists"_s, QDate::currentDate(), 0, false));
    });
    // A done box ticked in the list is the model's check state.
    QObject::connect(&model, &QStandardItemModel::itemChanged, &window, [&window](QStandardItem *item) {
        if (item->isCheckable())
            window.setWindowTitle(item->checkState() == Qt::Checked ? u"Done"_s : u"Not done"_s);
    });
    window.resize(640, 320);
    window.show();

    if (app.arguments().contains(u"--quit-after-show"_s))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
