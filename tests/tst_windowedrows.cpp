/*
 * Compares a list that loads its rows on demand with a reference list that holds them all. One
 * SQLite file is written before the first test; for each test, init reads it whole into one list
 * and puts a WindowedRows over a second source behind the other. The tests then scroll, sort,
 * collapse or search, and compare what the view shows with the same group and row of the reference
 * list. Rows arrive later than the action that asks for them, so checks on the view poll for up to
 * ten seconds instead of looking once.
 */
#include "listcontentsink.h"
#include "sampletable.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"
#include "windowedrows.h"
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Zarvel::GroupListStore;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

// A list over an SQLite file that it never reads whole, beside the same file read into a list
// of its own: the places of rows fill in with the rows the full list holds, where one scrolls,
// after a sort at the source and after a collapse, and only a bounded share of them is held.
class TestWindowedRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsInViewFillInWithoutTheViewMoving();
    void aJumpToTheEndShowsTheLastRows();
    void whatIsHeldStaysBoundedWhereverOneScrolls();
    void aSortAtTheSourceShowsTheListsOwnOrder_data();
    void aSortAtTheSourceShowsTheListsOwnOrder();
    void collapseAndExpandKeepThePlaces();
    void aKeyFindsTheRowTheFullListFinds_data();
    void aKeyFindsTheRowTheFullListFinds();

private:
    std::unique_ptr<SqliteRowSource> openSource();
    // Whether every row the view shows holds the texts the full list holds in its place.
    bool viewMatchesFull();
    // Polls through the event loop, because the rows can be delivered and painted only while it
    // runs. A timeout returns false and fails the calling QVERIFY.
    bool waitForFullView()
    {
        return QTest::qWaitFor([this] { return viewMatchesFull(); }, 10000);
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TGroupList> m_full;
    // Declared before the list shown over it, so that the list is destroyed first even without
    // cleanup.
    std::unique_ptr<WindowedRows> m_rows;
    std::unique_ptr<TGroupList> m_list;
};

void TestWindowedRows::initTestCase()
{
    m_path = m_dir.filePath(u"rows.sqlite"_s);
    SqliteTableWriter writer;
    QVERIFY(writer.create(m_path));
    QVERIFY(SampleTable::fill(writer, 60000));
    QVERIFY(writer.finish());
}

// Gives each caller a source of its own on the shared file. Failure ends the whole run through
// qFatal: QVERIFY cannot be used in a function that returns a value, and no test makes sense
// without the data.
std::unique_ptr<SqliteRowSource> TestWindowedRows::openSource()
{
    auto source = std::make_unique<SqliteRowSource>();
    if (source->open(m_path) != RowSource::Status::Done || source->chooseTable({}) != RowSource::Status::Done)
        qFatal("%s", qPrintable(source->errorMessage()));
    return source;
}

namespace {
// The tree's column and one per text.
void addColumns(TGroupList &list)
{
    for (int column = 0; column <= RowSource::ColumnCount; ++column)
        list.columns()->append()->setWidth(80);
}
// Finds a group's position by identity, which is what links the two lists: their group objects
// differ, but the same index stands for the same group. Gives -1 for a group that is not in the
// list.
int indexOfGroup(const TGroupList &list, const TListGroup *group)
{
    for (int g = 0; g < list.groupCount(); ++g)
        if (list.groupAt(g) == group)
            return g;
    return -1;
}
} // namespace

void TestWindowedRows::init()
{
    m_full = std::make_unique<TGroupList>();
    addColumns(*m_full);
    TGroupListContent whole;
    ListContentSink sink(whole);
    QCOMPARE(openSource()->readAll(sink), RowSource::Status::Done);
    m_full->setContent(std::move(whole));

    m_rows = std::make_unique<WindowedRows>(openSource());
    // The content is taken only after ready has arrived. The spy is attached before the event loop
    // runs again, and waits up to ten seconds.
    QSignalSpy ready(m_rows.get(), &WindowedRows::ready);
    QVERIFY(ready.wait(10000));
    m_list = std::make_unique<TGroupList>();
    addColumns(*m_list);
    m_list->setContent(m_rows->content());
    m_list->resize(500, 400);
    m_list->show();
    // The list has to be really on screen, since the tests depend on what its view shows and on
    // the repaints that follow. The reference list stays hidden here, as its data is enough.
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
}

void TestWindowedRows::cleanup()
{
    // The list goes first, then the rows its content came from.
    m_list.reset();
    m_rows.reset();
    m_full.reset();
}

