/*
 * Reads a table of an SQLite file through one connection: the user's file is attached read-only as
 * data, and a second database, side, keeps what is computed from it. A scan stores each row's
 * group and its place there; a sort adds a table of keys per kind and column. Row ranges and
 * one-key lookups then work on those tables, joined to the user's by row id. open() and a chosen
 * table come first; readColumns() attaches side, and groups() fills it before keys are made. A
 * data version and a file identity tell when the computed data no longer holds.
 */
#include "sqliterowsource.h"

#include "nativefilename.h"
#include "rowtexts.h"
#include <zarvel/list/tgrouplistsortkey.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Zarvel::TGroupListColumn;
using Zarvel::TGroupListSortKey;

using namespace Qt::StringLiterals;

namespace {

// The length is given so that the NUL ending the signature counts among its 16 bytes.
constexpr QByteArrayView sqliteHeader("SQLite format 3\0", 16);
// Rows between two calls of a progress callback.
constexpr qint64 ProgressRows = 4096;

// A name a"b becomes "a""b". Names go into the SQL text this way because a bound parameter can
// stand for a value but not for a table or column.
QString quoted(const QString &identifier)
{
    return u'"' + QString(identifier).replace(u'"', u"\"\""_s) + u'"';
}

// A column's value as text: NULL is the empty text, a number its decimal form, a blob read
// as UTF-8 text.
QString columnText(sqlite3_stmt *statement, int column)
{
    // Asked before the value is read, as reading a number as text may convert it in place.
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL)
        return {};
    const auto *bytes = type == SQLITE_BLOB
                            ? static_cast<const char *>(sqlite3_column_blob(statement, column))
                            : reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // Must follow the read above: a number has its length only once it has been turned into text.
    const qsizetype size = sqlite3_column_bytes(statement, column);
    // A blob of no bytes comes back as a null pointer and reads as the empty text.
    return bytes ? databaseText(bytes, size) : QString();
}

// The file as a URI that opens it read-only: every byte but the plainest escaped, the path
// made absolute so that no part of it reads as an authority.
QByteArray readOnlyUri(QByteArray path)
{
    if (!path.startsWith('/')) {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd))
            path = QByteArray(cwd) + '/' + path;
    }
    return "file://" + path.toPercentEncoding("/") + "?mode=ro";
}

// Follows links, so a link to a file counts as one; a folder, a FIFO or a missing name does not.
bool isRegularFile(const QByteArray &name)
{
    struct stat info;
    return ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file's path with its links and dots resolved, so that every name of one file finds the
// same side data; a file not there yet by its folder's real path.
QByteArray realPath(const QByteArray &path)
{
    if (char *resolved = ::realpath(path.constData(), nullptr)) {
        QByteArray real(resolved);
        std::free(resolved);
        return real;
    }
    // Here only the folder is resolved: x for x/new.db, the current folder for a bare new.db, the
    // root for /new.db. If that fails too, the path stays as given.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    if (char *resolved = ::realpath(folder.constData(), nullptr)) {
        QByteArray real(resolved);
        std::free(resolved);
        // The root already ends in a slash and gets no second one.
        return (real.endsWith('/') ? real : real + '/') + path.mid(slash + 1);
    }
    return path;
}

// Makes the folder and any missing above it, readable by the user alone: side data holds the
// user's texts.
bool makePrivateFolder(const QString &path)
{
    // A folder already there is taken with the rights it has.
    QDir folder(path);
    if (folder.exists())
        return true;
    QStringList missing;
    // Climbs to the first folder that exists. With only /a there, /a/b/c collects /a/b and then
    // /a/b/c, parents first, as mkdir makes one level at a time.
    for (QString up = QDir::cleanPath(folder.absolutePath()); !up.isEmpty() && !QDir(up).exists();
         up = up.left(up.lastIndexOf(u'/')))
        missing.prepend(up);
    for (const QString &name : std::as_const(missing)) {
        // A failed mkdir does not matter if the folder is there by now, made by another process
        // since the check.
        if (!QDir().mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
            !QDir(name).exists())
            return false;
    }
    return QDir(path).exists();
}

// A text key (UTF-16 code units, big-endian) in fewer bytes, ordered byte for byte as it was:
// a code unit below 0x7F is one byte (1..0x7F), any other three (0x80 + its top two bits, then
// seven bits and seven bits). The forms tell themselves apart by their first byte, and each
// orders as the units do, so texts of mostly ASCII take half the room.
QByteArray compactKey(const QByteArray &units)
{
    QByteArray key;
    key.reserve(units.size() / 2 + 8);
    for (qsizetype i = 0; i + 1 < units.size(); i += 2) {
        const unsigned unit = (unsigned(uchar(units[i])) << 8) | uchar(units[i + 1]);
        // An A (0x0041) becomes 0x42; an ä (0x00E4) becomes 0x80 0x01 0x64 and so sorts after
        // every one-byte form.
        if (unit < 0x7F) {
            key.append(char(unit + 1));
        } else {
            // The first byte runs from 0x80 to 0x83. Two, seven and seven bits carry all 16 of the
            // unit, so different units never share a form.
            key.append(char(0x80 + (unit >> 14)));
            key.append(char((unit >> 7) & 0x7F));
            key.append(char(unit & 0x7F));
        }
    }
    return key;
}

} // namespace

// Joins device, inode, size and modification time of the file and its write-ahead log into one
// string. attachSide() compares it for equality only, so a log that came or went makes a new
// identity too.
QByteArray SqliteRowSource::fileIdentity(const QString &file)
{
    const QByteArray path = NativeFileName::encode(file);
    // The side data's own form first: side data of another form is made anew like that of
    // another file.
    QByteArray identity = "keys2;";
    // In WAL mode a commit may touch the log alone and leave the main file as it was until a
    // checkpoint.
    for (const QByteArray &name : {path, path + "-wal"}) {
        struct stat info;
        if (::stat(name.constData(), &info) == 0)
            identity += QByteArray::number(quint64(info.st_dev)) + ':' +
                        QByteArray::number(quint64(info.st_ino)) + ':' +
                        QByteArray::number(qint64(info.st_size)) + ':' +
                        QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' +
                        QByteArray::number(qint64(info.st_mtim.tv_nsec)) + ';';
    }
    return identity;
}

