/*
 * Drives the main form over a real database and checks edits on two sides: in what the list shows
 * and in what a separate connection reads back. init() builds a new application and form for the
 * kind its data row names, and open() makes the tables anew and waits for their rows. A test then
 * types, clicks or undoes, waits in written() until no write is pending, and compares stored() and
 * shownText() with what it expects. A modalbox::Closer alive during a step collects the boxes
 * raised, so a stray box is noticed as well as a missing one.
 */
#include "databaseediting.h"
#include "mainform.h"
#include "support/modalbox.h"
#include "support/postgrescluster.h"
#include "tableloader.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tlistgroup.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

// The same rows in both kinds of database: Beschreibung of Mahnwesen is NULL.
const char *const sqliteRows =
    "CREATE TABLE module(Produkt, Module, Gestartet, Fortschritt INTEGER, \"Fertig?\" INTEGER, Beschreibung);"
    "INSERT INTO module VALUES ('Alpha', 'Lager', '01.10.2008', 50, 0, 'x'),"
    " ('Beta', 'Kasse', '01.12.2008', 100, 1, 'y'), ('Beta', 'Mahnwesen', '', 20, 0, NULL);"
    // A column that takes numbers alone.
    "CREATE TABLE typed(Produkt TEXT, Module TEXT, Beschreibung INTEGER) STRICT;"
    "INSERT INTO typed VALUES ('Alpha', 'Lager', 1), ('Beta', 'Kasse', 2);";
// The tables are dropped first because one server serves the whole run, while the SQLite file is
// simply deleted. Column names are quoted since PostgreSQL folds unquoted names to lower case, and
// stored() asks for them exactly as spelled here.
const char *const postgresRows =
    "DROP TABLE IF EXISTS module; DROP TABLE IF EXISTS typed;"
    "CREATE TABLE module(\"Produkt\" text, \"Module\" text, \"Gestartet\" text, \"Fortschritt\" int,"
    " \"Fertig?\" int, \"Beschreibung\" text);"
    "INSERT INTO module VALUES ('Alpha', 'Lager', '01.10.2008', 50, 0, 'x'),"
    " ('Beta', 'Kasse', '01.12.2008', 100, 1, 'y'), ('Beta', 'Mahnwesen', '', 20, 0, NULL);"
    "CREATE TABLE typed(\"Produkt\" text, \"Module\" text, \"Beschreibung\" int);"
    "INSERT INTO typed VALUES ('Alpha', 'Lager', 1), ('Beta', 'Kasse', 2);";

// List columns count from 1, with Module first and Produkt as the caption of the group. The fourth
// has no counterpart in these tables, so Beschreibung, the fifth column after Produkt, is 6 and
// not 5.
constexpr int DescriptionColumn = 6; // the list's column of Beschreibung
constexpr int DoneColumn = 5;        // its done box

} // namespace

// Edits of a database's rows in the main form go back to the database at once: each text and
// done box written in its own transaction, undone and redone there too, and a row changed or
// gone behind the list's back is named in a box and left as it is. Over SQLite files and a
// PostgreSQL server, each read whole and windowed.
class DatabaseEditingTest : public QObject
{
    Q_OBJECT

private:
    // Made by init() and deleted by cleanup() for each data row, so nothing of one run, such as
    // its undo stack, reaches the next.
    TApplication *app = nullptr;
    TForm1 *form = nullptr;
    QTemporaryDir dir;
    PostgresCluster cluster;
    // Why no server could be started; empty when there is one. open() decides by it, and the tests
    // give it as their reason to skip.
    QString postgresUnavailable;
    // Carries two choices in one text: its start picks the database and its end picks whole or
    // windowed reading. "postgres, windowed" is thus a server read in windows.
    QString m_kind;

