// Saving a table file as the window does (the writer through a safe replace, synced to the
// disk): the file unchanged, and every row's module name changed. Prints key=value pairs for
// bench_save.py, which sets it beside pandas' to_csv.
#include "moduletable.h"
#include "moduletablereader.h"
#include "moduletablewriter.h"
#include "safefilewriter.h"
#include "support/tablesource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds of a save to target, the fastest of a few.
double saveMs(ModuleTableWriter &writer, const ModuleTableSource &source, const QString &target)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        SafeFileWriter file;
        const bool done = file.open(target) &&
                          writer.write(source, [&file](QByteArrayView bytes) { return file.write(bytes); }) ==
                              ModuleTableWriter::Status::Done &&
                          file.commit();
        if (!done)
            qFatal("cannot save %s", qPrintable(target));
        best = std::min(best, double(clock.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        qFatal("usage: bench_save <table file> <file to write>");
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", argv[1]);
    const QByteArray bytes = in.readAll();
    ModuleTable table;
    ModuleTableReader reader;
    ModuleTableWriter writer;
    if (reader.readBytes(bytes, table) != ModuleTableReader::Status::Done ||
        !writer.setOriginal(bytes, reader.format()))
        qFatal("cannot read the table");
    const QString target = QString::fromLocal8Bit(argv[2]);
    TableSource unchanged(table);
    const double unchangedMs = saveMs(writer, unchanged, target);
    TableSource edited(table);
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        edited.edit(row).texts[0] += u" neu"_s;
    const double editedMs = saveMs(writer, edited, target);
    std::printf("rows=%lld unchanged_ms=%.0f all_edited_ms=%.0f\n", static_cast<long long>(table.rowCount()),
                unchangedMs, editedMs);
    return 0;
}
