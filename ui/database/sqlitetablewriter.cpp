#include "sqlitetablewriter.h"

#include "moduletablereader.h"
#include "nativefilename.h"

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
    if (m_db) {
        sqlite3_close_v2(m_db);
        ::unlink(m_partPath.constData());
    }
}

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
    if (::lstat(m_path.constData(), &info) == 0) {
        m_error = u"the file exists already and is not overwritten"_s;
        return false;
    }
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
                          "CREATE TABLE \"Module\"(%1); BEGIN"_s.arg(columns.join(u", "_s));
    if (!check(sqlite3_exec(m_db, setUp.toUtf8().constData(), nullptr, nullptr, nullptr)))
        return false;
    return check(sqlite3_prepare_v3(m_db, "INSERT INTO \"Module\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", -1,
                                    SQLITE_PREPARE_PERSISTENT, &m_insert, nullptr));
}

void SqliteTableWriter::appendRow(QStringView group, const QStringView (&texts)[ColumnCount])
{
    if (!m_insert || !m_error.isEmpty())
        return;
    const auto bind = [this](int parameter, QStringView text) {
        sqlite3_bind_text16(m_insert, parameter, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    };
    bind(1, group);
    for (int i = 0; i < ColumnCount; ++i)
        bind(i + 2, texts[i]);
    check(sqlite3_step(m_insert));
    sqlite3_reset(m_insert);
}

void SqliteTableWriter::clear()
{
    if (m_db)
        check(sqlite3_exec(m_db, "DELETE FROM \"Module\"", nullptr, nullptr, nullptr));
}

bool SqliteTableWriter::finish()
{
    if (!m_db)
        return false;
    sqlite3_finalize(std::exchange(m_insert, nullptr));
    const bool committed =
        m_error.isEmpty() && check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    const bool closed = check(sqlite3_close_v2(std::exchange(m_db, nullptr)));
    // A link, unlike a rename, never replaces a file that took the name meanwhile.
    bool placed = false;
    if (committed && closed) {
        placed = ::link(m_partPath.constData(), m_path.constData()) == 0;
        if (!placed)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::unlink(m_partPath.constData());
    return placed;
}