QString SqliteRowSource::sideFileName(const QString &directory, const QString &path, const QString &table)
{
    // The NUL keeps path and table apart: without it /a/x with table yz and /a/xy with table z
    // would hash the same text. The digest gives a name of 40 hex digits, whatever characters the
    // two hold.
    const QByteArray name =
        QCryptographicHash::hash(realPath(NativeFileName::encode(path)) + '\0' + table.toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex();
    return QDir(directory).filePath(QString::fromLatin1(name) + u".sqlite"_s);
}

const char *SqliteRowSource::sideRowsSchema()
{
    // Dropping zarvel_rows takes its index zarvel_rows_place along, so until that is made again
    // sideHas() reports no finished groups. The text ends in a semicolon because groups() appends
    // its BEGIN.
    return "DROP TABLE IF EXISTS side.zarvel_rows; DROP TABLE IF EXISTS side.zarvel_groups;"
           "CREATE TABLE side.zarvel_rows(rid INTEGER PRIMARY KEY, grp INTEGER NOT NULL,"
           " pos INTEGER NOT NULL);"
           "CREATE TABLE side.zarvel_groups(grp INTEGER PRIMARY KEY, caption TEXT NOT NULL,"
           " rows INTEGER NOT NULL);";
}

const char *SqliteRowSource::sidePlaceIndex()
{
    // Serves two ends: rows() seeks by it to a place within a group, and its presence marks a
    // finished scan. groups() adds the semicolon and its COMMIT.
    return "CREATE UNIQUE INDEX side.zarvel_rows_place ON zarvel_rows(grp, pos)";
}

// A prepared statement, finalized when it goes.
class SqliteRowSource::Statement
{
public:
    Statement() = default;
    // Finalizing a null statement does nothing, so one never prepared needs no check.
    ~Statement() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement twice.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // For prepare(), which overwrites the pointer without finalizing what it held: a Statement is
    // prepared once, or again only after reset().
    sqlite3_stmt **out() { return &m_statement; }
    // Unlike sqlite3_reset, which only rewinds a statement, this ends it.
    void reset() { sqlite3_finalize(std::exchange(m_statement, nullptr)); }
    operator sqlite3_stmt *() const { return m_statement; }

private:
    sqlite3_stmt *m_statement = nullptr;
};

SqliteRowSource::SqliteRowSource() = default;

SqliteRowSource::~SqliteRowSource()
{
    // The temporary main database goes with the connection, and so does a temporary side database;
    // a kept side file stays for the next run.
    sqlite3_close_v2(m_db);
}

bool SqliteRowSource::hasSqliteHeader(const QString &path)
{
    // By the name's own bytes; a FIFO or a device is no database, and opening one could block.
    const QByteArray name = NativeFileName::encode(path);
    if (!isRegularFile(name))
        return false;
    // O_NONBLOCK returns at once even if the name has become a FIFO since the check above.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char head[16];
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    // A file shorter than 16 bytes, an empty one among them, is no database here.
    return got == ssize_t(sizeof head) && QByteArrayView(head, got) == sqliteHeader;
}

RowSource::Status SqliteRowSource::open(const QString &path)
{
    // The member is cleared as the connection is closed, so after an early return below prepare()
    // finds none and says so.
    sqlite3_close_v2(std::exchange(m_db, nullptr));
    m_path = path;
    // What was known of the previous file goes. The empty m_columnsOf makes the next readColumns()
    // do its work again, which includes attaching the side database for the new file.
    m_table.clear();
    m_columnsOf.clear();
    m_groupsBuilt = -1;
    m_groups.clear();
    m_keysBuilt.clear();
    if (!isRegularFile(NativeFileName::encode(path)))
        return fail(u"Die Datei ist nicht lesbar oder keine Datei"_s);
    // The connection's own database is a private temporary one; the user's file is attached
    // read-only, and is never created or written.
    const int code = sqlite3_open_v2(
        "", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
        nullptr);
    // A handle left by a failed open is kept: sqliteFail() takes its message from it, and the next
    // open() or the destructor closes it.
    if (code != SQLITE_OK)
        return sqliteFail(code);
    // Extended codes carry their detail above the low byte, so a comparison with a primary code
    // masks with 0xFF first.
    sqlite3_extended_result_codes(m_db, 1);
    // A locked file is waited for in short steps, so that Cancel ends the wait too.
    sqlite3_busy_handler(
        m_db,
        [](void *self, int tries) {
            const auto *source = static_cast<SqliteRowSource *>(self);
            constexpr int StepMs = 20;
            // tries counts from 0: with m_busyMs at 100, calls 0 to 4 sleep 20 ms each and call 5
            // gives up, which ends the statement as busy. A limit of 0 does not wait at all.
            if (source->interrupted() || tries * StepMs >= source->m_busyMs)
                return 0;
            ::usleep(StepMs * 1000);
            return 1;
        },
        this);
    // Keys may outgrow memory by far: the temporary database lives in a file.
    sqlite3_exec(m_db, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr);
    // Runs about every 1000 steps of SQLite's virtual machine. A nonzero answer ends the running
    // statement with SQLITE_INTERRUPT, which sqliteFail() turns into Cancelled; this is how a long
    // sort within one call can be stopped.
    sqlite3_progress_handler(
        m_db, 1000, [](void *self) { return int(static_cast<SqliteRowSource *>(self)->interrupted()); },
        this);
    Statement attach;
    if (const Status status = prepare(attach, u"ATTACH ?1 AS data"_s); status != Status::Done)
        return status;
    // SQLITE_OPEN_URI above makes ATTACH read this as a URI; its mode=ro holds for this file
    // alone, while the connection can still write its other databases.
    const QByteArray uri = readOnlyUri(NativeFileName::encode(path));
    sqlite3_bind_text(attach, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
    if (const int attached = sqlite3_step(attach); attached != SQLITE_DONE)
        return sqliteFail(attached);
    // The schema read at once: a file that is no database, corrupt or locked says so here.
    Statement statement;
    if (const Status status = prepare(statement, u"SELECT count(*) FROM data.sqlite_schema"_s);
        status != Status::Done)
        return status;
    const int step = sqlite3_step(statement);
    if (step != SQLITE_ROW)
        return sqliteFail(step);
    return Status::Done;
}

// The busy handler reads the limit at each wait, so a new one also holds for a database already
// open.
void SqliteRowSource::setBusyTimeout(int ms)
{
    m_busyMs = ms;
}

void SqliteRowSource::interruptQuery()
{
    // The progress handler sees the flag; sqlite3_interrupt would also end a statement of a
    // later call that began before the flag was read.
}

RowSource::Status SqliteRowSource::sqliteFail(int code)
{
    // Drops the detail of an extended code: SQLITE_IOERR_READ, 266, becomes SQLITE_IOERR, 10.
    const int primary = code & 0xFF;
    // The interrupt flag counts before the code: whatever error a stopped statement ends with, the
    // result is Cancelled and no message is set.
    if (primary == SQLITE_INTERRUPT || interrupted())
        return Status::Cancelled;
    const QString detail =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return fail(u"Die Datenbank ist von einem anderen Programm gesperrt; später noch einmal versuchen"_s);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return fail(u"Die Datei ist beschädigt oder keine SQLite-Datenbank (%1)"_s.arg(detail));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return fail(u"Die Datenbank lässt sich nicht öffnen (%1)"_s.arg(detail));
    case SQLITE_IOERR:
        return fail(u"Die Datenbank ist nicht lesbar (%1)"_s.arg(detail));
    case SQLITE_NOMEM:
    case SQLITE_FULL:
        return fail(u"Für die Datenbank fehlt Speicher (%1)"_s.arg(detail));
    default:
        return fail(u"Die Datenbank meldet einen Fehler: %1"_s.arg(detail));
    }
}

RowSource::Status SqliteRowSource::prepare(Statement &statement, const QString &sql)
{
    if (!m_db)
        return fail(u"Keine Datenbank geöffnet"_s);
    const QByteArray bytes = sql.toUtf8();
    const int code =
        sqlite3_prepare_v3(m_db, bytes.constData(), int(bytes.size()), 0, statement.out(), nullptr);
    return code == SQLITE_OK ? Status::Done : sqliteFail(code);
}

RowSource::Status SqliteRowSource::runProgress(const Progress &progress, qint64 done, qint64 total)
{
    // A raised interrupt flag and a false from the callback both end the work. An empty callback
    // means go on, as when lookup() makes keys.
    if (interrupted() || (progress && !progress(done, total)))
        return Status::Cancelled;
    return Status::Done;
}

// Names the tables and views with at least one column that columnOf() knows. One statement lists
// the names; the other is rewound and run again for each of them.
RowSource::Status SqliteRowSource::matchingTables(QStringList *names)
{
    names->clear();
    Statement tables;
    // The escape makes the underscore literal, as LIKE takes a bare one for any character:
    // sqlite_sequence is left out, a user's table sqlitedata stays in.
    if (const Status status = prepare(
            tables,
            u"SELECT name FROM data.sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"_s);
        status != Status::Done)
        return status;
    Statement columns;
    if (const Status status = prepare(columns, u"SELECT name FROM pragma_table_info(?1, 'data')"_s);
        status != Status::Done)
        return status;
    int step;
    while ((step = sqlite3_step(tables)) == SQLITE_ROW) {
        const QString table = columnText(tables, 0);
        // Rewound before the new name is bound, as SQLite refuses to bind to a running statement.
        sqlite3_reset(columns);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(columns, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        bool matches = false;
        int columnStep;
        // Reads on after a match, since only the last step tells whether the columns could be
        // read.
        while ((columnStep = sqlite3_step(columns)) == SQLITE_ROW)
            matches = matches || columnOf(columnText(columns, 0)) >= 0;
        // A view whose definition no longer reads (a table it names is gone) is no candidate.
        if (columnStep != SQLITE_DONE && (columnStep & 0xFF) != SQLITE_ERROR)
            return sqliteFail(columnStep);
        if (matches)
            names->append(table);
    }
    return step == SQLITE_DONE ? Status::Done : sqliteFail(step);
}

// Matches the table's columns to the list's, finds out whether it has row ids and attaches the
// side database. m_columnsOf names the table this was done for, so repeated calls return at once.
RowSource::Status SqliteRowSource::readColumns()
{
    if (m_table.isEmpty())
        return fail(u"Keine Tabelle gewählt"_s);
    if (m_columnsOf == m_table)
        return Status::Done;
    Statement info;
    if (const Status status = prepare(info, u"SELECT name FROM pragma_table_info(?1, 'data')"_s);
        status != Status::Done)
        return status;
    const QByteArray name = m_table.toUtf8();
    sqlite3_bind_text(info, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QStringList names;
    int step;
    while ((step = sqlite3_step(info)) == SQLITE_ROW)
        names.append(columnText(info, 0));
    if (step != SQLITE_DONE)
        return sqliteFail(step);
    // For each column of the list this holds an index into names, or a negative number if the
    // table lacks it. A lacking one gets an empty entry, which selectList() turns into NULL.
    const std::vector<int> columns = columnsOf(names);
    for (int i = 0; i <= ColumnCount; ++i)
        m_columns[i] = columns[size_t(i)] >= 0 ? quoted(names.at(columns[size_t(i)])) : QString();
    Statement type;
    if (const Status status = prepare(type, u"SELECT type FROM data.sqlite_schema WHERE name = ?1"_s);
        status != Status::Done)
        return status;
    sqlite3_bind_text(type, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    m_hasRowIds = false;
    // A view is left without row ids: readAll() can read it whole, but groups() refuses it.
    if (sqlite3_step(type) == SQLITE_ROW && columnText(type, 0) == u"table"_s) {
        // A table without row ids, or with a column of that name, has none to read.
        Statement rowIds;
        // The query is prepared but not run: for a table made WITHOUT ROWID that already fails, as
        // it has no such column.
        m_hasRowIds =
            prepare(rowIds, u"SELECT _rowid_ FROM data.%1"_s.arg(quoted(m_table))) == Status::Done &&
            !columns.empty();
        // A user's column named _rowid_, in upper or lower case, hides the built-in one, and its
        // values need not be unique.
        for (const QString &column : std::as_const(names))
            m_hasRowIds = m_hasRowIds && column.compare(u"_rowid_"_s, Qt::CaseInsensitive) != 0;
        // A failed trial above is an answer, not an error, so its message is cleared.
        m_error.clear();
    }
    m_columnsOf = m_table;
    // No statement may be running when side tables are dropped.
    sqlite3_reset(type);
    return attachSide();
}

// Tries the kept file, then that file made anew, then a temporary database, and takes the first
// that works. On success the side data either matches the file's identity or has been emptied.
RowSource::Status SqliteRowSource::attachSide()
{
    m_groupsBuilt = -1;
    m_groups.clear();
    m_keysBuilt.clear();
    // A connection holds one database under a name, so the old side goes before another is
    // attached.
    if (m_sideAttached)
        sqlite3_exec(m_db, "DETACH side", nullptr, nullptr, nullptr);
    m_sideAttached = false;
    QByteArray side; // empty: a temporary database that goes with the connection
    // Without a folder, or when it cannot be made, the name stays empty and only the temporary
    // database is tried.
    if (!m_sideDirectory.isEmpty() && makePrivateFolder(m_sideDirectory))
        side = QFile::encodeName(sideFileName(m_sideDirectory, m_path, m_table));
    // The kept side file; a file there that is no database (broken, or not ours) made anew
    // once; then a temporary one, when the folder cannot be written (a full disk, no rights).
    const QByteArray tries[] = {side, side, QByteArray()};
    // Attempts 0 and 1 share a name, 2 has the empty one. A broken file leads from 0 to 1, any
    // other failure from 0 to 2, and without a folder the loop starts at 2.
    for (int attempt = side.isEmpty() ? 2 : 0; attempt < 3; ++attempt) {
        const QByteArray &name = tries[attempt];
        // A new side file readable by the user alone, as its journal then is too.
        if (!name.isEmpty()) {
            // O_EXCL leaves an existing file alone, so the mode applies only to one made here.
            // SQLite takes the empty file for a new database.
            if (const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                fd >= 0)
                ::close(fd);
        }
        Statement attach;
        if (const Status status = prepare(attach, u"ATTACH ?1 AS side"_s); status != Status::Done)
            return status;
        sqlite3_bind_text(attach, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        int code = sqlite3_step(attach);
        // Making the table and reading the schema touch the file's content, so one that is no
        // database shows here and not at a later statement.
        if (code == SQLITE_DONE)
            code = sqlite3_exec(m_db,
                                "CREATE TABLE IF NOT EXISTS side.zarvel_meta(name TEXT PRIMARY KEY, value);"
                                "SELECT count(*) FROM side.sqlite_schema",
                                nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            m_sideAttached = true;
            break;
        }
        attach.reset();
        sqlite3_exec(m_db, "DETACH side", nullptr, nullptr, nullptr);
        const int primary = code & 0xFF;
        if (attempt == 0 && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)) {
            // The companions go as well: a journal or log left behind could be applied to the new
            // file.
            for (const char *suffix : {"", "-journal", "-wal", "-shm"})
                ::unlink((name + suffix).constData());
        } else if (attempt == 0) {
            ++attempt; // not a broken file: making it anew would not help
        }
        // The temporary database was the last resort, so its failure is returned.
        if (name.isEmpty())
            return sqliteFail(code);
    }
    // Side data of another state of the file is dropped.
    const QByteArray identity = fileIdentity(m_path);
    Statement known;
    if (const Status status = prepare(known, u"SELECT value FROM side.zarvel_meta WHERE name = 'identity'"_s);
        status != Status::Done)
        return status;
    // Compared as bytes, the way dropSideData() stored it. A new side file has no such row and
    // counts as different, which gets the identity stored.
    const bool same = sqlite3_step(known) == SQLITE_ROW &&
                      QByteArrayView(static_cast<const char *>(sqlite3_column_blob(known, 0)),
                                     sqlite3_column_bytes(known, 0)) == identity;
    // A read still running would keep the tables from being dropped.
    sqlite3_reset(known);
    if (!same)
        return dropSideData(identity);
    return Status::Done;
}

// Empties the side database of all but zarvel_meta and records the file state that new data will
// belong to. The identity is written last: if a DROP fails, the old one stays and still differs at
// the next attach.
RowSource::Status SqliteRowSource::dropSideData(const QByteArray &identity)
{
    m_groupsBuilt = -1;
    m_groups.clear();
    m_keysBuilt.clear();
    QStringList tables;
    {
        // In a block of its own, so the listing is finalized before the drops; SQLite refuses to
        // drop a table while a statement is reading.
        Statement list;
        if (const Status status = prepare(list, u"SELECT name FROM side.sqlite_schema WHERE type = 'table'"
                                                " AND name <> 'zarvel_meta'"_s);
            status != Status::Done)
            return status;
        while (sqlite3_step(list) == SQLITE_ROW)
            tables.append(columnText(list, 0));
    }
    for (const QString &table : std::as_const(tables)) {
        if (const int code =
                sqlite3_exec(m_db, u"DROP TABLE side.%1"_s.arg(quoted(table)).toUtf8().constData(), nullptr,
                             nullptr, nullptr);
            code != SQLITE_OK)
            return sqliteFail(code);
    }
    Statement store;
    if (const Status status =
            prepare(store, u"INSERT OR REPLACE INTO side.zarvel_meta VALUES ('identity', ?1)"_s);
        status != Status::Done)
        return status;
    sqlite3_bind_blob(store, 1, identity.constData(), int(identity.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(store);
    return step == SQLITE_DONE ? Status::Done : sqliteFail(step);
}

// Run before groups and keys made earlier are used again. The data version moves when another
// connection commits to the file, not through this connection's own statements.
RowSource::Status SqliteRowSource::checkUnchanged()
{
    qint64 version = 0;
    if (const Status status = readDataVersion(&version); status != Status::Done)
        return status;
    // The own writes are counted off only when the version differs, since the second test is
    // skipped otherwise.
    if (version == m_dataVersion || tookOwnWrites(version))
        return Status::Done;
    // Rows another program wrote: what was counted and sorted no longer holds.
    dropSideData(fileIdentity(m_path));
    // Fails instead of counting again here: the group numbers and positions the caller holds may
    // no longer mean the same rows.
    return fail(
        u"Die Tabelle „%1“ hat sich geändert, während sie gezeigt wurde; sie muss neu gelesen werden"_s.arg(
            m_table));
}

bool SqliteRowSource::tookOwnWrites(qint64 version)
{
    // A text written over changes no group nor count: the side data holds. Its sort keys keep
    // the row where the list shows it until the next sort.
    if (m_ownWrites->exchange(0) <= 0)
        return false;
    // The version just seen becomes the one to compare with; otherwise the next call would find it
    // changed again.
    m_dataVersion = version;
    return true;
}

// Gives ColumnCount + 1 expressions whatever the table has, so a column of the list sits at the
// same index in each result. One the table lacks is NULL and reads as an empty text.
QString SqliteRowSource::selectList(const QString &prefix) const
{
    QStringList list;
    for (int i = 0; i <= ColumnCount; ++i)
        list.append(m_columns[i].isEmpty() ? u"NULL"_s : prefix + m_columns[i]);
    return list.join(u", "_s);
}

// Hands the rows to the sink in row-id order, or as SQLite gives them when there are no ids. A
// stop or an error empties the sink, so it does not keep half a table.
RowSource::Status SqliteRowSource::readAll(ModuleTableSink &sink, const Progress &progress)
{
    sink.clear();
    if (const Status status = readColumns(); status != Status::Done)
        return status;
    qint64 total = 0;
    if (m_hasRowIds) {
        Statement last;
        // The largest row id serves as the total because it is found without reading the whole
        // table. Progress is reported as the current row id, so gaps in the ids do not spoil the
        // scale.
        if (prepare(last, u"SELECT max(_rowid_) FROM data.%1"_s.arg(quoted(m_table))) == Status::Done &&
            sqlite3_step(last) == SQLITE_ROW)
            total = sqlite3_column_int64(last, 0);
    }
    Statement select;
    const QString order = m_hasRowIds ? u" ORDER BY _rowid_"_s : QString();
    const QString rowId = m_hasRowIds ? u"_rowid_"_s : u"0"_s;
    // One arg() call fills in all four parts and does not search what it inserts; with chained
    // calls a column named %3 would itself be replaced.
    if (const Status status = prepare(
            select, u"SELECT %1, %2 FROM data.%3%4"_s.arg(rowId, selectList({}), quoted(m_table), order));
        status != Status::Done)
        return status;
    RowTexts texts;
    qint64 count = 0;
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        // The row id is at index 0 of the result, so the list's columns start at 1.
        for (int i = 0; i <= ColumnCount; ++i)
            texts.set(i, columnText(select, i + 1));
        sink.appendRow(texts.group(), texts.views());
        if (++count % ProgressRows == 0) {
            const qint64 done = m_hasRowIds ? sqlite3_column_int64(select, 0) : count;
            if (runProgress(progress, done, std::max(total, done)) != Status::Done) {
                sink.clear();
                return Status::Cancelled;
            }
        }
    }
    if (step != SQLITE_DONE) {
        sink.clear();
        return sqliteFail(step);
    }
    return Status::Done;
}

// Takes the groups from memory, else from the side database, else from a scan in row-id order.
// Groups are numbered as they first appear and their rows from 0: captions B, A, B give group 0
// for B with places 0 and 1, and group 1 for A with place 0.
RowSource::Status SqliteRowSource::groups(std::vector<Group> *groups, const Progress &progress)
{
    groups->clear();
    if (const Status status = readColumns(); status != Status::Done)
        return status;
    if (!m_hasRowIds)
        return fail(u"„%1“ hat keine Zeilennummern und lässt sich nur ganz lesen"_s.arg(m_table));
    // A finished scan of an empty table leaves 0 here; -1 means there has been none.
    if (m_groupsBuilt >= 0) {
        *groups = m_groups;
        return Status::Done;
    }
    // Noted before the rows are read, so that checkUnchanged() sees a commit that comes in later.
    if (const Status status = readDataVersion(&m_dataVersion); status != Status::Done)
        return status;
    // Groups made on an earlier run of the same file: the index is made last, so it tells they
    // are whole.
    if (const Status status = loadSideGroups(); status != Status::Cancelled) {
        // Cancelled stands here for no finished groups in the side database and leads on to the
        // scan; other failures are returned.
        if (status == Status::Done)
            *groups = m_groups;
        return status;
    }
    // Each row's group and its place in it, kept beside the user's table.
    const QByteArray setUp = QByteArray(sideRowsSchema()) + "BEGIN";
    // The tables are made before the transaction that fills them begins. A rollback leaves them
    // empty and without the index, so the next call scans again.
    if (const int code = sqlite3_exec(m_db, setUp.constData(), nullptr, nullptr, nullptr); code != SQLITE_OK)
        return sqliteFail(code);
    // The status passed in is worked out before the ROLLBACK runs, so sqliteFail() still reads the
    // message of the statement that failed.
    const auto rollback = [this](Status status) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_groups.clear();
        return status;
    };
    qint64 total = 0;
    Statement last;
    if (prepare(last, u"SELECT max(_rowid_) FROM data.%1"_s.arg(quoted(m_table))) == Status::Done &&
        sqlite3_step(last) == SQLITE_ROW)
        total = sqlite3_column_int64(last, 0);
    Statement scan, insert;
    const QString group = m_columns[GroupColumn].isEmpty() ? u"NULL"_s : m_columns[GroupColumn];
    if (const Status status =
            prepare(scan, u"SELECT _rowid_, %1 FROM data.%2 ORDER BY _rowid_"_s.arg(group, quoted(m_table)));
        status != Status::Done)
        return rollback(status);
    if (const Status status = prepare(insert, u"INSERT INTO side.zarvel_rows VALUES (?1, ?2, ?3)"_s);
        status != Status::Done)
        return rollback(status);
    // Finds a caption's group number. NULL and the empty text both read as empty and share one
    // group.
    QHash<QString, qsizetype> index;
    m_groups.clear();
    qint64 count = 0;
    int step;
    while ((step = sqlite3_step(scan)) == SQLITE_ROW) {
        const qint64 rowId = sqlite3_column_int64(scan, 0);
        const QString caption = columnText(scan, 1);
        auto found = index.constFind(caption);
        if (found == index.cend()) {
            found = index.insert(caption, qsizetype(m_groups.size()));
            m_groups.push_back({caption, 0});
        }
        Group &g = m_groups[size_t(*found)];
        sqlite3_bind_int64(insert, 1, rowId);
        sqlite3_bind_int64(insert, 2, *found);
        // The count so far is the row's place, and only then goes up, so places run without gaps
        // and rows() can ask for them by range.
        sqlite3_bind_int64(insert, 3, g.rows++);
        if (const int code = sqlite3_step(insert); code != SQLITE_DONE)
            return rollback(sqliteFail(code));
        sqlite3_reset(insert);
        if (++count % ProgressRows == 0 &&
            runProgress(progress, rowId, std::max(total, rowId)) != Status::Done)
            return rollback(Status::Cancelled);
    }
    if (step != SQLITE_DONE)
        return rollback(sqliteFail(step));
    Statement keep;
    if (const Status status = prepare(keep, u"INSERT INTO side.zarvel_groups VALUES (?1, ?2, ?3)"_s);
        status != Status::Done)
        return rollback(status);
    // The index in the vector is the number stored, the same one the rows carry in grp.
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const QByteArray caption = m_groups[g].caption.toUtf8();
        sqlite3_bind_int64(keep, 1, qint64(g));
        sqlite3_bind_text(keep, 2, caption.constData(), int(caption.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(keep, 3, m_groups[g].rows);
        if (const int code = sqlite3_step(keep); code != SQLITE_DONE)
            return rollback(sqliteFail(code));
        sqlite3_reset(keep);
    }
    // Index and COMMIT come last and together, so finding the index later proves that the rows and
    // the groups were both written.
    if (const int code = sqlite3_exec(m_db, (QByteArray(sidePlaceIndex()) + "; COMMIT").constData(), nullptr,
                                      nullptr, nullptr);
        code != SQLITE_OK)
        return rollback(sqliteFail(code));
    m_groupsBuilt = count;
    *groups = m_groups;
    return Status::Done;
}

RowSource::Status SqliteRowSource::readDataVersion(qint64 *version)
{
    Statement statement;
    if (const Status status = prepare(statement, u"PRAGMA data.data_version"_s); status != Status::Done)
        return status;
    if (const int step = sqlite3_step(statement); step != SQLITE_ROW)
        return sqliteFail(step);
    *version = sqlite3_column_int64(statement, 0);
    return Status::Done;
}

// Looks for a table or an index by its name; an error also answers no.
bool SqliteRowSource::sideHas(const QString &index)
{
    Statement statement;
    if (prepare(statement, u"SELECT 1 FROM side.sqlite_schema WHERE name = ?1"_s) != Status::Done)
        return false;
    const QByteArray name = index.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    return sqlite3_step(statement) == SQLITE_ROW;
}

RowSource::Status SqliteRowSource::loadSideGroups()
{
    if (!sideHas(u"zarvel_rows_place"_s))
        return Status::Cancelled;
    Statement load;
    if (const Status status = prepare(load, u"SELECT caption, rows FROM side.zarvel_groups ORDER BY grp"_s);
        status != Status::Done)
        return status;
    m_groups.clear();
    qint64 count = 0;
    int step;
    // Read in the order of grp, so each group's index in the vector is again its number in
    // zarvel_rows.
    while ((step = sqlite3_step(load)) == SQLITE_ROW) {
        m_groups.push_back({columnText(load, 0), sqlite3_column_int64(load, 1)});
        count += m_groups.back().rows;
    }
    if (step != SQLITE_DONE) {
        m_groups.clear();
        return sqliteFail(step);
    }
    // The sum of the groups' rows is the number the scan had counted, and ensureKeys() takes it
    // for its progress.
    m_groupsBuilt = count;
    return Status::Done;
}

bool SqliteRowSource::hasKeys(const Order &order)
{
    if (order.kind == Order::Unsorted)
        return true;
    // Comes first because it attaches the side database asked below.
    if (readColumns() != Status::Done || !m_hasRowIds)
        return false;
    if (m_keysBuilt.contains({int(order.kind), order.column}))
        return true;
    // Keys count only with finished groups beside them, as both rows() and lookup() need the
    // groups first.
    return sideHas(u"zarvel_rows_place"_s) && sideHas(keyTable(order) + u"_first"_s);
}

RowSource::Status SqliteRowSource::prepareOrder(const Order &order, const Progress &progress)
{
    // Groups come before keys because the keys are read through zarvel_rows; the copy itself is
    // not used further.
    std::vector<Group> known;
    if (const Status status = groups(&known, progress); status != Status::Done)
        return status;
    if (order.kind == Order::Unsorted)
        return Status::Done;
    if (order.column < 0 || order.column >= ColumnCount)
        return fail(u"Keine solche Spalte: %1"_s.arg(order.column));
    return ensureKeys(order, progress);
}

// The direction is not part of the name: kind 2 on column 3 gives zarvel_keys_2_3 both ascending
// and descending, so turning a sort round needs no new keys.
QString SqliteRowSource::keyTable(const Order &order) const
{
    return u"zarvel_keys_%1_%2"_s.arg(int(order.kind)).arg(order.column);
}

RowSource::Status SqliteRowSource::ensureKeys(const Order &order, const Progress &progress)
{
    const std::pair<int, int> id{int(order.kind), order.column};
    if (m_keysBuilt.contains(id))
        return Status::Done;
    const QString table = keyTable(order);
    // Keys made on an earlier run: the groups of each lookup key are made last.
    if (sideHas(table + u"_first"_s)) {
        m_keysBuilt.insert(id);
        return Status::Done;
    }
    // The keys are read in row-id order into a table of the connection's temporary database
    // (so the side file keeps no pages of it), then copied in sort order
    // into one whose primary key is the order itself: each key is kept once, and a range in
    // either direction is a walk along it (ties of a descending key sorted by row id as it goes).
    const QString setUp = u"DROP TABLE IF EXISTS side.%1; DROP TABLE IF EXISTS temp.%1_read;"
                          "CREATE TABLE temp.%1_read(rid INTEGER PRIMARY KEY, grp INTEGER NOT NULL,"
                          " key NOT NULL, first INTEGER NOT NULL);"
                          "BEGIN"_s.arg(table);
    // The key column has no declared type, so dates and numbers stay integers and text keys stay
    // blobs, which SQLite compares byte by byte.
    if (const int code = sqlite3_exec(m_db, setUp.toUtf8().constData(), nullptr, nullptr, nullptr);
        code != SQLITE_OK)
        return sqliteFail(code);
    const auto rollback = [this](Status status) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    };
    {
        // In a block so that both statements are finalized before the script below drops the
        // temporary table.
        Statement scan, insert;
        // A column the table lacks gives every row the same key, and the row id alone decides the
        // order.
        const QString column =
            m_columns[order.column].isEmpty() ? u"NULL"_s : u"t."_s + m_columns[order.column];
        // Both tables are keyed by row id, so this order lets them be walked side by side and the
        // temporary table grow at its end.
        if (const Status status =
                prepare(scan, u"SELECT r.rid, r.grp, %1 FROM side.zarvel_rows r JOIN data.%2 t"
                              " ON t._rowid_ = r.rid ORDER BY r.rid"_s.arg(column, quoted(m_table)));
            status != Status::Done)
            return rollback(status);
        if (const Status status =
                prepare(insert, u"INSERT INTO temp.%1_read VALUES (?1, ?2, ?3, ?4)"_s.arg(table));
            status != Status::Done)
            return rollback(status);
        // The list's own reading of each text, so the keys order as the list would.
        const TGroupListSortKey keys(order.kind == Order::Date       ? TGroupListColumn::stDate
                                     : order.kind == Order::Numeric  ? TGroupListColumn::stNumeric
                                     : order.kind == Order::TextCase ? TGroupListColumn::stText
                                                                     : TGroupListColumn::stTextNoCase);
        qint64 count = 0;
        int step;
        while ((step = sqlite3_step(scan)) == SQLITE_ROW) {
            const QString text = columnText(scan, 2);
            sqlite3_bind_int64(insert, 1, sqlite3_column_int64(scan, 0));
            sqlite3_bind_int64(insert, 2, sqlite3_column_int64(scan, 1));
            // Text orders by a byte string, dates and numbers by an integer; one table never mixes
            // the two.
            if (order.kind == Order::Text || order.kind == Order::TextCase) {
                const QByteArray key = compactKey(keys.textKey(text));
                // An empty text is an empty key, never NULL: it sorts first, as in the list.
                sqlite3_bind_blob(insert, 3, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(insert, 3, keys.value(text));
            }
            // Stored beside the sort key so that lookup() compares a number and need not read the
            // texts again.
            sqlite3_bind_int(insert, 4, TGroupListSortKey::lookupKey(text));
            if (const int code = sqlite3_step(insert); code != SQLITE_DONE)
                return rollback(sqliteFail(code));
            sqlite3_reset(insert);
            // The reading is about half of the work, the ordered copy and its index the rest.
            if (++count % ProgressRows == 0 &&
                runProgress(progress, count, 2 * m_groupsBuilt) != Status::Done)
                return rollback(Status::Cancelled);
        }
        if (step != SQLITE_DONE)
            return rollback(sqliteFail(step));
    }
    // The copy arrives in primary-key order. The _first table lists the groups that hold each
    // lookup key: rows of groups 0, 0 and 2 with key 65 give (65, 0) and (65, 2). It is committed
    // together with the keys, so its presence means they are whole.
    const QString ordered =
        u"CREATE TABLE side.%1(grp INTEGER NOT NULL, key NOT NULL, rid INTEGER NOT NULL,"
        " first INTEGER NOT NULL, PRIMARY KEY(grp, key, rid)) WITHOUT ROWID;"
        "INSERT INTO side.%1 SELECT grp, key, rid, first FROM temp.%1_read ORDER BY grp, key, rid;"
        "CREATE TABLE side.%1_first(first INTEGER NOT NULL, grp INTEGER NOT NULL, PRIMARY KEY(first, grp))"
        " WITHOUT ROWID;"
        "INSERT INTO side.%1_first SELECT DISTINCT first, grp FROM temp.%1_read ORDER BY first, grp;"
        "DROP TABLE temp.%1_read; COMMIT"_s.arg(table);
    // A temporary table left after the rollback is dropped by the next call's set-up.
    if (const int code = sqlite3_exec(m_db, ordered.toUtf8().constData(), nullptr, nullptr, nullptr);
        code != SQLITE_OK)
        return rollback(sqliteFail(code));
    m_keysBuilt.insert(id);
    // With 10000 rows the total is 20000: reading reports 4096 first, and this last report is
    // 20000. A stop answered here returns Cancelled, yet the keys are committed and noted, so the
    // next call finds them.
    return runProgress(progress, 2 * m_groupsBuilt, 2 * m_groupsBuilt);
}

// Reads up to count rows of a group from position first. Unsorted rows are found by their stored
// place, sorted ones by walking the key table; both join the user's table for the texts.
RowSource::Status SqliteRowSource::rows(qsizetype group, qint64 first, qint64 count, const Order &order,
                                        std::vector<Row> *rows, const Progress &progress)
{
    rows->clear();
    // Without groups there is no version to compare with; groups() below makes or loads them and
    // notes it.
    if (m_groupsBuilt >= 0) {
        if (const Status status = checkUnchanged(); status != Status::Done)
            return status;
    }
    std::vector<Group> known;
    if (const Status status = groups(&known, progress); status != Status::Done)
        return status;
    // A range past the group's end passes this check and gives fewer rows, or none.
    if (group < 0 || group >= qsizetype(known.size()) || first < 0 || count < 0)
        return fail(u"Keine solchen Zeilen: Gruppe %1, ab Zeile %2"_s.arg(group).arg(first));
    Statement select;
    if (order.kind == Order::Unsorted) {
        // The index on group and place leads to the first row directly, however far down it lies.
        if (const Status status = prepare(
                select, u"SELECT r.rid, %1 FROM side.zarvel_rows r JOIN data.%2 t ON t._rowid_ = r.rid"
                        " WHERE r.grp = ?1 AND r.pos >= ?2 ORDER BY r.pos LIMIT ?3"_s.arg(selectList(u"t."_s),
                                                                                          quoted(m_table)));
            status != Status::Done)
            return status;
    } else {
        if (order.column < 0 || order.column >= ColumnCount)
            return fail(u"Keine solche Spalte: %1"_s.arg(order.column));
        if (const Status status = ensureKeys(order, progress); status != Status::Done)
            return status;
        // Equal keys go by rising row id in both directions: ids 1, 2, 3 with keys 5, 7, 5 give 1,
        // 3, 2 ascending and 2, 1, 3 descending. OFFSET steps over the rows before first, so a
        // block far down costs more.
        if (const Status status =
                prepare(select, u"SELECT k.rid, %1 FROM side.%2 k JOIN data.%3 t ON t._rowid_ = k.rid"
                                " WHERE k.grp = ?1 ORDER BY k.key %4, k.rid LIMIT ?3 OFFSET ?2"_s.arg(
                                    selectList(u"t."_s), keyTable(order), quoted(m_table),
                                    order.descending ? u"DESC"_s : u"ASC"_s));
            status != Status::Done)
            return status;
    }
    // Both statements number their parameters alike, so one set of bindings serves either.
    sqlite3_bind_int64(select, 1, group);
    sqlite3_bind_int64(select, 2, first);
    sqlite3_bind_int64(select, 3, count);
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        Row &row = rows->emplace_back();
        row.id = sqlite3_column_int64(select, 0);
        // The group's text is selected as well but not copied, as the caller named the group.
        for (int i = 0; i < ColumnCount; ++i)
            row.texts[i] = columnText(select, i + 1);
    }
    if (step != SQLITE_DONE) {
        rows->clear();
        return sqliteFail(step);
    }
    return Status::Done;
}

// Searches from a place onwards, first in its group, then in later groups that hold the key. It
// does not wrap round: with no match up to the last group, found stays empty and the status is
// Done.
RowSource::Status SqliteRowSource::lookup(char16_t key, const Order &order, Place from,
                                          std::optional<Place> *found)
{
    found->reset();
    // Before the first sort there is no sort column, and nothing is found.
    if (order.kind == Order::Unsorted || key == 0)
        return Status::Done;
    if (m_groupsBuilt >= 0) {
        if (const Status status = checkUnchanged(); status != Status::Done)
            return status;
    }
    std::vector<Group> known;
    if (const Status status = groups(&known); status != Status::Done)
        return status;
    if (order.column < 0 || order.column >= ColumnCount)
        return fail(u"Keine solche Spalte: %1"_s.arg(order.column));
    // Makes the keys if this order was not prepared before. No callback is passed, but the
    // interrupt flag can still stop it.
    if (const Status status = ensureKeys(order, {}); status != Status::Done)
        return status;
    const QString table = keyTable(order);
    const QString direction = order.descending ? u"DESC"_s : u"ASC"_s;
    // Rows before another in order: a smaller key (a larger one descending), or the same key
    // and a smaller row id.
    const QString before = order.descending ? u"(k.key > ?2 OR (k.key = ?2 AND k.rid < ?3))"_s
                                            : u"(k.key < ?2 OR (k.key = ?2 AND k.rid < ?3))"_s;
    Statement at, fromStart, after, nextGroup, place;
    // The text serves with and without a start row. The lookup key is ?4 in both, so the bindings
    // below need not tell them apart.
    const QString select = u"SELECT k.key, k.rid FROM side.%1 k WHERE k.grp = ?1 AND k.first = ?4 %3"
                           " ORDER BY k.key %2, k.rid LIMIT 1"_s;
    if (const Status status =
            prepare(at, u"SELECT k.key, k.rid FROM side.%1 k WHERE k.grp = ?1"
                        " ORDER BY k.key %2, k.rid LIMIT 1 OFFSET ?2"_s.arg(table, direction));
        status != Status::Done)
        return status;
    if (const Status status = prepare(fromStart, select.arg(table, direction, QString()));
        status != Status::Done)
        return status;
    // Negating the test for rows before the start leaves the start row itself and those after it.
    if (const Status status = prepare(after, select.arg(table, direction, u"AND NOT "_s + before));
        status != Status::Done)
        return status;
    // min() gives one row even when no later group has the key; its value is then NULL.
    if (const Status status =
            prepare(nextGroup,
                    u"SELECT min(f.grp) FROM side.%1_first f WHERE f.first = ?1 AND f.grp > ?2"_s.arg(table));
        status != Status::Done)
        return status;
    // The number of rows before the match is its position, counted from 0 like the first of
    // rows().
    if (const Status status =
            prepare(place, u"SELECT count(*) FROM side.%1 k WHERE k.grp = ?1 AND %2"_s.arg(table, before));
        status != Status::Done)
        return status;
    // Negative values start at the beginning; a group past the last skips the loop and finds
    // nothing.
    qsizetype group = std::max<qsizetype>(from.group, 0);
    qint64 start = std::max<qint64>(from.row, 0);
    while (group < qsizetype(known.size())) {
        // The first match at or after start in the group's order.
        sqlite3_stmt *match = fromStart;
        bool inGroup = true;
        // For instance, ascending: row ids 5, 2, 9, 4 with keys 1, 3, 3, 7 and start 2. The
        // statement at gives id 9 with key 3, and after looks at 9 and 4 only. If 4 matches, three
        // rows come before it and the answer is row 3.
        if (start > 0) {
            sqlite3_reset(at);
            sqlite3_bind_int64(at, 1, group);
            sqlite3_bind_int64(at, 2, start);
            const int step = sqlite3_step(at);
            if (step != SQLITE_ROW && step != SQLITE_DONE)
                return sqliteFail(step);
            // No row there means start lies past the group's end, so the search moves to the next
            // group with the key.
            inGroup = step == SQLITE_ROW;
            match = after;
            sqlite3_reset(match);
            if (inGroup) {
                // Passed on as SQLite holds it, so blob and integer keys need no separate
                // handling.
                sqlite3_bind_value(match, 2, sqlite3_column_value(at, 0));
                sqlite3_bind_int64(match, 3, sqlite3_column_int64(at, 1));
            }
        } else {
            // The loop may return here with the same statement for a later group, and it must be
            // rewound before it is bound again.
            sqlite3_reset(match);
        }
        if (inGroup) {
            sqlite3_bind_int64(match, 1, group);
            sqlite3_bind_int(match, 4, key);
            int step = sqlite3_step(match);
            if (step == SQLITE_ROW) {
                sqlite3_reset(place);
                sqlite3_bind_int64(place, 1, group);
                sqlite3_bind_value(place, 2, sqlite3_column_value(match, 0));
                sqlite3_bind_int64(place, 3, sqlite3_column_int64(match, 1));
                step = sqlite3_step(place);
                if (step != SQLITE_ROW)
                    return sqliteFail(step);
                *found = Place{group, sqlite3_column_int64(place, 0)};
                return Status::Done;
            }
            if (step != SQLITE_DONE)
                return sqliteFail(step);
        }
        sqlite3_reset(nextGroup);
        sqlite3_bind_int(nextGroup, 1, key);
        sqlite3_bind_int64(nextGroup, 2, group);
        const int step = sqlite3_step(nextGroup);
        if (step != SQLITE_ROW)
            return sqliteFail(step);
        if (sqlite3_column_type(nextGroup, 0) == SQLITE_NULL)
            return Status::Done;
        // Jumps over the groups without the key. The new group is searched from its first row, as
        // the start position belonged to the group asked for.
        group = qsizetype(sqlite3_column_int64(nextGroup, 0));
        start = 0;
    }
    return Status::Done;
}
