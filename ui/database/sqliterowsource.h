#pragma once

#include "rowsource.h"

#include <QHash>

#include <atomic>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Rows from a table or view of an SQLite file, read through the system's SQLite library.
//
// The file is opened read-only: nothing of the user's database is ever written. What sorted
// and ranged reads need (the groups, each row's group and place, each sort's keys and their
// index) goes into a side database: a temporary one that goes with the source, or one kept in
// a folder of the caller's (setSideDirectory()), found again by the file's name and table, and
// made anew when the file has changed since. Rows written by another program while the source
// reads fail the next ranged read with an error that says so. A file another program holds
// locked is waited for a few seconds, then refused.
//
// Ranged reads and sorts need the table's row ids; a view or a table without row ids is read
// whole only.
class SqliteRowSource : public RowSource
{
public:
    SqliteRowSource();
    ~SqliteRowSource() override;
    SqliteRowSource(const SqliteRowSource &) = delete;
    SqliteRowSource &operator=(const SqliteRowSource &) = delete;

    // The 16 bytes an SQLite file starts with.
    static bool hasSqliteHeader(const QString &path);

    // Opens path (its name's bytes as NativeFileName keeps them) and reads its schema.
    Status open(const QString &path);
    // How long a locked file is waited for (milliseconds), from now on.
    void setBusyTimeout(int ms);
    // Where side databases are kept from one run to the next, for tables chosen from now on;
    // empty (the default) for a temporary one.
    void setSideDirectory(const QString &directory) { m_sideDirectory = directory; }

    Status matchingTables(QStringList *names) override;
    Status readAll(ModuleTableSink &sink, const Progress &progress = {}) override;
    Status groups(std::vector<Group> *groups, const Progress &progress = {}) override;
    Status rows(qsizetype group, qint64 first, qint64 count, const Order &order, std::vector<Row> *rows,
                const Progress &progress = {}) override;
    Status lookup(char16_t key, const Order &order, Place from, std::optional<Place> *found) override;

    // Counts the writes of our own editing to the file (a RowWriter's, which the list shows
    // already): that many changes of the file are taken as those, not another program's. Shared
    // with the writing thread, which adds one before it commits and takes it back when nothing
    // was written.
    std::shared_ptr<std::atomic<int>> ownWrites() const { return m_ownWrites; }

protected:
    void interruptQuery() override;

private:
    class Statement;
    Status sqliteFail(int code);
    Status prepare(Statement &statement, const QString &sql);
    // The columns of the chosen table, in the list's order: their quoted names or NULL.
    Status readColumns();
    Status attachSide();
    // Empties the side database, which then stands for the file of that identity.
    Status dropSideData(const QByteArray &identity);
    // Fails, the side data dropped, when another connection wrote the file since the groups.
    Status checkUnchanged();
    Status readDataVersion(qint64 *version);
    // Whether the data's change to version is our own editing's (ownWrites()): then it is the
    // version the side data stands for now.
    bool tookOwnWrites(qint64 version);
    // Whether the side database holds that index, made last with what it indexes.
    bool sideHas(const QString &index);
    // The groups of an earlier run from the side database; Cancelled when there are none.
    Status loadSideGroups();
    QString selectList(const QString &prefix) const;
    Status ensureKeys(const Order &order, const Progress &progress);
    QString keyTable(const Order &order) const;
    Status runProgress(const Progress &progress, qint64 done, qint64 total);

    sqlite3 *m_db = nullptr;
    int m_busyMs = 3000;
    QString m_path;
    QString m_columnsOf; // the table the columns below were read for
    QString m_columns[ColumnCount + 1];
    bool m_hasRowIds = false;
    QString m_sideDirectory;
    bool m_sideAttached = false;
    qint64 m_dataVersion = -1;
    std::shared_ptr<std::atomic<int>> m_ownWrites = std::make_shared<std::atomic<int>>(0);
    qint64 m_groupsBuilt = -1; // rows placed in groups, -1 before groups()
    std::vector<Group> m_groups;
    std::map<std::pair<int, int>, bool> m_keysBuilt; // (kind, column) -> descending index made
};
