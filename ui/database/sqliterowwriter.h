#pragma once

#include "rowwriter.h"

struct sqlite3;
struct sqlite3_stmt;

// Writes edits back to a table of an SQLite file. The file is opened for writing at the first
// write, never before, in a connection of its own beside the reader's. A file the system lets
// us only read, or one another program holds locked longer than BusyMs, fails with a clear
// error; so do a view and a table without row ids, whose rows have no place to write to.
class SqliteRowWriter : public RowWriter
{
public:
    static constexpr int BusyMs = 3000;

    SqliteRowWriter(QString path, QString table);
    ~SqliteRowWriter() override;
    SqliteRowWriter(const SqliteRowWriter &) = delete;
    SqliteRowWriter &operator=(const SqliteRowWriter &) = delete;

    Status write(const Change &change, Written *written) override;

private:
    class Statement;
    Status open();
    Status sqliteFail(int code);
    Status prepare(Statement &statement, const QString &sql);
    void rollback();
    QString selectList() const;
    // The row's id and texts of statement's current row, as selectList() gave them.
    void readRow(sqlite3_stmt *statement, qint64 *id, QString (&texts)[ColumnCount + 1]) const;

    QString m_path;
    QString m_table;
    sqlite3 *m_db = nullptr;
    QString m_columns[ColumnCount + 1]; // quoted names, empty for a column the table lacks
};
