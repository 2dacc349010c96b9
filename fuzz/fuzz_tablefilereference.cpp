// The table file reader against the plain reference reading of the same bytes: both read the
// file, or both refuse it on the same line, and a file read gives the same groups and rows. The
// reader that parses split parts on several threads is held against the reference the same way,
// in parts of a few bytes so that the split falls anywhere: the parts joined whole or handed over
// row by row (by the input's size), a file a late part finds not to be UTF-8 read in parts again
// as Windows-1252, in the format the single reader finds.
#include "moduletable.h"
#include "moduletablereader.h"
#include "paralleltablereader.h"
#include "support/referencetablereader.h"
#include "tablefileinput.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const TableFileInput input = TableFileInput::from(data, size);
    ModuleTable table;
    ModuleTableReader reader;
    const bool done = reader.readBytes(input.bytes, table, u"fuzz.csv"_s) == ModuleTableReader::Status::Done;
    const ReferenceTableReader::Result reference = ReferenceTableReader::read(input.bytes);
    const bool referenceDone = reference.error == ReferenceTableReader::Error::None;
    const char *fault = nullptr;
    QString detail;
    if (done != referenceDone)
        fault = done ? "the reader reads a file the reference refuses"
                     : "the reader refuses a file the reference reads";
    else if (!done && reader.error().line != reference.line)
        fault = "the reader and the reference refuse the file on different lines";
    else if (done && !(detail = ReferenceTableReader::difference(reference, table)).isEmpty())
        fault = "the reader and the reference read different rows";
    ModuleTable parts;
    parts.setTakesParts(size % 2 == 0);
    ParallelTableReader parallel;
    parallel.setThreads(3);
    parallel.setPartBytes(1 + qsizetype(size / 12 + size % 5));
    const bool partsDone =
        parallel.readBytes(input.bytes, parts, u"fuzz.csv"_s) == ModuleTableReader::Status::Done;
    if (!fault && partsDone != referenceDone)
        fault = partsDone ? "the parallel reader reads a file the reference refuses"
                          : "the parallel reader refuses a file the reference reads";
    else if (!fault && !partsDone && parallel.error().message() != reader.error().message())
        fault = "the parallel reader and the reader refuse the file with different errors";
    else if (!fault && partsDone && !(detail = ReferenceTableReader::difference(reference, parts)).isEmpty())
        fault = "the parallel reader and the reference read different rows";
    else if (!fault && partsDone && done &&
             (parallel.format().encoding != reader.format().encoding ||
              parallel.format().byteOrderMark != reader.format().byteOrderMark))
        fault = "the parallel reader and the reader find different encodings";
    if (!fault)
        return 0;
    std::fprintf(stderr, "%s\nreference: %s, line %lld\nreader: %s\n%s\n", fault,
                 ReferenceTableReader::errorName(reference.error), static_cast<long long>(reference.line),
                 done ? "done" : qPrintable(reader.error().message()), qPrintable(detail));
    std::abort();
}
