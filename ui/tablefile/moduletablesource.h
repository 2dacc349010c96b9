#pragma once

#include "moduletablesink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The rows a table writer writes, in the order they are written: each one either a row of the
// file the table was read from, or a new one.
class ModuleTableSource
{
public:
    static constexpr int ColumnCount = ModuleTableSink::ColumnCount;

    virtual ~ModuleTableSource() = default;

    virtual qsizetype rowCount() const = 0;
    // The number of the file's row (0 for its first row after the header) this row was read
    // as, or -1 for a row the file does not have.
    virtual qsizetype fileRow(qsizetype row) const = 0;
    // False when the row is known to hold what was read: it is then copied as it stands.
    virtual bool isChanged(qsizetype row) const = 0;
    virtual void rowTexts(qsizetype row, QString &group, QString (&texts)[ColumnCount]) const = 0;
    // For a row the file does not have: the texts of the file's fields it had once (in the
    // header's order), for the columns the list does not know; empty when there are none.
    virtual QStringList fileFields(qsizetype row) const
    {
        Q_UNUSED(row);
        return {};
    }
    // For a row the file does not have: its bytes as a row of an earlier version of the file
    // (without the line end, in this file's encoding), or empty. An unchanged row is written as
    // they stand; a changed one keeps the bytes of every field whose text is as read.
    virtual QByteArray fileBytes(qsizetype row) const
    {
        Q_UNUSED(row);
        return {};
    }
};