bool TestWindowedRows::viewMatchesFull()
{
    int rows = 0;
    // Probes the middle of the view every 4 pixels, so a row may be checked more than once, which
    // does no harm. Group lines and the space below the last row are skipped.
    for (int y = 1; y < m_list->viewport()->height(); y += 4) {
        const PGLItem node = m_list->itemAt(QPoint(m_list->viewport()->width() / 2, y));
        if (!node || m_list->isGroup(node))
            continue;
        const TListGroup *group = m_list->groupOfNode(node);
        const int g = indexOfGroup(*m_list, group);
        const int r = group->indexOfRow(node);
        // A place whose texts have not arrived yet is empty and so differs from the full list,
        // which makes the caller go on waiting.
        if (group->rowTextsAt(r).toStringList() != m_full->groupAt(g)->rowTextsAt(r).toStringList())
            return false;
        ++rows;
    }
    // A view without a single row is no match. Otherwise a blank or fully collapsed list would
    // pass without anything being compared.
    return rows > 0;
}

void TestWindowedRows::rowsInViewFillInWithoutTheViewMoving()
{
    // The geometry comes from the group counts alone: the same as over the rows themselves.
    QCOMPARE(m_list->groupCount(), m_full->groupCount());
    for (int g = 0; g < m_full->groupCount(); ++g) {
        QCOMPARE(m_list->groupAt(g)->caption(), m_full->groupAt(g)->caption());
        QCOMPARE(m_list->groupAt(g)->rowCount(), m_full->groupAt(g)->rowCount());
    }
    // Scroll ranges can be compared only at equal sizes, so the reference list is shown here as
    // well, at the size of the other.
    m_full->resize(m_list->size());
    m_full->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_full.get()));
    QCOMPARE(m_list->verticalScrollBar()->maximum(), m_full->verticalScrollBar()->maximum());

    QScrollBar *bar = m_list->verticalScrollBar();
    const int middle = bar->maximum() / 2;
    bar->setValue(middle);
    QVERIFY(waitForFullView());
    // Filling in the texts must not shift the view: position and range are the same as before the
    // rows came.
    QCOMPARE(bar->value(), middle);
    QCOMPARE(bar->maximum(), m_full->verticalScrollBar()->maximum());
    // Rows written once are not written again by the repaints their writing asks for.
    QSignalSpy written(m_rows.get(), &WindowedRows::rowsWritten);
    // Each round forces a repaint and then delivers whatever it queued. If painting asked again
    // for rows already there, writing and repainting would feed each other without end.
    for (int frame = 0; frame < 3; ++frame) {
        m_list->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    QCOMPARE(written.size(), 0);
}

void TestWindowedRows::aJumpToTheEndShowsTheLastRows()
{
    m_list->setFocus();
    QTest::keyClick(m_list.get(), Qt::Key_End, Qt::ControlModifier);
    const TListGroup *last = m_list->groupAt(m_list->groupCount() - 1);
    // Checked before any wait: the focus must reach the last row at once, even though its texts
    // may not have been loaded yet.
    QCOMPARE(m_list->focusedNode(), last->rowAt(last->rowCount() - 1));
    QVERIFY(waitForFullView());
    QTest::keyClick(m_list.get(), Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(waitForFullView());
    QTest::keyClick(m_list.get(), Qt::Key_PageDown);
    QVERIFY(waitForFullView());
}

void TestWindowedRows::whatIsHeldStaysBoundedWhereverOneScrolls()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    // Far more screens than the list and the window hold, a few groups to a screen.
    constexpr int Steps = 256;
    const GroupListStore &store = *TGroupListPrivate::get(m_list.get())->store;
    qsizetype mostHeld = 0;
    for (int step = 0; step <= Steps; ++step) {
        // The product is formed in 64 bits because a maximum of 8388608 times 256 already exceeds
        // an int. Multiplying before dividing makes the last step land exactly on the maximum.
        bar->setValue(int(qint64(bar->maximum()) * step / Steps));
        // Waiting at every stop makes sure the rows there were really loaded, so the limits below
        // are tested under load and not on a list that was merely scrolled past.
        QVERIFY(waitForFullView());
        mostHeld = std::max(mostHeld, store.heldPlaceCount());
        QVERIFY(store.heldPlaceCount() <= 3 * TGroupListPrivate::MinHeldPlaces);
        QVERIFY(m_rows->window().cachedRows() <= RowWindow::MaxRows);
    }
    // The list let nodes go on the way, and holds no node per row.
    QVERIFY(mostHeld > TGroupListPrivate::MinHeldPlaces);
    QVERIFY(store.heldPlaceCount() < m_list->groupAt(0)->rowCount() * qsizetype(m_list->groupCount()) / 4);
    // Rows scrolled past long ago hold no texts again.
    QVERIFY(m_list->groupAt(0)->rowTextsAt(0).isEmpty());
}

