#pragma once

#include "tableformat.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A table file as it was read, kept so it can be written back in its own form: its bytes, how
// the reader found them, and the size and modification time it had, to see whether someone
// else changed it on the disk since.
struct TableFileOrigin
{
    struct Stamp
    {
        qint64 size = -1;
        qint64 modifiedNs = 0;
        friend bool operator==(const Stamp &, const Stamp &) = default;
    };

    QString path;
    QByteArray bytes;
    TableFormat format;
    Stamp stamp;
    // Per row of the file, in file order: the number of its group, in the order the groups
    // first came.
    std::vector<int> rowGroups;

    // The file's stamp now; nothing when it cannot be looked at.
    static std::optional<Stamp> stampOf(const QString &path);
    // Reads the whole file into bytes and its stamp; false with error set (German) on a failure.
    // arrived, when given, hears of the bytes read so far: first 0, once bytes has the file's
    // size (and stamp is set), then after each chunk; false from it stops the read, a failure.
    using Arrived = std::function<bool(qsizetype bytesRead)>;
    bool readBytes(QString *error, const Arrived &arrived = {});
};
