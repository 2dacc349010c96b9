/*
 * Holds what all row sources share: choosing the table among those a derived class finds, matching
 * column names to the list's columns, and the interrupt flag and error text.
 */
#include "rowsource.h"

#include "moduletablereader.h"

using namespace Qt::StringLiterals;

RowSource::Status RowSource::chooseTable(const QString &name)
{
    QStringList names;
    if (const Status status = matchingTables(&names); status != Status::Done)
        return status;
    if (!name.isEmpty()) {
        // The comparison is case-sensitive, unlike that of column names. On failure m_table keeps
        // its earlier value.
        if (!names.contains(name))
            return fail(u"Die Datenbank hat keine Tabelle „%1“, deren Spalten die Liste kennt"_s.arg(name));
        m_table = name;
        return Status::Done;
    }
    if (names.isEmpty())
        return fail(u"Die Datenbank hat keine Tabelle, deren Spalten die Liste kennt (%1)"_s.arg(
            ModuleTableReader::captions().join(u", "_s)));
    if (names.size() > 1)
        return fail(u"Die Datenbank hat mehrere passende Tabellen (%1): --table NAME wählt eine"_s.arg(
            names.join(u", "_s)));
    m_table = names.first();
    return Status::Done;
}

void RowSource::interrupt()
{
    // The flag is set before the query is stopped, so a call that is between two queries can still
    // see it.
    m_interrupt = true;
    interruptQuery();
}

int RowSource::columnOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    const QStringList &captions = ModuleTableReader::captions();
    // A caption's position is the column number.
    for (int i = 0; i < captions.size(); ++i) {
        if (trimmed.compare(captions.at(i), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::vector<int> RowSource::columnsOf(const QStringList &names)
{
    // For the names "x" and "Produkt", where "x" is no caption, the group's slot becomes 1 and the
    // others stay -1.
    std::vector<int> columns(ColumnCount + 1, -1);
    for (int i = 0; i < names.size(); ++i) {
        const int column = columnOf(names.at(i));
        // A column named twice: the first one counts, as in a table file's header.
        if (column >= 0 && columns[size_t(column)] < 0)
            columns[size_t(column)] = i;
    }
    return columns;
}

RowSource::Status RowSource::fail(const QString &message)
{
    m_error = message;
    return Status::Failed;
}
