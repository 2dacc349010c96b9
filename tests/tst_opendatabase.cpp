#include "mainform.h"
#include "sampletable.h"
#include "sqlitetablewriter.h"
#include "support/modalbox.h"
#include "support/postgrescluster.h"
#include "tableloader.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>

#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>
#include <sqlite3.h>

using Zarvel::PGLItem;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

const char *const twoTables = "CREATE TABLE notes(text);"
                              "CREATE TABLE module(Produkt, Module, Fortschritt);"
                              "INSERT INTO module VALUES ('Alpha', 'Lager', 50), ('Beta', 'Kasse', 100),"
                              " ('Beta', 'Mahnwesen', NULL);"
                              "CREATE TABLE other(Module); INSERT INTO other VALUES ('x');";

} // namespace

// The main form opening a database: an SQLite file by its first bytes, a PostgreSQL table by
// its URL; what it shows after, and that a bad database leaves the list as it was.
class OpenDatabaseTest : public QObject
{
    Q_OBJECT

private:
    TApplication *app = nullptr;
    TForm1 *form = nullptr;
    QTemporaryDir dir;
    PostgresCluster cluster;
    QString postgresUnavailable;

    QString panel(int i) const { return form->StatusBar1->panels()->item(i)->text(); }
    // Every group's caption with its rows' first and third texts.
    QString shown() const
    {
        QStringList groups;
        for (int g = 0; g < form->GroupList1->groupCount(); ++g) {
            TListGroup *group = form->GroupList1->groupAt(g);
            QStringList rows{group->caption()};
            for (int r = 0; r < group->rowCount(); ++r)
                rows.append(group->rowTextsAt(r).value(0) + u':' + group->rowTextsAt(r).value(2));
            groups.append(rows.join(u','));
        }
        return groups.join(u'|');
    }
    bool loadDone() const { return !form->tableLoader()->isLoading(); }
    QString sqliteFile(const QString &name, const char *sql)
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        sqlite3 *db = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("cannot make %s", qPrintable(path));
        sqlite3_close(db);
        return path;
    }
    // Where the location is a server's, the kind of test that needs it is skipped without one.
    QString location(const QString &kind)
    {
        if (kind == u"postgres"_s)
            return cluster.url(u"table=module"_s);
        if (kind == u"postgres, no such server"_s)
            return u"postgresql:///postgres?host=%1&user=postgres"_s.arg(dir.filePath(u"nowhere"_s));
        if (kind == u"sqlite named .csv"_s)
            return sqliteFile(u"rows.csv"_s, twoTables);
        if (kind == u"sqlite, corrupt"_s) {
            QFile file(dir.filePath(u"corrupt.db"_s));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write");
            file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4000, 'x'));
            return file.fileName();
        }
        return sqliteFile(u"rows.db"_s, twoTables);
    }

