/*
 * Writes rows into a temporary SQLite file beside the target and gives it the final name only once
 * it is whole. create() must come first; it leaves a transaction open that appendRow() fills and
 * finish() commits. With a side folder set, a second database is attached to the same connection,
 * and each row's id, group index and place go there as the row is written. The two halves fail
 * differently: an error in the main file is kept in m_error and stops everything, while one in the
 * side data goes to m_sideError and only drops that data.
 */
#include "sqlitetablewriter.h"

#include "moduletablereader.h"
#include "nativefilename.h"
#include "sqliterowsource.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

SqliteTableWriter::~SqliteTableWriter()
{
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_place);
    // finish() takes m_db away, so it is still set here only when the run was broken off, and the
    // part file goes with it. A create() refused before the open leaves m_db null and deletes
    // nothing.
    if (m_db) {
        sqlite3_close_v2(m_db);
        ::unlink(m_partPath.constData());
    }
    if (!m_sidePartPath.isEmpty())
        ::unlink(m_sidePartPath.constData());
}

QString SqliteTableWriter::tableName()
{
    return u"Module"_s;
}

// Keeps the first error only, so later failures that follow from it don't hide the cause.
// SQLITE_ROW counts as a failure too: use it for statements that return no rows.
bool SqliteTableWriter::check(int code)
{
    if (code == SQLITE_OK || code == SQLITE_DONE)
        return true;
    if (m_error.isEmpty())
        m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
    return false;
}

bool SqliteTableWriter::create(const QString &path)
{
    m_path = NativeFileName::encode(path);
    struct stat info;
    // lstat() does not follow links, so even a symbolic link that leads nowhere counts as an
    // existing file.
    if (::lstat(m_path.constData(), &info) == 0) {
        m_error = u"the file exists already and is not overwritten"_s;
        return false;
    }
    // The part file lies in the target's own folder because link() in finish() cannot cross file
    // systems. For "a.db" and process 1234 it is "a.db.part1234".
    m_partPath = m_path + ".part" + QByteArray::number(::getpid());
    const int fd = ::open(m_partPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::close(fd);
    if (!check(sqlite3_open_v2(m_partPath.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr)))
        return false;
    QStringList columns;
    const QStringList &captions = ModuleTableReader::captions();
    // The group first, as a reader of the file expects to see it.
    columns.append(u"\"%1\" TEXT"_s.arg(captions.last()));
    for (int i = 0; i < ColumnCount; ++i)
        columns.append(u"\"%1\" TEXT"_s.arg(captions.at(i)));
    // A new file only: no journal to keep while it is made, the rows safe once finish() returns.
    const QString setUp = u"PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                          "CREATE TABLE \"%1\"(%2)"_s.arg(tableName(), columns.join(u", "_s));
    if (!check(sqlite3_exec(m_db, setUp.toUtf8().constData(), nullptr, nullptr, nullptr)))
        return false;
    // Side data that cannot be kept costs the file nothing: it is counted on its first opening.
    if (!m_sideDirectory.isEmpty() && !attachSide())
        dropSide();
    if (!check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr)))
        return false;
    // Seven values: the group, then the ColumnCount texts. The list must change together with
    // ColumnCount, or the statement no longer fits the table.
    return check(sqlite3_prepare_v3(m_db, "INSERT INTO \"Module\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1,
                                    SQLITE_PREPARE_PERSISTENT, &m_insert, nullptr));
}

