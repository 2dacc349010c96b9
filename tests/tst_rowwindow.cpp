#include "rowwindow.h"
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The window over an SQLite file of sample rows: rows come as none, then fetched; the cache
// stays bounded wherever one looks; a new order never shows rows of the old.
class TestRowWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aRowNotFetchedComesAsNoneThenAsTheSourceHasIt();
    void theCacheStaysBoundedWhereverOneLooks();
    void manySmallGroupsStayHeldTogether();
    void aNewOrderShowsOnlyItsOwnRows();
    void lookupAnswersInTheCurrentOrder();
    void goesAtOnceWhileItsWorkerIsBusy();

private:
    std::unique_ptr<RowWindow> openWindow();
    std::unique_ptr<SqliteRowSource> openSource();

    QTemporaryDir m_dir;
    QString m_path;
};

void TestRowWindow::initTestCase()
{
    m_path = m_dir.filePath(u"rows.sqlite"_s);
    SqliteTableWriter writer;
    QVERIFY(writer.create(m_path));
    QVERIFY(SampleTable::fill(writer, 80000));
    QVERIFY(writer.finish());
}

std::unique_ptr<SqliteRowSource> TestRowWindow::openSource()
{
    auto source = std::make_unique<SqliteRowSource>();
    if (source->open(m_path) != RowSource::Status::Done || source->chooseTable({}) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    return source;
}

std::unique_ptr<RowWindow> TestRowWindow::openWindow()
{
    auto window = std::make_unique<RowWindow>(openSource());
    QSignalSpy ready(window.get(), &RowWindow::groupsReady);
    if (!ready.wait(10000))
        qFatal("no groups");
    return window;
}

void TestRowWindow::aRowNotFetchedComesAsNoneThenAsTheSourceHasIt()
{
    const std::unique_ptr<RowWindow> window = openWindow();
    const ModuleTable table = SampleTable::generate(80000);
    QCOMPARE(window->groups().size(), table.groups().size());
    const qsizetype group = qsizetype(table.groups().size()) - 1;
    const qint64 row = window->groups().back().rows - 1; // the last row, in a block of its own size
    QCOMPARE(window->groups().back().rows, qint64(table.groups().back().rows.size()));
    QSignalSpy fetched(window.get(), &RowWindow::rowsFetched);
    QVERIFY(!window->row(group, row));
    QVERIFY(fetched.wait());
    const RowSource::Row *got = window->row(group, row);
    QVERIFY(got);
    QCOMPARE(got->texts[0], table.text(table.groups().back().rows.back(), 0).toString());
    QCOMPARE(fetched.first().at(1).toLongLong() + fetched.first().at(2).toLongLong(), row + 1);
    // Past a group's end there is nothing, and nothing is asked.
    QVERIFY(!window->row(group, row + 1));
    QVERIFY(!window->row(qsizetype(window->groups().size()), 0));
}

void TestRowWindow::theCacheStaysBoundedWhereverOneLooks()
{
    const std::unique_ptr<RowWindow> window = openWindow();
    QSignalSpy fetched(window.get(), &RowWindow::rowsFetched);
    qsizetype asked = 0;
    for (qsizetype g = 0; g < qsizetype(window->groups().size()); ++g) {
        for (qint64 r = 0; r < window->groups()[size_t(g)].rows; r += RowWindow::BlockRows) {
            window->row(g, r);
            ++asked;
        }
    }
    QVERIFY(asked * RowWindow::BlockRows > 2 * RowWindow::MaxRows);
    // The newest requests are served; the oldest were dropped, never all kept.
    QTRY_VERIFY(fetched.size() >= RowWindow::MaxRows / RowWindow::BlockRows);
    QVERIFY(window->cachedRows() <= RowWindow::MaxRows);
    // The rows last asked for are the ones there.
    const qsizetype last = qsizetype(window->groups().size()) - 1;
    QTRY_VERIFY(window->row(last, 0));
}

// A screen of one-row groups is a block per group: the cache counts their rows, so all of them
// stay and none is fetched again while they are looked at.
void TestRowWindow::manySmallGroupsStayHeldTogether()
{
    const QString path = m_dir.filePath(u"small.sqlite"_s);
    {
        SqliteTableWriter writer;
        QVERIFY(writer.create(path));
        for (int g = 0; g < 300; ++g) {
            const QString group = u"G%1"_s.arg(g), name = u"m%1"_s.arg(g);
            const QStringView texts[RowSource::ColumnCount] = {name, {}, {}, {}, {}, {}};
            writer.appendRow(group, texts);
        }
        QVERIFY(writer.finish());
    }
    auto source = std::make_unique<SqliteRowSource>();
    QCOMPARE(source->open(path), RowSource::Status::Done);
    QCOMPARE(source->chooseTable({}), RowSource::Status::Done);
    RowWindow window(std::move(source));
    QSignalSpy ready(&window, &RowWindow::groupsReady);
    QVERIFY(ready.wait(10000));
    QCOMPARE(window.groups().size(), size_t(300));
    QSignalSpy fetched(&window, &RowWindow::rowsFetched);
    const auto allThere = [&] {
        bool all = true;
        for (qsizetype g = 0; g < 300; ++g)
            all = window.row(g, 0) && all;
        return all;
    };
    QTRY_VERIFY(allThere());
    const qsizetype fetches = fetched.size();
    QCOMPARE(fetches, 300);
    QVERIFY(allThere());
    QCOMPARE(window.row(299, 0)->texts[0], u"m299"_s);
    QCoreApplication::processEvents();
    QCOMPARE(fetched.size(), fetches);
    QCOMPARE(window.cachedRows(), 300);
}

void TestRowWindow::aNewOrderShowsOnlyItsOwnRows()
{
    const std::unique_ptr<RowWindow> window = openWindow();
    const std::unique_ptr<SqliteRowSource> direct = openSource();
    QVERIFY(!window->row(0, 0));
    const RowSource::Order byProgress{RowSource::Order::Numeric, 2, true};
    window->setOrder(byProgress);
    QSignalSpy fetched(window.get(), &RowWindow::rowsFetched);
    QVERIFY(!window->row(0, 0));
    QTRY_VERIFY(window->row(0, 0));
    std::vector<RowSource::Row> rows;
    QCOMPARE(direct->rows(0, 0, RowWindow::BlockRows, byProgress, &rows), RowSource::Status::Done);
    for (qint64 r = 0; r < qint64(rows.size()); ++r)
        QCOMPARE(window->row(0, r)->id, rows[size_t(r)].id);
    // Only the new order's block came, however late the old one's would have been.
    QCOMPARE(fetched.size(), 1);
}

void TestRowWindow::lookupAnswersInTheCurrentOrder()
{
    const std::unique_ptr<RowWindow> window = openWindow();
    const std::unique_ptr<SqliteRowSource> direct = openSource();
    const RowSource::Order byName{RowSource::Order::Text, 0, false};
    window->setOrder(byName);
    QSignalSpy answered(window.get(), &RowWindow::lookedUp);
    window->lookup(u'L', {1, 10});
    QVERIFY(answered.wait());
    std::optional<RowSource::Place> want;
    QCOMPARE(direct->lookup(u'L', byName, {1, 10}, &want), RowSource::Status::Done);
    QVERIFY(want);
    QCOMPARE(answered.first().at(1).toBool(), true);
    const auto place = answered.first().at(2).value<RowSource::Place>();
    QCOMPARE(place.group, want->group);
    QCOMPARE(place.row, want->row);
}

void TestRowWindow::goesAtOnceWhileItsWorkerIsBusy()
{
    // A sort's keys over every row take a while; the window goes without waiting for them.
    auto window = std::make_unique<RowWindow>(openSource());
    window->setOrder({RowSource::Order::Date, 1, false});
    QSignalSpy ready(window.get(), &RowWindow::groupsReady);
    QVERIFY(ready.wait(10000));
    QVERIFY(!window->row(5, 0));
    window.reset();
}

QTEST_GUILESS_MAIN(TestRowWindow)
#include "tst_rowwindow.moc"
