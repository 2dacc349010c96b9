/*
 * Gives out a source's rows from a cache of blocks, while one worker thread makes the calls that
 * may wait on a disk or server. A missing block is queued as a job; the worker takes the newest
 * job first and posts the result back to this object's thread, which stores it and emits a signal.
 * m_lock guards the job queue, m_queuedRows and m_stop, while the cache, the groups and the order
 * are used on the object's thread alone. Raising m_generation on a new order marks results still
 * on their way as outdated.
 */
#include "rowwindow.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>

RowWindow::RowWindow(std::unique_ptr<RowSource> source, QObject *parent)
    : QObject(parent), m_source(std::move(source))
{
    // scan is worked out before the thread starts, so the worker never reads m_groupsReady, which
    // belongs to the object's thread.
    m_worker = std::thread([this, scan = !m_groupsReady] { work(scan); });
}

// With the groups already known the worker skips the scan, and groupsReady is not emitted.
RowWindow::RowWindow(std::unique_ptr<RowSource> source, std::vector<RowSource::Group> groups, QObject *parent)
    : QObject(parent), m_source(std::move(source)), m_groups(std::move(groups)), m_groupsReady(true)
{
    m_worker = std::thread([this, scan = !m_groupsReady] { work(scan); });
}

RowWindow::~RowWindow()
{
    {
        // m_stop is set under the lock so that the worker cannot check it and then fall asleep
        // past the notification. interrupt() ends a call in progress, and the join keeps the
        // members alive until the thread is done with them.
        const std::lock_guard lock(m_lock);
        m_stop = true;
        m_jobs.clear();
    }
    m_source->interrupt();
    m_wake.notify_all();
    m_worker.join();
}

void RowWindow::work(bool scanGroups)
{
    // Runs on the worker, so the signal is posted to the object's thread. It returns true
    // throughout; cancelling goes through the source's interrupt().
    const auto report = [this](qint64 done, qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { emit progress(done, total); }, Qt::QueuedConnection);
        return true;
    };
    // The groups first: nothing else can be asked before they are known.
    if (scanGroups) {
        std::vector<RowSource::Group> groups;
        const RowSource::Status status = m_source->groups(&groups, report);
        // An interrupted source cancels later calls too until resume(), so Cancelled ends the
        // worker here and below.
        if (status == RowSource::Status::Cancelled)
            return;
        // m_groupsReady stays false after this, so row() and prefetch() queue nothing for a worker
        // that has ended.
        if (status == RowSource::Status::Failed) {
            QMetaObject::invokeMethod(
                this, [this, message = m_source->errorMessage()] { emit failed(message); },
                Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, groups = std::move(groups)]() mutable {
                m_groups = std::move(groups);
                m_groupsReady = true;
                emit groupsReady();
            },
            Qt::QueuedConnection);
    }

    for (;;) {
        Job job;
        {
            // The source's own work runs only while no job waits, one short step at a time.
            const bool background = m_source->hasBackgroundWork();
            // The source was asked before locking, since it belongs to this thread. With
            // background work pending the wait returns at once.
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this, background] { return m_stop || background || !m_jobs.empty(); });
            if (m_stop)
                return;
            if (m_jobs.empty()) {
                // Unlocked so that the object's thread can queue jobs during the step; the next
                // turn of the loop serves them before another step.
                lock.unlock();
                const RowSource::Status stepped = m_source->backgroundStep();
                if (stepped == RowSource::Status::Cancelled)
                    return;
                // A failure without a message is passed over silently: the source goes on working
                // without that step.
                if (stepped == RowSource::Status::Failed && !m_source->errorMessage().isEmpty())
                    QMetaObject::invokeMethod(
                        this, [this, message = m_source->errorMessage()] { emit failed(message); },
                        Qt::QueuedConnection);
                continue;
            }
            job = m_jobs.front();
            m_jobs.pop_front();
            m_queuedRows -= job.rows;
        }
        if (job.kind == Job::Lookup) {
            std::optional<RowSource::Place> found;
            const RowSource::Status looked = m_source->lookup(job.lookupKey, job.order, job.from, &found);
            if (looked == RowSource::Status::Cancelled)
                return;
            const QString message =
                looked == RowSource::Status::Failed ? m_source->errorMessage() : QString();
            QMetaObject::invokeMethod(
                this,
                [this, job, found, message] {
                    // An error is shown whatever order it was asked under, but a found place means
                    // something only in the order it was looked up in.
                    if (!message.isEmpty())
                        emit failed(message);
                    else if (job.generation == m_generation)
                        emit lookedUp(job.lookupKey, found.has_value(), found.value_or(RowSource::Place{}));
                },
                Qt::QueuedConnection);
            continue;
        }
        std::vector<RowSource::Row> rows;
        // Asks for a full block; the last one of a group comes back shorter.
        const RowSource::Status fetched =
            m_source->rows(job.key.group, job.key.block * BlockRows, BlockRows, job.order, &rows, report);
        if (fetched == RowSource::Status::Cancelled)
            return;
        const QString message = fetched == RowSource::Status::Failed ? m_source->errorMessage() : QString();
        QMetaObject::invokeMethod(
            this,
            [this, job, rows = std::move(rows), message]() mutable {
                if (!message.isEmpty()) {
                    // Lets a later row() or prefetch() ask for the block again.
                    m_asked.remove(job.key);
                    emit failed(message);
                    return;
                }
                blockDone(job, std::move(rows));
            },
            Qt::QueuedConnection);
    }
}

