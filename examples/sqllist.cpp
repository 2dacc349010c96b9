// A QSqlTableModel over an SQLite file shown grouped: the program makes the file with a few
// modules, shows them grouped by product, and a done box ticked in the list is written to the
// file's row at once.
//
//   sqllist [--quit-after-show] [FILE]   (the file is made in a folder of its own unless given;
//                                        the option closes the window once it has been shown)

#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistmodeladapter.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListModelAdapter;

using namespace Qt::StringLiterals;

namespace {
bool makeTable(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(u"CREATE TABLE IF NOT EXISTS modules (product TEXT, module TEXT, started TEXT, "
                    u"progress INTEGER, done INTEGER)"_s))
        return false;
    if (!query.exec(u"SELECT COUNT(*) FROM modules"_s) || !query.next() || query.value(0).toInt() > 0)
        return query.isActive();
    const char *rows[][5] = {
        {"Editor", "Spelling", "01.10.2008", "80", "0"},
        {"Viewer", "Thumbnails", "14.09.2008", "100", "1"},
        {"Editor", "Undo", "03.11.2008", "35", "0"},
        {"Viewer", "Printing", "20.09.2008", "10", "0"},
    };
    query.prepare(u"INSERT INTO modules VALUES (?, ?, ?, ?, ?)"_s);
    for (const auto &row : rows) {
        for (int c = 0; c < 5; ++c)
            query.bindValue(c, QString::fromUtf8(row[c]));
        if (!query.exec())
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool quitAfterShow = arguments.removeAll(u"--quit-after-show"_s) > 0;

    QTemporaryDir folder;
    const QString file = arguments.value(0, folder.filePath(u"modules.sqlite"_s));
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s);
    db.setDatabaseName(file);
    if (!db.open() || !makeTable(db)) {
        std::fprintf(stderr, "sqllist: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }

    QSqlTableModel model(nullptr, db);
    model.setTable(u"modules"_s);
    model.setEditStrategy(QSqlTableModel::OnFieldChange); // each tick goes to the file at once
    model.select();

    TGroupList list;
    // Grouped by the product column; the done column holds 0 or 1, written back as such.
    TGroupListModelAdapter adapter(&list, &model);
    list.columns()->item(3)->setColumnType(TGroupListColumn::ctProgress);
    list.columns()->item(4)->setColumnType(TGroupListColumn::ctCheckBox);
    list.resize(640, 300);
    list.show();

    if (quitAfterShow)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
