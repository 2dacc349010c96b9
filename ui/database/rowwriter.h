#pragma once

#include "rowsource.h"

#include <QString>

#include <memory>

// Writes a user's edit of one row back to the database table it was read from: an SQLite
// file, opened for writing only now, or a PostgreSQL server's table. Each write is one
// transaction with bound parameters, and writes only when the row still holds what the list
// showed of it; a row changed or gone meanwhile is a conflict and stays as it is.
//
// Used from one thread at a time, never the user-interface thread: a write may wait on a lock
// or a server.
class RowWriter
{
public:
    enum class Status
    {
        Done,
        Conflict, // the row changed or went since the list read it: nothing written
        Failed
    };

    static constexpr int ColumnCount = RowSource::ColumnCount;
    static constexpr int GroupColumn = RowSource::GroupColumn;

    struct Change
    {
        // The row's place as a RowSource read it; -1 finds the row by its texts instead.
        qint64 id = -1;
        // The row's texts as the list showed them: the list's columns, then the group's.
        QString seen[ColumnCount + 1];
        int column = 0; // the list's data column written, 0 .. ColumnCount - 1
        QString value;
        bool null = false; // written as NULL, whatever value says
    };
    struct Written
    {
        qint64 found = -1;    // the row's place when it was found
        qint64 id = -1;       // the row's place now (a server may move a row it updates)
        bool wasNull = false; // the column held NULL before
        QString text;         // the column's text as the database keeps it now
    };

    virtual ~RowWriter() = default;

    // The writer for the table of a database a RowSource read (see DatabaseReader).
    static std::unique_ptr<RowWriter> create(const QString &location, const QString &table);

    virtual Status write(const Change &change, Written *written) = 0;
    // Why the last write failed or met a conflict, in German, for the user's box.
    QString errorMessage() const { return m_error; }

protected:
    Status fail(const QString &message)
    {
        m_error = message;
        return Status::Failed;
    }
    Status conflict();
    // The cell holds more than the list read of it (bytes of UTF-8): what the user changed
    // would cut it, so it is not written.
    Status tooLong(qint64 bytes);
    // Whether a row's texts as read (the reader's conversions) are those the list showed, in
    // the columns the table has (present[i] for the list's column i and the group).
    static bool holdsSeen(const QString (&read)[ColumnCount + 1], const Change &change,
                          const bool (&present)[ColumnCount + 1]);
    // Whether a text the list showed may be a longer one cut on reading.
    static bool mayBeCut(const QString &text);

    QString m_error;
};
