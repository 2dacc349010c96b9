#pragma once

#include "rowtexts.h"

#include <libpq-fe.h>

#include <QByteArray>

// A value of a server's result as the list's text: NULL is the empty text, the rest decoded as
// the database's texts are.
inline QString postgresText(const PGresult *result, int row, int column)
{
    if (PQgetisnull(result, row, column))
        return {};
    return databaseText(PQgetvalue(result, row, column), PQgetlength(result, row, column));
}

// A server's result, cleared when it goes.
class PostgresResult
{
public:
    PostgresResult() = default;
    ~PostgresResult() { PQclear(m_result); }
    PostgresResult(const PostgresResult &) = delete;
    PostgresResult &operator=(const PostgresResult &) = delete;

    void reset(PGresult *result)
    {
        PQclear(m_result);
        m_result = result;
    }
    PGresult *get() const { return m_result; }
    int rows() const { return PQntuples(m_result); }
    bool isNull(int row, int column) const { return PQgetisnull(m_result, row, column); }
    QString text(int row, int column) const { return postgresText(m_result, row, column); }

private:
    PGresult *m_result = nullptr;
};

// The physical place of a tid as one number: its block and its slot in the block. The reader
// numbers rows so, and the writer finds them so.
inline QString postgresRowIdOf(const QString &tid)
{
    return QStringLiteral("(((%1::text::point)[0])::bigint * 65536 + ((%1::text::point)[1])::bigint)")
        .arg(tid);
}

// The place a row id stands for, as the server writes a tid.
inline QString postgresTid(qint64 id)
{
    return QStringLiteral("(%1,%2)").arg(id / 65536).arg(id % 65536);
}

// What every connection of ours asks of libpq before the URL's own settings, which win: a
// connect timeout, keepalives that notice a server gone within about half a minute, and our name.
class PostgresConnectParams
{
public:
    PostgresConnectParams(const QString &url, int connectSeconds)
        : m_timeout(QByteArray::number(connectSeconds)),
          m_dbname(url.toUtf8()), m_values{m_timeout.constData(), "1",    "10", "5", "3", "zarvel",
                                           m_dbname.constData(),  nullptr}
    {}
    PostgresConnectParams(const PostgresConnectParams &) = delete;
    PostgresConnectParams &operator=(const PostgresConnectParams &) = delete;

    const char *const *keywords() const { return Keywords; }
    const char *const *values() const { return m_values; }

private:
    static constexpr const char *Keywords[] = {
        "connect_timeout",  "keepalives",       "keepalives_idle", "keepalives_interval",
        "keepalives_count", "application_name", "dbname",          nullptr};
    QByteArray m_timeout;
    QByteArray m_dbname;
    const char *m_values[8];
};
