// Rows from an SQLite file of sample rows, as a view over a database meets them: the groups'
// one scan, a range fetched after a jump to any place, unsorted and sorted by an indexed key,
// a sort's keys made once, the window's rows from its cache, the whole table read, and the
// process's resident memory through it all. --db_rows=N sets the file's rows (1e6 by default);
// --db_file=PATH keeps the file there and uses it again on the next run. --pg_url=URL (with
// ?table=NAME) runs the groups and jumps against a PostgreSQL server's table as well.
// --key_columns=1,3 makes only those columns' keys, beside the side data there is.
// --side_dir=PATH is the cache folder the program cases use (XDG_CACHE_HOME; a temporary one by
// default): the real program's first frame after its start, with and without side data, the
// keys of every column made ahead as --sample-db makes them, and the program's window sorted by
// each column with those keys, to the first frame that shows the sorted rows.
#include "benchprocess.h"
#include "columnorder.h"
#include "mainform.h"
#include "moduletable.h"
#include "postgresrowsource.h"
#include "rowwindow.h"
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"
#include "tableloader.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumns.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

QString dbPath;
QString pgUrl;
QString cacheDir;                              // XDG_CACHE_HOME of the program cases
std::vector<int> keyColumns{1, 2, 3, 4, 5, 6}; // the columns BM_KeysMadeAhead makes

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

// The side folder the program finds in cacheDir.
QString programSide()
{
    return cacheDir + QStringLiteral("/zarvel/sqlite");
}

// zarvel FILE started on the offscreen platform, until it logs the table's first painted rows:
// milliseconds since the process started, as the program tells them.
double programFirstFrame(const QString &cache)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zarvel.timing.debug=true"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(ZARVEL_PROGRAM), {dbPath});
    QByteArray err;
    double ms = -1;
    while (ms < 0 && program.waitForReadyRead(600000)) {
        err += program.readAllStandardError();
        const qsizetype at = err.indexOf("table rows painted: ");
        if (at >= 0 && err.indexOf(" ms after start", at) > 0)
            ms = err.mid(at + 20, err.indexOf(" ms", at + 20) - at - 20).toDouble();
    }
    program.kill();
    program.waitForFinished();
    if (ms < 0)
        qFatal("no frame: %s", err.constData());
    return ms;
}

// The first start: no side data yet, so the groups' one scan comes before the frame.
void BM_ProgramFirstFrameFirstStart(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir cache;
        state.SetIterationTime(programFirstFrame(cache.path()) / 1000);
    }
}

// Every later start: the side data found in the cache folder.
void BM_ProgramFirstFrame(benchmark::State &state)
{
    programFirstFrame(cacheDir);
    for (auto _ : state)
        state.SetIterationTime(programFirstFrame(cacheDir) / 1000);
}

// Each column's keys made ahead, as --sample-db makes them: the time a user without them
// waits behind the progress dialog on the column's first sort.
void BM_KeysMadeAhead(benchmark::State &state)
{
    for (auto _ : state) {
        // All of them from nothing, or a few beside what is there.
        if (keyColumns.size() == size_t(RowSource::ColumnCount))
            QDir(programSide()).removeRecursively();
        const std::unique_ptr<SqliteRowSource> source = openSource();
        source->setSideDirectory(programSide());
        source->chooseTable({});
        std::vector<RowSource::Group> groups;
        QElapsedTimer clock;
        clock.start();
        source->groups(&groups);
        state.counters["groups_ms"] = double(clock.restart());
        const TGroupListColumn::TSortType types[] = {
            TGroupListColumn::stTextNoCase, TGroupListColumn::stDate,       TGroupListColumn::stNumeric,
            TGroupListColumn::stDate,       TGroupListColumn::stTextNoCase, TGroupListColumn::stTextNoCase};
        for (const int column : keyColumns) {
            if (source->prepareOrder(columnOrder(column, types[column - 1], Qt::AscendingOrder)) !=
                RowSource::Status::Done)
                qFatal("%s", qPrintable(source->errorMessage()));
            state.counters["column" + std::to_string(column) + "_ms"] = double(clock.restart());
        }
        state.counters["side_MB"] =
            double(QFileInfo(SqliteRowSource::sideFileName(programSide(), dbPath, source->table())).size()) /
            (1024 * 1024);
    }
    memory(state);
}

// The first row in view of the window's list, below the group rows at the top, has its texts.
bool firstRowShown(TGroupList *list)
{
    const QWidget *viewport = list->viewport();
    for (int y = 1; y < viewport->height(); y += 4) {
        const PGLItem node = list->itemAt(QPoint(viewport->width() / 2, y));
        if (node && !list->isGroup(node))
            return !list->nodeTexts(node).value(0).isEmpty();
    }
    return false;
}

// The program's window over the file with the keys made ahead: a click on a column's header
// (ascending, then descending) until the first frame that shows the sorted rows.
void BM_WindowSortToFirstFrame(benchmark::State &state)
{
    const int column = int(state.range(0));
    TApplication application;
    application.initialize();
    TForm1 *form = nullptr;
    application.createForm(form);
    form->resize(1000, 700);
    form->show();
    form->tableLoader()->setWindowedBytes(0);
    form->tableLoader()->setSideDirectory(programSide());
    form->openFile(dbPath);
    if (!QTest::qWaitFor(
            [form] { return !form->tableLoader()->isLoading() && firstRowShown(form->GroupList1); }, 600000))
        qFatal("no first frame");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        form->GroupList1->sortByColumn(column);
        if (!QTest::qWaitFor([form] { return firstRowShown(form->GroupList1); }, 600000))
            qFatal("no sorted frame");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.SetLabel(form->GroupList1->columns()->item(column)->caption().toStdString());
    memory(state);
    delete form;
}

} // namespace

BENCHMARK(BM_GroupScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GroupsFromSideFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpUnsorted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpSortedByText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpSortedByNumberDescending)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRowsFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramFirstFrameFirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_KeysMadeAhead)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_WindowSortToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->DenseRange(1, 6)
    ->Iterations(4);

int main(int argc, char **argv)
{
    const long long rows = std::stoll(takeOption(argc, argv, "db_rows", "1000000"));
    const std::string file = takeOption(argc, argv, "db_file", "");
    pgUrl = QString::fromStdString(takeOption(argc, argv, "pg_url", ""));
    const std::string side = takeOption(argc, argv, "side_dir", "");
    if (const std::string columns = takeOption(argc, argv, "key_columns", ""); !columns.empty()) {
        keyColumns.clear();
        for (const QString &column : QString::fromStdString(columns).split(u','))
            keyColumns.push_back(column.toInt());
    }
    // The window cases need a platform; none is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    cacheDir = side.empty() ? dir.filePath(QStringLiteral("cache")) : QString::fromStdString(side);
    dbPath = file.empty() ? dir.filePath(QStringLiteral("rows.sqlite")) : QString::fromStdString(file);
    if (!QFile::exists(dbPath)) {
        // With each row's group and place in the program's side folder, as --sample-db writes
        // them (its keys are BM_KeysMadeAhead's).
        QElapsedTimer clock;
        clock.start();
        SqliteTableWriter writer;
        writer.setSideDirectory(programSide());
        if (!writer.create(dbPath) || !SampleTable::fill(writer, qsizetype(rows)) || !writer.finish())
            qFatal("cannot write %s: %s", qPrintable(dbPath), qPrintable(writer.error()));
        benchmark::AddCustomContext("written_with_places_s", std::to_string(clock.elapsed() / 1000.0));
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
