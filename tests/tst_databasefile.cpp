/*
 * Reads SQLite files made on the spot and compares the result with texts written out by hand or
 * with a second way of getting the same rows. DatabaseReader::read() takes a table whole, while
 * SqliteRowSource goes step by step: open(), chooseTable(), then groups() and rows().
 * SqliteTableWriter makes files by create(), a fill and finish(). Counts and sort keys can be kept
 * in a side folder, and the tests tell whether they were reused by counting progress calls: none
 * means that nothing was scanned again.
 */
#include "databasereader.h"
#include "moduletable.h"
#include "nativefilename.h"
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The table as one text: a line per group, its rows after it, texts joined by '/'.
QString dump(const ModuleTable &table)
{
    // Columns without a value are written too, so a row has five slashes between its six texts and
    // a value in the wrong column shows. Produkt is not among the six; it is the caption in
    // brackets.
    QString text;
    for (const ModuleTable::Group &group : table.groups()) {
        text += u'[' + group.caption + u"]\n"_s;
        for (const qsizetype row : group.rows) {
            QStringList texts;
            for (int column = 0; column < ModuleTable::ColumnCount; ++column)
                texts.append(table.text(row, column).toString());
            text += texts.join(u'/') + u'\n';
        }
    }
    return text;
}

// Runs sql on a new or existing SQLite file; a failure ends the test run.
void execute(const QString &path, const QString &sql)
{
    // For files a test needs as they are described. The connection is closed before returning, so
    // the reader under test meets no lock or open transaction left by it.
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), error);
    sqlite3_close(db);
}

} // namespace

// QTest runs the slots in the order declared here, on one object, so the folder and the file
// counter are shared by the whole run.
class TestDatabaseFile : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatTheTableHolds_data();
    void readsWhatTheTableHolds();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void aDamagedFileReadsOrFailsNeverCrashes();
    void aHugeTextIsCutAtACharactersStart();
    void aLockedFileIsNamedSo();
    void knowsAnSqliteFileByItsFirstBytesNotItsName();
    void cancelsAReadAtItsProgress();
    void sideDataOutlivesTheSourceUntilTheFileChanges();
    void rowsWrittenWhileShownFailTheNextRange();
    void sampleRowsWrittenReadBackTheSame();
    void aSampleDatabaseNeverOverwritesAFile();
    void aSampleDatabaseOpensWithItsSideDataWrittenAhead();
    void aSideFolderThatFailsFallsBack_data();
    void aSideFolderThatFailsFallsBack();

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    // Gives a new name at each call, so tests and data rows do not meet each other's files. The
    // names begin with "db", which refusesWhatItCannotRead() looks for in its messages.
    QString newFile() { return m_dir.filePath(u"db%1.sqlite"_s.arg(++m_files)); }
};

