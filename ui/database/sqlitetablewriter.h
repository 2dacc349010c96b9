#pragma once

#include "moduletablesink.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// Writes rows into a new SQLite file, one table named "Module" whose columns are named as the
// list's captions, with "Produkt" for the group: what a table file would hold, as a database
// the program opens again. The rows go into a file of their own beside it, which finish() puts
// in its place: a run broken off leaves no half-written database under the name.
class SqliteTableWriter : public ModuleTableSink
{
public:
    SqliteTableWriter() = default;
    ~SqliteTableWriter() override;
    SqliteTableWriter(const SqliteTableWriter &) = delete;
    SqliteTableWriter &operator=(const SqliteTableWriter &) = delete;

    // Starts writing path, which must not exist yet. False with error() set when that fails.
    bool create(const QString &path);
    // Commits the rows and gives the file its name, unless a file of that name came meanwhile.
    bool finish();
    QString error() const { return m_error; }

    void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) override;
    // Drops the rows written so far.
    void clear() override;

private:
    bool check(int code);

    QByteArray m_path, m_partPath;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    QString m_error;
};
