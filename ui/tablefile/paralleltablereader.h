#pragma once

#include "moduletablereader.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Reads a table held in memory on all cores, into the sink with the same rows in the same order
// as ModuleTableReader reads them, or the same error. The bytes are split at line ends that lie
// outside quoted fields by the quotes' count, as they arrive, each part parsed on a thread of
// its own after the first part has read the header; the parts go to the sink in file order as
// they are done, joined whole when the sink takes parts (ModuleTableSink::newPart()), else row
// by row. A part found not to be UTF-8 has the file read again in parts as Windows-1252.
// Whatever else the split cannot vouch for (a part ending inside a quoted field, a bad line,
// wide text) is read again by ModuleTableReader alone, so its verdict is the one given.
class ParallelTableReader
{
public:
    using Status = ModuleTableReader::Status;
    using Progress = ModuleTableReader::Progress;
    // The bytes there so far of an input still arriving: waits until at least want are, the
    // input ends, or a short while has passed, and returns how many are there; -1 once the input
    // has ended short of want.
    using Arrival = std::function<qsizetype(qsizetype want)>;

    // Progress is called from the calling thread as the parts go to the sink and while it waits
    // for bytes, with the bytes whose rows went to the sink; returning false cancels the read.
    // With arrival, bytes holds the whole input's size of which only the bytes arrival told of
    // are read; an input that ends short fails with the error that it did.
    Status readBytes(QByteArrayView bytes, ModuleTableSink &sink, const QString &name = QString(),
                     const Progress &progress = {}, const Arrival &arrival = {});

    const ModuleTableReader::Error &error() const { return m_error; }
    TableFormat format() const { return m_format; }

    // The threads used (at least 1; 0 for one per core the process may run on) and the bytes a part aims at;
    // small parts put the split anywhere, for tests.
    void setThreads(int threads) { m_threads = std::max(threads, 0); }
    void setPartBytes(qsizetype bytes) { m_partBytes = std::max<qsizetype>(bytes, 1); }
    // Whether the last read went by the parts (false: read again by the single reader), and
    // whether it read them again as Windows-1252.
    bool readInParts() const { return m_inParts; }
    bool readAgainAsWindows1252() const { return m_again1252; }

private:
    enum class Outcome
    {
        Done,
        Single, // the single reader decides
        NotUtf8,
        Cancelled,
        Short
    };
    struct Run;
    Outcome readParts(Run &run, bool windows1252);
    Status readWhole(QByteArrayView bytes, ModuleTableSink &sink, const QString &name,
                     const Progress &progress);

    int m_threads = 0;
    qsizetype m_partBytes = 4 * 1024 * 1024;
    bool m_inParts = false;
    bool m_again1252 = false;
    ModuleTableReader::Error m_error;
    TableFormat m_format;
};
