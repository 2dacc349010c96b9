#pragma once

#include "rowsource.h"

#include <QString>

#include <atomic>
#include <memory>

// Opening the database a user names: an SQLite file (known by its first bytes, whatever its
// name) or a PostgreSQL server's database (a postgresql:// URL, whose table=NAME picks the
// table).
namespace DatabaseReader {

// Whether location names a database rather than a table file.
bool recognises(const QString &location);
// Whether location is a local SQLite file.
bool isSqliteFile(const QString &location);

// Opens location and chooses its table: table, or the URL's table=, or the only one that
// matches. Null with *message set when that fails, and with it empty when cancelled.
// cancel as for read(); it stays watched by the source. An SQLite file keeps its side data in
// sideDirectory (SqliteRowSource::setSideDirectory()), or in a temporary one when it is empty.
std::unique_ptr<RowSource> open(const QString &location, const QString &table, QString *message,
                                const std::atomic<bool> *cancel = nullptr, const QString &sideDirectory = {});

// Reads the whole table into sink. On Failed, *message is the error for the user's box,
// naming the database. Setting *cancel (when given) ends the read as soon as the database
// lets go, also while it waits for a lock.
RowSource::Status read(const QString &location, const QString &table, ModuleTableSink &sink,
                       const RowSource::Progress &progress, QString *message,
                       const std::atomic<bool> *cancel = nullptr);

// The database's name for a person to read: a file's name, or the URL without its password.
QString shownName(const QString &location);
// The user's box text for what went wrong with location's database.
QString failure(const QString &location, const QString &what);

} // namespace DatabaseReader
