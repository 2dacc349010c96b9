/*
 * Chooses the writer for a database's location and holds the checks and refusals writers share:
 * whether a row still reads as the list showed it, and whether a shown text may be a cut one.
 */
#include "rowwriter.h"

#include "postgresrowsource.h"
#include "postgresrowwriter.h"
#include "sqliterowwriter.h"

#include <QLocale>

using namespace Qt::StringLiterals;

std::unique_ptr<RowWriter> RowWriter::create(const QString &location, const QString &table)
{
    if (PostgresRowSource::isPostgresUrl(location)) {
        QString ignored;
        return std::make_unique<PostgresRowWriter>(PostgresRowSource::splitTable(location, &ignored), table);
    }
    return std::make_unique<SqliteRowWriter>(location, table);
}

RowWriter::Status RowWriter::conflict()
{
    m_error = u"Die Zeile wurde inzwischen in der Datenbank geändert oder gelöscht. Die Änderung "
              u"wurde nicht gespeichert; die Zeile zeigt, was sie vorher zeigte"_s;
    return Status::Conflict;
}

RowWriter::Status RowWriter::tooLong(qint64 bytes)
{
    return fail(u"Der Text der Zelle ist länger, als die Liste ihn zeigt (%1 MB); er wird nicht "
                u"überschrieben"_s.arg(QLocale(QLocale::German).toString(double(bytes) / 1e6, 'f', 1)));
}

bool RowWriter::holdsSeen(const QString (&read)[ColumnCount + 1], const Change &change,
                          const bool (&present)[ColumnCount + 1])
{
    // Runs to ColumnCount inclusive, as the last slot is the group's text; a column the table
    // lacks is passed over.
    for (int i = 0; i <= ColumnCount; ++i) {
        if (present[i] && read[i] != change.seen[i])
            return false;
    }
    return true;
}

// Reckons three bytes a UTF-16 unit, the most UTF-8 needs: a limit of 100 would give true from 32
// units (96 >= 96).
bool RowWriter::mayBeCut(const QString &text)
{
    // A character takes at most four bytes: a cut text is at least that close to the limit.
    return text.size() * 3 >= RowSource::MaxTextBytes - 4;
}