void RowWindow::blockDone(const Job &job, std::vector<RowSource::Row> rows)
{
    // m_asked is left alone here: setOrder() has cleared it, and the same key may since have been
    // asked for under the new order.
    if (job.generation != m_generation)
        return;
    m_asked.remove(job.key);
    const qint64 count = qint64(rows.size());
    // An earlier copy of the block is taken out of the count and the use list first, or its rows
    // would be counted twice.
    if (const auto before = m_blocks.find(job.key); before != m_blocks.end()) {
        m_cachedRows -= qint64(before->rows.size());
        m_use.erase(before->use);
        m_blocks.erase(before);
    }
    // The front of m_use is the block used last. Each block keeps its position there, so touch()
    // need not search.
    m_use.push_front(job.key);
    m_blocks.insert(job.key, Block{std::move(rows), m_use.begin()});
    m_cachedRows += count;
    // The least recently used go, the newest block never.
    while (m_cachedRows > MaxRows && m_blocks.size() > 1) {
        const auto oldest = m_blocks.find(m_use.back());
        m_cachedRows -= qint64(oldest->rows.size());
        m_blocks.erase(oldest);
        m_use.pop_back();
    }
    emit rowsFetched(job.key.group, job.key.block * BlockRows, count);
}

// Moves a block to the front of the use list. key must not refer to the list's own entry, which is
// erased before key is inserted.
void RowWindow::touch(Block &block, const BlockKey &key)
{
    m_use.erase(block.use);
    m_use.push_front(key);
    block.use = m_use.begin();
}

void RowWindow::request(const BlockKey &key)
{
    // The generation is stored plus one because 0 stands for a key not asked for: in generation 0
    // an asked key holds 1.
    if (m_asked.value(key, 0) == m_generation + 1)
        return;
    m_asked.insert(key, m_generation + 1);
    Job job;
    job.key = key;
    job.order = m_order;
    job.generation = m_generation;
    // The group's last block counts only the rows it has: with blocks of 100, block 2 of a group
    // of 250 counts 50.
    job.rows = std::min(BlockRows, m_groups[size_t(key.group)].rows - key.block * BlockRows);
    {
        const std::lock_guard lock(m_lock);
        m_jobs.push_front(job);
        m_queuedRows += job.rows;
        // Requests far behind the newest are for places the view has long left: what is asked
        // stays within what the cache holds.
        // A lookup waiting behind them is kept, and what is behind it.
        while (m_queuedRows > MaxRows && m_jobs.size() > 1 && m_jobs.back().kind == Job::Rows) {
            // A dropped request must leave m_asked too, or its block could not be asked for again
            // in this order.
            m_asked.remove(m_jobs.back().key);
            m_queuedRows -= m_jobs.back().rows;
            m_jobs.pop_back();
        }
    }
    m_wake.notify_one();
}

// Null means either no such row or one not fetched yet; in the second case the block is queued and
// rowsFetched tells of its arrival. The pointer leads into the cache, so it holds only until the
// block is evicted or replaced, or the order changes.
const RowSource::Row *RowWindow::row(qsizetype group, qint64 row)
{
    if (!m_groupsReady || group < 0 || group >= qsizetype(m_groups.size()) || row < 0 ||
        row >= m_groups[size_t(group)].rows)
        return nullptr;
    const BlockKey key{group, row / BlockRows};
    const auto found = m_blocks.find(key);
    if (found == m_blocks.end()) {
        request(key);
        return nullptr;
    }
    touch(*found, key);
    const qint64 index = row % BlockRows;
    // The source may have returned fewer rows than the group's count promised.
    return index < qint64(found->rows.size()) ? &found->rows[size_t(index)] : nullptr;
}

// Neither queues a missing block nor counts as a use, so it leaves the order of eviction as it
// was.
const RowSource::Row *RowWindow::cachedRow(qsizetype group, qint64 row) const
{
    if (row < 0)
        return nullptr;
    const auto found = m_blocks.constFind(BlockKey{group, row / BlockRows});
    if (found == m_blocks.cend())
        return nullptr;
    const qint64 index = row % BlockRows;
    return index < qint64(found->rows.size()) ? &found->rows[size_t(index)] : nullptr;
}

void RowWindow::prefetch(qsizetype group, qint64 first, qint64 count)
{
    if (!m_groupsReady || group < 0 || group >= qsizetype(m_groups.size()) || count <= 0)
        return;
    const qint64 end = std::min(first + count, m_groups[size_t(group)].rows);
    // Takes in each block the range touches: with blocks of 100, first 150 and count 100 give
    // blocks 1 and 2. Requests go to the front of the queue, so the last block asked for is served
    // first.
    for (qint64 block = std::max<qint64>(first, 0) / BlockRows; block * BlockRows < end; ++block) {
        const BlockKey key{group, block};
        if (const auto found = m_blocks.find(key); found != m_blocks.end())
            touch(*found, key);
        else
            request(key);
    }
}

void RowWindow::setOrder(const RowSource::Order &order)
{
    if (order == m_order)
        return;
    m_order = order;
    // Jobs still queued are cleared below; the one the worker already holds runs on, and its
    // result is dropped by its old generation. A cleared lookup gets no answer.
    ++m_generation;
    m_blocks.clear();
    m_cachedRows = 0;
    m_use.clear();
    m_asked.clear();
    const std::lock_guard lock(m_lock);
    m_jobs.clear();
    m_queuedRows = 0;
}

void RowWindow::lookup(char16_t key, RowSource::Place from)
{
    Job job;
    job.kind = Job::Lookup;
    job.order = m_order;
    job.generation = m_generation;
    job.lookupKey = key;
    job.from = from;
    {
        const std::lock_guard lock(m_lock);
        // Goes ahead of the waiting blocks and adds nothing to m_queuedRows, which counts rows to
        // be fetched.
        m_jobs.push_front(job);
    }
    m_wake.notify_one();
}
