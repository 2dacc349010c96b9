/*
 * Drives the main form through opening SQLite files and PostgreSQL tables, and checks the list,
 * the status panels and the message boxes that result. init() shows a new form for each test or
 * data row, while the temporary directory and the server are shared by the whole run. location()
 * turns a kind named in the data into a path or URL, and the form loads it while the test waits
 * for loadDone(). Tables are read whole or, with the size limit set to 0, windowed, with rows
 * fetched as the list asks for them. Tests that need the server are skipped when it did not start.
 */
#include "mainform.h"
#include "sampletable.h"
#include "sqlitetablewriter.h"
#include "support/modalbox.h"
#include "support/openformfixture.h"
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
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>
#include <sqlite3.h>

using Zarvel::PGLItem;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

// Both "module" and "other" have a Module column and fit the list; "notes" does not. Opening the
// file without naming a table is therefore ambiguous, which one of the bad-database rows relies
// on. The NULL shows up as an empty text.
const char *const twoTables = "CREATE TABLE notes(text);"
                              "CREATE TABLE module(Produkt, Module, Fortschritt);"
                              "INSERT INTO module VALUES ('Alpha', 'Lager', 50), ('Beta', 'Kasse', 100),"
                              " ('Beta', 'Mahnwesen', NULL);"
                              "CREATE TABLE other(Module); INSERT INTO other VALUES ('x');";

} // namespace

// The main form opening a database: an SQLite file by its first bytes, a PostgreSQL table by
// its URL; what it shows after, and that a bad database leaves the list as it was.
class OpenDatabaseTest : public QObject, private OpenFormFixture
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // One server serves all tests, so a test that stops it or alters a table has to put things
    // back.
    PostgresCluster cluster;
    // Why the server did not start; empty means it runs, and the tests use that to decide whether
    // to skip.
    QString postgresUnavailable;

    // Every group's caption with its rows' first and third texts.
    QString shown() const { return shownTexts({0, 2}); }
    QString sqliteFile(const QString &name, const char *sql)
    {
        const QString path = dir.filePath(name);
        // Several rows ask for the same file name, and CREATE TABLE would fail on a file left by
        // an earlier one.
        QFile::remove(path);
        sqlite3 *db = nullptr;
        // The statements run only if the file could be opened. A failure ends the whole program,
        // as a test without its database would mean nothing.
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
        // libpq takes a host that begins with a slash as a directory of sockets. No server listens
        // in this one, so connecting fails without any network.
        if (kind == u"postgres, no such server"_s)
            return u"postgresql:///postgres?host=%1&user=postgres"_s.arg(dir.filePath(u"nowhere"_s));
        // The name claims CSV while the content is SQLite, so the form can open it only by looking
        // at the first bytes.
        if (kind == u"sqlite named .csv"_s)
            return sqliteFile(u"rows.csv"_s, twoTables);
        if (kind == u"sqlite, corrupt"_s) {
            QFile file(dir.filePath(u"corrupt.db"_s));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write");
            // The length is given because the header ends in a zero byte that belongs to its 16
            // bytes. After it come only "x" characters: recognized as SQLite, then found
            // unreadable.
            file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4000, 'x'));
            return file.fileName();
        }
        return sqliteFile(u"rows.db"_s, twoTables);
    }

