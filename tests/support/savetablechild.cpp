// Reads a table file, changes every row's module name and saves it over itself, as the window
// does: the program a test kills in the middle of a save. Prints "saving" once the save begins.
#include "moduletable.h"
#include "moduletablereader.h"
#include "moduletablewriter.h"
#include "safefilewriter.h"
#include "support/tablesource.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = in.readAll();
    ModuleTable table;
    ModuleTableReader reader;
    ModuleTableWriter writer;
    if (reader.readBytes(bytes, table) != ModuleTableReader::Status::Done ||
        !writer.setOriginal(bytes, reader.format()))
        return 1;
    TableSource source(table);
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        source.edit(row).texts[0] += u" neu"_s;
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    SafeFileWriter file;
    if (!file.open(path))
        return 1;
    const auto status = writer.write(source, [&file](QByteArrayView chunk) { return file.write(chunk); });
    return status == ModuleTableWriter::Status::Done && file.commit() ? 0 : 1;
}
