#pragma once

#include "tablefileorigin.h"
#include <zarvel/list/glitem.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a table's unsaved changes came to, kept beside the program's data
// (QStandardPaths::AppDataLocation) so that a program killed before it saved loses none of
// them: the rows in file order, each one a row of the file (unchanged, or with its texts now)
// or a new one. It belongs to one file as it stood on the disk (its path, size and modified
// time) and applies to that file only.
class TableJournal
{
public:
    // A row, or a run of unchanged rows that follow each other in the file.
    struct Row
    {
        qsizetype fileRow = -1; // the first one's; -1: a row the file does not have
        qsizetype count = 1;    // rows in the run; 1 for a changed or new row
        bool changed = false;
        QString group;          // unless unchanged
        QStringList texts;      // unless unchanged
        QStringList fileFields; // a row put back after a save: its other columns
        QByteArray fileBytes;   // and the bytes it had in the file
    };

    QString path;
    TableFileOrigin::Stamp stamp;
    qint64 savedAtMs = 0;  // when it was written
    std::vector<Row> rows; // in file order
    // The texts (bit n for text n) the user set in some row: in a new row, a text it came with
    // is no change of the user's, one of these is.
    quint32 setTexts = 0;

    // Where the journal of the file at path lives.
    static QString journalPath(const QString &path);
    // Written whole or not at all; false when it cannot be written.
    bool write() const;
    // The journal of path, if there is one that reads.
    static std::optional<TableJournal> read(const QString &path);
    static void remove(const QString &path);
};