// Covers text with and without case, numbers and dates, in both directions, and the first and last
// text columns. Column numbers are those of the list, where 0 is the tree.
void TestWindowedRows::aSortAtTheSourceShowsTheListsOwnOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<TGroupListColumn::TSortType>("type");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("name, case folded") << 1 << TGroupListColumn::stTextNoCase << Qt::AscendingOrder;
    QTest::newRow("name, case kept, down") << 1 << TGroupListColumn::stText << Qt::DescendingOrder;
    QTest::newRow("numbers") << 3 << TGroupListColumn::stNumeric << Qt::AscendingOrder;
    QTest::newRow("dates, down") << 2 << TGroupListColumn::stDate << Qt::DescendingOrder;
    QTest::newRow("last column, numbers down")
        << RowSource::ColumnCount << TGroupListColumn::stNumeric << Qt::DescendingOrder;
}

void TestWindowedRows::aSortAtTheSourceShowsTheListsOwnOrder()
{
    QFETCH(int, column);
    QFETCH(TGroupListColumn::TSortType, type);
    QFETCH(Qt::SortOrder, order);
    m_full->columns()->item(column)->setSortType(type);
    m_list->columns()->item(column)->setSortType(type);
    // Waits for the unsorted rows first, so that the sort has to replace texts already on screen
    // and not just fill empty places.
    QVERIFY(waitForFullView());
    m_full->sort(column, order);
    // One list sorts the rows it holds, the other leaves it to the source. Texts are compared
    // place by place, so rows with equal keys but different other texts must come out in the same
    // order too.
    m_list->sort(column, order);
    QCOMPARE(m_list->sortColumn(), column);
    QCOMPARE(m_list->sortOrder(), order);
    QVERIFY(waitForFullView());
    // Moves to a part that was not in view during the sort, whose rows must be fetched in the new
    // order.
    m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->maximum() / 3);
    QVERIFY(waitForFullView());
}

void TestWindowedRows::collapseAndExpandKeepThePlaces()
{
    QVERIFY(waitForFullView());
    m_list->collapseAll();
    m_full->collapseAll();
    TListGroup *group = m_list->groupAt(m_list->groupCount() / 2);
    // With everything collapsed no row is visible and waitForFullView would time out, so one group
    // is opened and its last row brought into view. A row's index within its group does not depend
    // on what is collapsed.
    m_list->expand(group);
    m_full->expand(m_full->groupAt(m_list->groupCount() / 2));
    m_list->scrollTo(group->rowAt(group->rowCount() - 1));
    QVERIFY(waitForFullView());
    m_list->expandAll();
    QVERIFY(waitForFullView());
}

void TestWindowedRows::aKeyFindsTheRowTheFullListFinds_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("collapseFirst");
    QTest::newRow("a") << QChar(u'a') << false;
    QTest::newRow("m, case folded") << QChar(u'M') << false;
    QTest::newRow("a, its first group collapsed") << QChar(u'a') << true;
    QTest::newRow("none starts so") << QChar(u'~') << false;
}

void TestWindowedRows::aKeyFindsTheRowTheFullListFinds()
{
    QFETCH(QChar, key);
    QFETCH(bool, collapseFirst);
    m_full->sort(1, Qt::AscendingOrder);
    m_list->sort(1, Qt::AscendingOrder);
    if (collapseFirst) {
        // The first lookup serves to learn which group holds the match. That group is then
        // collapsed in both lists, and the lookup that counts runs against this state.
        QVERIFY(m_full->lookUpRow(key));
        const int first = indexOfGroup(*m_full, m_full->groupOfNode(m_full->focusedNode()));
        m_full->collapse(m_full->groupAt(first));
        m_list->collapse(m_list->groupAt(first));
    }
    const PGLItem before = m_list->focusedNode();
    // The full list answers at once and so decides what is expected. The other list's return value
    // is ignored, as its answer may come later from the worker.
    const bool found = m_full->lookUpRow(key);
    m_list->lookUpRow(key);
    if (!found) {
        // Nothing to wait on but the worker's answer; a second lookup queues behind the first.
        QSignalSpy answered(&m_rows->window(), &RowWindow::lookedUp);
        m_list->lookUpRow(key);
        QVERIFY(answered.wait());
        // With no match the focus must stay where it was, even after the answer has arrived.
        QCOMPARE(m_list->focusedNode(), before);
        return;
    }
    const PGLItem want = m_full->focusedNode();
    const int g = indexOfGroup(*m_full, m_full->groupOfNode(want));
    const int r = m_full->groupOfNode(want)->indexOfRow(want);
    // Nodes of two lists cannot be compared directly, so the row found is carried over as group
    // and row index. The comparison is retried until the focus has moved there.
    QTRY_COMPARE(m_list->focusedNode(), m_list->groupAt(g)->rowAt(r));
    QCOMPARE(m_list->selectedNode(), m_list->focusedNode());
    QVERIFY(waitForFullView());
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestWindowedRows)
#include "tst_windowedrows.moc"
