/*
 * Writes one changed cell into a table of an SQLite file, and refuses when no row holds the texts
 * the change was made from. write() has open() connect on first use and keeps that connection;
 * open() also maps the table's columns to fixed slots, which the select list, the comparison and
 * the update all go by. Each change is one transaction: find the row, compare it, update it, read
 * the value back, commit. sqliteFail() turns result codes into messages and must run before
 * another call on the connection replaces the error text.
 */
#include "sqliterowwriter.h"

#include "nativefilename.h"
#include "rowtexts.h"
#include "sqlidentifier.h"
#include "sqlitetext.h"

#include <QStringList>

#include <sqlite3.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    // The bytes die with this function, so SQLITE_TRANSIENT has SQLite take its own copy. A null
    // QString is bound as empty text, not as NULL; write() binds NULL separately.
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

} // namespace

// A prepared statement, finalized when it goes.
class SqliteRowWriter::Statement
{
public:
    Statement() = default;
    // Finalizing a null pointer does nothing, so a statement whose prepare failed may go the same
    // way.
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt **place() { return &m_statement; }
    operator sqlite3_stmt *() const { return m_statement; }

private:
    sqlite3_stmt *m_statement = nullptr;
};

SqliteRowWriter::SqliteRowWriter(QString path, QString table)
    : m_path(std::move(path)), m_table(std::move(table))
{}

SqliteRowWriter::~SqliteRowWriter()
{
    // The _v2 form also accepts a connection with unfinalized statements and frees it once the
    // last is finalized. open() relies on this, as its failure paths close while its local
    // statements still exist.
    sqlite3_close_v2(m_db);
}

RowWriter::Status SqliteRowWriter::sqliteFail(int code)
{
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    const QString detail =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return fail(u"Die Datei ist von einem anderen Programm gesperrt; die Änderung wurde nicht "
                    u"gespeichert (%1)"_s.arg(detail));
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN)
        return fail(
            u"Die Datei kann nicht geschrieben werden; die Änderung wurde nicht gespeichert (%1)"_s.arg(
                detail));
    return fail(u"Die Änderung kann nicht in die Datei geschrieben werden: %1"_s.arg(detail));
}

RowWriter::Status SqliteRowWriter::prepare(Statement &statement, const QString &sql)
{
    const QByteArray bytes = sql.toUtf8();
    if (const int code =
            sqlite3_prepare_v2(m_db, bytes.constData(), int(bytes.size()), statement.place(), nullptr);
        code != SQLITE_OK)
        return sqliteFail(code);
    return Status::Done;
}

