/*
 * Saves one changed text of one row to a PostgreSQL table, over a connection that the first write
 * opens and later writes reuse. A write finds and locks the row, compares it with what the user
 * saw, updates it by its place and commits. Every statement goes through query(), which passes a
 * failure to serverFail(); that sets the error text and may close m_conn, so later steps must
 * allow for a null connection. Once the transaction has begun, each way out except a successful
 * commit goes through rollback().
 */
#include "postgresrowwriter.h"

#include "postgresresult.h"
#include "rowtexts.h"
#include "sqlidentifier.h"

#include <QStringList>

#include <libpq-fe.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A row's place as the reader numbers it.
const QString rowIdExpression = postgresRowIdOf(u"t.ctid"_s);

} // namespace

PostgresRowWriter::PostgresRowWriter(QString url, QString table)
    : m_url(std::move(url)), m_table(std::move(table))
{}

PostgresRowWriter::~PostgresRowWriter()
{
    // PQfinish accepts null, so a writer that never connected needs no check.
    PQfinish(m_conn);
}

// Turns a failed statement into a message and a Failed status. result may be null when libpq could
// not produce one; the text then comes from the connection, which is why it is copied before
// m_conn is closed.
RowWriter::Status PostgresRowWriter::serverFail(const pg_result *result)
{
    const QString detail =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn)).trimmed();
    // Errors raised by libpq itself carry no SQLSTATE. The empty code matches none of the cases
    // below, so the connection's status or the general message decides.
    const QByteArrayView code(result && PQresultErrorField(result, PG_DIAG_SQLSTATE)
                                  ? PQresultErrorField(result, PG_DIAG_SQLSTATE)
                                  : "");
    // Class 08 is a connection exception and 57P covers a server shutting down. The codes are
    // checked besides PQstatus because such an error can arrive while libpq still reports the
    // connection as good.
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK || code.startsWith("08") || code.startsWith("57P")) {
        // The next write connects anew.
        PQfinish(std::exchange(m_conn, nullptr));
        return fail(u"Die Verbindung zum Datenbankserver ist abgebrochen; die Änderung wurde nicht "
                    u"gespeichert (%1)"_s.arg(detail));
    }
    // lock_not_available: the lock_timeout set by open() ran out.
    if (code == "55P03")
        return fail(
            u"Die Zeile ist von einer anderen Sitzung gesperrt; die Änderung wurde nicht gespeichert"_s);
    // query_canceled: what statement_timeout raises.
    if (code == "57014")
        return fail(
            u"Der Datenbankserver hat das Schreiben nach %1 Sekunden abgebrochen"_s.arg(StatementSeconds));
    return fail(u"Der Datenbankserver hat die Änderung abgelehnt: %1"_s.arg(detail));
}