void TestDatabaseFile::readsWhatTheTableHolds_data()
{
    QTest::addColumn<QString>("sql");
    // An empty name leaves the choice of the table to the reader.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");

    // The replace takes one slash out of each run: "b1///10////" becomes "b1//10///", with
    // Fortschritt in third place. B comes before A as it does in the table, and the column Other
    // is left out.
    QTest::newRow("groups in the order they first come, missing columns empty")
        << u"CREATE TABLE t(Produkt, Module, Fortschritt, Other);"
           "INSERT INTO t VALUES ('B', 'b1', '10', 'x'), ('A', 'a1', '20', 'y'), ('B', 'b2', '30', 'z');"_s
        << QString() << u"[B]\nb1///10////\nb2///30////\n[A]\na1///20////\n"_s.replace(u"///"_s, u"//"_s);
    // " module" counts as a second Module once its space is ignored, so its value "second" must
    // not appear. The 1 in fifth place comes from FERTIG?.
    QTest::newRow("names in any case, spaces around, the first of two counts")
        << u"CREATE TABLE t(\" produkt \", MODULE, \" module\", \"FERTIG?\");"
           "INSERT INTO t VALUES ('P', 'm', 'second', '1');"_s
        << QString() << u"[P]\nm////1/\n"_s;
    // Blobs are read as UTF-8, and a byte that is no valid UTF-8, such as ff, becomes the
    // replacement character. A NULL Produkt gives a group with an empty caption.
    QTest::newRow("values of other types as text, NULL empty")
        << u"CREATE TABLE t(Produkt INTEGER, Module, Gestartet, Fortschritt, Beschreibung);"
           "INSERT INTO t VALUES (7, 42, 2.5, NULL, x'48c3a4');"
           "INSERT INTO t VALUES (NULL, x'ff41', '', -3, '');"_s
        << QString() << u"[7]\n42/2.5////Hä\n[]\n\uFFFDA//-3///\n"_s;
    QTest::newRow("a view, read whole")
        << u"CREATE TABLE base(p, m); INSERT INTO base VALUES ('G', 'one'), ('G', 'two');"
           "CREATE VIEW shown AS SELECT p AS Produkt, upper(m) AS Module FROM base;"_s
        << u"shown"_s << u"[G]\nONE/////\nTWO/////\n"_s;
    // Such a table is stored by its primary key, so a comes before z although z was inserted
    // first. A reader that relied on row ids would fail on it.
    QTest::newRow("a table without row ids") << u"CREATE TABLE t(Module PRIMARY KEY, Produkt) WITHOUT ROWID;"
                                                "INSERT INTO t VALUES ('z', 'G'), ('a', 'G');"_s
                                             << QString() << u"[G]\na/////\nz/////\n"_s;
    // A doubled quote inside a quoted SQL name stands for one, so the name passed to the reader is
    // we"ird. Without a Produkt column its rows fall into one group with an empty caption.
    QTest::newRow("a name that needs quoting, picked among several")
        << u"CREATE TABLE \"we\"\"ird\"(Module); INSERT INTO \"we\"\"ird\" VALUES ('q');"
           "CREATE TABLE other(Produkt); INSERT INTO other VALUES ('o');"_s
        << u"we\"ird"_s << u"[]\nq/////\n"_s;
    // The table notes has no column the list knows, which leaves a single candidate, and that one
    // is taken without being named.
    QTest::newRow("the one table that names the list's columns")
        << u"CREATE TABLE notes(text); CREATE TABLE rows(Module); INSERT INTO rows VALUES ('r');"_s
        << QString() << u"[]\nr/////\n"_s;
}

void TestDatabaseFile::readsWhatTheTableHolds()
{
    QFETCH(QString, sql);
    QFETCH(QString, table);
    QFETCH(QString, expected);
    const QString path = newFile();
    execute(path, sql);
    ModuleTable rows;
    QString message;
    // A successful read has to leave the message empty, so that a caller does not show an error
    // next to good rows.
    QCOMPARE(DatabaseReader::read(path, table, rows, {}, &message), RowSource::Status::Done);
    QCOMPARE(dump(rows), expected);
    QVERIFY(message.isEmpty());
}