RowWriter::Status SqliteRowWriter::open()
{
    // Columns are read once per connection. After a failure m_db is null again, so the next
    // write() starts over.
    if (m_db)
        return Status::Done;
    // The file as it is: never created, and opened for writing only now that a change is to go in.
    sqlite3 *db = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own locking, so two threads must not use one
    // writer at the same time.
    const int code = sqlite3_open_v2(NativeFileName::encode(m_path).constData(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db = db;
    if (code != SQLITE_OK) {
        const Status status = sqliteFail(code);
        // SQLite usually hands out a handle even when opening fails. It carries the error text, so
        // it is closed only after sqliteFail() has read it.
        sqlite3_close_v2(std::exchange(m_db, nullptr));
        return status;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyMs);
    const auto failOpen = [this](const QString &message) {
        sqlite3_close_v2(std::exchange(m_db, nullptr));
        return fail(message);
    };
    // SQLite may fall back to a read-only connection when the file cannot be written, and still
    // report success.
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return failOpen(u"Die Datei ist schreibgeschützt; die Änderung wurde nicht gespeichert"_s);
    Statement type;
    if (prepare(type, u"SELECT type FROM main.sqlite_schema WHERE name = ?1"_s) != Status::Done) {
        const QString why = m_error;
        return failOpen(why);
    }
    bindText(type, 1, m_table);
    const int step = sqlite3_step(type);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        const Status status = sqliteFail(step);
        const QString why = m_error;
        sqlite3_reset(type);
        failOpen(why);
        return status;
    }
    if (step != SQLITE_ROW || sqliteText(type, 0) != u"table"_s) {
        sqlite3_reset(type);
        return failOpen(
            u"„%1“ ist eine Sicht, keine Tabelle; Änderungen können nicht gespeichert werden"_s.arg(m_table));
    }
    // A statement left on a row keeps its read lock on the file, hence the reset as soon as the
    // answer is known.
    sqlite3_reset(type);
    Statement info;
    if (prepare(info, u"SELECT name FROM pragma_table_info(?1)"_s) != Status::Done) {
        const QString why = m_error;
        return failOpen(why);
    }
    bindText(info, 1, m_table);
    QStringList names;
    while (sqlite3_step(info) == SQLITE_ROW)
        names.append(sqliteText(info, 0));
    sqlite3_reset(info);
    bool rowIds = true;
    // A real column named _rowid_ hides the row id under that name, and an update by it could then
    // hit several rows.
    for (const QString &name : std::as_const(names))
        rowIds = rowIds && name.compare(u"_rowid_"_s, Qt::CaseInsensitive) != 0;
    Statement probe;
    // Compiling is the whole test: without row ids the name is unknown and prepare fails. The
    // probe is never stepped.
    if (!rowIds || prepare(probe, u"SELECT _rowid_ FROM main.%1 LIMIT 0"_s.arg(quotedIdentifier(m_table))) !=
                       Status::Done)
        return failOpen(
            u"Die Tabelle „%1“ hat keine Zeilennummern; Änderungen können nicht gespeichert werden"_s.arg(
                m_table));
    // A slot the table has no column for comes back negative and is kept as an empty name, which
    // the rest of the class reads as absent.
    const std::vector<int> columns = RowSource::columnsOf(names);
    for (int i = 0; i <= ColumnCount; ++i)
        m_columns[i] = columns[size_t(i)] >= 0 ? quotedIdentifier(names.at(columns[size_t(i)])) : QString();
    return Status::Done;
}

// Absent columns become NULL so that positions stay fixed: the row id at 0, slot i at i + 1.
// readRow() and write() count on this.
QString SqliteRowWriter::selectList() const
{
    QStringList list{u"_rowid_"_s};
    for (int i = 0; i <= ColumnCount; ++i)
        list.append(m_columns[i].isEmpty() ? u"NULL"_s : m_columns[i]);
    return list.join(u", "_s);
}

void SqliteRowWriter::readRow(sqlite3_stmt *statement, qint64 *id, QString (&texts)[ColumnCount + 1]) const
{
    *id = sqlite3_column_int64(statement, 0);
    for (int i = 0; i <= ColumnCount; ++i)
        texts[i] = sqliteText(statement, i + 1);
}

void SqliteRowWriter::rollback()
{
    // Some errors make SQLite roll back by itself; autocommit is then on again and there is
    // nothing left to undo.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// found and id are set only after the commit, while wasNull and text are filled on the way, so the
// result counts only with Status::Done.
RowWriter::Status SqliteRowWriter::write(const Change &change, Written *written)
{
    *written = Written{};
    if (const Status status = open(); status != Status::Done)
        return status;
    // The slot at ColumnCount is read and compared but cannot be the target of a change.
    if (change.column < 0 || change.column >= ColumnCount || m_columns[change.column].isEmpty())
        return fail(u"Die Tabelle hat keine Spalte für diesen Text; die Änderung wurde nicht gespeichert"_s);
    bool present[ColumnCount + 1];
    for (int i = 0; i <= ColumnCount; ++i)
        present[i] = !m_columns[i].isEmpty();
    // The write lock first, so nobody changes the row between the check and the write.
    if (const int begun = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        begun != SQLITE_OK)
        return sqliteFail(begun);
    // The message is built first, because ROLLBACK would replace the connection's error text.
    const auto failed = [this](int code) {
        const Status status = sqliteFail(code);
        rollback();
        return status;
    };
    // The row by its id, or the first whose texts are those shown: the texts narrow it in the
    // query, the reader's conversions decide.
    QString where;
    QStringList params;
    if (change.id >= 0) {
        where = u"_rowid_ = ?1"_s;
        // Bound as text like the other parameters; the row id's integer affinity turns it back
        // into a number for the comparison.
        params.append(QString::number(change.id));
    } else {
        QStringList conditions;
        for (int i = 0; i <= ColumnCount; ++i) {
            // A text that may be cut cannot be tested for equality in SQL, so it is left to
            // holdsSeen().
            if (!present[i] || mayBeCut(change.seen[i]))
                continue;
            if (change.seen[i].isEmpty()) {
                conditions.append(u"(%1 IS NULL OR CAST(%1 AS TEXT) = '')"_s.arg(m_columns[i]));
            } else {
                // Appending first makes the new size the parameter's number, as SQLite counts from
                // 1. With texts in slots 0 and 2 and slot 1 empty, slot 0 gets ?1, slot 2 gets ?2
                // and slot 1 takes none.
                params.append(change.seen[i]);
                conditions.append(u"CAST(%1 AS TEXT) = ?%2"_s.arg(m_columns[i]).arg(params.size()));
            }
        }
        where = conditions.isEmpty() ? u"1"_s : conditions.join(u" AND "_s);
    }
    Statement select;
    // The cast makes length() count bytes instead of characters. It follows the slots, at
    // ColumnCount + 2. One arg() call with all four texts keeps a percent sign within a name from
    // being taken for a placeholder.
    if (prepare(select, u"SELECT %1, length(CAST(%4 AS BLOB)) FROM main.%2 WHERE %3 ORDER BY _rowid_"_s.arg(
                            selectList(), quotedIdentifier(m_table), where, m_columns[change.column])) !=
        Status::Done) {
        const QString why = m_error;
        rollback();
        m_error = why;
        return Status::Failed;
    }
    for (int i = 0; i < params.size(); ++i)
        bindText(select, i + 1, params.at(i));
    qint64 found = -1;
    qint64 bytes = 0;
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        qint64 id = 0;
        QString texts[ColumnCount + 1];
        readRow(select, &id, texts);
        // Checked for a lookup by id too, since the row may have been changed since it was shown.
        if (holdsSeen(texts, change, present)) {
            found = id;
            written->wasNull = sqlite3_column_type(select, change.column + 1) == SQLITE_NULL;
            bytes = sqlite3_column_int64(select, ColumnCount + 2);
            break;
        }
    }
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        return failed(step);
    // The loop may have stopped at a match with rows still to come; this ends the scan before the
    // same table is updated.
    sqlite3_reset(select);
    if (found < 0) {
        rollback();
        return conflict();
    }
    // This measures the stored value, not the new one. NULL has no length and reads as 0, so it
    // passes.
    if (bytes > RowSource::MaxTextBytes) {
        rollback();
        return tooLong(bytes);
    }
    Statement update;
    if (prepare(update, u"UPDATE main.%1 SET %2 = ?1 WHERE _rowid_ = ?2"_s.arg(
                            quotedIdentifier(m_table), m_columns[change.column])) != Status::Done) {
        const QString why = m_error;
        rollback();
        m_error = why;
        return Status::Failed;
    }
    if (change.null)
        sqlite3_bind_null(update, 1);
    else
        bindText(update, 1, change.value);
    sqlite3_bind_int64(update, 2, found);
    if (const int updated = sqlite3_step(update); updated != SQLITE_DONE)
        return failed(updated);
    sqlite3_reset(update);
    // What the file holds now: a column's affinity may have made a number of the text.
    written->text = change.null ? QString() : change.value;
    // Still inside the transaction, so nobody else's write can come between. For example, 007 sent
    // to an INTEGER column is stored as 7. If this read fails, the text sent stands and the change
    // is committed all the same.
    Statement after;
    if (prepare(after, u"SELECT %1 FROM main.%2 WHERE _rowid_ = ?1"_s.arg(
                           m_columns[change.column], quotedIdentifier(m_table))) == Status::Done) {
        sqlite3_bind_int64(after, 1, found);
        if (sqlite3_step(after) == SQLITE_ROW)
            written->text = sqliteText(after, 0);
        sqlite3_reset(after);
    }
    // Even with the write lock held, COMMIT can find the file busy while others read it. The
    // transaction then stays open, and failed() rolls it back.
    if (const int committed = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); committed != SQLITE_OK)
        return failed(committed);
    written->found = found;
    written->id = found;
    return Status::Done;
}
