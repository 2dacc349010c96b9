#pragma once

#include "moduletablesink.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Rows of the list read from a database table or view: the table is found by its columns,
// named as a table file's header names them (the list's captions and "Produkt" for the group,
// in any case), and read whole, or group by group and row range by row range.
//
// A source is used from one thread at a time, never the user-interface thread: every call may
// wait on a disk or a server. interrupt() alone may be called from any thread; it ends the
// call in progress with Cancelled.
class RowSource
{
public:
    enum class Status
    {
        Done,
        Failed,
        Cancelled
    };

    // The list's columns as a row's texts hold them, then the group's.
    static constexpr int ColumnCount = ModuleTableSink::ColumnCount;
    static constexpr int GroupColumn = ColumnCount;
    // A longer text is cut to this many bytes of its UTF-8, at a character's start: what a
    // table file's line may hold, and far more than a cell shows.
    static constexpr qsizetype MaxTextBytes = 1024 * 1024;

    struct Group
    {
        QString caption;
        qint64 rows = 0;
    };

    // How rows within a group are ordered: by a column's key (the list's sort rule for the
    // column's sort type) and then by the row's place in the table, or by that place alone.
    struct Order
    {
        enum Kind
        {
            Unsorted,
            Text,    // code unit by code unit, a-z taken as A-Z
            Numeric, // a decimal integer; unreadable first ascending
            Date,    // day.month.year or the locale's short format; unreadable first ascending
            TextCase // code unit by code unit, case kept
        };
        Kind kind = Unsorted;
        int column = 0; // the list's data column, 0 .. ColumnCount - 1
        bool descending = false;
        bool operator==(const Order &) const = default;
    };

    struct Row
    {
        qint64 id = 0; // the row's place in the table: its row id, or its physical place
        QString texts[ColumnCount];
    };

    // Called now and then with the work done and the work there is (0 when unknown); false
    // cancels.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    virtual ~RowSource() = default;

    // The tables and views whose columns name at least one of the list's, in the database's
    // order.
    virtual Status matchingTables(QStringList *names) = 0;
    // Chooses the table to read: the one named (exactly as the database spells it), or with an
    // empty name the one table that matches. Fails naming the candidates when there are several.
    Status chooseTable(const QString &name);
    QString table() const { return m_table; }

    // Reads every row into sink in the table's order, the groups in the order they first come.
    virtual Status readAll(ModuleTableSink &sink, const Progress &progress = {}) = 0;
    // The groups in the order they first come, with their row counts: one scan of the group
    // column.
    virtual Status groups(std::vector<Group> *groups, const Progress &progress = {}) = 0;
    // Up to count rows of a group (as groups() numbered it), from its row first on, in order.
    // The first call with a new sort order may build its keys (with progress and Cancel).
    virtual Status rows(qsizetype group, qint64 first, qint64 count, const Order &order,
                        std::vector<Row> *rows, const Progress &progress = {}) = 0;
    // The one-key lookup in order: the first row, group by group from group on (from row
    // first within it), whose text in order's column begins with key (a folded character, as
    // TGroupListSortKey::lookupKey() gives it). Empty when there is none.
    struct Place
    {
        qsizetype group = 0;
        qint64 row = 0;
    };
    virtual Status lookup(char16_t key, const Order &order, Place from, std::optional<Place> *found) = 0;

    // Work the source does between calls when none waits, in steps short enough that the next
    // call is soon served (a server's rows placed for index lookups). A step that Failed leaves
    // the source working as it did before; Cancelled leaves the rest for later.
    virtual bool hasBackgroundWork() const { return false; }
    virtual Status backgroundStep() { return Status::Done; }

    // Ends the call in progress, and every later one until resume(), with Cancelled; from any
    // thread.
    void interrupt();
    void resume() { m_interrupt = false; }
    // A flag of the caller's that interrupts as interrupt() does while it is set (nullptr for
    // none); it must outlive the source's use of it.
    void watchCancel(const std::atomic<bool> *cancel) { m_cancel = cancel; }
    // The error of the last call that Failed, in German, for the user's box.
    QString errorMessage() const { return m_error; }

    // The list's column a database column's name stands for (0 .. ColumnCount - 1, GroupColumn
    // for "Produkt"), or -1: its caption in any case, spaces around ignored.
    static int columnOf(const QString &name);
    // The columns named in order: for each of the list's columns and the group, the index in
    // names of the first that names it, or -1.
    static std::vector<int> columnsOf(const QStringList &names);

protected:
    Status fail(const QString &message);
    bool interrupted() const
    {
        return m_interrupt.load(std::memory_order_relaxed) ||
               (m_cancel && m_cancel->load(std::memory_order_relaxed));
    }
    // Called by interrupt() to stop a running query.
    virtual void interruptQuery() {}

    QString m_table;
    QString m_error;

private:
    std::atomic<bool> m_interrupt{false};
    const std::atomic<bool> *m_cancel = nullptr;
};
Q_DECLARE_METATYPE(RowSource::Place)