void TestDatabaseFile::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the file as it stands, when no sql makes it
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("error");

    QTest::newRow("no table the list knows")
        << QByteArray() << u"CREATE TABLE t(a, b); INSERT INTO t VALUES (1, 2);"_s << QString()
        << u"keine Tabelle, deren Spalten die Liste kennt"_s;
    // Either table would do, since one known column is enough. The reader does not guess but names
    // both in its error.
    QTest::newRow("several tables, none chosen")
        << QByteArray() << u"CREATE TABLE one(Module); CREATE TABLE two(Produkt);"_s << QString()
        << u"mehrere passende Tabellen (one, two)"_s;
    // The chosen name has to match in case as well: ONE does not find the table one, although SQL
    // in SQLite would.
    QTest::newRow("a table chosen that is not there")
        << QByteArray() << u"CREATE TABLE one(Module);"_s << u"ONE"_s << u"keine Tabelle „ONE“"_s;
    // The length is given because the header ends in a zero byte, which belongs to its 16 bytes
    // and would otherwise be lost. With the 4080 bytes added the file is 4096 long: recognised by
    // its start, unreadable after it.
    QByteArray corrupt("SQLite format 3\0", 16);
    corrupt += QByteArray(4080, '\x5a');
    QTest::newRow("corrupt after its header") << corrupt << QString() << QString() << u"beschädigt"_s;
    // The columns of the view cannot be determined once its table is dropped. It is passed over as
    // a candidate, so the error is that there is no table, not a failure of the view.
    QTest::newRow("a view that no longer reads, the only candidate")
        << QByteArray()
        << u"CREATE TABLE gone(x); CREATE VIEW v AS SELECT x AS Module FROM gone; DROP TABLE gone;"_s
        << QString() << u"keine Tabelle"_s;
}

void TestDatabaseFile::refusesWhatItCannotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sql);
    QFETCH(QString, table);
    QFETCH(QString, error);
    const QString path = newFile();
    // Empty sql means that the bytes are the file. The QFile closes at the end of this block,
    // which puts the bytes on disk before the read.
    if (sql.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else {
        execute(path, sql);
    }
    ModuleTable rows;
    QString message;
    QCOMPARE(DatabaseReader::read(path, table, rows, {}, &message), RowSource::Status::Failed);
    QVERIFY2(message.contains(error), qPrintable(message));
    QVERIFY2(message.startsWith(u"„db"_s), qPrintable(message)); // the box names the file
    // A failed read must not leave part of the rows behind.
    QCOMPARE(rows.rowCount(), 0);
}

void TestDatabaseFile::aDamagedFileReadsOrFailsNeverCrashes()
{
    // A good file with a few bytes changed at seeded places, each read every way a view reads
    // it: a table or a clear error, never a crash, a hang or rows without their error.
    const QString good = newFile();
    // The page size has to be set before the first table is made. Pages of 512 bytes spread 300
    // rows and an index over many of them, so the damage reaches different parts of the file.
    execute(good, u"PRAGMA page_size = 512; CREATE TABLE t(Produkt, Module, Fortschritt, Gestartet);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                  " INSERT INTO t SELECT 'G' || (i % 9), 'Modul ' || i, i % 101, '01.0' || (i % 9 + 1) || "
                  "'.2008' FROM n;"
                  "CREATE INDEX t_p ON t(Produkt);"_s);
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The fixed seed gives the same damage in each run, so a failure can be reproduced.
    QRandomGenerator random(4711);
    const QString path = m_dir.filePath(u"damaged.sqlite"_s);
    int failed = 0;
    for (int run = 0; run < 300; ++run) {
        // bounded(8) gives 0 to 7, so between one and eight bytes are overwritten. A place may be
        // hit twice or get the value it had, which leaves fewer changed.
        QByteArray damaged = bytes;
        for (int n = 1 + int(random.bounded(8)); n > 0; --n)
            damaged[qsizetype(random.bounded(int(damaged.size())))] = char(random.bounded(256));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
        // Closing writes out what is buffered; the source would otherwise open a file that is not
        // complete.
        out.close();
        SqliteRowSource source;
        // The steps stop at the first that fails, and errorMessage() must then say why. Damage in
        // the schema ends here, before a row is read.
        if (source.open(path) != RowSource::Status::Done ||
            source.chooseTable({}) != RowSource::Status::Done) {
            QVERIFY2(!source.errorMessage().isEmpty(), "a failure without its error");
            ++failed;
            continue;
        }
        ModuleTable rows;
        std::vector<RowSource::Group> groups;
        std::vector<RowSource::Row> range;
        // Reads whole, by group and in sorted order, since each way can touch other pages. The
        // chain ends at the first failure, so the message checked next belongs to that step.
        const bool read =
            source.readAll(rows) == RowSource::Status::Done &&
            source.groups(&groups) == RowSource::Status::Done &&
            source.rows(0, 0, 50, {RowSource::Order::Date, 1, true}, &range) == RowSource::Status::Done;
        QVERIFY2(read || !source.errorMessage().isEmpty(), "a failure without its error");
        failed += !read;
    }
    // Most damage shows; some falls where nothing reads it.
    QVERIFY(failed > 0);
}

