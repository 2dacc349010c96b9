#pragma once

#include "rowsource.h"

#include <QHash>

#include <atomic>
#include <memory>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

// Rows from a table or view of an SQLite file, read through the system's SQLite library.
//
// The file is opened read-only: nothing of the user's database is ever written. What sorted
// and ranged reads need (the groups, each row's group and place, each sort's keys and their
// index) goes into a side database: a temporary one that goes with the source, or one kept in
// a folder of the caller's (setSideDirectory()), found again by the file's real path and table,
// and made anew when the file has changed since (its identity: place, size, modification time).
// A side file that is no database is made anew, and a folder that cannot be written gets a
// temporary side database instead. Rows written by another program while the source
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
    // The side database that directory keeps for path's table.
    static QString sideFileName(const QString &directory, const QString &path, const QString &table);
    // What tells path's content, and the form of side data, from what side data was made from.
    static QByteArray fileIdentity(const QString &path);
    // The side schema a writer of the file fills ahead (SqliteTableWriter), in a database
    // attached as "side": each row's group and place, and the groups with their counts. The
    // index made last tells they are whole.
    static const char *sideRowsSchema();
    static const char *sidePlaceIndex();

    // Whether the side data holds the keys and index order needs, so that its first range is
    // an index lookup.
    bool hasKeys(const Order &order);
    // Makes them now (with the groups, if they are not counted yet); one set of keys serves
    // both directions.
    Status prepareOrder(const Order &order, const Progress &progress = {});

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
    std::set<std::pair<int, int>> m_keysBuilt; // (kind, column) whose keys are made
};
