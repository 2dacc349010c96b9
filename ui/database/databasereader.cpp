/*
 * Picks the reader for a location, PostgreSQL by its URL prefix and otherwise SQLite, and opens it
 * with its table chosen. read() builds on open() and copies the whole table into a sink, while
 * failure() and shownName() word the messages. Callers see a RowSource and need not know which
 * database is behind it.
 */
#include "databasereader.h"

#include "nativefilename.h"
#include "postgresrowsource.h"
#include "sqliterowsource.h"
#include <zarvel/core/textexcerpt.h>

#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace DatabaseReader {

bool recognises(const QString &location)
{
    return PostgresRowSource::isPostgresUrl(location) || SqliteRowSource::hasSqliteHeader(location);
}

bool isSqliteFile(const QString &location)
{
    return !PostgresRowSource::isPostgresUrl(location) && SqliteRowSource::hasSqliteHeader(location);
}

// The password is dropped here because failure() puts this name into messages.
QString shownName(const QString &location)
{
    if (PostgresRowSource::isPostgresUrl(location))
        return QUrl(location).toString(QUrl::RemovePassword);
    return NativeFileName::shown(QFileInfo(location).fileName());
}

QString failure(const QString &location, const QString &what)
{
    // A name is the user's: only its beginning, and never read as mark-up by the box.
    return u"„%1“: %2."_s.arg(textExcerpt(shownName(location)), what);
}

std::unique_ptr<RowSource> open(const QString &location, const QString &table, QString *message,
                                const std::atomic<bool> *cancel, const QString &sideDirectory)
{
    std::unique_ptr<RowSource> source;
    RowSource::Status status;
    QString chosen = table;
    if (PostgresRowSource::isPostgresUrl(location)) {
        QString fromUrl;
        const QString url = PostgresRowSource::splitTable(location, &fromUrl);
        // A table named by the caller wins; the URL's own table= counts only when none was given.
        if (chosen.isEmpty())
            chosen = fromUrl;
        auto server = std::make_unique<PostgresRowSource>();
        // Watched before open(), so that the wait for a server can already be cancelled.
        server->watchCancel(cancel);
        status = server->open(url);
        source = std::move(server);
    } else {
        auto file = std::make_unique<SqliteRowSource>();
        file->watchCancel(cancel);
        file->setSideDirectory(sideDirectory);
        status = file->open(location);
        source = std::move(file);
    }
    if (status == RowSource::Status::Done)
        status = source->chooseTable(chosen);
    // A source that opened but has no usable table ends here too. Cancelling leaves the message
    // empty, so callers can tell it from a failure.
    if (status != RowSource::Status::Done) {
        *message =
            status == RowSource::Status::Failed ? failure(location, source->errorMessage()) : QString();
        return nullptr;
    }
    return source;
}

RowSource::Status read(const QString &location, const QString &table, ModuleTableSink &sink,
                       const RowSource::Progress &progress, QString *message, const std::atomic<bool> *cancel)
{
    sink.clear();
    const std::unique_ptr<RowSource> source = open(location, table, message, cancel);
    // open() returns null for both outcomes, so the cancel flag tells them apart.
    if (!source)
        return cancel && cancel->load() ? RowSource::Status::Cancelled : RowSource::Status::Failed;
    const RowSource::Status status = source->readAll(sink, progress);
    if (status == RowSource::Status::Failed)
        *message = failure(location, source->errorMessage());
    return status;
}

} // namespace DatabaseReader
