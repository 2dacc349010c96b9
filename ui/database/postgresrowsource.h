#pragma once

#include "rowsource.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

class PostgresResult;
struct pg_conn;
struct pg_result;
struct pg_cancel;

// Rows from a table or view on a PostgreSQL server, through the system's libpq.
//
// Every value reaches the server as a bound parameter and every name as a quoted identifier.
// The session only reads the user's tables: rows in their physical order (no synchronized
// scans, which would start a scan midway). Each row's group and place, and each sort's keys
// (computed by the query with the list's rules), go into the session's temporary tables with
// their indexes, so a range is an index lookup; a server that refuses temporary tables has its
// ranges read from the table by the group's caption. The groups come from one aggregate with
// each group's first and last physical place; the rows are placed afterwards, a stretch of the
// table per background step, and until then a range in table order is a keyset query over the
// group's stretch of the table (same rows, same order). A sort, a lookup or a move of our own
// writer's waits for the placement. A connection that cannot be made within ConnectSeconds,
// a server that goes away (seen by the connection's keepalives) or a statement that runs past
// StatementSeconds fails with a clear error.
class PostgresRowSource : public RowSource
{
public:
    static constexpr int ConnectSeconds = 10;
    static constexpr int StatementSeconds = 60;

    PostgresRowSource();
    ~PostgresRowSource() override;
    PostgresRowSource(const PostgresRowSource &) = delete;
    PostgresRowSource &operator=(const PostgresRowSource &) = delete;

    // A postgresql:// or postgres:// URL names a server's database.
    static bool isPostgresUrl(const QString &text);
    // The URL without its table=NAME, which libpq does not know, and that name.
    static QString splitTable(const QString &url, QString *table);

    // Connects to url (a URL or a libpq connection string, without table=).
    Status open(const QString &url);

    Status matchingTables(QStringList *names) override;
    Status readAll(ModuleTableSink &sink, const Progress &progress = {}) override;
    Status groups(std::vector<Group> *groups, const Progress &progress = {}) override;
    Status rows(qsizetype group, qint64 first, qint64 count, const Order &order, std::vector<Row> *rows,
                const Progress &progress = {}) override;
    Status lookup(char16_t key, const Order &order, Place from, std::optional<Place> *found) override;
    bool hasBackgroundWork() const override { return m_placing; }
    Status backgroundStep() override;
    // Places the rows not placed yet, with progress; Done at once when there is nothing to place.
    Status finishPlacement(const Progress &progress = {});
    // Table blocks placed by one background step (4 MiB of table, some 40 ms of the server's:
    // what a jump in the meantime waits at most), fewer to step through a small table.
    static constexpr qint64 PlaceBlocks = 512;
    void setPlaceBlocks(qint64 blocks) { m_placeBlocks = std::max<qint64>(1, blocks); }

    // The bytes the chosen table takes on the server with its indexes and long values; 0 for a
    // view.
    Status tableBytes(qint64 *bytes);
    // Rows our own writer moved (an update gives a row a new place), as (from, to) pairs:
    // ranges find them at their new places from the next call on. Shared with the writing
    // thread, which adds to it.
    struct Moves
    {
        std::mutex lock;
        std::vector<std::pair<qint64, qint64>> places;
    };
    std::shared_ptr<Moves> moves() const { return m_moves; }

protected:
    void interruptQuery() override;

private:
    using Result = PostgresResult;
    // Runs sql with params (all text), every row at once.
    Status query(const QString &sql, const QStringList &params, Result *result);
    // Runs sql with params row by row, calling row for each; false from row cancels.
    Status stream(const QString &sql, const QStringList &params, const std::function<bool(pg_result *)> &row);
    // An error of the server or the connection; state is the SQLSTATE, null for libpq's own.
    Status connectionFail(const char *what, const char *state);
    Status readColumns();
    QString selectList() const;
    QString orderBy(const Order &order) const;
    QString keyOf(const Order &order) const;
    // The group's caption of a row of the table aliased t.
    QString groupCaption() const;
    // Runs statements in one transaction that may write the session's temporary tables.
    // params, where given, holds the bound parameters of the statement of the same index.
    Status inSideTransaction(const QStringList &statements, const QList<QStringList> &params = {});
    // Gives up the placement after a step that did not finish: ranges read the table itself.
    Status stopPlacing(Status status);
    // The groups and each row's place in temporary tables; Failed with no error where the
    // server refuses them.
    Status buildSideTables();
    // One step of the placement: the next PlaceBlocks blocks, or the statistics once all are.
    Status placeStep();
    // Rows of a group in table order from the table itself, found within the group's stretch.
    Status keysetRows(qsizetype group, qint64 first, qint64 count, Result *result);
    Status ensureKeys(const Order &order);
    QString keyTable(const Order &order) const;
    // The text of a list's column of the table aliased t.
    QString columnText(int column) const;
    // The one-key lookup over a sort's key table.
    Status lookupInKeys(const Order &order, const QString &upper, const QString &lower, Place from,
                        qsizetype groupCount, std::optional<Place> *found);

    // Applies the places moves() holds to the session's temporary tables.
    Status applyMoves();

    pg_conn *m_conn = nullptr;
    std::shared_ptr<Moves> m_moves = std::make_shared<Moves>();
    std::mutex m_cancelLock; // m_cancel is used by interrupt() on another thread
    pg_cancel *m_cancel = nullptr;
    QString m_columnsOf;
    QString m_columns[ColumnCount + 1];
    bool m_groupsRead = false;
    bool m_sideTables = false;
    bool m_placing = false; // the groups' table is made, rows are still being placed
    qint64 m_placeBlocks = PlaceBlocks;
    qint64 m_placedBlocks = 0; // blocks placed so far
    qint64 m_tableBlocks = 0;  // of the table when the placement began
    // Each group's first and last physical place (as Row::id); the whole table once a move of
    // ours may have put a row outside its group's stretch.
    std::vector<std::pair<qint64, qint64>> m_spans;
    bool m_spansExact = false;
    // Where the last keyset range ended: the group's row pos is the first at or after id.
    struct Anchor
    {
        qsizetype group = -1;
        qint64 pos = 0;
        qint64 id = 0;
    } m_anchor;
    QHash<QString, int> m_keysBuilt; // 1: the ascending index, 2: both
    std::vector<Group> m_groups;
};
