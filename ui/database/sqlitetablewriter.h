#pragma once

#include "moduletablesink.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Writes rows into a new SQLite file, one table named "Module" whose columns are named as the
// list's captions, with "Produkt" for the group: what a table file would hold, as a database
// the program opens again. The rows go into a file of their own beside it, which finish() puts
// in its place: a run broken off leaves no half-written database under the name.
//
// Given a side folder, the writer also keeps there what SqliteRowSource would count on the
// file's first opening with that folder (each row's group and place, the groups with their
// counts), so that the file opens without its scan.
class SqliteTableWriter : public ModuleTableSink
{
public:
    SqliteTableWriter() = default;
    ~SqliteTableWriter() override;
    SqliteTableWriter(const SqliteTableWriter &) = delete;
    SqliteTableWriter &operator=(const SqliteTableWriter &) = delete;

    // Where the side data goes (SqliteRowSource::setSideDirectory()); before create().
    void setSideDirectory(const QString &directory) { m_sideDirectory = directory; }
    // Starts writing path, which must not exist yet. False with error() set when that fails.
    bool create(const QString &path);
    // Commits the rows and gives the file its name, unless a file of that name came meanwhile.
    bool finish();
    QString error() const { return m_error; }
    // Why no side data was kept, after a finish() that wrote the file; empty when it was.
    QString sideError() const { return m_sideError; }
    // The table's name in the file.
    static QString tableName();

    void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) override;
    // Drops the rows written so far.
    void clear() override;

private:
    bool check(int code);
    bool attachSide();
    bool finishSide();
    void dropSide();

    QByteArray m_path, m_partPath;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    QString m_error;
    // The side data: its file while it is written, its name once whole.
    QString m_sideDirectory;
    QByteArray m_sidePath, m_sidePartPath;
    sqlite3_stmt *m_place = nullptr;
    QString m_sideError;
    QHash<QString, qint64> m_groupIndex;
    std::vector<std::pair<QString, qint64>> m_groups; // caption, rows
    qint64 m_lastGroup = -1;
};
