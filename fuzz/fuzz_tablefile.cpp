// The table file reader on any bytes, through a real file read in chunks of a few bytes: it ends
// with a table or an error, never half of both, and a table it gives is whole: every row in
// exactly one group, every text readable. Read whole from memory, the same bytes give the same
// table or the same error, wherever the chunk borders fell. Now and then the file shrinks while
// it is read.
#include "moduletable.h"
#include "moduletablereader.h"
#include "tablefileinput.h"

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// One file in memory for all inputs, reached by a path as a user's file is.
class InputFile
{
public:
    InputFile()
    {
        m_fd = ::memfd_create("fuzz-table", 0);
        if (m_fd < 0)
            fault("no memory file");
        m_path = u"/proc/self/fd/%1"_s.arg(m_fd);
        if (!QFileInfo(m_path).isFile())
            fault("the memory file is no regular file to the reader");
    }

    const QString &path() const { return m_path; }
    void write(const QByteArray &bytes)
    {
        resize(0);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), done);
            if (wrote <= 0)
                fault("cannot write the memory file");
            done += wrote;
        }
    }
    void resize(qint64 size)
    {
        if (::ftruncate(m_fd, size) != 0)
            fault("cannot resize the memory file");
    }

private:
    int m_fd = -1;
    QString m_path;
};

// A table is whole: every row in exactly one group, no group empty, every text readable.
void checkWhole(const ModuleTable &table, qsizetype bytes)
{
    std::vector<int> seen(size_t(table.rowCount()), 0);
    for (const ModuleTable::Group &group : table.groups()) {
        if (group.rows.empty())
            fault("a group without rows");
        for (const qsizetype row : group.rows) {
            if (row < 0 || row >= table.rowCount() || seen[size_t(row)]++)
                fault("a row outside the table or in two groups");
        }
    }
    qsizetype chars = 0;
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        if (!seen[size_t(row)])
            fault("a row in no group");
        for (int column = 0; column < ModuleTable::ColumnCount; ++column)
            chars += table.text(row, column).size();
    }
    // Texts come out of the file's bytes: never more characters than bytes.
    if (chars > bytes)
        fault("more characters than bytes read");
}

void checkFailed(const ModuleTableReader &reader, const ModuleTable &table)
{
    const ModuleTableReader::Error &error = reader.error();
    if (table.rowCount() != 0 || !table.groups().empty() || error.what.isEmpty() || error.line < 0 ||
        error.column < 0 || !error.message().contains(error.what))
        fault("a failed read left rows or an error without its text");
}

bool sameTables(const ModuleTable &a, const ModuleTable &b)
{
    if (a.rowCount() != b.rowCount() || a.groups().size() != b.groups().size())
        return false;
    for (size_t g = 0; g < a.groups().size(); ++g) {
        const ModuleTable::Group &ga = a.groups()[g], &gb = b.groups()[g];
        if (ga.caption != gb.caption || ga.rows.size() != gb.rows.size())
            return false;
        for (size_t r = 0; r < ga.rows.size(); ++r) {
            for (int column = 0; column < ModuleTable::ColumnCount; ++column) {
                if (a.text(ga.rows[r], column) != b.text(gb.rows[r], column))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static InputFile file;
    const TableFileInput input = TableFileInput::from(data, size);
    file.write(input.bytes);

    ModuleTable table;
    ModuleTableReader reader;
    reader.setChunkBytes(input.chunkBytes);
    bool shrunk = false;
    const auto shrink = [&](qint64, qint64 total) {
        if (!shrunk) {
            file.resize(total / 2);
            shrunk = true;
        }
        return true;
    };
    const auto status =
        input.shrinks ? reader.read(file.path(), table, shrink) : reader.read(file.path(), table);
    if (status == ModuleTableReader::Status::Cancelled)
        fault("a read nobody cancelled was cancelled");
    if (status == ModuleTableReader::Status::Failed)
        checkFailed(reader, table);
    else
        checkWhole(table, input.bytes.size());
    if (input.shrinks)
        return 0;

    ModuleTable whole;
    ModuleTableReader wholeReader;
    const auto wholeStatus = wholeReader.readBytes(input.bytes, whole, file.path());
    if (wholeStatus != status)
        fault("the file read in chunks and the same bytes read whole end differently");
    if (status == ModuleTableReader::Status::Failed) {
        const ModuleTableReader::Error &a = reader.error(), &b = wholeReader.error();
        if (a.line != b.line || a.column != b.column || a.what != b.what) {
            std::fprintf(stderr, "in chunks: %s\nwhole: %s\n", qPrintable(a.message()),
                         qPrintable(b.message()));
            fault("the file read in chunks and the same bytes read whole fail differently");
        }
    } else if (!sameTables(table, whole)) {
        fault("the file read in chunks and the same bytes read whole give different tables");
    }
    return 0;
}
