/*
 * Reads one PostgreSQL table over libpq: whole, by groups, or in sorted ranges. After open(),
 * statements go through query() or, row by row, through stream(), and connectionFail() words their
 * errors. groups() counts the groups and begins a placement, which placeStep() carries on by
 * stretches of blocks into the session's temporary tables. rows() and lookup() use these tables
 * once complete and read the table itself otherwise. Rows are known by their physical place, so
 * applyMoves() corrects the temporary tables when a row has moved. Failed with an empty m_error
 * means that only the temporary tables were refused.
 */
#include "postgresrowsource.h"

#include "postgresresult.h"
#include "rowtexts.h"
#include "sqlidentifier.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>

#include <limits>

#include <poll.h>

using namespace Qt::StringLiterals;

namespace {

// Rows between two calls of a progress callback while streaming: it hears of rows 4096, 8192 and
// so on. Its false return stops the stream, so this also sets how soon a caller can stop that way.
constexpr qint64 ProgressRows = 4096;

// Packs a ctid into one number: block 3, slot 7 becomes 3 * 65536 + 7 = 196615, which
// postgresTid() turns back into (3,7). The expression names the alias t, so a query that uses it
// must call the table t.
const QString rowIdExpression = postgresRowIdOf(u"t.ctid"_s);

// Past every place a table can have.
constexpr qint64 LastId = 0xFFFFFFFFLL * 65536 + 65535;
// The placement's blocks are all placed; its index is still to make.
constexpr qint64 AllBlocks = std::numeric_limits<qint64>::max();

} // namespace

PostgresRowSource::PostgresRowSource() = default;

// The cancel handle is freed under the lock because interruptQuery() may be using it, and is set
// to null so that a later call finds nothing. Ending the connection also ends the session's
// temporary tables.
PostgresRowSource::~PostgresRowSource()
{
    {
        const std::lock_guard lock(m_cancelLock);
        PQfreeCancel(std::exchange(m_cancel, nullptr));
    }
    PQfinish(m_conn);
}

// The prefix is compared with its case and from the first character: a scheme in capitals or after
// a space is not taken for a server.
bool PostgresRowSource::isPostgresUrl(const QString &text)
{
    return text.startsWith(u"postgresql://"_s) || text.startsWith(u"postgres://"_s);
}

// Takes table= out of the URL, since libpq refuses parameters it does not know. From
// "?table=a%20b&sslmode=require" the table is "a b" and "?sslmode=require" stays in the URL.
// Without table= the URL comes back exactly as given.
QString PostgresRowSource::splitTable(const QString &url, QString *table)
{
    table->clear();
    QUrl parsed(url, QUrl::StrictMode);
    // Text that does not parse goes back unchanged and names no table; libpq judges it when open()
    // connects.
    if (!parsed.isValid() || !parsed.hasQuery())
        return url;
    QUrlQuery query(parsed);
    if (!query.hasQueryItem(u"table"_s))
        return url;
    *table = query.queryItemValue(u"table"_s, QUrl::FullyDecoded);
    query.removeAllQueryItems(u"table"_s);
    parsed.setQuery(query);
    return parsed.toString(QUrl::FullyEncoded);
}