private slots:
    void initTestCase()
    {
        if (!cluster.start(&postgresUnavailable))
            return;
        PGconn *conn = PQconnectdb(cluster.url().toUtf8().constData());
        PGresult *result =
            PQexec(conn, "CREATE TABLE module(\"Produkt\" text, \"Module\" text, \"Fortschritt\" int);"
                         "INSERT INTO module VALUES ('Alpha', 'Lager', 50), ('Beta', 'Kasse', 100),"
                         " ('Beta', 'Mahnwesen', NULL);"
                         "CREATE VIEW other AS SELECT 'x'::text AS \"Module\"");
        QCOMPARE(PQresultStatus(result), PGRES_COMMAND_OK);
        PQclear(result);
        PQfinish(conn);
    }

    void cleanupTestCase() { cluster.stop(); }

    void init()
    {
        app = new TApplication;
        app->initialize();
        app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
        app->createForm(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup()
    {
        delete form;
        delete app;
    }

    void showsTheTableAndSelectsAsAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("windowed");
        QTest::newRow("sqlite file, its table chosen") << u"sqlite"_s << u"module"_s << false;
        QTest::newRow("sqlite file named .csv, chosen") << u"sqlite named .csv"_s << u"module"_s << false;
        QTest::newRow("postgres, the URL's table") << u"postgres"_s << QString() << false;
        // Shown as for a file too big to read whole.
        QTest::newRow("sqlite file, windowed") << u"sqlite"_s << u"module"_s << true;
    }
    void showsTheTableAndSelectsAsAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(bool, windowed);
        if (kind.startsWith(u"postgres"_s) && !postgresUnavailable.isEmpty())
            QSKIP(qPrintable(postgresUnavailable));
        const QString where = location(kind);
        if (windowed)
            form->tableLoader()->setWindowedBytes(0);
        if (table.isEmpty())
            form->openFile(where);
        else
            form->openDatabase(where, table);
        QTRY_VERIFY(loadDone());
        QCOMPARE(form->tableLoader()->windowedRows() != nullptr, windowed);
        QTRY_COMPARE(shown(), u"Alpha,Lager:50|Beta,Kasse:100,Mahnwesen:"_s);
        PGLItem node = form->GroupList1->selectedNode();
        QVERIFY(node);
        QCOMPARE(form->GroupList1->focusedNode(), node);
        QCOMPARE(panel(0), TStatusPanel::verbatim(u"Programm: Beta"_s));
        // Over windowed rows, once the row's texts are fetched.
        QTRY_COMPARE(panel(1), TStatusPanel::verbatim(u"Modul Kasse"_s));
    }

    // A read that lasts shows the progress dialog, naming the database; Cancel leaves the list
    // as it was.
    void cancelKeepsTheList()
    {
        const QString path = dir.filePath(u"big.sqlite"_s);
        if (!QFile::exists(path)) {
            SqliteTableWriter writer;
            QVERIFY(writer.create(path));
            QVERIFY(SampleTable::fill(writer, 2'000'000));
            QVERIFY(writer.finish());
        }
        const QString before = shown();
        form->tableLoader()->setDialogDelay(0);
        form->openFile(path);
        QTRY_VERIFY(form->tableLoader()->progressDialog() &&
                    form->tableLoader()->progressDialog()->isVisible());
        QProgressDialog *dialog = form->tableLoader()->progressDialog();
        QCOMPARE(dialog->findChild<QLabel *>()->text(), u"„big.sqlite“ wird gelesen …"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_VERIFY(loadDone());
        QCOMPARE(shown(), before);
    }

    void aBadDatabaseKeepsTheListAndShowsOneBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("what");
        QTest::newRow("sqlite, two tables fit, none chosen")
            << u"sqlite"_s << u"mehrere passende Tabellen (module, other)"_s;
        QTest::newRow("sqlite, corrupt") << u"sqlite, corrupt"_s << u"beschädigt"_s;
        QTest::newRow("postgres, no such server") << u"postgres, no such server"_s << u"nicht erreichbar"_s;
    }
    void aBadDatabaseKeepsTheListAndShowsOneBox()
    {
        QFETCH(QString, kind);
        QFETCH(QString, what);
        const QString before = shown();
        PGLItem selected = form->GroupList1->selectedNode();
        const QString where = location(kind);
        modalbox::Closer closer;
        form->openFile(where);
        QTRY_VERIFY(loadDone());
        QTRY_COMPARE(closer.boxes().size(), 1);
        const modalbox::Seen box = closer.boxes().first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.labelFormat, Qt::PlainText);
        QVERIFY2(box.text.startsWith(u"„"_s), qPrintable(box.text));
        QVERIFY2(box.text.contains(what), qPrintable(box.text));
        QCOMPARE(shown(), before);
        QCOMPARE(form->GroupList1->selectedNode(), selected);
    }
};

QTEST_MAIN(OpenDatabaseTest)
#include "tst_opendatabase.moc"