private slots:
    void initTestCase()
    {
        // Returning here is no failure: the reason is kept, and the tests that need the server
        // skip with it.
        if (!cluster.start(&postgresUnavailable))
            return;
        PGconn *conn = PQconnectdb(cluster.url().toUtf8().constData());
        // In "many", i / 3000 is an integer division, giving groups G0 and G1 of 3000 rows each.
        // In "hostile", the remainders of 3 and the NULLs give four groups, and the text of row 1
        // is 5,000,000 characters of two bytes each.
        PGresult *result = PQexec(
            conn, "CREATE TABLE module(\"Produkt\" text, \"Module\" text, \"Fortschritt\" int);"
                  "INSERT INTO module VALUES ('Alpha', 'Lager', 50), ('Beta', 'Kasse', 100),"
                  " ('Beta', 'Mahnwesen', NULL);"
                  "CREATE VIEW other AS SELECT 'x'::text AS \"Module\";"
                  // Blocks enough that a jump asks for one not read yet.
                  "CREATE TABLE many AS SELECT 'G' || (i / 3000) AS \"Produkt\","
                  " 'M' || i AS \"Module\" FROM generate_series(0, 5999) i;"
                  // Columns of every type but text, NULLs, a text of 10 MB.
                  "CREATE TABLE hostile(\"Produkt\" int, \"Module\" text, \"Gestartet\" date,"
                  " \"Fortschritt\" numeric(8, 2), \"Fertig?\" boolean, \"Beschreibung\" jsonb,"
                  " \"Fertig bis\" bytea);"
                  "INSERT INTO hostile SELECT CASE WHEN i % 11 = 5 THEN NULL ELSE i % 3 END,"
                  " CASE WHEN i = 1 THEN repeat('ä', 5000000) WHEN i % 7 = 3 THEN NULL ELSE 'M' || i END,"
                  " CASE WHEN i % 5 = 0 THEN NULL ELSE date '2008-10-01' + i END, i / 3.0, i % 2 = 0,"
                  " '{\"a\": 1}', '\\x00ff' FROM generate_series(0, 5999) i");
        // PQexec() stops at the first statement that fails and otherwise returns the result of the
        // last, so one check covers the whole script.
        QCOMPARE(PQresultStatus(result), PGRES_COMMAND_OK);
        PQclear(result);
        PQfinish(conn);
    }

    void cleanupTestCase() { cluster.stop(); }

    void init() { QVERIFY(showForm()); }
    void cleanup() { closeForm(); }

    void showsTheTableAndSelectsAsAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("windowed");
        QTest::newRow("sqlite file, its table chosen") << u"sqlite"_s << u"module"_s << false;
        QTest::newRow("sqlite file named .csv, chosen") << u"sqlite named .csv"_s << u"module"_s << false;
        QTest::newRow("postgres, the URL's table") << u"postgres"_s << QString() << false;
        // A table of the server as big as the windowed size stays there.
        QTest::newRow("postgres, windowed") << u"postgres"_s << QString() << true;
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
        // With a limit of 0 even these three rows count as too big to read whole, so the windowed
        // path is tested without a large table.
        if (windowed)
            form->tableLoader()->setWindowedBytes(0);
        // Without a table name the URL has to carry it; the SQLite file has two fitting tables and
        // needs the name given separately.
        if (table.isEmpty())
            form->openFile(where);
        else
            form->openDatabase(where, table);
        QTRY_VERIFY(loadDone());
        // windowedRows() is null after a whole read, which shows that the row really took the path
        // it names.
        QCOMPARE(form->tableLoader()->windowedRows() != nullptr, windowed);
        QTRY_COMPARE(shown(), u"Alpha,Lager:50|Beta,Kasse:100,Mahnwesen:"_s);
        // After loading, the first row of "Beta" is expected to be both selected and focused; the
        // two status panels name its group and its module.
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
        // Writing two million rows is costly, so a file already in the directory is used again.
        // The size makes the read last long enough to be cancelled.
        if (!QFile::exists(path)) {
            SqliteTableWriter writer;
            QVERIFY(writer.create(path));
            QVERIFY(SampleTable::fill(writer, 2'000'000));
            QVERIFY(writer.finish());
        }
        const QString before = shown();
        // No delay before the dialog, so it appears even if the machine reads the file quickly.
        form->tableLoader()->setDialogDelay(0);
        form->openFile(path);
        // The dialog may not exist yet when first asked for, so the pointer is tested before its
        // visibility.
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
        // Kept as a node and compared at the end: the same row must still be selected, which a
        // list rebuilt with equal texts would not show.
        PGLItem selected = form->GroupList1->selectedNode();
        const QString where = location(kind);
        // In place before the load starts, because a modal box would otherwise wait for a click
        // and hold up the test.
        modalbox::Closer closer;
        form->openFile(where);
        QTRY_VERIFY(loadDone());
        QTRY_COMPARE(closer.boxes().size(), 1);
        const modalbox::Seen box = closer.boxes().first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        // Plain text matters because the message contains a file name or URL, and markup in it
        // must not be interpreted.
        QCOMPARE(box.labelFormat, Qt::PlainText);
        QVERIFY2(box.text.startsWith(u"„"_s), qPrintable(box.text));
        QVERIFY2(box.text.contains(what), qPrintable(box.text));
        QCOMPARE(shown(), before);
        QCOMPARE(form->GroupList1->selectedNode(), selected);
    }

    // A server that goes away under a windowed table: one box says the connection broke, however
    // many blocks the list then asks for, and the list keeps its groups and what it showed.
    void aServerGoneUnderAWindowedTableIsOneBox()
    {
        if (!postgresUnavailable.isEmpty())
            QSKIP(qPrintable(postgresUnavailable));
        form->tableLoader()->setWindowedBytes(0);
        form->openFile(cluster.url(u"table=many"_s));
        QTRY_VERIFY(loadDone());
        QVERIFY(form->tableLoader()->windowedRows());
        // The first row's text has to be fetched while the server still runs; the last line of the
        // test expects it to be there afterwards.
        QTRY_COMPARE(form->GroupList1->groupAt(0)->rowTextsAt(0).value(0), u"M0"_s);
        modalbox::Closer closer;
        cluster.kill();
        // Runs on each way out, also when a check fails and returns early, because later tests
        // need the server again.
        auto restart = qScopeGuard([this] {
            QString why;
            if (!cluster.start(&why))
                qWarning("%s", qPrintable(why));
        });
        // Far blocks of both groups, each asked for on its own.
        for (int g = 0; g < 2; ++g) {
            TListGroup *group = form->GroupList1->groupAt(g);
            // The rows lie far apart within 0 to 2999, so several blocks are asked for from the
            // dead server and each request fails on its own.
            for (int row : {2999, 1500, 700})
                form->GroupList1->scrollTo(group->rowAt(row));
            QApplication::processEvents();
        }
        QTRY_COMPARE(closer.boxes().size(), 1);
        const modalbox::Seen box = closer.boxes().first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.labelFormat, Qt::PlainText);
        QVERIFY2(box.text.contains(u"Verbindung zum Datenbankserver ist abgebrochen"_s),
                 qPrintable(box.text));
        QVERIFY2(box.text.startsWith(u"„postgresql:"_s), qPrintable(box.text));
        // More asking brings no second box.
        form->GroupList1->scrollTo(form->GroupList1->groupAt(0)->rowAt(2000));
        // There is nothing to wait for when no box is expected, so the test gives a late one 200
        // ms to turn up.
        QTest::qWait(200);
        QCOMPARE(closer.boxes().size(), 1);
        QCOMPARE(form->GroupList1->groupCount(), 2);
        QCOMPARE(form->GroupList1->groupAt(0)->rowTextsAt(0).value(0), u"M0"_s);
    }

    // A server's table of other types than text, NULLs and a 10 MB text shows what it holds,
    // the long text cut; one altered while it is shown is one box, and the list stays.
    void aHostileServerTableShowsWhatItCan_data()
    {
        QTest::addColumn<bool>("windowed");
        QTest::newRow("read whole") << false;
        QTest::newRow("windowed") << true;
    }
    void aHostileServerTableShowsWhatItCan()
    {
        QFETCH(bool, windowed);
        if (!postgresUnavailable.isEmpty())
            QSKIP(qPrintable(postgresUnavailable));
        modalbox::Closer closer;
        if (windowed)
            form->tableLoader()->setWindowedBytes(0);
        form->openFile(cluster.url(u"table=hostile"_s));
        QTRY_VERIFY(loadDone());
        QCOMPARE(form->tableLoader()->windowedRows() != nullptr, windowed);
        QCOMPARE(form->GroupList1->groupCount(), 4);
        QStringList captions;
        for (int g = 0; g < 4; ++g)
            captions.append(form->GroupList1->groupAt(g)->caption());
        // The rows whose "Produkt" is NULL form a group of their own, with an empty caption and
        // after the others.
        QCOMPARE(captions, (QStringList{u"0"_s, u"1"_s, u"2"_s, QString()}));
        TListGroup *ones = form->GroupList1->groupAt(1);
        form->GroupList1->scrollTo(ones->rowAt(0));
        // The table has seven columns; one of them makes the groups, which leaves six texts to a
        // row.
        QTRY_COMPARE(ones->rowTextsAt(0).size(), 6);
        // The text of 10 MB, cut at a character's start; the others as the server writes them.
        const QString huge = ones->rowTextsAt(0).value(0);
        // The limit is 1 MiB of UTF-8. At two bytes for each "ä" that allows at most 524,288
        // characters of the 5,000,000.
        QVERIFY(huge.size() > 100000 && huge.toUtf8().size() <= 1024 * 1024);
        // Only whole "ä" characters may remain; a cut through the middle of one would leave a
        // different character at the end.
        QCOMPARE(huge.count(u'ä'), huge.size());
        // Row i = 1 worked out: 2008-10-01 plus one day, 1 / 3.0 rounded to two places, and 1 % 2
        // = 0 is false. The order is that of the list's columns, not of the table's.
        QCOMPARE(ones->rowTextsAt(0).toStringList().mid(1),
                 (QStringList{u"2008-10-02"_s, u"0.33"_s, u"\\x00ff"_s, u"false"_s, u"{\"a\": 1}"_s}));
        QCOMPARE(closer.boxes().size(), 0);
        // A table read whole asks the server for nothing more, so altering it could not show; only
        // the windowed row goes on.
        if (!windowed)
            return;
        PGconn *conn = PQconnectdb(cluster.url().toUtf8().constData());
        // Done over a second connection while the list still shows the table, so the next block
        // fetched finds the column "Gestartet" gone.
        PQclear(PQexec(conn, "ALTER TABLE hostile DROP COLUMN \"Gestartet\""));
        PQfinish(conn);
        // Gives the table its column back on each way out. The column returns empty and in last
        // place; the old dates are not restored.
        const auto restore = qScopeGuard([this] {
            PGconn *again = PQconnectdb(cluster.url().toUtf8().constData());
            PQclear(PQexec(again, "ALTER TABLE hostile ADD COLUMN \"Gestartet\" date"));
            PQfinish(again);
        });
        // The last rows of three groups lie outside what has been fetched, so each jump makes the
        // list ask for rows of the altered table.
        for (int g = 0; g < 3; ++g)
            form->GroupList1->scrollTo(
                form->GroupList1->groupAt(g)->rowAt(form->GroupList1->groupAt(g)->rowCount() - 1));
        QTRY_COMPARE(closer.boxes().size(), 1);
        QVERIFY2(closer.boxes().first().text.contains(u"Gestartet"_s),
                 qPrintable(closer.boxes().first().text));
        QCOMPARE(form->GroupList1->groupCount(), 4);
        QCOMPARE(ones->rowTextsAt(0).value(0), huge);
    }
};

QTEST_MAIN(OpenDatabaseTest)
#include "tst_opendatabase.moc"