void TestDatabaseFile::aHugeTextIsCutAtACharactersStart()
{
    const QString path = newFile();
    // 10 MB of a two-byte character, with an odd byte in front, so that the cut falls inside one.
    execute(path, u"CREATE TABLE t(Produkt, Beschreibung);"
                  "INSERT INTO t VALUES ('G', 'x' || replace(hex(zeroblob(5000000)), '00', 'ä'));"_s);
    ModuleTable rows;
    QString message;
    QCOMPARE(DatabaseReader::read(path, {}, rows, {}, &message), RowSource::Status::Done);
    const QStringView text = rows.text(0, 5);
    // The cut must not split a character. With a limit of 10 bytes, x and four ä take 9, and a
    // fifth ä would need an 11th, so 5 characters remain: 1 + (10 - 2) / 2. The byte count is then
    // one less than the limit, as the next check demands.
    QCOMPARE(text.size(), 1 + (RowSource::MaxTextBytes - 2) / 2);
    QCOMPARE(text.toUtf8().size(), RowSource::MaxTextBytes - 1);
    QVERIFY(text.endsWith(u'ä'));
}

void TestDatabaseFile::aLockedFileIsNamedSo()
{
    const QString path = newFile();
    execute(path, u"CREATE TABLE t(Module); INSERT INTO t VALUES ('m');"_s);
    sqlite3 *holder = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &holder), SQLITE_OK);
    // Holds the lock and a row not yet committed, so the read at the end can show that the commit
    // was seen.
    QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO t VALUES ('n')", nullptr, nullptr, nullptr),
             SQLITE_OK);
    SqliteRowSource source;
    // Ten milliseconds, so the failure comes almost at once.
    source.setBusyTimeout(10);
    // The lock shows where the schema is first read: on opening, or on the first read after.
    if (source.open(path) == RowSource::Status::Done)
        QCOMPARE(source.chooseTable({}), RowSource::Status::Failed);
    QVERIFY2(source.errorMessage().contains(u"gesperrt"_s), qPrintable(source.errorMessage()));
    // Cancel ends the wait for a lock at once, however long the wait would be.
    std::atomic<bool> cancel{true};
    ModuleTable none;
    QString why;
    QElapsedTimer waited;
    waited.start();
    // The flag is set before the read starts, and it outranks the lock: the status is Cancelled
    // and not Failed, with no message, since the user asked for it.
    QCOMPARE(DatabaseReader::read(path, {}, none, {}, &why, &cancel), RowSource::Status::Cancelled);
    QVERIFY(why.isEmpty());
    QVERIFY(waited.elapsed() < 2000); // three seconds is the wait
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Once the lock is gone the file reads, with the row the holder added.
    ModuleTable rows;
    QString message;
    QCOMPARE(DatabaseReader::read(path, {}, rows, {}, &message), RowSource::Status::Done);
    QCOMPARE(rows.rowCount(), 2);
}