// On false m_sideError says why, and whatever was half set up is left for dropSide(), which
// create() calls.
bool SqliteTableWriter::attachSide()
{
    const auto failed = [this] {
        m_sideError = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    };
    QDir folder(m_sideDirectory);
    if (!folder.exists() && !QDir().mkpath(m_sideDirectory)) {
        m_sideError = u"the folder %1 cannot be made"_s.arg(m_sideDirectory);
        return false;
    }
    QFile::setPermissions(m_sideDirectory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_sidePath = QFile::encodeName(
        SqliteRowSource::sideFileName(m_sideDirectory, NativeFileName::decode(m_path), tableName()));
    m_sidePartPath = m_sidePath + ".part" + QByteArray::number(::getpid());
    ::unlink(m_sidePartPath.constData());
    // Made here, readable by the user alone: the connection's file opens no new ones.
    const int fd = ::open(m_sidePartPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_sideError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::close(fd);
    sqlite3_stmt *attach = nullptr;
    // The path is bound as a value, so quotes in it need no escaping.
    if (sqlite3_prepare_v2(m_db, "ATTACH ?1 AS side", -1, &attach, nullptr) != SQLITE_OK)
        return failed();
    sqlite3_bind_text(attach, 1, m_sidePartPath.constData(), int(m_sidePartPath.size()), SQLITE_TRANSIENT);
    const int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE)
        return failed();
    const QByteArray setUp = QByteArray("PRAGMA side.journal_mode = OFF; PRAGMA side.synchronous = OFF;") +
                             SqliteRowSource::sideRowsSchema();
    if (sqlite3_exec(m_db, setUp.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_db, "INSERT INTO side.zarvel_rows VALUES (?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &m_place, nullptr) != SQLITE_OK)
        return failed();
    return true;
}

// Gives up the side data for the rest of the run. The statement is finalized first, since a
// database still in use cannot be detached. The cleared m_sidePartPath tells finish() that there
// is nothing to place.
void SqliteTableWriter::dropSide()
{
    sqlite3_finalize(std::exchange(m_place, nullptr));
    if (m_db)
        sqlite3_exec(m_db, "DETACH side", nullptr, nullptr, nullptr);
    if (!m_sidePartPath.isEmpty())
        ::unlink(m_sidePartPath.constData());
    m_sidePartPath.clear();
    m_groups.clear();
    m_groupIndex.clear();
}

// After the first main error further rows are ignored without a word; the caller learns of it from
// finish() and error().
void SqliteTableWriter::appendRow(QStringView group, const QStringView (&texts)[ColumnCount])
{
    if (!m_insert || !m_error.isEmpty())
        return;
    const auto bind = [this](int parameter, QStringView text) {
        // The length is in bytes, two for each UTF-16 unit: "abc" gives 6. SQLite copies the text,
        // as the view may not outlive the call.
        sqlite3_bind_text16(m_insert, parameter, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    };
    bind(1, group);
    for (int i = 0; i < ColumnCount; ++i)
        bind(i + 2, texts[i]);
    const bool inserted = check(sqlite3_step(m_insert));
    sqlite3_reset(m_insert);
    if (!m_place || !inserted)
        return;
    // Rows come group by group most often: the last group is tried first.
    if (m_lastGroup < 0 || m_groups[size_t(m_lastGroup)].first != group) {
        const QString caption = group.toString();
        auto found = m_groupIndex.constFind(caption);
        if (found == m_groupIndex.cend()) {
            found = m_groupIndex.insert(caption, qint64(m_groups.size()));
            m_groups.emplace_back(caption, 0);
        }
        m_lastGroup = *found;
    }
    // Read before m_place runs, as its own insert can change the connection's last row id.
    sqlite3_bind_int64(m_place, 1, sqlite3_last_insert_rowid(m_db));
    sqlite3_bind_int64(m_place, 2, m_lastGroup);
    // The place counts from 0 and the counter ends as the group's row count. Rows of groups A, A,
    // B, A get group and place 0/0, 0/1, 1/0, 0/2.
    sqlite3_bind_int64(m_place, 3, m_groups[size_t(m_lastGroup)].second++);
    const int placed = sqlite3_step(m_place);
    sqlite3_reset(m_place);
    if (placed != SQLITE_DONE) {
        // Fetched before dropSide(), whose own calls on the connection would replace the message.
        m_sideError = QString::fromUtf8(sqlite3_errmsg(m_db));
        dropSide();
    }
}

void SqliteTableWriter::clear()
{
    if (m_db)
        check(sqlite3_exec(m_db, "DELETE FROM \"Module\"", nullptr, nullptr, nullptr));
    if (m_place && sqlite3_exec(m_db, "DELETE FROM side.zarvel_rows", nullptr, nullptr, nullptr) != SQLITE_OK)
        dropSide();
    m_groups.clear();
    m_groupIndex.clear();
    // Without this the next appendRow() would index the emptied m_groups.
    m_lastGroup = -1;
}

bool SqliteTableWriter::finish()
{
    if (!m_db)
        return false;
    // Open statements would keep the connection alive past sqlite3_close_v2().
    sqlite3_finalize(std::exchange(m_insert, nullptr));
    if (m_place && m_error.isEmpty() && !finishSide())
        dropSide();
    sqlite3_finalize(std::exchange(m_place, nullptr));
    const bool committed =
        m_error.isEmpty() && check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    // m_db is null by the time check() looks, so a failure is worded from the code alone.
    const bool closed = check(sqlite3_close_v2(std::exchange(m_db, nullptr)));
    // A link, unlike a rename, never replaces a file that took the name meanwhile.
    bool placed = false;
    if (committed && closed) {
        placed = ::link(m_partPath.constData(), m_path.constData()) == 0;
        if (!placed)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::unlink(m_partPath.constData());
    if (!placed || m_sidePartPath.isEmpty()) {
        if (!m_sidePartPath.isEmpty())
            ::unlink(m_sidePartPath.constData());
        m_sidePartPath.clear();
        return placed;
    }
    // The side data stands for the file as it is now, and takes its name once it says so.
    sqlite3 *side = nullptr;
    // Taken after the commit, the close and the unlink, the last steps here that touch the file.
    const QByteArray identity = SqliteRowSource::fileIdentity(NativeFileName::decode(m_path));
    sqlite3_stmt *store = nullptr;
    bool kept =
        sqlite3_open_v2(m_sidePartPath.constData(), &side, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(side, "CREATE TABLE zarvel_meta(name TEXT PRIMARY KEY, value)", nullptr, nullptr,
                     nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(side, "INSERT INTO zarvel_meta VALUES ('identity', ?1)", -1, &store, nullptr) ==
            SQLITE_OK;
    if (kept) {
        sqlite3_bind_blob(store, 1, identity.constData(), int(identity.size()), SQLITE_TRANSIENT);
        kept = sqlite3_step(store) == SQLITE_DONE;
    }
    if (!kept)
        m_sideError = QString::fromUtf8(side ? sqlite3_errmsg(side) : "out of memory");
    sqlite3_finalize(store);
    sqlite3_close_v2(side);
    // Unlike link() above, rename() replaces side data left under this name.
    if (kept && ::rename(m_sidePartPath.constData(), m_sidePath.constData()) != 0) {
        m_sideError = QString::fromLocal8Bit(std::strerror(errno));
        kept = false;
    }
    if (!kept)
        ::unlink(m_sidePartPath.constData());
    m_sidePartPath.clear();
    // Side data that failed does not change the result.
    return placed;
}

// Runs inside the open transaction, so the groups are committed with the rows.
bool SqliteTableWriter::finishSide()
{
    sqlite3_stmt *keep = nullptr;
    bool done = sqlite3_prepare_v2(m_db, "INSERT INTO side.zarvel_groups VALUES (?1, ?2, ?3)", -1, &keep,
                                   nullptr) == SQLITE_OK;
    for (size_t g = 0; done && g < m_groups.size(); ++g) {
        const QByteArray caption = m_groups[g].first.toUtf8();
        // The index is the one appendRow() stored with each row; A, A, B, A gives 0 with 3 rows
        // and 1 with 1.
        sqlite3_bind_int64(keep, 1, qint64(g));
        sqlite3_bind_text(keep, 2, caption.constData(), int(caption.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(keep, 3, m_groups[g].second);
        done = sqlite3_step(keep) == SQLITE_DONE;
        sqlite3_reset(keep);
    }
    sqlite3_finalize(keep);
    done =
        done && sqlite3_exec(m_db, SqliteRowSource::sidePlaceIndex(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done)
        m_sideError = QString::fromUtf8(sqlite3_errmsg(m_db));
    return done;
}
