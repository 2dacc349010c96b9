#pragma once

#include "rowsource.h"

#include <QHash>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// What a view over a database keeps of it: the groups with their row counts, and a bounded
// cache of row blocks near what the view shows, fetched by range on a thread of its own. The
// view asks for a row; one not fetched yet comes back as none (the view paints it empty, its
// group known) and is fetched, the newest requests first, so that after a jump the rows in view
// come before those scrolled past. Results of an order given up meanwhile are dropped.
//
// Lives on the user-interface thread; every query runs on its worker.
class RowWindow : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 BlockRows = 256;
    // Rows held at most, in blocks of up to BlockRows: the screen, its neighbours and the
    // focus's, whatever the table's size. Counted in rows, not blocks, so a screen of many small
    // groups (a block each) fits as well as one of long groups.
    static constexpr qint64 MaxRows = 16384;

    // Takes the source, its table chosen; starts reading its groups at once.
    explicit RowWindow(std::unique_ptr<RowSource> source, QObject *parent = nullptr);
    // The same with the groups read already (groupsReady() is not raised).
    RowWindow(std::unique_ptr<RowSource> source, std::vector<RowSource::Group> groups,
              QObject *parent = nullptr);
    // Interrupts the query in progress and waits for the worker.
    ~RowWindow() override;

    bool hasGroups() const { return m_groupsReady; }
    const std::vector<RowSource::Group> &groups() const { return m_groups; }
    RowSource::Order order() const { return m_order; }

    // The row if it is fetched, else nullptr, and its block is asked for.
    const RowSource::Row *row(qsizetype group, qint64 row);
    // The row if it is fetched, else nullptr; nothing is asked for.
    const RowSource::Row *cachedRow(qsizetype group, qint64 row) const;
    // Asks for the blocks of a range ahead of need: the rows around the view, the focus's.
    void prefetch(qsizetype group, qint64 first, qint64 count);
    // Rows in another order: the cache goes, the groups stay.
    void setOrder(const RowSource::Order &order);
    // The one-key lookup in the current order; lookedUp() answers.
    void lookup(char16_t key, RowSource::Place from);
    // Blocks and rows held now, for tests and the bench.
    qsizetype cachedBlocks() const { return m_blocks.size(); }
    qint64 cachedRows() const { return m_cachedRows; }

signals:
    void groupsReady();
    // Rows of a group from first on are now fetched; rows() gives them.
    void rowsFetched(qsizetype group, qint64 first, qint64 count);
    void lookedUp(char16_t key, bool found, RowSource::Place place);
    // A query failed; message is for the user's box. The window keeps what it has.
    void failed(const QString &message);
    // Work on the groups' scan or a sort's keys: done of total (0 when unknown).
    void progress(qint64 done, qint64 total);

private:
    struct BlockKey
    {
        qsizetype group;
        qint64 block;
        bool operator==(const BlockKey &) const = default;
    };
    friend size_t qHash(const BlockKey &key, size_t seed) { return qHashMulti(seed, key.group, key.block); }
    struct Block
    {
        std::vector<RowSource::Row> rows;
        std::list<BlockKey>::iterator use; // its place in m_use, the most recent first
    };
    // A job for the worker: a block to fetch in an order, or a lookup.
    struct Job
    {
        enum Kind
        {
            Rows,
            Lookup
        } kind = Rows;
        BlockKey key{};
        RowSource::Order order;
        quint64 generation = 0;
        qint64 rows = 0; // the rows of the block asked for
        char16_t lookupKey = 0;
        RowSource::Place from;
    };

    void request(const BlockKey &key);
    // Reads the groups first unless they were given, then runs the jobs.
    void work(bool scanGroups);
    void blockDone(const Job &job, std::vector<RowSource::Row> rows);
    void touch(Block &block, const BlockKey &key);

    std::unique_ptr<RowSource> m_source; // used by the worker alone once it runs
    std::vector<RowSource::Group> m_groups;
    bool m_groupsReady = false;
    RowSource::Order m_order;
    quint64 m_generation = 0; // counts the orders; jobs of an older one are dropped
    QHash<BlockKey, Block> m_blocks;
    qint64 m_cachedRows = 0;
    std::list<BlockKey> m_use;
    QHash<BlockKey, quint64> m_asked; // blocks asked for and not yet here, by generation

    std::mutex m_lock; // guards what follows, shared with the worker
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;  // the newest at the front
    qint64 m_queuedRows = 0; // of the block jobs queued
    bool m_stop = false;
    std::thread m_worker;
};