void TestDatabaseFile::knowsAnSqliteFileByItsFirstBytesNotItsName()
{
    // The name says text while the content is a database. A table has to be created, because
    // SQLite leaves a new file empty, without a header, until the first write.
    const QString database = m_dir.filePath(u"rows.csv"_s);
    execute(database, u"CREATE TABLE t(Module);"_s);
    QVERIFY(DatabaseReader::recognises(database));
    const QString text = m_dir.filePath(u"rows.sqlite"_s);
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Begins like a database file but differs within the first 16 bytes, and is longer than those,
    // so it is refused for its content and not for being short.
    file.write("SQLite format 2\nModule\n");
    file.close();
    QVERIFY(!DatabaseReader::recognises(text));
    QVERIFY(!DatabaseReader::recognises(m_dir.path())); // a folder
    // No such file exists, so the form of the address has to be enough.
    QVERIFY(DatabaseReader::recognises(u"postgresql://user@host/db?table=t"_s));
    QVERIFY(!DatabaseReader::recognises(m_dir.filePath(u"missing.db"_s)));

    // A name that is no UTF-8 is found and read by its own bytes.
    const QByteArray bytes = QFile::encodeName(m_dir.path()) + "/rows-\xff.db";
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(bytes.constData(), &db), SQLITE_OK);
    QCOMPARE(
        sqlite3_exec(db, "CREATE TABLE t(Module); INSERT INTO t VALUES ('m')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // The decoded name has to lead back to the same bytes, or the calls below would look for
    // another file.
    const QString name = NativeFileName::decode(bytes);
    QVERIFY(DatabaseReader::recognises(name));
    ModuleTable rows;
    QString message;
    QCOMPARE(DatabaseReader::read(name, {}, rows, {}, &message), RowSource::Status::Done);
    QCOMPARE(rows.rowCount(), 1);
}

void TestDatabaseFile::cancelsAReadAtItsProgress()
{
    const QString path = newFile();
    execute(path, u"CREATE TABLE t(Produkt, Module);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                  " INSERT INTO t SELECT 'G' || (i / 1000), 'm' || i FROM n;"_s);
    qint64 lastDone = 0;
    // Returning false asks the read to stop, here at the first report of 10000 rows or more.
    const auto stopHalfway = [&lastDone](qint64 done, qint64 total) {
        // The bar only moves forward, towards a total it knows from the start.
        if (done < lastDone || total != 20000)
            qFatal("progress %lld of %lld after %lld", done, total, lastDone);
        lastDone = done;
        return done < 10000;
    };
    ModuleTable rows;
    QString message;
    QCOMPARE(DatabaseReader::read(path, {}, rows, stopHalfway, &message), RowSource::Status::Cancelled);
    // Half the rows had been gone through by then, yet the caller gets none of them.
    QCOMPARE(rows.rowCount(), 0);
    QVERIFY(lastDone >= 10000);

    SqliteRowSource source;
    QCOMPARE(source.open(path), RowSource::Status::Done);
    QCOMPARE(source.chooseTable({}), RowSource::Status::Done);
    // Nothing is running at this moment, so the request has to be remembered: the next call is
    // cancelled, and reading works again after resume().
    source.interrupt();
    std::vector<RowSource::Group> groups;
    QCOMPARE(source.groups(&groups), RowSource::Status::Cancelled);
    source.resume();
    QCOMPARE(source.groups(&groups), RowSource::Status::Done);
    // Integer division puts rows 1 to 999 in G0 and row 20000 alone in G20, which makes 21 groups.
    QCOMPARE(groups.size(), size_t(21));
}

void TestDatabaseFile::sideDataOutlivesTheSourceUntilTheFileChanges()
{
    const QString path = newFile();
    execute(path, u"CREATE TABLE t(Produkt, Module, Fortschritt);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
                  " INSERT INTO t SELECT 'G' || (i % 7), 'm' || i, i % 101 FROM n;"_s);
    // Reads the whole file, so that a single byte changed by the side data would show.
    const auto bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    const QString side = m_dir.filePath(u"side"_s);
    // How many progress calls a source's groups and first sorted range take.
    const auto work = [&](qint64 *rows) {
        SqliteRowSource source;
        source.setSideDirectory(side);
        if (source.open(path) != RowSource::Status::Done || source.chooseTable({}) != RowSource::Status::Done)
            qFatal("%s", qPrintable(source.errorMessage()));
        int calls = 0;
        // Counts and asks to go on; the result is true because the count is at least 1 by then.
        const auto count = [&calls](qint64, qint64) { return ++calls > 0; };
        std::vector<RowSource::Group> groups;
        std::vector<RowSource::Row> range;
        if (source.groups(&groups, count) != RowSource::Status::Done ||
            source.rows(0, 0, 3, {RowSource::Order::Numeric, 2, true}, &range, count) !=
                RowSource::Status::Done)
            qFatal("%s", qPrintable(source.errorMessage()));
        *rows = 0;
        for (const RowSource::Group &group : groups)
            *rows += group.rows;
        return calls;
    };
    qint64 rows = 0;
    QVERIFY(work(&rows) > 0);
    QCOMPARE(rows, 10000);
    QCOMPARE(work(&rows), 0); // counted and sorted on the first run
    QCOMPARE(rows, 10000);
    QCOMPARE(QDir(side).entryList(QDir::Files).size(), 1);
    QCOMPARE(bytes(), before); // the user's file as it was

    // A changed file makes the kept counts and keys stale. They must be worked out again, and the
    // total rises to 10001.
    execute(path, u"INSERT INTO t VALUES ('G0', 'new', 5);"_s);
    QVERIFY(work(&rows) > 0);
    QCOMPARE(rows, 10001);
}

void TestDatabaseFile::rowsWrittenWhileShownFailTheNextRange()
{
    const QString path = newFile();
    execute(path, u"CREATE TABLE t(Produkt, Module); INSERT INTO t VALUES ('G', 'a'), ('G', 'b');"_s);
    SqliteRowSource source;
    QCOMPARE(source.open(path), RowSource::Status::Done);
    QCOMPARE(source.chooseTable({}), RowSource::Status::Done);
    std::vector<RowSource::Row> rows;
    QCOMPARE(source.rows(0, 0, 10, {}, &rows), RowSource::Status::Done);
    QCOMPARE(rows.size(), size_t(2));
    execute(path, u"DELETE FROM t WHERE Module = 'a'; INSERT INTO t VALUES ('H', 'c');"_s);
    // The positions shown no longer fit the table, since one row went and another came. The source
    // reports this rather than returning rows from the wrong places.
    QCOMPARE(source.rows(0, 0, 10, {}, &rows), RowSource::Status::Failed);
    QVERIFY2(source.errorMessage().contains(u"geändert"_s), qPrintable(source.errorMessage()));
    // Read again, the rows are the new ones.
    std::vector<RowSource::Group> groups;
    // Asking for the groups again accepts the new state: G with b, and H with c at index 1. Ranges
    // work from then on.
    QCOMPARE(source.groups(&groups), RowSource::Status::Done);
    QCOMPARE(groups.size(), size_t(2));
    QCOMPARE(source.rows(1, 0, 10, {}, &rows), RowSource::Status::Done);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().texts[0], u"c"_s);
}

void TestDatabaseFile::sampleRowsWrittenReadBackTheSame()
{
    const QString path = newFile();
    SqliteTableWriter writer;
    QVERIFY2(writer.create(path), qPrintable(writer.error()));
    // Fills the table before finish() gives the file its name, so an interrupted run leaves
    // nothing that looks complete.
    QVERIFY(SampleTable::fill(writer, 5000));
    QVERIFY(!QFile::exists(path)); // under its name only once it is whole
    QVERIFY2(writer.finish(), qPrintable(writer.error()));
    // No file with the working ending may remain once the finished one is there.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter(u".part"_s), QStringList());
    ModuleTable rows;
    QString message;
    QCOMPARE(DatabaseReader::read(path, {}, rows, {}, &message), RowSource::Status::Done);
    // Two paths to the same rows: written to a file and read back, or generated in memory. This
    // holds because fill() and generate() give equal rows for an equal count.
    QCOMPARE(dump(rows), dump(SampleTable::generate(5000)));
}

void TestDatabaseFile::aSampleDatabaseNeverOverwritesAFile()
{
    const QString path = newFile();
    execute(path, u"CREATE TABLE mine(x);"_s);
    // The lambda runs on the spot, and its QFile is closed before the writer tries the path.
    const QByteArray before = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    SqliteTableWriter writer;
    // The refusal comes at create(), before time is spent on rows.
    QVERIFY(!writer.create(path));
    QVERIFY(writer.error().contains(u"exists already"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

namespace {

std::unique_ptr<SqliteRowSource> sourceOf(const QString &path, const QString &side)
{
    auto source = std::make_unique<SqliteRowSource>();
    // Set before open(), so the folder is known when the source starts. An empty one means that
    // nothing is kept after the source is gone.
    source->setSideDirectory(side);
    if (source->open(path) != RowSource::Status::Done || source->chooseTable({}) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    return source;
}

// The groups and, for each of a few groups, a range of rows in order, as one text.
QString sample(RowSource &source, const RowSource::Order &order, int *progressCalls)
{
    // Adds to the caller's counter and does not reset it, so several samples can be summed and a
    // caller who wants a single count sets it to zero first.
    const auto count = [progressCalls](qint64, qint64) { return ++*progressCalls > 0; };
    std::vector<RowSource::Group> groups;
    // Failures are returned as text, so the comparison in the test fails and shows the message.
    if (source.groups(&groups, count) != RowSource::Status::Done)
        return u"groups failed: "_s + source.errorMessage();
    QString text;
    for (const RowSource::Group &group : groups)
        text += group.caption + u':' + QString::number(group.rows) + u'\n';
    // The first, middle and last group; the table must have at least one. With fewer than three
    // the same group is read more than once, which does no harm to the comparison.
    for (const qsizetype g : {qsizetype(0), qsizetype(groups.size() / 2), qsizetype(groups.size() - 1)}) {
        std::vector<RowSource::Row> rows;
        // Starts at the fourth row, so the source has to find a place inside the order and not
        // just its beginning.
        if (source.rows(g, 3, 40, order, &rows, count) != RowSource::Status::Done)
            return u"rows failed: "_s + source.errorMessage();
        for (const RowSource::Row &row : rows)
            text += QString::number(row.id) + u'/' + row.texts[0] + u'/' + row.texts[order.column] + u'\n';
    }
    return text;
}

} // namespace

void TestDatabaseFile::aSampleDatabaseOpensWithItsSideDataWrittenAhead()
{
    const QString path = newFile();
    // None of these folders exists yet, so they have to be created on the way.
    const QString side = m_dir.filePath(u"cache/zarvel/side"_s);
    SqliteTableWriter writer;
    writer.setSideDirectory(side);
    QVERIFY2(writer.create(path), qPrintable(writer.error()));
    QVERIFY(SampleTable::fill(writer, 6000));
    QVERIFY2(writer.finish(), qPrintable(writer.error()));
    // An error with the side data is reported apart from the result of finish(), so both are
    // checked.
    QCOMPARE(writer.sideError(), QString());
    // The user's texts, readable by the user alone.
    QCOMPARE(QFile::permissions(side) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(QDir(side).entryList(QDir::Files).size(), 1);

    const RowSource::Order byName{RowSource::Order::Text, 0, false};
    const RowSource::Order byProgress{RowSource::Order::Numeric, 2, true};
    // What a source counts and sorts by itself, in a temporary side database.
    int scanned = 0;
    const std::unique_ptr<SqliteRowSource> fresh = sourceOf(path, {});
    // The results of this source are the reference for the ones that use the side folder.
    const QString inTableOrder = sample(*fresh, {}, &scanned);
    const QString byNameWanted = sample(*fresh, byName, &scanned);
    const QString byProgressWanted = sample(*fresh, byProgress, &scanned);
    QVERIFY(scanned > 0);

    // Another name of the same file finds the same side data: counted ahead, no scan.
    const QString sameFile = m_dir.path() + u"/./"_s + QFileInfo(path).fileName();
    {
        int calls = 0;
        const std::unique_ptr<SqliteRowSource> source = sourceOf(sameFile, side);
        QCOMPARE(sample(*source, {}, &calls), inTableOrder);
        QCOMPARE(calls, 0);
        // The writer counted the groups ahead but made no sort keys. prepareOrder() makes them
        // here, and the end of this block closes the source, so the next one can find them just on
        // disk.
        QVERIFY(!source->hasKeys(byName));
        QCOMPARE(source->prepareOrder(byName), RowSource::Status::Done);
        QCOMPARE(source->prepareOrder(byProgress), RowSource::Status::Done);
        QVERIFY(source->hasKeys(byName) && source->hasKeys(byProgress));
    }
    int calls = 0;
    const std::unique_ptr<SqliteRowSource> source = sourceOf(path, side);
    // Keys made with the last flag false serve for true as well. Column 5 was not prepared, so it
    // has none.
    QVERIFY(source->hasKeys(byName) && source->hasKeys({RowSource::Order::Text, 0, true}));
    QVERIFY(!source->hasKeys({RowSource::Order::Text, 5, false}));
    QCOMPARE(sample(*source, byName, &calls), byNameWanted);
    QCOMPARE(sample(*source, byProgress, &calls), byProgressWanted);
    QCOMPARE(calls, 0); // the keys made ahead
}

void TestDatabaseFile::aSideFolderThatFailsFallsBack_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a side file that is no database") << u"garbage"_s;
    QTest::newRow("a side file cut short") << u"cut"_s;
    QTest::newRow("a side folder that is a file") << u"folder is a file"_s;
}

void TestDatabaseFile::aSideFolderThatFailsFallsBack()
{
    QFETCH(QString, what);
    const QString path = newFile();
    execute(path, u"CREATE TABLE t(Produkt, Module, Fortschritt);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                  " INSERT INTO t SELECT 'G' || (i % 7), 'm' || i, i % 101 FROM n;"_s);
    const RowSource::Order order{RowSource::Order::Numeric, 2, false};
    int calls = 0;
    // What the rows must look like whatever happens to the side folder.
    const QString wanted = sample(*sourceOf(path, {}), order, &calls);
    // newFile() has just raised the counter, so each data row gets a side folder of its own.
    const QString side = m_dir.filePath(u"side-%1"_s.arg(m_files));
    // Fills the side folder. The source is a temporary and gone at the end of the statement, so
    // its file is closed before it is damaged below. G1 comes first because the first row has i =
    // 1.
    QVERIFY(sample(*sourceOf(path, side), order, &calls).startsWith(u"G1:"_s));
    const QString sideFile = QDir(side).filePath(QDir(side).entryList(QDir::Files).value(0));
    if (what == u"garbage"_s) {
        QFile file(sideFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(70000, 'x'));
    } else if (what == u"cut"_s) {
        // Keeps the header, so the file still looks like a database, but 4196 bytes is no whole
        // number of SQLite pages.
        QVERIFY(QFile::resize(sideFile, 4096 + 100));
    } else {
        QVERIFY(QDir(side).removeRecursively());
        QFile file(side);
        // Opening for writing creates an empty file where the folder was, so no folder can be made
        // under that name.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    calls = 0;
    QCOMPARE(sample(*sourceOf(path, side), order, &calls), wanted);
    QVERIFY(calls > 0); // counted again
    // With a file in the folder's place nothing can be kept, so reuse is checked for the other two
    // cases alone.
    if (what != u"folder is a file"_s) {
        // Made anew, and found again.
        calls = 0;
        QCOMPARE(sample(*sourceOf(path, side), order, &calls), wanted);
        QCOMPARE(calls, 0);
    }
}

// Needs no window system: these tests run on QCoreApplication. The moc output follows because the
// test class is defined in this source file.
QTEST_GUILESS_MAIN(TestDatabaseFile)
#include "tst_databasefile.moc"
