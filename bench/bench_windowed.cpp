// A list over an SQLite file of sample rows that it never reads whole, as the program shows a
// large file: the first frame with its rows (the groups' scan, a place per row, the rows in
// view fetched), a jump to any place until its rows show, and the process's resident memory
// after scrolling through the whole list. --db_rows=N sets the file's rows (1e7 by default);
// --db_file=PATH keeps the file there and uses it again on the next run.
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"
#include "windowedrows.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListContent;
using Zarvel::TListGroup;

namespace {

QString dbPath;

std::string takeOption(int &argc, char **argv, const char *name, std::string fallback)
{
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            std::string value = argv[i] + prefix.size();
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return value;
        }
    }
    return fallback;
}

// A line of /proc/self/status in MiB (VmRSS, VmHWM).
double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Whether every row in view holds texts.
bool viewFilled(TGroupList &list)
{
    list.repaint();
    QCoreApplication::processEvents();
    for (int y = 1; y < list.viewport()->height(); y += 4) {
        const PGLItem node = list.itemAt(QPoint(list.viewport()->width() / 2, y));
        if (node && !list.isGroup(node)) {
            const TListGroup *group = list.groupOfNode(node);
            if (group->rowTextsAt(group->indexOfRow(node)).isEmpty())
                return false;
        }
    }
    return true;
}

struct Shown
{
    std::unique_ptr<WindowedRows> rows;
    std::unique_ptr<TGroupList> list;
};

Shown show()
{
    Shown shown;
    auto source = std::make_unique<SqliteRowSource>();
    if (source->open(dbPath) != RowSource::Status::Done || source->chooseTable({}) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    std::vector<RowSource::Group> groups;
    if (source->groups(&groups) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    TGroupListContent content;
    WindowedRows::placesFor(groups, content);
    shown.rows = std::make_unique<WindowedRows>(std::move(source), std::move(groups));
    content.setRowProvider(shown.rows.get());
    shown.list = std::make_unique<TGroupList>();
    for (int column = 0; column <= RowSource::ColumnCount; ++column)
        shown.list->columns()->append()->setWidth(80);
    shown.list->resize(800, 600);
    shown.list->setContent(std::move(content));
    shown.list->show();
    if (!QTest::qWaitForWindowExposed(shown.list.get()) ||
        !QTest::qWaitFor([&] { return viewFilled(*shown.list); }, 20000))
        qFatal("no first frame");
    return shown;
}

// From opening the file to a frame whose rows all show (the groups counted once, no side file).
void BM_FirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        const Shown shown = show();
        benchmark::DoNotOptimize(shown.list.get());
    }
    state.counters["rss_MB"] = statusMiB("VmRSS:");
}

// A jump of the scroll bar to a random place until the rows there show; then the memory after
// a walk through the whole list.
void BM_Jump(benchmark::State &state)
{
    const Shown shown = show();
    QScrollBar *bar = shown.list->verticalScrollBar();
    QRandomGenerator random(7);
    for (auto _ : state) {
        bar->setValue(int(random.bounded(bar->maximum() + 1)));
        if (!QTest::qWaitFor([&] { return viewFilled(*shown.list); }, 20000))
            qFatal("rows never showed");
    }
    for (int step = 0; step <= 400; ++step) {
        bar->setValue(int(qint64(bar->maximum()) * step / 400));
        if (!QTest::qWaitFor([&] { return viewFilled(*shown.list); }, 20000))
            qFatal("rows never showed");
    }
    state.counters["rss_MB"] = statusMiB("VmRSS:");
    state.counters["peak_rss_MB"] = statusMiB("VmHWM:");
    state.counters["rows_held"] = double(shown.rows->writtenBlocks() * RowWindow::BlockRows);
}

} // namespace

BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Jump)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv)
{
    const long long rows = std::stoll(takeOption(argc, argv, "db_rows", "10000000"));
    const std::string file = takeOption(argc, argv, "db_file", "");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    dbPath = file.empty() ? dir.filePath(QStringLiteral("rows.sqlite")) : QString::fromStdString(file);
    if (!QFile::exists(dbPath)) {
        SqliteTableWriter writer;
        if (!writer.create(dbPath) || !SampleTable::fill(writer, qsizetype(rows)) || !writer.finish())
            qFatal("cannot write %s: %s", qPrintable(dbPath), qPrintable(writer.error()));
    }
    benchmark::AddCustomContext("db_rows", std::to_string(rows));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