// Ends any earlier connection, connects and sets the session up. No table is chosen afterwards, so
// readColumns() fails until one is. A connection that failed stays in m_conn for the next open()
// or the destructor to finish.
RowSource::Status PostgresRowSource::open(const QString &url)
{
    {
        const std::lock_guard lock(m_cancelLock);
        PQfreeCancel(std::exchange(m_cancel, nullptr));
    }
    PQfinish(std::exchange(m_conn, nullptr));
    // What is reset here describes the old session, whose temporary tables went with it. A flag or
    // key table remembered across sessions would make rows() or ensureKeys() rely on tables the
    // new session does not have.
    m_table.clear();
    m_columnsOf.clear();
    m_groupsRead = false;
    m_sideTables = false;
    m_placing = false;
    m_spans.clear();
    m_anchor = {};
    m_keysBuilt.clear();
    m_groups.clear();

    // Ours first: what the URL itself says wins.
    const PostgresConnectParams params(url, ConnectSeconds);
    // The final 1 lets libpq expand the dbname value as a whole connection URL. Null means that
    // memory ran out; other failures show as a bad connection status and are reported after the
    // loop.
    m_conn = PQconnectStartParams(params.keywords(), params.values(), 1);
    if (!m_conn)
        return fail(u"Für die Verbindung zum Datenbankserver fehlt Speicher"_s);
    // Connected step by step, so that Cancel ends the wait for a server that does not answer,
    // and the wait ends after ConnectSeconds, which libpq leaves to its caller here.
    const QDeadlineTimer deadline{std::chrono::seconds(ConnectSeconds)};
    // libpq asks for the first wait to be for writing, before PQconnectPoll() has been called.
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    while (PQstatus(m_conn) != CONNECTION_BAD && polling != PGRES_POLLING_OK &&
           polling != PGRES_POLLING_FAILED) {
        if (interrupted())
            return Status::Cancelled;
        if (deadline.hasExpired())
            return fail(u"Der Datenbankserver ist nicht erreichbar: keine Antwort nach %1 Sekunden"_s.arg(
                ConnectSeconds));
        // The socket is asked for on each pass because libpq may change it while connecting. The
        // wait is at most 100 ms, so that the cancel flag and the deadline are looked at about ten
        // times a second. Without a socket there is nothing to wait for, and PQconnectPoll() runs
        // at once.
        pollfd wait{PQsocket(m_conn), short(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int ready = wait.fd >= 0 ? ::poll(&wait, 1, 100) : 1;
        if (ready > 0)
            polling = PQconnectPoll(m_conn);
    }
    if (PQstatus(m_conn) != CONNECTION_OK)
        return fail(u"Der Datenbankserver ist nicht erreichbar: %1"_s.arg(
            QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()));
    {
        // The handle exists only from here on. While connecting, interruptQuery() finds null, and
        // interrupted() in the loop above is what ends the wait.
        const std::lock_guard lock(m_cancelLock);
        m_cancel = PQgetCancel(m_conn);
    }
    // The server's notices (a shutdown's warning among them) are no business of the terminal.
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
    // Read only, the rows in their physical order (a scan neither joins one in progress midway
    // nor parts the table among workers, whose rows would come interleaved), no statement left
    // running forever.
    Result result;
    // The read-only default is why inSideTransaction() and applyMoves() ask for READ WRITE
    // explicitly. The timeout is given in milliseconds, hence the factor 1000. PQexec() takes
    // these statements in one string, which the parameter form behind query() would refuse.
    const QString setUp =
        u"SET default_transaction_read_only = on; SET synchronize_seqscans = off;"
        " SET max_parallel_workers_per_gather = 0;"
        " SET statement_timeout = %1; SET client_encoding = 'UTF8'"_s.arg(StatementSeconds * 1000);
    result.reset(PQexec(m_conn, setUp.toUtf8().constData()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        return connectionFail(PQresultErrorMessage(result.get()),
                              PQresultErrorField(result.get(), PG_DIAG_SQLSTATE));
    return Status::Done;
}

// Asks the server to cancel the running statement. The lock keeps the handle from being freed
// meanwhile by open() or the destructor. This is only a request: the statement's end still arrives
// on the connection and must be read there.
void PostgresRowSource::interruptQuery()
{
    const std::lock_guard lock(m_cancelLock);
    if (m_cancel) {
        char message[256];
        PQcancel(m_cancel, message, int(sizeof message));
    }
}

// Turns a libpq error into Cancelled or a worded failure. The cancel flag is looked at first,
// because a cancelled statement also comes back as an error and should not be shown as one. state
// is the SQLSTATE, or null when the server sent none.
RowSource::Status PostgresRowSource::connectionFail(const char *what, const char *state)
{
    if (interrupted())
        return Status::Cancelled;
    const QString detail = QString::fromUtf8(what).trimmed();
    // No state: libpq's own error, the connection's; class 08 and the server's shutdown, too.
    const QByteArrayView code(state ? state : "");
    // A shutdown's 57P01 starts with 57P and counts as gone. 57014, a cancelled statement, does
    // not, and is reported below as having run out of time.
    const bool gone = code.isEmpty() || code.startsWith("08") || code.startsWith("57P");
    if (code == "57014")
        return fail(
            u"Der Datenbankserver hat die Abfrage nach %1 Sekunden abgebrochen"_s.arg(StatementSeconds));
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK || gone)
        return fail(u"Die Verbindung zum Datenbankserver ist abgebrochen: %1"_s.arg(detail));
    return fail(u"Der Datenbankserver meldet einen Fehler: %1"_s.arg(detail));
}

// Runs one statement and keeps its whole answer in result, which frees what it held before.
// Parameters are numbered from $1 and sent as text without types, so the statement casts them
// where the server cannot infer the type.
RowSource::Status PostgresRowSource::query(const QString &sql, const QStringList &params, Result *result)
{
    if (!m_conn)
        return fail(u"Keine Datenbank verbunden"_s);
    if (interrupted())
        return Status::Cancelled;
    // The bytes must outlive the call, since values only points into them. An empty parameter is
    // sent as an empty text, not as NULL, which lets the empty group caption match.
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    bytes.reserve(size_t(params.size()));
    for (const QString &param : params) {
        bytes.push_back(param.toUtf8());
        values.push_back(bytes.back().constData());
    }
    result->reset(PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    // A null result counts as a fatal error here. It carries no message of its own, so the
    // connection's is taken.
    const ExecStatusType status = PQresultStatus(result->get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        return connectionFail(result->get() ? PQresultErrorMessage(result->get()) : PQerrorMessage(m_conn),
                              PQresultErrorField(result->get(), PG_DIAG_SQLSTATE));
    return Status::Done;
}

// Runs one statement and hands its rows to the callback one at a time, so that a large table is
// not held in memory. The callback returns false to stop, which ends in Cancelled. The row's
// result is cleared after each call, so the callback must copy what it keeps.
RowSource::Status PostgresRowSource::stream(const QString &sql, const QStringList &params,
                                            const std::function<bool(PGresult *)> &row)
{
    if (!m_conn)
        return fail(u"Keine Datenbank verbunden"_s);
    if (interrupted())
        return Status::Cancelled;
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    for (const QString &param : params) {
        bytes.push_back(param.toUtf8());
        values.push_back(bytes.back().constData());
    }
    if (!PQsendQueryParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                           nullptr, nullptr, 0))
        return connectionFail(PQerrorMessage(m_conn), nullptr);
    // Takes effect only between sending the statement and fetching its first result.
    PQsetSingleRowMode(m_conn);
    bool stopped = false;
    QString error;
    QByteArray state;
    // Results are fetched until null even after a stop or an error, because libpq accepts no new
    // statement on the connection before that.
    while (PGresult *result = PQgetResult(m_conn)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_SINGLE_TUPLE && !stopped) {
            if (!row(result)) {
                // The remaining rows are still fetched but dropped, and the error that the cancel
                // request brings is not recorded.
                stopped = true;
                interruptQuery();
            }
        } else if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && error.isEmpty() && !stopped) {
            // Copied because the result that owns both texts is cleared at the end of this pass.
            error = QString::fromUtf8(PQresultErrorMessage(result));
            state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        }
        PQclear(result);
    }
    if (stopped || interrupted())
        return Status::Cancelled;
    if (!error.isEmpty())
        return connectionFail(error.toUtf8().constData(), state.isEmpty() ? nullptr : state.constData());
    if (PQstatus(m_conn) != CONNECTION_OK)
        return connectionFail(PQerrorMessage(m_conn), nullptr);
    return Status::Done;
}

// Lists the tables that have at least one column columnOf() accepts. An empty list is still Done.
RowSource::Status PostgresRowSource::matchingTables(QStringList *names)
{
    names->clear();
    Result result;
    // The tables and views the search path shows, so that their quoted names alone find them.
    const Status status = query(u"SELECT c.relname, a.attname FROM pg_catalog.pg_class c"
                                " JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid"
                                " WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND a.attnum > 0"
                                " AND NOT a.attisdropped AND pg_catalog.pg_table_is_visible(c.oid)"
                                " AND c.relnamespace <> 'pg_catalog'::regnamespace"
                                " AND c.relnamespace <> 'information_schema'::regnamespace"
                                " ORDER BY c.relname, a.attnum"_s,
                                {}, &result);
    if (status != Status::Done)
        return status;
    for (int i = 0; i < result.rows(); ++i) {
        const QString table = result.text(i, 0);
        // The rows come sorted by table, so comparing with the last name is enough to add a table
        // once, however many of its columns match.
        if ((names->isEmpty() || names->last() != table) && columnOf(result.text(i, 1)) >= 0)
            names->append(table);
    }
    return Status::Done;
}

// Finds which of the table's columns supplies each entry of m_columns. The names are stored
// already quoted, ready for SQL, and an empty entry means that the table has no such column. The
// other readers depend on this having run.
RowSource::Status PostgresRowSource::readColumns()
{
    if (m_table.isEmpty())
        return fail(u"Keine Tabelle gewählt"_s);
    // m_columnsOf names the table the entries belong to and is set only after success, so a failed
    // read is tried again.
    if (m_columnsOf == m_table)
        return Status::Done;
    Result result;
    const Status status =
        query(u"SELECT a.attname FROM pg_catalog.pg_attribute a WHERE a.attrelid = $1::regclass"
              " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"_s,
              {quotedIdentifier(m_table)}, &result);
    if (status != Status::Done)
        return status;
    QStringList names;
    for (int i = 0; i < result.rows(); ++i)
        names.append(result.text(i, 0));
    const std::vector<int> columns = columnsOf(names);
    for (int i = 0; i <= ColumnCount; ++i)
        m_columns[i] = columns[size_t(i)] >= 0 ? quotedIdentifier(names.at(columns[size_t(i)])) : QString();
    m_columnsOf = m_table;
    return Status::Done;
}

// Keeps every entry at its own position by selecting NULL for a missing column. Callers can then
// read result column i, or i + 1 when a row id stands in front, without knowing which columns
// exist. The table's alias must be t.
QString PostgresRowSource::selectList() const
{
    QStringList list;
    for (int i = 0; i <= ColumnCount; ++i)
        list.append(m_columns[i].isEmpty() ? u"NULL"_s : u"t."_s + m_columns[i] + u"::text"_s);
    return list.join(u", "_s);
}

// Streams the whole table into the sink. If the read fails or is stopped, the sink is emptied
// again, so it never keeps part of a table.
RowSource::Status PostgresRowSource::readAll(ModuleTableSink &sink, const Progress &progress)
{
    sink.clear();
    if (const Status status = readColumns(); status != Status::Done)
        return status;
    // The planner's estimate of the rows: only for the progress bar, which never goes back.
    qint64 total = 0;
    Result estimate;
    // A failure of this query is ignored and leaves the total at 0, as the estimate only serves
    // the progress.
    if (query(u"SELECT reltuples::bigint FROM pg_catalog.pg_class WHERE oid = $1::regclass"_s,
              {quotedIdentifier(m_table)}, &estimate) == Status::Done &&
        estimate.rows() == 1)
        total = std::max<qint64>(0, estimate.text(0, 0).toLongLong());
    // A whole table may take longer than one statement may.
    Result unbounded;
    if (const Status status = query(u"SET statement_timeout = 0"_s, {}, &unbounded); status != Status::Done)
        return status;
    RowTexts texts;
    qint64 count = 0;
    const Status status =
        stream(u"SELECT %1 FROM %2 t"_s.arg(selectList(), quotedIdentifier(m_table)), {}, [&](PGresult *row) {
            for (int i = 0; i <= ColumnCount; ++i)
                texts.set(i, postgresText(row, 0, i));
            sink.appendRow(texts.group(), texts.views());
            ++count;
            // The total grows with the count once the estimate is passed: with an estimate of
            // 5000, the calls report 4096 of 5000 and then 8192 of 8192.
            return count % ProgressRows != 0 || !progress || progress(count, std::max(total, count));
        });
    Result bounded;
    query(u"SET statement_timeout = %1"_s.arg(StatementSeconds * 1000), {}, &bounded);
    if (status != Status::Done)
        sink.clear();
    return status;
}

// Returns the groups in the order their first rows stand in the table, and remembers them for
// later calls. The temporary tables are tried first; if the server refuses them, the groups are
// counted by streaming the captions.
RowSource::Status PostgresRowSource::groups(std::vector<Group> *groups, const Progress &progress)
{
    groups->clear();
    if (const Status status = readColumns(); status != Status::Done)
        return status;
    if (m_groupsRead) {
        *groups = m_groups;
        return Status::Done;
    }
    m_groups.clear();
    // Done, Cancelled and real errors end here. Only Failed with an empty m_error, the sign of
    // refused temporary tables, goes on to the scan below.
    if (const Status status = buildSideTables(); status != Status::Failed || !m_error.isEmpty()) {
        if (status == Status::Done)
            *groups = m_groups;
        return status;
    }
    QHash<QString, qsizetype> index;
    qint64 count = 0;
    const QString group = m_columns[GroupColumn].isEmpty() ? u"NULL"_s : m_columns[GroupColumn] + u"::text"_s;
    const Status status =
        stream(u"SELECT %1 FROM %2"_s.arg(group, quotedIdentifier(m_table)), {}, [&](PGresult *row) {
            const QString caption = postgresText(row, 0, 0);
            auto found = index.constFind(caption);
            if (found == index.cend()) {
                // The hash holds positions rather than pointers, since the vector moves its
                // elements as it grows. The captions A, B, A give A with 2 rows and B with 1.
                found = index.insert(caption, qsizetype(m_groups.size()));
                m_groups.push_back({caption, 0});
            }
            ++m_groups[size_t(*found)].rows;
            ++count;
            return count % ProgressRows != 0 || !progress || progress(count, 0);
        });
    if (status != Status::Done) {
        m_groups.clear();
        return status;
    }
    m_groupsRead = true;
    *groups = m_groups;
    return Status::Done;
}

// NULL and the empty text form one group, just as postgresText() reads both as empty. Without a
// group column, all rows share the empty caption. The table's alias must be t.
QString PostgresRowSource::groupCaption() const
{
    return m_columns[GroupColumn].isEmpty() ? u"''"_s
                                            : u"coalesce(t.%1::text, '')"_s.arg(m_columns[GroupColumn]);
}

// Runs the statements in order in one transaction and stops at the first that does not succeed.
// params may be shorter than statements: value() gives an empty list for the rest. SET LOCAL lifts
// the time limit for this transaction alone.
RowSource::Status PostgresRowSource::inSideTransaction(const QStringList &statements,
                                                       const QList<QStringList> &params)
{
    Result result;
    // The session's transactions are read-only; these write the session's own temporary
    // tables alone, and may take longer than a statement may.
    if (const Status status = query(u"BEGIN TRANSACTION READ WRITE"_s, {}, &result); status != Status::Done)
        return status;
    Status status = query(u"SET LOCAL statement_timeout = 0"_s, {}, &result);
    for (qsizetype i = 0; i < statements.size() && status == Status::Done; ++i)
        status = query(statements.at(i), params.value(i), &result);
    if (status == Status::Done)
        status = query(u"COMMIT"_s, {}, &result);
    if (status != Status::Done) {
        // ROLLBACK also goes through query(), which may set an error of its own; the first one is
        // what the caller needs.
        const QString error = m_error;
        Result rollback;
        query(u"ROLLBACK"_s, {}, &rollback);
        m_error = error;
    }
    return status;
}

RowSource::Status PostgresRowSource::buildSideTables()
{
    // The groups numbered in the order they first come, with their counts and stretches of the
    // table, by one aggregate: the list can show them at once. Each row's group and place go
    // into a temporary table of the session's afterwards (placeStep()): a range is then an
    // index lookup and the rows' own places, never a scan.
    m_placing = false;
    m_spans.clear();
    m_anchor = {};
    const QString table = quotedIdentifier(m_table);
    const QString caption = groupCaption();
    // The tables of an earlier placement are dropped first, as their names are fixed. Group
    // numbers start at 0, because they serve as indexes into m_groups and m_spans. placed counts
    // the rows of a group that are already in zarvel_rows.
    const Status status = inSideTransaction({
        u"DROP TABLE IF EXISTS pg_temp.zarvel_rows"_s,
        u"DROP TABLE IF EXISTS pg_temp.zarvel_groups"_s,
        u"CREATE TEMP TABLE zarvel_groups AS SELECT (row_number() OVER (ORDER BY min(t.ctid)) - 1)::bigint "
        u"AS grp,"
        " %1 AS caption, count(*) AS rows, min(t.ctid) AS first, max(t.ctid) AS last, 0::bigint AS placed"
        " FROM %2 t GROUP BY 2"_s.arg(caption, table),
        u"CREATE UNIQUE INDEX ON zarvel_groups(caption)"_s,
        u"CREATE TEMP TABLE zarvel_rows(rid tid, grp bigint, pos bigint)"_s,
        // Kept by each step, rather than made at the end: no step waits seconds on it.
        u"CREATE UNIQUE INDEX ON zarvel_rows(grp, pos)"_s,
    });
    if (status != Status::Done) {
        // A server that refuses temporary tables: ranges are read from the table itself.
        if (status == Status::Failed && m_conn && PQstatus(m_conn) == CONNECTION_OK)
            m_error.clear();
        return status;
    }
    Result result;
    // Nothing is stored in the members until this query and the next have both succeeded, so a
    // failure leaves m_groups empty for the next try.
    if (const Status read = query(u"SELECT caption, rows, %1, %2 FROM zarvel_groups ORDER BY grp"_s.arg(
                                      postgresRowIdOf(u"first"_s), postgresRowIdOf(u"last"_s)),
                                  {}, &result);
        read != Status::Done)
        return read;
    Result blocks;
    if (const Status read = query(
            u"SELECT pg_catalog.pg_relation_size($1::regclass) / current_setting('block_size')::bigint"_s,
            {quotedIdentifier(m_table)}, &blocks);
        read != Status::Done)
        return read;
    // Sorted by grp, so row i is group i in both vectors. A span holds the first and last place of
    // the group's rows, packed as row ids.
    for (int i = 0; i < result.rows(); ++i) {
        m_groups.push_back({result.text(i, 0), result.text(i, 1).toLongLong()});
        m_spans.emplace_back(result.text(i, 2).toLongLong(), result.text(i, 3).toLongLong());
    }
    m_tableBlocks = blocks.rows() == 1 ? blocks.text(0, 0).toLongLong() : 0;
    m_placedBlocks = 0;
    m_spansExact = true;
    m_groupsRead = true;
    // From here placeStep() has work to do, while m_sideTables stays false until the placement is
    // complete.
    m_placing = true;
    return Status::Done;
}

// Gives up the placement, after which ranges are read from the table itself. On a working
// connection the error is cleared, and callers take Failed with an empty m_error as leave to go on
// without the temporary tables.
RowSource::Status PostgresRowSource::stopPlacing(Status status)
{
    m_placing = false;
    m_sideTables = false;
    // Refused, not gone: the table itself still answers.
    if (status == Status::Failed && m_conn && PQstatus(m_conn) == CONNECTION_OK)
        m_error.clear();
    return status;
}

// Does one bounded piece of the placement, so that other queries can run between the pieces.
// Returns Done at once when there is nothing to place, and also after each finished piece;
// m_placing tells whether more remain.
RowSource::Status PostgresRowSource::placeStep()
{
    if (!m_placing)
        return Status::Done;
    // The last step only gathers statistics for the planner. Only then does m_sideTables let
    // rows() use zarvel_rows, which would lack rows before.
    if (m_placedBlocks == AllBlocks) {
        const Status status = inSideTransaction({u"ANALYZE zarvel_rows"_s});
        if (status == Status::Cancelled)
            return status;
        if (status != Status::Done)
            return stopPlacing(status);
        m_placing = false;
        m_sideTables = true;
        return Status::Done;
    }
    // A stretch of blocks by a range of places (a scan of those blocks alone), each row after
    // those of its group placed before; the last stretch runs to the table's end, wherever
    // that is now.
    const qint64 end = m_placedBlocks + m_placeBlocks;
    // With steps of 100 blocks and a table of 250, the stretches start at blocks 0, 100 and 200;
    // the third would end at 300, past the table, and so is the last. An empty table has one
    // stretch, which places nothing.
    const bool last = end >= m_tableBlocks;
    // A group with 40 rows placed numbers its next ones 40, 41 and so on, and the same statement
    // then raises placed by their count. Insert and count must stay together, or positions would
    // repeat or leave gaps. Rows whose caption is not in zarvel_groups drop out of the join.
    const Status status = inSideTransaction(
        {u"WITH placed AS (INSERT INTO zarvel_rows SELECT t.ctid, g.grp,"
         " g.placed + row_number() OVER (PARTITION BY g.grp ORDER BY t.ctid) - 1"
         " FROM %2 t JOIN zarvel_groups g ON g.caption = %1 WHERE t.ctid >= $1::tid AND t.ctid < $2::tid"
         " RETURNING grp)"
         " UPDATE zarvel_groups g SET placed = g.placed + c.n"
         " FROM (SELECT grp, count(*) AS n FROM placed GROUP BY grp) c WHERE g.grp = c.grp"_s.arg(
             groupCaption(), quotedIdentifier(m_table))},
        {{postgresTid(m_placedBlocks * 65536), last ? postgresTid(LastId) : postgresTid(end * 65536)}});
    if (status == Status::Cancelled)
        return status;
    if (status != Status::Done)
        return stopPlacing(status);
    // Moves on only after success, so a cancelled stretch starts again at the same block.
    m_placedBlocks = last ? AllBlocks : end;
    return Status::Done;
}

// Failed with an empty m_error means here that the placement was given up while the table can
// still be read.
RowSource::Status PostgresRowSource::backgroundStep()
{
    return placeStep();
}

// Runs the remaining steps in one go, for callers that need the complete placement. Refused
// temporary tables count as Done, so callers must still look at m_sideTables afterwards.
RowSource::Status PostgresRowSource::finishPlacement(const Progress &progress)
{
    while (m_placing) {
        // AllBlocks is cut down to the table's size, and the total has one extra unit for the
        // closing ANALYZE, so the progress is not full before that step.
        const qint64 done = std::min(m_placedBlocks, m_tableBlocks);
        if (progress && !progress(done, m_tableBlocks + 1))
            return Status::Cancelled;
        if (const Status status = placeStep(); status != Status::Done)
            return status == Status::Failed && m_error.isEmpty() ? Status::Done : status;
    }
    return Status::Done;
}

// Reads a range of an unsorted group straight from the table, limited to the places where the
// group's rows can lie. It serves until the placement is complete, or for good if that was given
// up. m_spans must hold the group.
RowSource::Status PostgresRowSource::keysetRows(qsizetype group, qint64 first, qint64 count, Result *result)
{
    // From the group's first place, or from where the last range of the group ended; up to its
    // last place. Ordered by place as the placement orders the group.
    qint64 from = m_spansExact ? m_spans[size_t(group)].first : 0;
    qint64 skip = first;
    // If rows 0 to 99 were read last, the anchor stands at position 100 just after the last row's
    // place, and a request from row 150 skips 50 rows instead of 150. A request before the anchor
    // starts from the group's beginning.
    if (m_anchor.group == group && m_anchor.pos <= first) {
        from = m_anchor.id;
        skip = first - m_anchor.pos;
    }
    const qint64 to = m_spansExact ? m_spans[size_t(group)].second : LastId;
    return query(u"SELECT %1, %2 FROM %3 t WHERE t.ctid >= $1::tid AND t.ctid <= $2::tid AND %4 = $3"
                 " ORDER BY t.ctid LIMIT $4 OFFSET $5"_s.arg(rowIdExpression, selectList(),
                                                             quotedIdentifier(m_table), groupCaption()),
                 {postgresTid(from), postgresTid(to), m_groups[size_t(group)].caption, QString::number(count),
                  QString::number(skip)},
                 result);
}

// Makes the key table for this kind and column, or adds what it lacks. m_keysBuilt holds 0 for
// none, 1 for the ascending index and 2 for both. zarvel_rows must be complete, because the keys
// are made from it.
RowSource::Status PostgresRowSource::ensureKeys(const Order &order)
{
    const QString table = keyTable(order);
    const int built = m_keysBuilt.value(table, 0);
    QStringList statements;
    if (built == 0)
        statements
            << u"DROP TABLE IF EXISTS pg_temp.%1"_s.arg(table)
            << u"CREATE TEMP TABLE %1 AS SELECT r.rid, r.grp, %2 AS key, left(coalesce(%4, ''), 1) AS first"
               " FROM zarvel_rows r JOIN %3 t ON t.ctid = r.rid"_s.arg(
                   table, keyOf(order), quotedIdentifier(m_table), columnText(order.column))
            << u"CREATE INDEX ON %1(grp, key, rid)"_s.arg(table)
            << u"CREATE INDEX ON %1(first, grp)"_s.arg(table) << u"ANALYZE %1"_s.arg(table);
    // Descending keys with ascending places: rows of equal keys keep their order.
    if (order.descending && built < 2)
        statements << u"CREATE INDEX ON %1(grp, key DESC, rid)"_s.arg(table);
    if (statements.isEmpty())
        return Status::Done;
    if (const Status status = inSideTransaction(statements); status != Status::Done)
        return status;
    // Recorded only after the commit. A first sort that is descending builds both indexes and
    // stores 2, so a later ascending one finds nothing left to make.
    m_keysBuilt.insert(table, order.descending ? 2 : std::max(built, 1));
    return Status::Done;
}

// Finds the first row at or after from whose text begins with upper or lower, using the key table.
// It goes through the groups in their order and rows within them in sort order. found stays empty,
// with Done, when there is none.
RowSource::Status PostgresRowSource::lookupInKeys(const Order &order, const QString &upper,
                                                  const QString &lower, Place from, qsizetype groupCount,
                                                  std::optional<Place> *found)
{
    if (const Status status = ensureKeys(order); status != Status::Done)
        return status;
    const QString table = keyTable(order);
    const QString direction = order.descending ? u"DESC"_s : u"ASC"_s;
    // Rows before another in order: a smaller key (a larger one descending), or the same key
    // and an earlier place.
    const QString before = order.descending ? u"(k.key > $2 OR (k.key = $2 AND k.rid < $3::tid))"_s
                                            : u"(k.key < $2 OR (k.key = $2 AND k.rid < $3::tid))"_s;
    // The keys come back to the server as untyped text parameters, so they are cast to the type
    // keyOf() produces: bytes for texts, a number for the rest.
    const QString keyType =
        order.kind == Order::Text || order.kind == Order::TextCase ? u"bytea"_s : u"bigint"_s;
    const QString typedBefore = QString(before).replace(u"$2"_s, u"$2::"_s + keyType);
    qsizetype group = std::max<qsizetype>(from.group, 0);
    qint64 start = std::max<qint64>(from.row, 0);
    while (group < groupCount) {
        Result match;
        Status status;
        // Only the first group can start past its row 0. The row at that offset gives the key and
        // place to start from, and the search takes the first match that does not come before it.
        // An offset beyond the group's end finds no row, and the search goes on with the next
        // group.
        if (start > 0) {
            Result at;
            status = query(
                u"SELECT k.key, k.rid FROM %1 k WHERE k.grp = $1 ORDER BY k.key %2, k.rid LIMIT 1 OFFSET $2"_s
                    .arg(table, direction),
                {QString::number(group), QString::number(start)}, &at);
            if (status != Status::Done)
                return status;
            if (at.rows() == 1)
                status =
                    query(u"SELECT k.key, k.rid FROM %1 k WHERE k.grp = $1 AND k.first IN ($4, $5) AND NOT %3"
                          " ORDER BY k.key %2, k.rid LIMIT 1"_s.arg(table, direction, typedBefore),
                          {QString::number(group), at.text(0, 0), at.text(0, 1), upper, lower}, &match);
        } else {
            status = query(u"SELECT k.key, k.rid FROM %1 k WHERE k.grp = $1 AND k.first IN ($2, $3)"
                           " ORDER BY k.key %2, k.rid LIMIT 1"_s.arg(table, direction),
                           {QString::number(group), upper, lower}, &match);
        }
        if (status != Status::Done)
            return status;
        if (match.rows() == 1) {
            Result place;
            // The row's number in the group is the count of rows before it. With the keys A, B, B,
            // C and a start at row 2, the match is the second B; two rows come before it, so its
            // number is 2.
            status = query(u"SELECT count(*) FROM %1 k WHERE k.grp = $1 AND %2"_s.arg(table, typedBefore),
                           {QString::number(group), match.text(0, 0), match.text(0, 1)}, &place);
            if (status != Status::Done)
                return status;
            *found = Place{group, place.text(0, 0).toLongLong()};
            return Status::Done;
        }
        Result next;
        // Jumps straight to the next group that has a matching first character. min() gives one
        // row even without a match, so the NULL in it is what ends the search.
        status = query(u"SELECT min(k.grp) FROM %1 k WHERE k.first IN ($1, $2) AND k.grp > $3"_s.arg(table),
                       {upper, lower, QString::number(group)}, &next);
        if (status != Status::Done)
            return status;
        if (next.rows() != 1 || PQgetisnull(next.get(), 0, 0))
            return Status::Done;
        group = qsizetype(next.text(0, 0).toLongLong());
        start = 0;
    }
    return Status::Done;
}

// The direction is not part of the name: both directions share one table and differ only in the
// index they use.
QString PostgresRowSource::keyTable(const Order &order) const
{
    return u"zarvel_keys_%1_%2"_s.arg(int(order.kind)).arg(order.column);
}

// Unlike groupCaption(), this leaves NULL as it is; the key expressions deal with it themselves.
QString PostgresRowSource::columnText(int column) const
{
    return m_columns[column].isEmpty() ? u"NULL::text"_s : u"t."_s + m_columns[column] + u"::text"_s;
}

// Builds the SQL expression of a row's sort key. Texts that are no number or no date get the
// smallest bigint, so they come first in ascending order and last in descending order.
QString PostgresRowSource::keyOf(const Order &order) const
{
    const QString text = columnText(order.column);
    switch (order.kind) {
    case Order::Unsorted:
        return {};
    case Order::Text:
        // Bytes of UTF-8 compare as code points do; a-z alone taken as A-Z.
        return u"convert_to(translate(coalesce(%1, ''), 'abcdefghijklmnopqrstuvwxyz',"
               " 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'), 'UTF8')"_s.arg(text);
    case Order::TextCase:
        return u"convert_to(coalesce(%1, ''), 'UTF8')"_s.arg(text);
    // " 42 " gives 42. Up to 18 digits after leading zeros always fit a bigint and are cast
    // directly; 99999999999999999999 becomes 9223372036854775807. The smallest bigint stays
    // reserved for texts that are no integer, NULL among them.
    case Order::Numeric:
        // A decimal integer with spaces around; a magnitude beyond 2^63 - 1 counts as that.
        return u"(CASE WHEN %1 ~ '^ *[+-]?0*[0-9]{1,18} *$' THEN trim(%1)::bigint"
               " WHEN %1 ~ '^ *-[0-9]+ *$' THEN -9223372036854775807"
               " WHEN %1 ~ '^ *[+]?[0-9]+ *$' THEN"
               " least(trim(%1)::numeric, 9223372036854775807)::bigint"
               " ELSE '-9223372036854775808'::bigint END)"_s.arg(text);
    // "3.4.24" gives 2024 * 10000 + 4 * 100 + 3 = 20240403, and "31.2.2024" the smallest bigint.
    // Two-digit years below 50 count from 2000, the others from 1900. Month and year are checked
    // in the outer CASE because make_date() raises an error for values out of range.
    case Order::Date:
        // day.month.year, a year of two or four digits, the day checked against its month.
        return u"(SELECT CASE WHEN m IS NULL THEN '-9223372036854775808'::bigint"
               " WHEN m[2]::int BETWEEN 1 AND 12 AND y >= 1 THEN"
               " CASE WHEN m[1]::int BETWEEN 1 AND extract(day FROM make_date(y, m[2]::int, 1)"
               " + interval '1 month - 1 day')::int THEN y * 10000 + m[2]::int * 100 + m[1]::int"
               " ELSE '-9223372036854775808'::bigint END"
               " ELSE '-9223372036854775808'::bigint END"
               " FROM (SELECT m, CASE WHEN length(m[3]) = 2 THEN m[3]::int + CASE WHEN m[3]::int < 50"
               " THEN 2000 ELSE 1900 END ELSE m[3]::int END AS y"
               " FROM (SELECT regexp_match(%1, '^ *([0-9]{1,2}) *[.] *([0-9]{1,2}) *[.] *([0-9]{4}|[0-9]{2})"
               " *([.] *)?$') AS m) p) q)"_s.arg(text);
    }
    return {};
}

// The place settles ties and ascends in both directions, as in the key tables, so equal keys keep
// the table's order.
QString PostgresRowSource::orderBy(const Order &order) const
{
    if (order.kind == Order::Unsorted)
        return u"t.ctid"_s;
    return u"%1 %2, t.ctid"_s.arg(keyOf(order), order.descending ? u"DESC"_s : u"ASC"_s);
}

// Reads count rows of one group from position first, in the given order. A range past the group's
// end gives fewer rows or none, and still Done. group is an index into the list that groups()
// returns, so that runs first, along with any building it still has to do.
RowSource::Status PostgresRowSource::rows(qsizetype group, qint64 first, qint64 count, const Order &order,
                                          std::vector<Row> *rows, const Progress &progress)
{
    rows->clear();
    std::vector<Group> known;
    if (const Status status = groups(&known, progress); status != Status::Done)
        return status;
    if (group < 0 || group >= qsizetype(known.size()) || first < 0 || count < 0)
        return fail(u"Keine solchen Zeilen: Gruppe %1, ab Zeile %2"_s.arg(group).arg(first));
    if (order.kind != Order::Unsorted && (order.column < 0 || order.column >= ColumnCount))
        return fail(u"Keine solche Spalte: %1"_s.arg(order.column));
    // A sort's keys are made from the placement.
    if (order.kind != Order::Unsorted)
        if (const Status status = finishPlacement(progress); status != Status::Done)
            return status;
    // Done before the way of reading is chosen, since the moves may correct the temporary tables
    // or make the spans and the anchor invalid.
    if (const Status status = applyMoves(); status != Status::Done)
        return status;
    Result result;
    Status status;
    // While the placement is unfinished or given up, the spans still bound an unsorted read. They
    // are empty only when the groups came from the plain scan or there are none.
    const bool keyset = !m_sideTables && order.kind == Order::Unsorted && !m_spans.empty();
    if (keyset) {
        status = keysetRows(group, first, count, &result);
    } else if (m_sideTables && order.kind == Order::Unsorted) {
        status = query(u"SELECT %1, %2 FROM zarvel_rows r JOIN %3 t ON t.ctid = r.rid"
                       " WHERE r.grp = $1 AND r.pos >= $2 ORDER BY r.pos LIMIT $3"_s.arg(
                           rowIdExpression, selectList(), quotedIdentifier(m_table)),
                       {QString::number(group), QString::number(first), QString::number(count)}, &result);
    } else if (m_sideTables) {
        if (status = ensureKeys(order); status != Status::Done)
            return status;
        status = query(u"SELECT %1, %2 FROM %3 k JOIN %4 t ON t.ctid = k.rid"
                       " WHERE k.grp = $1 ORDER BY k.key %5, k.rid LIMIT $2 OFFSET $3"_s.arg(
                           rowIdExpression, selectList(), keyTable(order), quotedIdentifier(m_table),
                           order.descending ? u"DESC"_s : u"ASC"_s),
                       {QString::number(group), QString::number(count), QString::number(first)}, &result);
    } else {
        // Without temporary tables the server sorts the whole group for each range. The order must
        // be total, hence the place as tie-breaker, or neighbouring ranges could repeat or miss
        // rows.
        status = query(
            u"SELECT %1, %2 FROM %3 t WHERE %4 = $1 ORDER BY %5 LIMIT $2 OFFSET $3"_s.arg(
                rowIdExpression, selectList(), quotedIdentifier(m_table), groupCaption(), orderBy(order)),
            {known[size_t(group)].caption, QString::number(count), QString::number(first)}, &result);
    }
    if (status != Status::Done)
        return status;
    for (int i = 0; i < result.rows(); ++i) {
        Row &row = rows->emplace_back();
        row.id = result.text(i, 0).toLongLong();
        for (int c = 0; c < ColumnCount; ++c)
            row.texts[c] = result.text(i, c + 1);
    }
    // The next range of this group can start just behind the last row read. An empty answer leaves
    // the old anchor, as it has no last place to offer.
    if (keyset && !rows->empty())
        m_anchor = {group, first + qint64(rows->size()), rows->back().id + 1};
    return Status::Done;
}

// Finds the first row at or after from whose sorted column begins with the typed key. As in
// rows(), the placement is finished and the moves are applied before anything is searched.
RowSource::Status PostgresRowSource::lookup(char16_t key, const Order &order, Place from,
                                            std::optional<Place> *found)
{
    found->reset();
    // Without a sort column or a key there is nothing to look for, which is Done with found empty
    // rather than an error.
    if (order.kind == Order::Unsorted || key == 0)
        return Status::Done;
    std::vector<Group> known;
    if (const Status status = groups(&known); status != Status::Done)
        return status;
    if (order.column < 0 || order.column >= ColumnCount)
        return fail(u"Keine solche Spalte: %1"_s.arg(order.column));
    if (const Status status = finishPlacement(); status != Status::Done)
        return status;
    if (const Status status = applyMoves(); status != Status::Done)
        return status;
    const QString text = columnText(order.column);
    const QString caption = groupCaption();
    // The typed key and the lower case that folds to it.
    const QString upper = QString(QChar(key));
    const QString lower = QChar(key).toLower();
    if (m_sideTables)
        return lookupInKeys(order, upper, lower, from, qsizetype(known.size()), found);
    Result groupsWith;
    // One scan finds the groups that have a match at all, so the costly numbering below is spared
    // for the others.
    Status status = query(u"SELECT DISTINCT %1 FROM %2 t WHERE left(%3, 1) IN ($1, $2)"_s.arg(
                              caption, quotedIdentifier(m_table), text),
                          {upper, lower}, &groupsWith);
    if (status != Status::Done)
        return status;
    QSet<QString> captions;
    for (int i = 0; i < groupsWith.rows(); ++i)
        captions.insert(groupsWith.text(i, 0));
    for (qsizetype group = std::max<qsizetype>(from.group, 0); group < qsizetype(known.size()); ++group) {
        if (!captions.contains(known[size_t(group)].caption))
            continue;
        // Only the group of the starting place begins at its row; later groups are searched from
        // row 0.
        const qint64 start = group == from.group ? std::max<qint64>(from.row, 0) : 0;
        Result place;
        // The rows are numbered in the inner query, before any filter, so that n is the position
        // in the whole group. Filtering inside would number the matches alone and give a wrong
        // place.
        status = query(u"SELECT n FROM (SELECT row_number() OVER (ORDER BY %1) - 1 AS n, left(%2, 1) AS f"
                       " FROM %3 t WHERE %4 = $1) s WHERE n >= $2 AND f IN ($3, $4) ORDER BY n LIMIT 1"_s.arg(
                           orderBy(order), text, quotedIdentifier(m_table), caption),
                       {known[size_t(group)].caption, QString::number(start), upper, lower}, &place);
        if (status != Status::Done)
            return status;
        if (place.rows() == 1) {
            *found = Place{group, place.text(0, 0).toLongLong()};
            return Status::Done;
        }
    }
    return Status::Done;
}

// The size on disk, with indexes included. Views and foreign tables count as 0, having no storage
// of their own here.
RowSource::Status PostgresRowSource::tableBytes(qint64 *bytes)
{
    *bytes = 0;
    if (const Status status = readColumns(); status != Status::Done)
        return status;
    Result result;
    const Status status = query(u"SELECT CASE WHEN c.relkind IN ('r', 'm', 'p') THEN"
                                " pg_catalog.pg_total_relation_size(c.oid) ELSE 0 END"
                                " FROM pg_catalog.pg_class c WHERE c.oid = $1::regclass"_s,
                                {quotedIdentifier(m_table)}, &result);
    if (status == Status::Done && result.rows() == 1)
        *bytes = result.text(0, 0).toLongLong();
    return status;
}

// Takes over the recorded moves of rows, each an old and a new place. What they require depends on
// the state: a running placement starts over, finished tables are corrected row by row, and
// without tables only the spans and the anchor are given up.
RowSource::Status PostgresRowSource::applyMoves()
{
    std::vector<std::pair<qint64, qint64>> moves;
    {
        // Swapped out so that the lock is not held while the server works.
        const std::lock_guard lock(m_moves->lock);
        moves.swap(m_moves->places);
    }
    if (moves.empty())
        return Status::Done;
    // A row moved may now lie outside its group's stretch, and before or after the blocks
    // placed: the placement starts over, and until it is done the table is searched whole.
    if (!m_sideTables && !m_spans.empty()) {
        // keysetRows() now searches from place 0 to LastId. The anchor goes as well: a row that
        // moved across it would shift the positions it counts from.
        m_spansExact = false;
        m_anchor = {};
    }
    if (m_placing) {
        Result blocks;
        // Both must go back together: the new positions count on from placed, so an old count
        // would leave a gap at the start of each group.
        Status status =
            inSideTransaction({u"TRUNCATE zarvel_rows"_s, u"UPDATE zarvel_groups SET placed = 0"_s});
        if (status == Status::Done)
            status = query(
                u"SELECT pg_catalog.pg_relation_size($1::regclass) / current_setting('block_size')::bigint"_s,
                {quotedIdentifier(m_table)}, &blocks);
        if (status == Status::Cancelled)
            return status;
        // A refusal only ends the placement and counts as Done, so the caller goes on with the
        // table itself.
        if (status != Status::Done)
            return stopPlacing(status) == Status::Failed && m_error.isEmpty() ? Status::Done : status;
        m_placedBlocks = 0;
        m_tableBlocks = blocks.rows() == 1 ? blocks.text(0, 0).toLongLong() : 0;
        return Status::Done;
    }
    // Without temporary tables a range reads the table itself: the row is found where it is.
    if (!m_sideTables)
        return Status::Done;
    // The key tables hold row places of their own and are joined to the table by them. One left
    // uncorrected would lose the moved row from sorted ranges.
    QStringList tables{u"zarvel_rows"_s};
    for (auto built = m_keysBuilt.cbegin(); built != m_keysBuilt.cend(); ++built)
        tables.append(built.key());
    Result result;
    Status status = query(u"BEGIN TRANSACTION READ WRITE"_s, {}, &result);
    // The rows keep their places in the groups and their sort keys: the list shows the row
    // where it was until it is sorted again.
    // Found by place: an index the first time a row moves, not one scan per move.
    for (const QString &table : std::as_const(tables)) {
        if (status == Status::Done)
            status = query(u"CREATE INDEX IF NOT EXISTS %1_rid ON %1(rid)"_s.arg(table), {}, &result);
    }
    // Applied in the order they were recorded, so a row that moved from (3,7) to (9,1) and then to
    // (9,4) ends at (9,4).
    for (const auto &[from, to] : moves) {
        for (const QString &table : std::as_const(tables)) {
            // A step that ran between the write and its record here placed the new row as
            // well as the old: the row keeps its old place alone.
            if (status == Status::Done)
                status = query(
                    u"DELETE FROM %1 WHERE rid = $2::tid AND EXISTS (SELECT FROM %1 WHERE rid = $1::tid)"_s
                        .arg(table),
                    {postgresTid(from), postgresTid(to)}, &result);
            // Comes after the DELETE, which recognises a double entry by the old place still being
            // there.
            if (status == Status::Done)
                status = query(u"UPDATE %1 SET rid = $2::tid WHERE rid = $1::tid"_s.arg(table),
                               {postgresTid(from), postgresTid(to)}, &result);
        }
    }
    if (status == Status::Done)
        status = query(u"COMMIT"_s, {}, &result);
    if (status != Status::Done) {
        const QString error = m_error;
        Result rollback;
        query(u"ROLLBACK"_s, {}, &rollback);
        m_error = error;
    }
    return status;
}
