// The table file reader on any bytes: it ends with a table or an error, never half of both, and
// a table it gives is whole: every row in exactly one group, every text readable.
#include "moduletable.h"
#include "moduletablereader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ModuleTable table;
    ModuleTableReader reader;
    const auto status = reader.readBytes(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), table, u"fuzz.csv"_s);
    if (status != ModuleTableReader::Status::Done) {
        const ModuleTableReader::Error &error = reader.error();
        if (table.rowCount() != 0 || !table.groups().empty() || error.what.isEmpty() || error.line < 0 ||
            error.column < 0 || !error.message().contains(error.what)) {
            std::fprintf(stderr, "a failed read left rows or an error without its text\n");
            std::abort();
        }
        return 0;
    }
    std::vector<int> seen(size_t(table.rowCount()), 0);
    for (const ModuleTable::Group &group : table.groups()) {
        if (group.rows.empty()) {
            std::fprintf(stderr, "a group without rows\n");
            std::abort();
        }
        for (const qsizetype row : group.rows) {
            if (row < 0 || row >= table.rowCount() || seen[size_t(row)]++) {
                std::fprintf(stderr, "a row outside the table or in two groups\n");
                std::abort();
            }
        }
    }
    qsizetype chars = 0;
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        if (!seen[size_t(row)]) {
            std::fprintf(stderr, "a row in no group\n");
            std::abort();
        }
        for (int column = 0; column < ModuleTable::ColumnCount; ++column)
            chars += table.text(row, column).size();
    }
    // Texts come out of the file's bytes: never more characters than bytes.
    if (chars > qsizetype(size)) {
        std::fprintf(stderr, "more characters than bytes read\n");
        std::abort();
    }
    return 0;
}
