// Rows from an SQLite file of sample rows, as a view over a database meets them: the groups'
// one scan, a range fetched after a jump to any place, unsorted and sorted by an indexed key,
// a sort's keys made once, the window's rows from its cache, the whole table read, and the
// process's resident memory through it all. --db_rows=N sets the file's rows (1e6 by default);
// --db_file=PATH keeps the file there and uses it again on the next run. --pg_url=URL (with
// ?table=NAME) runs the groups and jumps against a PostgreSQL server's table as well.
#include "benchprocess.h"
#include "moduletable.h"
#include "postgresrowsource.h"
#include "rowwindow.h"
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

QString dbPath;
QString pgUrl;

std::unique_ptr<SqliteRowSource> openSource()
{
    auto source = std::make_unique<SqliteRowSource>();
    if (source->open(dbPath) != RowSource::Status::Done || source->chooseTable({}) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    return source;
}

void memory(benchmark::State &state)
{
    state.counters["rss_MB"] = statusMiB("VmRSS:");
    state.counters["peak_rss_MB"] = statusMiB("VmHWM:");
}

// Opening and counting the groups: one scan, which also places every row in its group.
void BM_GroupScan(benchmark::State &state)
{
    for (auto _ : state) {
        const std::unique_ptr<SqliteRowSource> source = openSource();
        std::vector<RowSource::Group> groups;
        if (source->groups(&groups) != RowSource::Status::Done)
            qFatal("%s", qPrintable(source->errorMessage()));
        state.counters["groups"] = double(groups.size());
    }
    memory(state);
}

// Opening again with the side file of an earlier run: the groups as they were counted.
void BM_GroupsFromSideFile(benchmark::State &state)
{
    QTemporaryDir side;
    const auto open = [&side] {
        auto source = openSource();
        source->setSideDirectory(side.path());
        source->chooseTable({});
        std::vector<RowSource::Group> groups;
        if (source->groups(&groups) != RowSource::Status::Done)
            qFatal("%s", qPrintable(source->errorMessage()));
        return groups.size();
    };
    open();
    for (auto _ : state)
        benchmark::DoNotOptimize(open());
    memory(state);
}

// A screenful (40 rows) after a jump to a random place, in the table's order or sorted.
void jumps(benchmark::State &state, const RowSource::Order &order)
{
    const std::unique_ptr<SqliteRowSource> source = openSource();
    std::vector<RowSource::Group> groups;
    source->groups(&groups);
    QElapsedTimer keys;
    keys.start();
    std::vector<RowSource::Row> rows;
    // The first sorted range makes the sort's keys and index.
    source->rows(0, 0, 1, order, &rows);
    state.counters["first_range_ms"] = double(keys.elapsed());
    QRandomGenerator random(7);
    for (auto _ : state) {
        const qsizetype group = qsizetype(random.bounded(int(groups.size())));
        const qint64 first = random.bounded(int(std::max<qint64>(1, groups[size_t(group)].rows - 40)));
        source->rows(group, first, 40, order, &rows);
        benchmark::DoNotOptimize(rows.data());
    }
    memory(state);
}

void BM_JumpUnsorted(benchmark::State &state)
{
    jumps(state, {});
}

void BM_JumpSortedByText(benchmark::State &state)
{
    jumps(state, {RowSource::Order::Text, 0, false});
}

void BM_JumpSortedByNumberDescending(benchmark::State &state)
{
    jumps(state, {RowSource::Order::Numeric, 2, true});
}

// A frame's 40 rows from the window's cache, once fetched.
void BM_WindowRowsFromCache(benchmark::State &state)
{
    RowWindow window(openSource());
    QSignalSpy ready(&window, &RowWindow::groupsReady);
    ready.wait(600000);
    QSignalSpy fetched(&window, &RowWindow::rowsFetched);
    window.prefetch(0, 0, 40);
    fetched.wait(10000);
    for (auto _ : state) {
        for (qint64 r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(window.row(0, r));
    }
    memory(state);
}

// The whole table into memory, as the program opens a database today.
void BM_ReadAll(benchmark::State &state)
{
    for (auto _ : state) {
        const std::unique_ptr<SqliteRowSource> source = openSource();
        ModuleTable table;
        source->readAll(table);
        state.counters["rows"] = double(table.rowCount());
    }
    memory(state);
}

std::unique_ptr<RowSource> openServer()
{
    QString table;
    const QString url = PostgresRowSource::splitTable(pgUrl, &table);
    auto source = std::make_unique<PostgresRowSource>();
    if (source->open(url) != RowSource::Status::Done || source->chooseTable(table) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    return source;
}

// The server counting the groups and placing every row in the session's temporary tables.
void BM_ServerGroups(benchmark::State &state)
{
    for (auto _ : state) {
        const std::unique_ptr<RowSource> source = openServer();
        std::vector<RowSource::Group> groups;
        if (source->groups(&groups) != RowSource::Status::Done)
            qFatal("%s", qPrintable(source->errorMessage()));
        state.counters["groups"] = double(groups.size());
    }
    memory(state);
}

void serverJumps(benchmark::State &state, const RowSource::Order &order)
{
    const std::unique_ptr<RowSource> source = openServer();
    std::vector<RowSource::Group> groups;
    source->groups(&groups);
    QElapsedTimer keys;
    keys.start();
    std::vector<RowSource::Row> rows;
    if (source->rows(0, 0, 1, order, &rows) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    state.counters["first_range_ms"] = double(keys.elapsed());
    QRandomGenerator random(7);
    for (auto _ : state) {
        const qsizetype group = qsizetype(random.bounded(int(groups.size())));
        const qint64 first = random.bounded(int(std::max<qint64>(1, groups[size_t(group)].rows - 40)));
        source->rows(group, first, 40, order, &rows);
        benchmark::DoNotOptimize(rows.data());
    }
    memory(state);
}

void BM_ServerJumpUnsorted(benchmark::State &state)
{
    serverJumps(state, {});
}

void BM_ServerJumpSortedByNumberDescending(benchmark::State &state)
{
    serverJumps(state, {RowSource::Order::Numeric, 2, true});
}

} // namespace

BENCHMARK(BM_GroupScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GroupsFromSideFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpUnsorted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpSortedByText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpSortedByNumberDescending)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRowsFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    const long long rows = std::stoll(takeOption(argc, argv, "db_rows", "1000000"));
    const std::string file = takeOption(argc, argv, "db_file", "");
    pgUrl = QString::fromStdString(takeOption(argc, argv, "pg_url", ""));
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    dbPath = file.empty() ? dir.filePath(QStringLiteral("rows.sqlite")) : QString::fromStdString(file);
    if (!QFile::exists(dbPath)) {
        SqliteTableWriter writer;
        if (!writer.create(dbPath) || !SampleTable::fill(writer, qsizetype(rows)) || !writer.finish())
            qFatal("cannot write %s: %s", qPrintable(dbPath), qPrintable(writer.error()));
    }
    benchmark::AddCustomContext("db_rows", std::to_string(rows));
    if (!pgUrl.isEmpty()) {
        benchmark::RegisterBenchmark("BM_ServerGroups", BM_ServerGroups)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("BM_ServerJumpUnsorted", BM_ServerJumpUnsorted)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ServerJumpSortedByNumberDescending",
                                     BM_ServerJumpSortedByNumberDescending)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
