#pragma once

#include "moduletablereader.h"

#include <QByteArrayView>
#include <QString>

// Reads a table held in memory on all cores, into the sink with the same rows in the same order
// as ModuleTableReader reads them, or the same error. The bytes are split at line ends that lie
// outside quoted fields by the quotes' count, each part parsed on a thread of its own after the
// first part has read the header; the parts' rows go to the sink in file order as the parts are
// done. Whatever the split cannot vouch for (a part ending inside a quoted field, a bad line, a
// file found not to be UTF-8 in a later part, wide text) is read again by ModuleTableReader
// alone, so its verdict is the one given.
class ParallelTableReader
{
public:
    using Status = ModuleTableReader::Status;
    using Progress = ModuleTableReader::Progress;

    // Progress is called from the calling thread after each part, with the bytes whose rows
    // went to the sink; returning false cancels the read.
    Status readBytes(QByteArrayView bytes, ModuleTableSink &sink, const QString &name = QString(),
                     const Progress &progress = {});

    const ModuleTableReader::Error &error() const { return m_error; }
    TableFormat format() const { return m_format; }

    // The threads used (at least 1; 0 for one per core) and the bytes a part aims at; small
    // parts put the split anywhere, for tests.
    void setThreads(int threads) { m_threads = std::max(threads, 0); }
    void setPartBytes(qsizetype bytes) { m_partBytes = std::max<qsizetype>(bytes, 1); }
    // Whether the last read went by the parts (false: read again by the single reader).
    bool readInParts() const { return m_inParts; }

private:
    Status readWhole(QByteArrayView bytes, ModuleTableSink &sink, const QString &name,
                     const Progress &progress);

    int m_threads = 0;
    qsizetype m_partBytes = 4 * 1024 * 1024;
    bool m_inParts = false;
    ModuleTableReader::Error m_error;
    TableFormat m_format;
};
