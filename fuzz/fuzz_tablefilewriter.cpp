// The table file writer over what the reader read: written back unchanged, or with every row
// touched but no text changed, the bytes are the file's own; with one text changed, the file
// written reads back as the table with that change.
#include "moduletable.h"
#include "moduletablereader.h"
#include "moduletablewriter.h"
#include "support/tablesource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fault(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "%s\n%s\n", what, qPrintable(detail));
    std::abort();
}

// The texts an edit puts in: one to quote, an empty one, one Windows-1252 holds, one it does
// not, one with a line break of each kind.
const QString &editText(int choice)
{
    static const QString texts[] = {u"a;b,\"c\"\td"_s, QString(), u"€ März"_s, u"Ωmega 😀"_s,
                                    u"x\r\ny\rz\n"_s};
    return texts[choice % 5];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int choice = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ModuleTable table;
    ModuleTableReader reader;
    if (reader.readBytes(bytes, table) != ModuleTableReader::Status::Done)
        return 0;
    const TableFormat format = reader.format();
    ModuleTableWriter writer;
    if (!writer.setOriginal(bytes, format) || writer.originalRowCount() != table.rowCount())
        fault("the writer finds other rows in the file than the reader");

    TableSource unchanged(table);
    if (writer.toBytes(unchanged) != bytes)
        fault("a table written back unchanged differs from the file");
    TableSource touched(table);
    touched.touchAll();
    if (writer.toBytes(touched) != bytes)
        fault("a table with every row touched but no text changed differs from the file");

    if (table.rowCount() == 0)
        return 0;
    const int column = (choice >> 3) % 7;
    if (std::find(format.targets.begin(), format.targets.end(), column) == format.targets.end())
        return 0; // a column the file does not have cannot take a text
    TableSource edited(table);
    const qsizetype row = qsizetype(data[size - 1]) % table.rowCount();
    TableSource::Row &texts = edited.edit(row);
    (column == 6 ? texts.group : texts.texts[column]) = editText(choice);
    ModuleTableWriter::Status status = ModuleTableWriter::Status::Done;
    QByteArray written = writer.toBytes(edited, &status);
    if (status == ModuleTableWriter::Status::NotEncodable ||
        status == ModuleTableWriter::Status::ReadsAsUtf8) {
        if (format.encoding != TableFormat::Encoding::Windows1252)
            fault("only Windows-1252 can refuse a text or read as UTF-8");
        writer.setEncoding(TableFormat::Encoding::Utf8);
        written = writer.toBytes(edited, &status);
    }
    if (status != ModuleTableWriter::Status::Done)
        fault("the edited table is not written");

    ModuleTable back;
    ModuleTableReader again;
    if (again.readBytes(written, back) != ModuleTableReader::Status::Done)
        fault("the edited table does not read back", again.error().message());
    if (back.rowCount() != table.rowCount())
        fault("the edited table reads back with another number of rows");
    std::vector<QString> groupOf(size_t(back.rowCount()));
    for (const ModuleTable::Group &group : back.groups()) {
        for (const qsizetype r : group.rows)
            groupOf[size_t(r)] = group.caption;
    }
    for (qsizetype r = 0; r < back.rowCount(); ++r) {
        QString group;
        QString expected[ModuleTableSource::ColumnCount];
        edited.rowTexts(r, group, expected);
        if (groupOf[size_t(r)] != group)
            fault("a row reads back in another group", groupOf[size_t(r)] + u" / "_s + group);
        for (int c = 0; c < ModuleTableSource::ColumnCount; ++c) {
            if (back.text(r, c) != expected[c])
                fault("a text reads back otherwise", back.text(r, c).toString() + u" / "_s + expected[c]);
        }
    }
    return 0;
}
