/*
 * Checks that the SQLite and PostgreSQL row sources deliver groups, row ranges and key lookups in
 * the same order as the in-memory RowSorter. One generated set of rows is loaded once into both
 * databases, and the tests compare what a source returns with a reference computed from those rows
 * in memory. Tests that need the PostgreSQL cluster skip themselves when it could not be started.
 * Further tests page through a table while its background placement is half built, with and
 * without a moved row, and check how a missing, killed or silent server is reported. The cluster
 * is shared, so the test that kills it also has to start it again.
 */
#include "moduletable.h"
#include "postgresrowsource.h"
#include "sqliterowsource.h"
#include "support/postgrescluster.h"
#include <zarvel/list/private/sortkeys_p.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Zarvel::lookupKey;
using Zarvel::RowSorter;
using Zarvel::TGroupListColumn;

using namespace Qt::StringLiterals;

namespace {

// One table row as both databases receive it. A column marked null is stored as NULL while its
// text here stays empty, so the reference sorts NULL exactly like an empty text.
struct SourceRow
{
    // Kept apart from the texts and stored in the first table column, so texts[c] belongs to SQL
    // parameter c + 2.
    QString group;
    QString texts[RowSource::ColumnCount];
    bool null[RowSource::ColumnCount] = {};
};

// Rows whose texts probe each sort rule at its edges: case, prefixes, letters beyond a-z, code
// units around 0x7F (where the keys kept on disk change their form), numbers with signs,
// spaces and too many digits, dates of two- and four-digit years, leap days, impossible dates,
// and empty texts and NULLs in every column. Module names are unique,
// so that they tell the order.
std::vector<SourceRow> probeRows()
{
    const QStringList texts{u"abc"_s, u"ABC"_s, u"Abd"_s, u""_s,     u"a"_s,       u"ab"_s,
                            u"äx"_s,  u"Zz"_s,  u"é"_s,   u"É"_s,    u"[x"_s,      u"_y"_s,
                            u"9"_s,   u"Ab"_s,  u"~"_s,   u"\x7f"_s, u"\u0080x"_s, u"\ufffd"_s};
    // 9223372036854775807 is the largest signed 64-bit value; the two runs of nines lie beyond the
    // range on either side.
    const QStringList numbers{u"10"_s,
                              u" 9 "_s,
                              u"-3"_s,
                              u"+4"_s,
                              u"x"_s,
                              u""_s,
                              u"007"_s,
                              u"- 1"_s,
                              u"99999999999999999999999"_s,
                              u"-99999999999999999999"_s,
                              u"9223372036854775807"_s,
                              u"4"_s};
    // 29.02.2008 exists, while 29.02.1900 does not, as 1900 was no leap year. 01.10.2008 is listed
    // twice, which makes equal dates more frequent and so tests that ties keep the order of
    // loading.
    const QStringList dates{u"01.10.2008"_s, u"1.1.08"_s,   u"31.02.2009"_s,   u"29.02.2008"_s,
                            u"29.02.1900"_s, u"nie"_s,      u" 2. 3. 1999 "_s, u"01.10.2008."_s,
                            u"01.10.49"_s,   u"01.10.50"_s, u"00.01.2000"_s,   u"01.10.2008"_s};
    // The fixed seed yields the same rows in each run, so a failure can be reproduced.
    QRandomGenerator random(31);
    std::vector<SourceRow> rows;
    const QStringList groups{u"Beta"_s, u"Alpha"_s, u""_s, u"Gamma"_s, u"Delta"_s};
    // The first five rows take one group each, which guarantees that all five exist and are
    // numbered Beta 0, Alpha 1, the empty name 2, Gamma 3 and Delta 4. Later tests address groups
    // by these numbers.
    for (int i = 0; i < 400; ++i) {
        SourceRow row;
        // Groups mixed, the first appearances in a fixed order.
        row.group = groups.at(i < 5 ? i : int(random.bounded(5)));
        // The row number makes the name unique even where the drawn text repeats. An empty draw in
        // row 17 becomes "#17", so this column is never empty.
        row.texts[0] = texts.at(int(random.bounded(texts.size()))) + u'#' + QString::number(i);
        row.texts[1] = dates.at(int(random.bounded(dates.size())));
        row.texts[2] = numbers.at(int(random.bounded(numbers.size())));
        row.texts[3] = dates.at(int(random.bounded(dates.size())));
        row.texts[4] = random.bounded(2) ? u"1"_s : u"0"_s;
        row.texts[5] = texts.at(int(random.bounded(texts.size())));
        // Starts at 1 because the module name identifies a row and must not become NULL. The text
        // is cleared along with setting the flag, since the reference reads only the texts.
        for (int c = 1; c < RowSource::ColumnCount; ++c) {
            if (random.bounded(12) == 0) {
                row.null[c] = true;
                row.texts[c].clear();
            }
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Holds the rows and both databases for the whole run. Qt Test calls initTestCase before the tests
// and runs each slot ending in _data to supply the rows for the test of the same name.
class TestDatabaseOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupsComeInTheOrderTheyFirstAppear_data();
    void groupsComeInTheOrderTheyFirstAppear();
    void rangesFollowTheListsSortRules_data();
    void rangesFollowTheListsSortRules();
    void lookupFindsTheFirstRowGroupByGroup_data();
    void lookupFindsTheFirstRowGroupByGroup();
    void tableOrderKeepsItsRowsWhileThePlacementBuilds_data();
    void tableOrderKeepsItsRowsWhileThePlacementBuilds();
    void aServerThatIsNotThereIsNamed();
    void aServerGoneAwayIsNamedThenFoundAgain();
    void cancelEndsTheWaitForASilentServer();

private:
    void addKinds();
    std::unique_ptr<RowSource> openSource(const QString &kind);
    // The rows of each group in the list's own order for order, as a stable sort gives it.
    std::vector<std::vector<int>> expectedOrder(const RowSource::Order &order) const;

    // In the order of insertion. The integers in expectedOrder's result are indices into this
    // vector, so it must not change once the databases are filled.
    std::vector<SourceRow> m_rows;
    // The distinct group names by first appearance; a name's index here is the group number passed
    // to the sources.
    std::vector<QString> m_groups;
    QTemporaryDir m_dir;
    QString m_sqlite;
    PostgresCluster m_cluster;
    // Empty as long as the cluster is usable, otherwise the reason shown by the skipped tests.
    QString m_postgresUnavailable;
};

// Inserts the rows into both databases in index order, on which the expected unsorted order rests.
// SQLite comes first, so its tests still have their data when the cluster does not start and the
// function returns early.
void TestDatabaseOrder::initTestCase()
{
    m_rows = probeRows();
    for (const SourceRow &row : m_rows) {
        if (std::find(m_groups.begin(), m_groups.end(), row.group) == m_groups.end())
            m_groups.push_back(row.group);
    }

    m_sqlite = m_dir.filePath(u"rows.sqlite"_s);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(m_sqlite).constData(), &db), SQLITE_OK);
    // The columns have no declared type, so SQLite applies no conversion and a text such as "007"
    // stays as bound. The open transaction spares a commit for each of the 400 inserts.
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE \"Module\"(\"Produkt\", \"Module\", \"Gestartet\", \"Fortschritt\","
                          " \"Fertig bis\", \"Fertig?\", \"Beschreibung\"); BEGIN",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_stmt *insert = nullptr;
    QCOMPARE(
        sqlite3_prepare_v2(db, "INSERT INTO \"Module\" VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr),
        SQLITE_OK);
    for (const SourceRow &row : m_rows) {
        const QByteArray group = row.group.toUtf8();
        sqlite3_bind_text(insert, 1, group.constData(), int(group.size()), SQLITE_TRANSIENT);
        // The group is parameter 1, so column c binds to c + 2. Each text's bytes are gone before
        // sqlite3_step runs, which is why SQLite is told to copy them with SQLITE_TRANSIENT.
        for (int c = 0; c < RowSource::ColumnCount; ++c) {
            const QByteArray text = row.texts[c].toUtf8();
            if (row.null[c])
                sqlite3_bind_null(insert, c + 2);
            else
                sqlite3_bind_text(insert, c + 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(insert);
    }
    // The statement has to go before the connection, because sqlite3_close refuses to close while
    // one is still open.
    sqlite3_finalize(insert);
    QCOMPARE(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    if (!m_cluster.start(&m_postgresUnavailable))
        return;
    PGconn *conn = PQconnectdb(m_cluster.url().toUtf8().constData());
    QCOMPARE(PQstatus(conn), CONNECTION_OK);
    // Ends the whole run on an error through qFatal, as a QCOMPARE in here would only return from
    // the lambda. A null pointer among the parameters is sent as SQL NULL.
    const auto exec = [conn](const char *sql, const std::vector<const char *> &params = {}) {
        PGresult *result =
            PQexecParams(conn, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            qFatal("%s: %s", sql, PQresultErrorMessage(result));
        PQclear(result);
    };
    exec(
        "CREATE TABLE \"Module\"(\"Produkt\" text, \"Module\" text, \"Gestartet\" text, \"Fortschritt\" text,"
        " \"Fertig bis\" text, \"Fertig?\" text, \"Beschreibung\" text)");
    exec("BEGIN");
    for (const SourceRow &row : m_rows) {
        // Owns the encoded texts until exec returns, since params holds only pointers into them.
        // It is filled completely before the first pointer is taken.
        std::vector<QByteArray> bytes{row.group.toUtf8()};
        for (const QString &text : row.texts)
            bytes.push_back(text.toUtf8());
        std::vector<const char *> params;
        // Entry 0 is the group, which has no null flag, so entry i looks at row.null[i - 1].
        for (size_t i = 0; i < bytes.size(); ++i)
            params.push_back(i > 0 && row.null[i - 1] ? nullptr : bytes[i].constData());
        exec("INSERT INTO \"Module\" VALUES ($1, $2, $3, $4, $5, $6, $7)", params);
    }
    exec("COMMIT");
    // A reader the server lets make no temporary tables, as a locked-down server may.
    exec("CREATE ROLE reader LOGIN");
    // Roles hold this right through PUBLIC by default, so revoking it there takes it from reader,
    // which is granted nothing but reading the table.
    exec("REVOKE TEMPORARY ON DATABASE postgres FROM PUBLIC");
    exec("GRANT SELECT ON \"Module\" TO reader");
    PQfinish(conn);
}

void TestDatabaseOrder::cleanupTestCase()
{
    m_cluster.stop();
}

// Must be called before other columns are added, because the data rows stream the kind first.
void TestDatabaseOrder::addKinds()
{
    QTest::addColumn<QString>("kind");
}

// Returns null only when a PostgreSQL kind is asked for and the cluster is unavailable; callers
// then skip. A source that fails to open ends the run. Any kind other than "sqlite" and "postgres"
// connects as reader.
std::unique_ptr<RowSource> TestDatabaseOrder::openSource(const QString &kind)
{
    if (kind == u"sqlite"_s) {
        auto source = std::make_unique<SqliteRowSource>();
        if (source->open(m_sqlite) != RowSource::Status::Done ||
            source->chooseTable({}) != RowSource::Status::Done)
            qFatal("%s", qPrintable(source->errorMessage()));
        return source;
    }
    if (!m_postgresUnavailable.isEmpty())
        return nullptr;
    auto source = std::make_unique<PostgresRowSource>();
    // The replacement looks for the literal text user=postgres. If the cluster's URL were spelled
    // differently, it would stay unchanged and the restricted kind would silently test the same
    // user again.
    const QString url = kind == u"postgres"_s ? m_cluster.url()
                                              : m_cluster.url().replace(u"user=postgres"_s, u"user=reader"_s);
    if (source->open(url) != RowSource::Status::Done || source->chooseTable({}) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    return source;
}

std::vector<std::vector<int>> TestDatabaseOrder::expectedOrder(const RowSource::Order &order) const
{
    // Collects the row indices of each group in rising order. That is already the unsorted answer,
    // and as input to the stable sort it decides how ties come out. Row 1 opens group 1, for
    // example, so groups[1] starts with 1.
    std::vector<std::vector<int>> groups(m_groups.size());
    for (int i = 0; i < int(m_rows.size()); ++i)
        groups[size_t(std::find(m_groups.begin(), m_groups.end(), m_rows[size_t(i)].group) -
                      m_groups.begin())]
            .push_back(i);
    if (order.kind == RowSource::Order::Unsorted)
        return groups;
    // Indexed by the value of order.kind, so the entries must stay in step with
    // RowSource::Order::Kind. A kind inserted or moved there needs the same change here.
    static const TGroupListColumn::TSortType types[] = {
        TGroupListColumn::stTextNoCase, TGroupListColumn::stTextNoCase, TGroupListColumn::stNumeric,
        TGroupListColumn::stDate, TGroupListColumn::stText};
    RowSorter sorter(types[order.kind], order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (std::vector<int> &group : groups) {
        std::vector<const QString *> texts;
        for (const int row : group)
            texts.push_back(&m_rows[size_t(row)].texts[order.column]);
        const std::vector<int> sorted = sorter.sort(texts);
        // The sorter returns positions within texts, not row indices, so they are mapped back
        // through group. With group {1, 7, 12} and sorted {2, 0, 1} the result is {12, 1, 7}.
        std::vector<int> reordered;
        for (const int k : sorted)
            reordered.push_back(group[size_t(k)]);
        group = reordered;
    }
    return groups;
}

void TestDatabaseOrder::groupsComeInTheOrderTheyFirstAppear_data()
{
    addKinds();
    QTest::newRow("sqlite") << u"sqlite"_s;
    QTest::newRow("postgres") << u"postgres"_s;
    QTest::newRow("postgres, no temporary tables") << u"postgres, no temporary tables"_s;
}

void TestDatabaseOrder::groupsComeInTheOrderTheyFirstAppear()
{
    QFETCH(QString, kind);
    const std::unique_ptr<RowSource> source = openSource(kind);
    if (!source)
        QSKIP(qPrintable(m_postgresUnavailable));
    std::vector<RowSource::Group> groups;
    QCOMPARE(source->groups(&groups), RowSource::Status::Done);
    QCOMPARE(groups.size(), m_groups.size());
    const std::vector<std::vector<int>> expected = expectedOrder({});
    // Captions are compared position by position, so the group with the empty name has to appear
    // as a group of its own, third in the list.
    for (size_t g = 0; g < groups.size(); ++g) {
        QCOMPARE(groups[g].caption, m_groups[g]);
        QCOMPARE(groups[g].rows, qint64(expected[g].size()));
    }
}

void TestDatabaseOrder::rangesFollowTheListsSortRules_data()
{
    addKinds();
    QTest::addColumn<int>("sortKind");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    for (const QString &kind : {u"sqlite"_s, u"postgres"_s, u"postgres, no temporary tables"_s}) {
        // The sort kind travels as an int and is cast back in the test. Putting the source kind
        // into the tag keeps the tags distinct across the three sources.
        const auto add = [&kind](const char *name, RowSource::Order::Kind sortKind, int column,
                                 bool descending) {
            QTest::addRow("%s, %s", qPrintable(kind), name) << kind << int(sortKind) << column << descending;
        };
        add("unsorted", RowSource::Order::Unsorted, 0, false);
        add("module names as text", RowSource::Order::Text, 0, false);
        add("descriptions as text, descending", RowSource::Order::Text, 5, true);
        add("module names as text, case kept", RowSource::Order::TextCase, 0, false);
        add("descriptions as text, case kept, descending", RowSource::Order::TextCase, 5, true);
        add("progress as numbers", RowSource::Order::Numeric, 2, false);
        add("progress as numbers, descending", RowSource::Order::Numeric, 2, true);
        add("start as dates", RowSource::Order::Date, 1, false);
        add("finish as dates, descending", RowSource::Order::Date, 3, true);
    }
}

void TestDatabaseOrder::rangesFollowTheListsSortRules()
{
    QFETCH(QString, kind);
    QFETCH(int, sortKind);
    QFETCH(int, column);
    QFETCH(bool, descending);
    const std::unique_ptr<RowSource> source = openSource(kind);
    if (!source)
        QSKIP(qPrintable(m_postgresUnavailable));
    const RowSource::Order order{RowSource::Order::Kind(sortKind), column, descending};
    const std::vector<std::vector<int>> expected = expectedOrder(order);
    for (size_t g = 0; g < expected.size(); ++g) {
        // Ranges of an odd size, so that their borders fall anywhere, and one past the end.
        QStringList got;
        std::vector<RowSource::Row> rows;
        // A group of 80 rows ends with a range at 77 that holds 3 rows. A group of 77 rows also
        // gets a range at 77, which must come back as Done and empty rather than as a failure.
        for (qint64 first = 0; first <= qint64(expected[g].size()); first += 7) {
            QCOMPARE(source->rows(qsizetype(g), first, 7, order, &rows), RowSource::Status::Done);
            QCOMPARE(qint64(rows.size()), std::min<qint64>(7, qint64(expected[g].size()) - first));
            for (const RowSource::Row &row : rows) {
                got.append(row.texts[0]);
                // The name has just been appended, so got.size() - 1 is the row's position in its
                // group. Comparing the sort column first shows a wrong value directly; the
                // comparison of unique names below also catches ties in the wrong order.
                QCOMPARE(row.texts[column],
                         m_rows[size_t(expected[g][size_t(got.size() - 1)])].texts[column]);
            }
        }
        QStringList want;
        for (const int row : expected[g])
            want.append(m_rows[size_t(row)].texts[0]);
        QCOMPARE(got, want);
    }
    // A group number past the last one must fail, unlike a range past the end of an existing
    // group.
    std::vector<RowSource::Row> rows;
    QCOMPARE(source->rows(qsizetype(expected.size()), 0, 1, order, &rows), RowSource::Status::Failed);
}

void TestDatabaseOrder::lookupFindsTheFirstRowGroupByGroup_data()
{
    addKinds();
    QTest::addColumn<int>("sortKind");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    for (const QString &kind : {u"sqlite"_s, u"postgres"_s, u"postgres, no temporary tables"_s}) {
        QTest::addRow("%s, by text", qPrintable(kind)) << kind << int(RowSource::Order::Text) << 0 << false;
        QTest::addRow("%s, by text descending", qPrintable(kind))
            << kind << int(RowSource::Order::Text) << 5 << true;
        QTest::addRow("%s, by numbers", qPrintable(kind))
            << kind << int(RowSource::Order::Numeric) << 2 << false;
    }
}

void TestDatabaseOrder::lookupFindsTheFirstRowGroupByGroup()
{
    QFETCH(QString, kind);
    QFETCH(int, sortKind);
    QFETCH(int, column);
    QFETCH(bool, descending);
    const std::unique_ptr<RowSource> source = openSource(kind);
    if (!source)
        QSKIP(qPrintable(m_postgresUnavailable));
    const RowSource::Order order{RowSource::Order::Kind(sortKind), column, descending};
    const std::vector<std::vector<int>> expected = expectedOrder(order);
    // The reference search walks the expected order from the given place, that place included.
    // Only the starting group begins at from.row: from {1, 5} it tries group 1 from row 5 and then
    // group 2 from row 0. It does not wrap around to the start.
    const auto brute = [&](char16_t key, RowSource::Place from) -> std::optional<RowSource::Place> {
        for (size_t g = size_t(from.group); g < expected.size(); ++g) {
            for (size_t r = g == size_t(from.group) ? size_t(from.row) : 0; r < expected[g].size(); ++r) {
                if (lookupKey(m_rows[size_t(expected[g][r])].texts[column]) == key)
                    return RowSource::Place{qsizetype(g), qint64(r)};
            }
        }
        return std::nullopt;
    };
    // No probe text begins with Q, so this key also covers a search that runs through the
    // remaining groups.
    for (const char16_t key : {u'A', u'É', u'Z', u'9', u'-', u'Q', u'[', u'4'}) {
        // Place {4, 1000} lies past the end of the last group, as there are only 400 rows in all.
        // The lookup must then report Done without a place.
        for (const RowSource::Place from : {RowSource::Place{0, 0}, RowSource::Place{1, 5},
                                            RowSource::Place{2, 60}, RowSource::Place{4, 1000}}) {
            std::optional<RowSource::Place> found;
            QCOMPARE(source->lookup(key, order, from, &found), RowSource::Status::Done);
            const std::optional<RowSource::Place> want = brute(key, from);
            QVERIFY2(found.has_value() == want.has_value(), qPrintable(QString(QChar(key))));
            if (want) {
                QCOMPARE(found->group, want->group);
                QCOMPARE(found->row, want->row);
            }
        }
    }
    // Before the first sort there is no sort column, and nothing to find.
    std::optional<RowSource::Place> found;
    QCOMPARE(source->lookup(u'A', {}, {}, &found), RowSource::Status::Done);
    QVERIFY(!found);
}

void TestDatabaseOrder::tableOrderKeepsItsRowsWhileThePlacementBuilds_data()
{
    // A row moved by our own writer midway, the reader told at once, or only once every row is
    // placed (the steps in between saw the row at both places).
    QTest::addColumn<int>("move");
    QTest::newRow("as loaded") << 0;
    QTest::newRow("a row moved midway") << 1;
    QTest::newRow("a row moved midway, told when placed") << 2;
}

// Takes the unsorted listing before any background step as the baseline and compares later
// listings with it. A row whose move is told midway is listed by its new place, so the baseline is
// read again; one told after the placement is complete keeps its position and only its id changes.
void TestDatabaseOrder::tableOrderKeepsItsRowsWhileThePlacementBuilds()
{
    QFETCH(int, move);
    if (!m_postgresUnavailable.isEmpty())
        QSKIP(qPrintable(m_postgresUnavailable));
    // A copy of the table, so that a moved row leaves the others' table order as it is.
    PGconn *conn = PQconnectdb(m_cluster.url().toUtf8().constData());
    // Returns the first field of the first row, or an empty string if there is none. A failed
    // statement has no rows either, so the check on from and to below catches it.
    const auto exec = [conn](const char *sql, const char *param = nullptr) {
        PGresult *result = PQexecParams(conn, sql, param ? 1 : 0, nullptr, &param, nullptr, nullptr, 0);
        const QString text = PQntuples(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : QString();
        PQclear(result);
        return text;
    };
    exec("CREATE TABLE \"Moved\" AS SELECT * FROM \"Module\"");
    // Runs on every way out, including a failed check. The source is declared later and therefore
    // destroyed before the table is dropped.
    const auto dropCopy = qScopeGuard([&] {
        exec("DROP TABLE \"Moved\"");
        PQfinish(conn);
    });
    PostgresRowSource source;
    QCOMPARE(source.open(m_cluster.url()), RowSource::Status::Done);
    QCOMPARE(source.chooseTable(u"Moved"_s), RowSource::Status::Done);
    // A block a step: the groups' rows come in every step, their places continued from the last.
    source.setPlaceBlocks(1);
    std::vector<RowSource::Group> groups;
    QCOMPARE(source.groups(&groups), RowSource::Status::Done);
    // With no work pending, the reads below would not meet a half-built placement.
    QVERIFY(source.hasBackgroundWork());

    // Each group's rows (place and module) by ranges of an odd size, the last range first, so
    // that a range starts now after the one before it, now before.
    using Shown = std::vector<std::vector<std::pair<qint64, QString>>>;
    const auto read = [&](Shown *shown, bool inTableOrder = true) {
        shown->assign(groups.size(), {});
        for (size_t g = 0; g < groups.size(); ++g) {
            auto &group = (*shown)[g];
            group.resize(size_t(groups[g].rows));
            std::vector<RowSource::Row> rows;
            // The four starts, each stepping by 28, together cover every multiple of 7 once: 14,
            // 42, 70, then 0, 28, 56, then 7, 35, 63, then 21, 49, 77. In a group of 80 rows the
            // range at 77 is the short one.
            for (qint64 first : {qint64(14), qint64(0), qint64(7), qint64(21)}) {
                for (; first < groups[g].rows; first += 28) {
                    QCOMPARE(source.rows(qsizetype(g), first, 7, {}, &rows), RowSource::Status::Done);
                    QCOMPARE(qint64(rows.size()), std::min<qint64>(7, groups[g].rows - first));
                    for (size_t i = 0; i < rows.size(); ++i)
                        group[size_t(first) + i] = {rows[i].id, rows[i].texts[0]};
                }
            }
            // Each row once, in the order of its places unless a move kept its place.
            QSet<qint64> ids;
            for (size_t i = 0; i < group.size(); ++i) {
                ids.insert(group[i].first);
                QVERIFY(!inTableOrder || i == 0 || group[i - 1].first < group[i].first);
            }
            QCOMPARE(ids.size(), qsizetype(group.size()));
        }
    };
    Shown before;
    read(&before);
    // A failed check inside read returns only from the lambda, so the test has to stop here before
    // it indexes an incomplete listing.
    if (QTest::currentTestFailed())
        return;
    const std::vector<std::vector<int>> expected = expectedOrder({});
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t i = 0; i < expected[g].size(); ++i)
            QCOMPARE(before[g][i].second, m_rows[size_t(expected[g][i])].texts[0]);
    }
    // Two steps of one block each leave the placement partly built; the check on steps further
    // down confirms that blocks were still open at this point.
    QCOMPARE(source.backgroundStep(), RowSource::Status::Done);
    QCOMPARE(source.backgroundStep(), RowSource::Status::Done);
    qint64 movedFrom = 0, movedTo = 0;
    if (move > 0) {
        // The writer's update puts the row at a new place: a text too long for its block's
        // room, so that the place lies in a block not placed yet.
        const QByteArray module = m_rows[size_t(expected[1][2])].texts[0].toUtf8();
        const QString from = exec("SELECT ctid FROM \"Moved\" WHERE \"Module\" = $1", module.constData());
        const QString to =
            exec("UPDATE \"Moved\" SET \"Beschreibung\" = repeat('neu', 700) WHERE \"Module\" = $1"
                 " RETURNING ctid",
                 module.constData());
        // Turns a ctid, written as (block,offset), into the number the source uses as row id.
        // "(3,17)" gives 3 * 65536 + 17 = 196625. Offsets fit into 16 bits, so these ids sort by
        // block first and then by offset.
        const auto idOf = [](QString tid) {
            const QStringList parts = tid.remove(u'(').remove(u')').split(u',');
            return parts.at(0).toLongLong() * 65536 + parts.at(1).toLongLong();
        };
        QVERIFY(!from.isEmpty() && !to.isEmpty() && from != to);
        movedFrom = idOf(from);
        movedTo = idOf(to);
    }
    if (move == 1) {
        // Once told, the source has to list the row under its new id at the position that id gives
        // it: read insists on rising ids here. The new listing replaces the baseline.
        source.moves()->places.emplace_back(movedFrom, movedTo);
        read(&before);
        if (QTest::currentTestFailed())
            return;
    }
    // Told late, the reader does not read in between.
    if (move != 2) {
        Shown during;
        read(&during);
        QCOMPARE(during, before);
    }
    // The limit keeps the test from hanging if the work never reports an end.
    int steps = 0;
    while (source.hasBackgroundWork() && steps < 1000) {
        QCOMPARE(source.backgroundStep(), RowSource::Status::Done);
        ++steps;
    }
    QVERIFY(!source.hasBackgroundWork());
    QVERIFY2(steps > 2, "the table spans several blocks");
    if (move == 2) {
        // Where the list showed it before.
        source.moves()->places.emplace_back(movedFrom, movedTo);
        // Only the id is replaced, the position stays, which is why the next read does not demand
        // rising ids in this case. The result is used without comparing it to end(), relying on
        // the row having been picked from group 1.
        std::find_if(before[1].begin(), before[1].end(), [&](const auto &row) {
            return row.first == movedFrom;
        })->first = movedTo;
    }
    Shown placed;
    read(&placed, move != 2);
    QCOMPARE(placed, before);
    // A sort's keys, made from the placement, hold the same rows.
    const RowSource::Order byName{RowSource::Order::Text, 0, false};
    for (size_t g = 0; g < groups.size(); ++g) {
        std::vector<RowSource::Row> rows;
        QCOMPARE(source.rows(qsizetype(g), 0, groups[g].rows, byName, &rows), RowSource::Status::Done);
        // Sets, because the order by name differs from the table order. A sort key still carrying
        // the moved row's old id would show up as a difference.
        QSet<qint64> sorted, shown;
        for (const RowSource::Row &row : rows)
            sorted.insert(row.id);
        for (const auto &[id, module] : placed[g])
            shown.insert(id);
        QCOMPARE(sorted, shown);
    }
}

void TestDatabaseOrder::aServerThatIsNotThereIsNamed()
{
    PostgresRowSource source;
    QTemporaryDir empty;
    // libpq takes a host that begins with a slash as a directory of Unix sockets. This one is
    // empty, so the connection fails without any server being involved.
    QCOMPARE(source.open(u"postgresql:///postgres?host=%1&user=postgres"_s.arg(empty.path())),
             RowSource::Status::Failed);
    QVERIFY2(source.errorMessage().startsWith(u"Der Datenbankserver ist nicht erreichbar"_s),
             qPrintable(source.errorMessage()));
}

void TestDatabaseOrder::aServerGoneAwayIsNamedThenFoundAgain()
{
    if (!m_postgresUnavailable.isEmpty())
        QSKIP(qPrintable(m_postgresUnavailable));
    const std::unique_ptr<RowSource> source = openSource(u"postgres"_s);
    std::vector<RowSource::Group> groups;
    QCOMPARE(source->groups(&groups), RowSource::Status::Done);
    // The source stays open across the kill, so its next query is the one that has to notice the
    // lost connection.
    m_cluster.kill();
    std::vector<RowSource::Row> rows;
    QCOMPARE(source->rows(0, 0, 5, {}, &rows), RowSource::Status::Failed);
    QVERIFY2(source->errorMessage().startsWith(u"Die Verbindung zum Datenbankserver ist abgebrochen"_s),
             qPrintable(source->errorMessage()));
    QString why;
    // Nothing reloads the rows, so the restarted cluster must still hold what initTestCase
    // committed.
    QVERIFY2(m_cluster.start(&why), qPrintable(why));
    const std::unique_ptr<RowSource> again = openSource(u"postgres"_s);
    // The new source is asked for rows without a call to groups() before, so it has to work out
    // the groups by itself.
    QCOMPARE(again->rows(0, 0, 5, {}, &rows), RowSource::Status::Done);
    QCOMPARE(rows.size(), size_t(5));
}

void TestDatabaseOrder::cancelEndsTheWaitForASilentServer()
{
    // A socket where a server would listen that takes the connection and never answers.
    QTemporaryDir dir(u"/tmp/zpgs-XXXXXX"_s);
    // The file name libpq looks for in the host directory when connecting on its default port.
    const QByteArray socketPath = QFile::encodeName(dir.filePath(u".s.PGSQL.5432"_s));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path has room for only about a hundred bytes, hence the short directory under /tmp. The
    // extra byte copies the terminating zero.
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()) + 1);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // Nobody calls accept, but the kernel completes connections up to the backlog. The client
    // therefore gets its connection and then waits for a reply that never comes.
    QCOMPARE(::listen(fd, 4), 0);
    // Set before open is called, so the wait has to end as soon as the flag is looked at.
    std::atomic<bool> cancel{true};
    PostgresRowSource source;
    source.watchCancel(&cancel);
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(source.open(u"postgresql:///postgres?host=%1&user=postgres"_s.arg(dir.path())),
             RowSource::Status::Cancelled);
    // Staying under half the connection timeout proves that the flag ended the wait and not the
    // timeout.
    QVERIFY(waited.elapsed() < PostgresRowSource::ConnectSeconds * 1000 / 2);
    ::close(fd);
}

// Runs the tests on a core application without a GUI. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDatabaseOrder)
#include "tst_databaseorder.moc"
