#pragma once

#include "rowwriter.h"

class PostgresResult;
struct pg_conn;
struct pg_result;

// Writes edits back to a table on a PostgreSQL server, in a connection of its own (the
// reader's session only reads). The row is locked while it is checked, so nobody changes it
// between the check and the write; a row another session holds locked past LockSeconds, a
// statement past StatementSeconds and a server that went away fail with a clear error. A text
// emptied in a column that is not of a text type is written as NULL, which reads the same.
class PostgresRowWriter : public RowWriter
{
public:
    static constexpr int ConnectSeconds = 10;
    static constexpr int LockSeconds = 5;
    static constexpr int StatementSeconds = 60;

    // url: a URL or connection string without table=.
    PostgresRowWriter(QString url, QString table);
    ~PostgresRowWriter() override;
    PostgresRowWriter(const PostgresRowWriter &) = delete;
    PostgresRowWriter &operator=(const PostgresRowWriter &) = delete;

    Status write(const Change &change, Written *written) override;

private:
    using Result = PostgresResult;
    Status open();
    // Runs sql with params (all text; the one at nullAt, if any, NULL instead).
    Status query(const QString &sql, const QStringList &params, Result *result, int nullAt = -1);
    Status serverFail(const pg_result *result);
    void rollback();

    QString m_url;
    QString m_table;
    pg_conn *m_conn = nullptr;
    QString m_columns[ColumnCount + 1]; // quoted names, empty for a column the table lacks
    bool m_textType[ColumnCount + 1] = {};
};
