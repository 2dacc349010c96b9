#pragma once

#include "rowtexts.h"

#include <libpq-fe.h>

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