    bool isPostgres() const { return m_kind.startsWith(u"postgres"_s); }
    QString sqlitePath() const { return dir.filePath(u"module.db"_s); }
    TGroupList *list() const { return form->GroupList1; }
    DatabaseEditing *editing() const { return form->databaseEditing(); }
    // Finds a row by its first text, the Module column, through the groups in the order shown. The
    // result is null when no row has that text, which open() uses to wait for rows still to come.
    // After an edit of that column the row answers to its new name.
    PGLItem row(const QString &module) const
    {
        for (int g = 0; g < list()->groupCount(); ++g) {
            TListGroup *group = list()->groupAt(g);
            for (int r = 0; r < group->rowCount(); ++r) {
                if (group->rowTextsAt(r).value(0) == module)
                    return group->rowAt(r);
            }
        }
        return nullptr;
    }
    // Takes a list column, counted from 1, while nodeTexts() counts from 0: DescriptionColumn, 6,
    // reads index 5.
    QString shownText(const QString &module, int column) const
    {
        return list()->nodeTexts(row(module)).value(column - 1);
    }

    // The column has to be called "kind" because init() fetches it under that name. A test that
    // builds its own data rows needs the same column.
    void addKinds()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &name :
             {u"sqlite"_s, u"sqlite, windowed"_s, u"postgres"_s, u"postgres, windowed"_s})
            QTest::newRow(qPrintable(name)) << name;
    }

    // Runs sql on the database of the kind, outside the program.
    void exec(const QString &sql)
    {
        if (isPostgres()) {
            // A connection of its own makes the change come from outside, as another program's
            // would. PQexec runs several statements in one call and returns the last result, or
            // that of the statement that failed.
            PGconn *conn = PQconnectdb(cluster.url().toUtf8().constData());
            PGresult *result = PQexec(conn, sql.toUtf8().constData());
            const ExecStatusType status = PQresultStatus(result);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
                qFatal("%s", PQresultErrorMessage(result));
            PQclear(result);
            PQfinish(conn);
            return;
        }
        sqlite3 *db = nullptr;
        char *error = nullptr;
        if (sqlite3_open(QFile::encodeName(sqlitePath()).constData(), &db) != SQLITE_OK ||
            sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            qFatal("%s", error ? error : "cannot open");
        // The handle was opened for writing and must be closed here: a test that searches the
        // process for writable handles on this file would otherwise find this one.
        sqlite3_close(db);
    }
    // A value of the table as the database holds it, "NULL" for none.
    QString stored(const QString &column, const QString &module, const QString &table = u"module"_s)
    {
        // The cast makes numbers comparable as text and gives both arguments of coalesce one type,
        // which PostgreSQL demands. A NULL comes back as the word NULL and so differs from an
        // empty text, though the list shows both as empty.
        const QString sql =
            u"SELECT coalesce(CAST(\"%1\" AS TEXT), 'NULL') FROM %2 WHERE \"Module\" = '%3'"_s.arg(
                column, table, module);
        if (isPostgres()) {
            PGconn *conn = PQconnectdb(cluster.url().toUtf8().constData());
            PGresult *result = PQexec(conn, sql.toUtf8().constData());
            // A dash stands for a row that is not there, as after a DELETE from outside, so it
            // cannot be mistaken for a NULL value.
            const QString value =
                PQntuples(result) == 1 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : u"-"_s;
            PQclear(result);
            PQfinish(conn);
            return value;
        }
        sqlite3 *db = nullptr;
        // Read-only, so that looking at a value neither creates a missing file nor adds a writable
        // handle to the process.
        sqlite3_open_v2(QFile::encodeName(sqlitePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // into a QString first.
        const QString value =
            sqlite3_step(statement) == SQLITE_ROW
                ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)))
                : u"-"_s;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    // Opens the kind's table, made anew; false when the kind cannot be had here.
    bool open(const QString &table = u"module"_s, const QString &thenRun = QString())
    {
        if (isPostgres()) {
            if (!postgresUnavailable.isEmpty())
                return false;
            exec(QString::fromUtf8(postgresRows));
        } else {
            // The SQLite script has no DROP, so its CREATE TABLE would fail on the file of an
            // earlier data row.
            QFile::remove(sqlitePath());
            exec(QString::fromUtf8(sqliteRows));
        }
        // Runs before the form opens the table, so the first read already finds the change and
        // does not take it for one made behind the list.
        if (!thenRun.isEmpty())
            exec(thenRun);
        // A limit of zero makes even these few rows windowed, while the default reads so small a
        // table whole. It must be set before openDatabase() starts the read.
        form->tableLoader()->setWindowedBytes(
            m_kind.endsWith(u"windowed"_s) ? 0 : TableLoader::DefaultWindowedBytes);
        const QString location = isPostgres() ? cluster.url(u"table="_s + table) : sqlitePath();
        form->openDatabase(location, table);
        if (!QTest::qWaitFor([this] { return !form->tableLoader()->isLoading(); }))
            return false;
        // The end of loading is not enough to go by, since the rows may reach the list later. Both
        // tables hold Kasse, so its row is the sign that the list can be used.
        return QTest::qWaitFor([this] { return row(u"Kasse"_s) != nullptr; });
    }

    // Types text into the row's cell, as F2 and Enter would.
    void type(const QString &module, int column, const QString &text)
    {
        // A QVERIFY that fails here returns from this helper alone; the test goes on but is
        // counted as failed.
        QVERIFY(list()->editCell(row(module), column));
        auto *editor = qobject_cast<QLineEdit *>(list()->cellEditor());
        QVERIFY(editor);
        // Empties the editor first, so that the typed text replaces the old value and is not added
        // to it.
        editor->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!list()->isEditing());
    }
    void clickDoneBox(const QString &module)
    {
        // The row has to be scrolled into view first, because the box is clicked at its place in
        // the viewport. An empty rectangle would mean there is nothing to click.
        list()->scrollTo(row(module));
        const QRect box = list()->checkBoxRect(row(module), DoneColumn);
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center());
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(list(), Qt::Key(key), modifiers);
    }
    // True means that no write is waiting, not that the write succeeded: a refused one ends the
    // wait too, and the tests then look for its box.
    bool written() const
    {
        return QTest::qWaitFor([this] { return editing()->pendingWrites() == 0; }, 15000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // A server that does not start is no failure here. The reason is kept, and just the
        // postgres data rows are skipped.
        cluster.start(&postgresUnavailable);
    }
    void cleanupTestCase() { cluster.stop(); }

    void init()
    {
        // QTest calls init() for each data row with that row already current, so its values can be
        // fetched here, before the test itself runs.
        QFETCH(QString, kind);
        m_kind = kind;
        app = new TApplication;
        app->initialize();
        app->setTitle(u"Fendrik"_s);
        app->createForm(form);
        form->show();
        // Mouse and key events are sent to a real window, so the test waits until it is on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup()
    {
        // The form goes before the application that created it, the reverse of the order in
        // init().
        delete form;
        delete app;
    }

    void editsAndTheirUndoGoToTheDatabase_data() { addKinds(); }
    void editsAndTheirUndoGoToTheDatabase()
    {
        if (!open())
            QSKIP(qPrintable(postgresUnavailable));
        modalbox::Closer closer;
        list()->setFocus();
        type(u"Kasse"_s, DescriptionColumn, u"Kassenbuch"_s);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s), u"Kassenbuch"_s);
        // The same row again: on a server the update moved it, and the next write finds it.
        clickDoneBox(u"Kasse"_s);
        QVERIFY(written());
        QCOMPARE(stored(u"Fertig?"_s, u"Kasse"_s), u"0"_s);
        QCOMPARE(shownText(u"Kasse"_s, DoneColumn), u"0"_s);
        // A NULL written over and undone is NULL again.
        type(u"Mahnwesen"_s, DescriptionColumn, u"Mahnungen"_s);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Mahnwesen"_s), u"Mahnungen"_s);

        // Three steps are on the stack: the text of Kasse, its done box, the text of Mahnwesen.
        // This undo takes back the last one, and stored() has to tell NULL, since the list shows
        // an empty text either way.
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Mahnwesen"_s), u"NULL"_s);
        QCOMPARE(shownText(u"Mahnwesen"_s, DescriptionColumn), QString());
        // Two undos without a wait between them, both on the row of Kasse: the done box goes back
        // to 1, then the text to y. The second has to find the row as the first leaves it.
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(written());
        QCOMPARE(stored(u"Fertig?"_s, u"Kasse"_s), u"1"_s);
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s), u"y"_s);
        QCOMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"y"_s);
        // Redoes the oldest step alone, so the text is Kassenbuch again while the done box stays
        // at 1.
        key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s), u"Kassenbuch"_s);
        QCOMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"Kassenbuch"_s);

        // Rows read again in another order hold what was written.
        list()->sortByColumn(1, Qt::DescendingOrder);
        // Group 1 is Beta, with Kasse and Mahnwesen; descending order puts Mahnwesen first. The
        // check is repeated for a while because the rows may arrive after the sort call returns.
        QTRY_COMPARE(list()->groupAt(1)->rowTextsAt(0).value(0), u"Mahnwesen"_s);
        QTRY_COMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"Kassenbuch"_s);
        QCOMPARE(shownText(u"Kasse"_s, DoneColumn), u"1"_s);
        // And a row of the new order is written where it is.
        type(u"Kasse"_s, DescriptionColumn, u"Kasse 2"_s);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s), u"Kasse 2"_s);
        QCOMPARE(closer.boxes().size(), 0);
    }

    // An undo after the rows were sorted again writes back as ever; the next order read shows
    // the row, where a server's update had moved it, with its text.
    void anUndoAfterASortIsWrittenAndReadAgain_data() { addKinds(); }
    void anUndoAfterASortIsWrittenAndReadAgain()
    {
        if (!open())
            QSKIP(qPrintable(postgresUnavailable));
        modalbox::Closer closer;
        list()->setFocus();
        type(u"Kasse"_s, DescriptionColumn, u"Kassenbuch"_s);
        QVERIFY(written());
        list()->sortByColumn(1, Qt::DescendingOrder);
        // Waits for the new order before the undo, so that the step recorded under the old order
        // is taken back under the new one.
        QTRY_COMPARE(list()->groupAt(1)->rowTextsAt(0).value(0), u"Mahnwesen"_s);
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s), u"y"_s);
        // Where the row is in view in the new order, it shows the text at once.
        QTRY_COMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"y"_s);
        list()->sortByColumn(1, Qt::AscendingOrder);
        QTRY_COMPARE(list()->groupAt(1)->rowTextsAt(0).value(0), u"Kasse"_s);
        QTRY_COMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"y"_s);
        QCOMPARE(list()->groupAt(1)->rowTextsAt(1).value(0), u"Mahnwesen"_s);
        QCOMPARE(closer.boxes().size(), 0);
    }

    void aRowChangedOrGoneBehindTheListIsLeftAsItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("behind");
        QTest::addColumn<bool>("onUndo");
        for (const QString &name :
             {u"sqlite"_s, u"sqlite, windowed"_s, u"postgres"_s, u"postgres, windowed"_s}) {
            QTest::newRow(qPrintable(name + u", changed"_s))
                << name << u"UPDATE module SET \"Beschreibung\" = 'fremd' WHERE \"Module\" = 'Kasse'"_s
                << false;
            QTest::newRow(qPrintable(name + u", gone"_s))
                << name << u"DELETE FROM module WHERE \"Module\" = 'Kasse'"_s << false;
            // The change from outside is in Gestartet while the undo concerns Beschreibung. The
            // step must still be refused, so the whole row counts and not just the edited cell.
            QTest::newRow(qPrintable(name + u", changed before an undo"_s))
                << name << u"UPDATE module SET \"Gestartet\" = 'fremd' WHERE \"Module\" = 'Kasse'"_s << true;
        }
    }
    void aRowChangedOrGoneBehindTheListIsLeftAsItIs()
    {
        QFETCH(QString, behind);
        QFETCH(bool, onUndo);
        if (!open())
            QSKIP(qPrintable(postgresUnavailable));
        list()->setFocus();
        // An undo needs a step that went through, so the edit is written before the row is changed
        // from outside.
        if (onUndo) {
            type(u"Kasse"_s, DescriptionColumn, u"Kassenbuch"_s);
            QVERIFY(written());
        }
        exec(behind);
        // Taken after the outside change, so it holds what must survive: "fremd" for the changed
        // row, a dash for the deleted one, Kassenbuch in the undo case.
        const QString after = stored(u"Beschreibung"_s, u"Kasse"_s);
        modalbox::Closer closer;
        if (onUndo)
            key(Qt::Key_Z, Qt::ControlModifier);
        else
            type(u"Kasse"_s, DescriptionColumn, u"Kassenbuch"_s);
        QVERIFY(written());
        QTRY_COMPARE(closer.boxes().size(), 1);
        const modalbox::Seen box = closer.boxes().first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        // Plain text shows markup within a message letter for letter instead of formatting it.
        QCOMPARE(box.labelFormat, Qt::PlainText);
        QVERIFY2(box.text.contains(u"geändert oder gelöscht"_s), qPrintable(box.text));
        // What the database holds stays; the list shows what it showed before the step.
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s), after);
        // A refused edit leaves the old y in the list, and a refused undo leaves the Kassenbuch it
        // was to take back.
        QCOMPARE(shownText(u"Kasse"_s, DescriptionColumn), onUndo ? u"Kassenbuch"_s : u"y"_s);
        // The step that failed is no step to undo.
        QCOMPARE(editing()->undoStack()->index(), 0);
    }

    void aValueTheColumnRefusesIsABox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sqlite") << u"sqlite"_s;
        QTest::newRow("postgres") << u"postgres"_s;
    }
    void aValueTheColumnRefusesIsABox()
    {
        // The table is STRICT in SQLite and has an int column in PostgreSQL, so both refuse
        // "zwei". An ordinary SQLite table would store the word even in an INTEGER column.
        if (!open(u"typed"_s))
            QSKIP(qPrintable(postgresUnavailable));
        list()->setFocus();
        modalbox::Closer closer;
        type(u"Kasse"_s, DescriptionColumn, u"zwei"_s);
        QVERIFY(written());
        QTRY_COMPARE(closer.boxes().size(), 1);
        QVERIFY2(closer.boxes().first().text.startsWith(u"„"_s), qPrintable(closer.boxes().first().text));
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s, u"typed"_s), u"2"_s);
        QCOMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"2"_s);
        // A number goes in, as the database keeps it.
        type(u"Kasse"_s, DescriptionColumn, u"007"_s);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s, u"typed"_s), u"7"_s);
        QCOMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"7"_s);
        type(u"Kasse"_s, DescriptionColumn, u"8"_s);
        QVERIFY(written());
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s, u"typed"_s), u"8"_s);
        QCOMPARE(closer.boxes().size(), 1);
    }

    // A text longer than the list reads is not cut by an edit of what the list shows of it.
    void aTextLongerThanShownIsNotCut_data() { addKinds(); }
    void aTextLongerThanShownIsNotCut()
    {
        // Both expressions give 2,000,000 letters: repeat() directly, and hex() by turning each of
        // 1,000,000 zero bytes into two digits. With the five characters of "lang " the stored
        // text is 2,000,005 long, the size checked below.
        const QString longText =
            u"UPDATE module SET \"Beschreibung\" = 'lang ' || %1 WHERE \"Module\" = 'Kasse'"_s.arg(
                isPostgres() ? u"repeat('x', 2000000)"_s : u"replace(hex(zeroblob(1000000)), '0', 'x')"_s);
        if (!open(u"module"_s, longText))
            QSKIP(qPrintable(postgresUnavailable));
        QTRY_VERIFY(shownText(u"Kasse"_s, DescriptionColumn).size() > 1000);
        modalbox::Closer closer;
        list()->setFocus();
        type(u"Kasse"_s, DescriptionColumn, u"kurz"_s);
        QVERIFY(written());
        QTRY_COMPARE(closer.boxes().size(), 1);
        QVERIFY2(closer.boxes().first().text.contains(u"länger"_s), qPrintable(closer.boxes().first().text));
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s).size(), 2000005);
        // Another column of the row is written as ever.
        type(u"Kasse"_s, 1, u"Kassenbuch"_s);
        QVERIFY(written());
        QCOMPARE(stored(u"Module"_s, u"Kassenbuch"_s), u"Kassenbuch"_s);
        QCOMPARE(closer.boxes().size(), 1);
    }

    // The file is written only once the user changes a row; one another program holds locked
    // is a box, and the change stays unwritten.
    void anSqliteFileIsOpenedForWritingOnlyToWrite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sqlite") << u"sqlite"_s;
        QTest::newRow("sqlite, windowed") << u"sqlite, windowed"_s;
    }
    void anSqliteFileIsOpenedForWritingOnlyToWrite()
    {
        QVERIFY(open());
        const auto openForWriting = [this] {
            // The links in /proc/self/fd name resolved paths, so the path of the file is resolved
            // as well before the two are compared.
            const QString file = QFileInfo(sqlitePath()).canonicalFilePath();
            QDir fds(u"/proc/self/fd"_s);
            for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
                if (QFileInfo(fds.filePath(fd)).symLinkTarget() != file)
                    continue;
                // O_RDONLY is zero and cannot be tested as a bit, hence the mask with O_ACCMODE. A
                // negative result means that the descriptor has closed since the folder was
                // listed.
                const int flags = ::fcntl(fd.toInt(), F_GETFL);
                if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY)
                    return true;
            }
            return false;
        };
        QVERIFY(!openForWriting());
        list()->setFocus();
        type(u"Kasse"_s, DescriptionColumn, u"Kassenbuch"_s);
        QVERIFY(written());
        QVERIFY(openForWriting());

        // Another program's write lock.
        sqlite3 *other = nullptr;
        // Opened after the checks above, because this handle is writable and belongs to the same
        // process.
        QCOMPARE(sqlite3_open(QFile::encodeName(sqlitePath()).constData(), &other), SQLITE_OK);
        // EXCLUSIVE takes the lock at once; a plain BEGIN would take none until its first
        // statement.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        modalbox::Closer closer;
        type(u"Kasse"_s, DescriptionColumn, u"gesperrt"_s);
        QVERIFY(written());
        QTRY_COMPARE(closer.boxes().size(), 1);
        QVERIFY2(closer.boxes().first().text.contains(u"gesperrt"_s),
                 qPrintable(closer.boxes().first().text));
        // The lock has to go before stored() reads, since it would keep that connection out too.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(stored(u"Beschreibung"_s, u"Kasse"_s), u"Kassenbuch"_s);
        QCOMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"Kassenbuch"_s);
    }

    void aReadOnlySqliteFileIsABox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sqlite") << u"sqlite"_s;
    }
    void aReadOnlySqliteFileIsABox()
    {
        // Permission bits do not hold root back, so the write would succeed and no box would come.
        if (::geteuid() == 0)
            QSKIP("root may write any file");
        QVERIFY(open());
        // Set after open(), which has to create and fill the file first.
        QFile::setPermissions(sqlitePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        modalbox::Closer closer;
        list()->setFocus();
        type(u"Kasse"_s, DescriptionColumn, u"Kassenbuch"_s);
        QVERIFY(written());
        QTRY_COMPARE(closer.boxes().size(), 1);
        QVERIFY2(closer.boxes().first().text.contains(u"schreibgeschützt"_s),
                 qPrintable(closer.boxes().first().text));
        QCOMPARE(shownText(u"Kasse"_s, DescriptionColumn), u"y"_s);
        QFile::setPermissions(sqlitePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
};

// Supplies main(). The moc output is included below it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(DatabaseEditingTest)
#include "tst_databaseediting.moc"
