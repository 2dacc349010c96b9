// A list over an SQLite file of sample rows that it never reads whole, as the program shows a
// large file: the first frame with its rows (the groups' scan, the groups as places, the rows in
// view fetched), a frame from the cache, a jump to any place until its rows show, a sort at the
// source until its rows show, one group collapsed and expanded, and the process's resident
// memory after each (and after a walk through the whole list). --db_rows=N sets the file's rows
// (1e7 by default); --db_file=PATH keeps the file there and uses it again on the next run;
// --side_dir=PATH keeps the source's side database (the groups' scan, a sort's keys) there, so
// a second run opens with the groups and sorts with the keys of the first. --pg_url=URL (with
// table=NAME) measures the same over a PostgreSQL table instead, read as the program reads one
// too big to read whole.
#include "benchprocess.h"
#include "postgresrowsource.h"
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"
#include "windowedrows.h"
#include <zarvel/list/private/tgrouplist_p.h>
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
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

namespace {

QString dbPath;
QString sideDir;
QString pgUrl;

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
    std::unique_ptr<RowSource> source;
    if (pgUrl.isEmpty()) {
        auto file = std::make_unique<SqliteRowSource>();
        file->setSideDirectory(sideDir);
        if (file->open(dbPath) != RowSource::Status::Done || file->chooseTable({}) != RowSource::Status::Done)
            qFatal("%s", qPrintable(file->errorMessage()));
        source = std::move(file);
    } else {
        QString table;
        const QString url = PostgresRowSource::splitTable(pgUrl, &table);
        auto server = std::make_unique<PostgresRowSource>();
        if (server->open(url) != RowSource::Status::Done ||
            server->chooseTable(table) != RowSource::Status::Done)
            qFatal("%s", qPrintable(server->errorMessage()));
        source = std::move(server);
    }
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

// The list the cases after the first frame share: opened once, as a user opens the file once.
std::unique_ptr<Shown> sharedShown;
Shown &shared()
{
    if (!sharedShown)
        sharedShown = std::make_unique<Shown>(show());
    return *sharedShown;
}

void waitFilled(TGroupList &list)
{
    if (!QTest::qWaitFor([&] { return viewFilled(list); }, 600000))
        qFatal("rows never showed");
}

void memoryCounters(benchmark::State &state)
{
    state.counters["rss_MB"] = statusMiB("VmRSS:");
    state.counters["peak_rss_MB"] = statusMiB("VmHWM:");
    state.counters["rows_held"] =
        double(TGroupListPrivate::get(shared().list.get())->store->heldPlaceCount());
    state.counters["rows_cached"] = double(shared().rows->window().cachedRows());
}

// From opening the file to a frame whose rows all show.
void BM_FirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        const Shown shown = show();
        benchmark::DoNotOptimize(shown.list.get());
    }
    state.counters["rss_MB"] = statusMiB("VmRSS:");
}

// A frame of rows the list holds already: what scrolling back and forth over the cache costs.
void BM_FrameFromCache(benchmark::State &state)
{
    TGroupList &list = *shared().list;
    QScrollBar *bar = list.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    waitFilled(list);
    const int value = bar->value();
    for (auto _ : state) {
        // A step down and back, both in the held rows: two frames.
        QElapsedTimer timer;
        timer.start();
        bar->setValue(value + bar->singleStep() * 3);
        list.viewport()->repaint();
        bar->setValue(value);
        list.viewport()->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 2e9);
    }
    memoryCounters(state);
}

// A jump of the scroll bar to a random place until the rows there show; then the memory after
// a walk through the whole list.
void BM_Jump(benchmark::State &state)
{
    TGroupList &list = *shared().list;
    QScrollBar *bar = list.verticalScrollBar();
    QRandomGenerator random(7);
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(int(random.bounded(bar->maximum() + 1)));
        waitFilled(list);
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
    }
    // The first jumps come while a server's rows are still being placed.
    state.counters["slowest_jump_ms"] = slowest;
    for (int step = 0; step <= 400; ++step) {
        bar->setValue(int(qint64(bar->maximum()) * step / 400));
        waitFilled(list);
    }
    memoryCounters(state);
}

// A group in view collapsed and expanded again, each until its frame is painted.
void BM_CollapseExpand(benchmark::State &state)
{
    TGroupList &list = *shared().list;
    QScrollBar *bar = list.verticalScrollBar();
    bar->setValue(bar->maximum() / 3);
    waitFilled(list);
    TListGroup *group = list.groupOfNode(list.itemAt(QPoint(10, list.viewport()->height() / 2)));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        list.collapse(group);
        list.viewport()->repaint();
        list.expand(group);
        list.viewport()->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 2e9);
    }
    waitFilled(list);
    memoryCounters(state);
}

// Every group collapsed and expanded again, each with its frame.
void BM_CollapseExpandAll(benchmark::State &state)
{
    TGroupList &list = *shared().list;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        list.collapseAll();
        list.viewport()->repaint();
        list.expandAll();
        list.viewport()->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 2e9);
    }
    waitFilled(list);
    memoryCounters(state);
}

// A header click's sort at the source until the rows in view show in the new order: by the
// state.range(0)th column, the first time (the keys made) and then the other way (the keys
// kept), then jumps in that order.
void BM_Sort(benchmark::State &state)
{
    TGroupList &list = *shared().list;
    const int column = int(state.range(0));
    list.columns()->item(column)->setSortType(column == 1 ? TGroupListColumn::stTextNoCase
                                                          : TGroupListColumn::stNumeric);
    QScrollBar *bar = list.verticalScrollBar();
    double first = 0, flipped = 0, jumps = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        list.sort(column, Qt::AscendingOrder);
        waitFilled(list);
        first = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        list.sort(column, Qt::DescendingOrder);
        waitFilled(list);
        flipped = double(timer.nsecsElapsed()) / 1e6;
        QRandomGenerator random(11);
        timer.restart();
        for (int jump = 0; jump < 20; ++jump) {
            bar->setValue(int(random.bounded(bar->maximum() + 1)));
            waitFilled(list);
        }
        jumps = double(timer.nsecsElapsed()) / 20e6;
    }
    state.counters["first_sort_ms"] = first;
    state.counters["flip_ms"] = flipped;
    state.counters["sorted_jump_ms"] = jumps;
    memoryCounters(state);
}

} // namespace

BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FrameFromCache)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_Jump)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_CollapseExpand)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_CollapseExpandAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->Arg(3)->Iterations(1);

int main(int argc, char **argv)
{
    const long long rows = std::stoll(takeOption(argc, argv, "db_rows", "10000000"));
    const std::string file = takeOption(argc, argv, "db_file", "");
    sideDir = QString::fromStdString(takeOption(argc, argv, "side_dir", ""));
    pgUrl = QString::fromStdString(takeOption(argc, argv, "pg_url", ""));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    dbPath = file.empty() ? dir.filePath(QStringLiteral("rows.sqlite")) : QString::fromStdString(file);
    if (pgUrl.isEmpty() && !QFile::exists(dbPath)) {
        SqliteTableWriter writer;
        if (!writer.create(dbPath) || !SampleTable::fill(writer, qsizetype(rows)) || !writer.finish())
            qFatal("cannot write %s: %s", qPrintable(dbPath), qPrintable(writer.error()));
    }
    benchmark::AddCustomContext("db_rows",
                                pgUrl.isEmpty() ? std::to_string(rows) : std::string("the server's"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Gone before the application; the rows before their list, which they clear.
    if (sharedShown)
        sharedShown->rows.reset();
    sharedShown.reset();
    return 0;
}
