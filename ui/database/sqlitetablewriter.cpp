#include "sqlitetablewriter.h"

#include "moduletablereader.h"
#include "nativefilename.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

SqliteTableWriter::~SqliteTableWriter()
{
    sqlite3_finalize(m_insert);
    sqlite3_close_v2(m_db);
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
    const QByteArray name = NativeFileName::encode(path);
    if (QFileInfo::exists(QString::fromLocal8Bit(name)) ||
        QFileInfo(QString::fromLocal8Bit(name)).isSymLink()) {
        m_error = u"Die Datei gibt es schon; sie wird nicht überschrieben"_s;
        return false;
    }
    if (!check(sqlite3_open_v2(name.constData(), &m_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr)))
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
    const int closed = sqlite3_close_v2(std::exchange(m_db, nullptr));
    return committed && closed == SQLITE_OK;
}