RowWriter::Status PostgresRowWriter::query(const QString &sql, const QStringList &params, Result *result,
                                           int nullAt)
{
    // bytes owns the UTF-8 that values only points into, so it must live until PQexecParams
    // returns.
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    bytes.reserve(size_t(params.size()));
    for (const QString &param : params) {
        bytes.push_back(param.toUtf8());
        values.push_back(bytes.back().constData());
    }
    // nullAt counts from 0, so 0 stands for $1. A null pointer is sent as SQL NULL, while an empty
    // param goes out as an empty string.
    if (nullAt >= 0 && nullAt < int(values.size()))
        values[size_t(nullAt)] = nullptr;
    // No parameter types are given, so the server infers each from its place in the statement; the
    // final 0 asks for results as text.
    result->reset(PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    // A null result reads as PGRES_FATAL_ERROR, so a statement that could not be sent also ends in
    // serverFail().
    const ExecStatusType status = PQresultStatus(result->get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        return serverFail(result->get());
    return Status::Done;
}

RowWriter::Status PostgresRowWriter::open()
{
    // PQstatus tells only what libpq last noticed. A server lost since then shows up in the next
    // statement, whose failure closes the connection.
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        return Status::Done;
    PQfinish(std::exchange(m_conn, nullptr));
    const PostgresConnectParams params(m_url, ConnectSeconds);
    // The 1 (expand_dbname) lets a dbname value be a whole URL or connection string.
    m_conn = PQconnectdbParams(params.keywords(), params.values(), 1);
    // A failed attempt still returns an object, which holds the error text and must be finished;
    // null means there was no memory for one.
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        const QString detail = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QString();
        PQfinish(std::exchange(m_conn, nullptr));
        return fail(
            u"Der Datenbankserver ist nicht erreichbar; die Änderung wurde nicht gespeichert (%1)"_s.arg(
                detail));
    }
    // libpq's default processor prints the server's notices to stderr; this one drops them.
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
    Result result;
    // Both timeouts are in milliseconds: 60 seconds become 60000 and the lock's 5 become 5000.
    for (const QString &setting :
         {u"SET statement_timeout = %1"_s.arg(StatementSeconds * 1000),
          u"SET lock_timeout = %1"_s.arg(LockSeconds * 1000), u"SET client_encoding = 'UTF8'"_s}) {
        if (const Status status = query(setting, {}, &result); status != Status::Done)
            return status;
    }
    // Positive attnum leaves out system columns such as ctid. The order by attnum settles which of
    // two columns with the same caption is the first.
    if (const Status status = query(u"SELECT a.attname, pg_catalog.format_type(a.atttypid, NULL),"
                                    " c.relkind FROM pg_catalog.pg_attribute a"
                                    " JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
                                    " WHERE a.attrelid = $1::regclass AND a.attnum > 0 AND NOT a.attisdropped"
                                    " ORDER BY a.attnum"_s,
                                    {quotedIdentifier(m_table)}, &result);
        status != Status::Done)
        return status;
    // Kind r is an ordinary table and p a partitioned one. Closing the connection makes the next
    // write check again instead of returning early above. With no rows at all every column stays
    // empty, and write() refuses for want of a column.
    if (result.rows() > 0 && result.text(0, 2) != u"r"_s && result.text(0, 2) != u"p"_s) {
        PQfinish(std::exchange(m_conn, nullptr));
        return fail(u"„%1“ ist keine Tabelle; Änderungen können nicht gespeichert werden"_s.arg(m_table));
    }
    QStringList names;
    for (int i = 0; i < result.rows(); ++i)
        names.append(result.text(i, 0));
    const std::vector<int> columns = RowSource::columnsOf(names);
    for (int i = 0; i <= ColumnCount; ++i) {
        const int at = columns[size_t(i)];
        m_columns[i] = at >= 0 ? quotedIdentifier(names.at(at)) : QString();
        const QString type = at >= 0 ? result.text(at, 1) : QString();
        // These types can hold an empty text. For the others write() sends NULL, since an empty
        // string would not convert to, say, an integer.
        m_textType[i] = type == u"text"_s || type.startsWith(u"character"_s) || type == u"\"char\""_s ||
                        type == u"name"_s || type == u"citext"_s;
    }
    return Status::Done;
}

void PostgresRowWriter::rollback()
{
    if (!m_conn)
        return;
    Result result;
    // A failing ROLLBACK would overwrite m_error through serverFail(), and the user should see the
    // error that led here.
    const QString error = m_error;
    query(u"ROLLBACK"_s, {}, &result);
    m_error = error;
}

RowWriter::Status PostgresRowWriter::write(const Change &change, Written *written)
{
    *written = Written{};
    // Must come before the column check, because open() fills m_columns.
    if (const Status status = open(); status != Status::Done)
        return status;
    if (change.column < 0 || change.column >= ColumnCount || m_columns[change.column].isEmpty())
        return fail(u"Die Tabelle hat keine Spalte für diesen Text; die Änderung wurde nicht gespeichert"_s);
    bool present[ColumnCount + 1];
    for (int i = 0; i <= ColumnCount; ++i)
        present[i] = !m_columns[i].isEmpty();
    Result result;
    if (const Status status = query(u"BEGIN"_s, {}, &result); status != Status::Done)
        return status;
    const auto failed = [this](Status status) {
        rollback();
        return status;
    };
    // Result columns keep fixed positions: 0 is the place, 1 to ColumnCount + 1 the texts,
    // ColumnCount + 2 the byte length. A column the table lacks is selected as NULL so that the
    // later ones do not shift.
    QStringList select{rowIdExpression};
    for (int i = 0; i <= ColumnCount; ++i)
        select.append(present[i] ? u"t.%1::text"_s.arg(m_columns[i]) : u"NULL"_s);
    // The row by its place, or the rows whose texts are those shown: the texts narrow it in
    // the query, the reader's conversions decide. Locked until the transaction ends.
    QStringList params;
    QString where;
    if (change.id >= 0) {
        params.append(postgresTid(change.id));
        where = u"t.ctid = $1::tid"_s;
    } else {
        QStringList conditions;
        for (int i = 0; i <= ColumnCount; ++i) {
            // A text that may have been cut cannot be matched for equality with the whole value,
            // so it is left out here.
            if (!present[i] || mayBeCut(change.seen[i]))
                continue;
            // NULL and the empty string look alike in the list, so either one matches.
            if (change.seen[i].isEmpty()) {
                conditions.append(u"coalesce(t.%1::text, '') = ''"_s.arg(m_columns[i]));
            } else {
                // The number is taken after appending, so it counts bound texts and not columns:
                // if the first column is empty and the second holds a text, the second gets $1.
                params.append(change.seen[i]);
                conditions.append(u"t.%1::text = $%2"_s.arg(m_columns[i]).arg(params.size()));
            }
        }
        where = conditions.isEmpty() ? u"true"_s : conditions.join(u" AND "_s);
    }
    select.append(u"octet_length(t.%1::text)"_s.arg(m_columns[change.column]));
    Result rows;
    if (const Status status = query(u"SELECT %1 FROM %2 t WHERE %3 ORDER BY t.ctid FOR UPDATE"_s.arg(
                                        select.join(u", "_s), quotedIdentifier(m_table), where),
                                    params, &rows);
        status != Status::Done)
        return failed(status);
    qint64 found = -1;
    qint64 bytes = 0;
    // Stops at the first match, so among rows with identical texts the one first in physical order
    // is changed.
    for (int r = 0; r < rows.rows() && found < 0; ++r) {
        QString texts[ColumnCount + 1];
        for (int i = 0; i <= ColumnCount; ++i)
            texts[i] = rows.text(r, i + 1);
        if (holdsSeen(texts, change, present)) {
            found = rows.text(r, 0).toLongLong();
            written->wasNull = rows.isNull(r, change.column + 1);
            bytes = rows.text(r, ColumnCount + 2).toLongLong();
        }
    }
    if (found < 0) {
        rollback();
        return conflict();
    }
    // The user saw only the first MaxTextBytes of such a text, and writing that back would lose
    // the rest. Exactly 1048576 bytes still passes.
    if (bytes > RowSource::MaxTextBytes) {
        rollback();
        return tooLong(bytes);
    }
    // An emptied text that a column of another type cannot hold reads the same as NULL.
    const bool null = change.null || (change.value.isEmpty() && !m_textType[change.column]);
    // An update gives the row a new ctid, which RETURNING reports along with the text as stored:
    // "007" written to an integer column comes back as "7".
    Result updated;
    if (const Status status =
            query(u"UPDATE %1 t SET %2 = $1 WHERE t.ctid = $2::tid RETURNING %3, t.%2::text"_s.arg(
                      quotedIdentifier(m_table), m_columns[change.column], rowIdExpression),
                  {change.value, postgresTid(found)}, &updated, null ? 0 : -1);
        status != Status::Done)
        return failed(status);
    // A trigger can suppress the update, giving no row, and partitions can each have a row with
    // the same ctid, giving several. Anything but one is undone.
    if (updated.rows() != 1) {
        rollback();
        return conflict();
    }
    if (const Status status = query(u"COMMIT"_s, {}, &result); status != Status::Done)
        return failed(status);
    // Filled only after the commit: found is the row's old place, id its new one.
    written->found = found;
    written->id = updated.text(0, 0).toLongLong();
    written->text = updated.text(0, 1);
    return Status::Done;
}
