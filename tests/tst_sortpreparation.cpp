#include "sampletable.h"
#include "sortpreparation.h"
#include "sqliterowsource.h"
#include "sqlitetablewriter.h"
#include "tableloader.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;

// A sort of a windowed SQLite file by a column whose keys are not made yet asks first: no
// keeps the rows as they were, yes makes the keys with a dialog, sorts, and keeps them for the
// next opening, which sorts without asking. The user's file is never written.
class TestSortPreparation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aSortWithoutKeysAsksFirst_data();
    void aSortWithoutKeysAsksFirst();

private:
    // Opens the file windowed into a new list.
    void open();
    // Clicks button of the question once it is asked; the text asked goes into m_asked.
    void answerWith(QMessageBox::StandardButton button);
    QString m_asked;
    QString firstRow() const
    {
        return m_list->groupCount() ? m_list->groupAt(0)->rowTextsAt(0).value(0) : QString();
    }
    // The first row of the first group in order, as a source of its own reads it.
    QString firstRowIn(const RowSource::Order &order)
    {
        SqliteRowSource source;
        std::vector<RowSource::Row> rows;
        if (source.open(m_path) != RowSource::Status::Done ||
            source.chooseTable({}) != RowSource::Status::Done ||
            source.rows(0, 0, 1, order, &rows) != RowSource::Status::Done || rows.empty())
            return source.errorMessage();
        return rows.front().texts[0];
    }
    bool sideHasKeys(const RowSource::Order &order)
    {
        SqliteRowSource source;
        source.setSideDirectory(m_side);
        return source.open(m_path) == RowSource::Status::Done &&
               source.chooseTable({}) == RowSource::Status::Done && source.hasKeys(order);
    }

    QTemporaryDir m_dir;
    QString m_path, m_side;
    QByteArray m_bytes;
    int m_run = 0;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TGroupList> m_list;
    TableLoader *m_loader = nullptr;
};

void TestSortPreparation::initTestCase()
{
    m_path = m_dir.filePath(u"rows.sqlite"_s);
    SqliteTableWriter writer;
    QVERIFY(writer.create(m_path));
    QVERIFY(SampleTable::fill(writer, 3000));
    QVERIFY(writer.finish());
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_bytes = file.readAll();
}

void TestSortPreparation::init()
{
    m_side = m_dir.filePath(u"side%1"_s.arg(++m_run));
    m_window = std::make_unique<QWidget>();
    m_loader = new TableLoader(m_window.get());
    m_loader->setWindowedBytes(0);
    m_loader->setSideDirectory(m_side);
    m_loader->setSortQuestionRows(0); // a small table asks as a large one
    m_list = std::make_unique<TGroupList>();
    m_list->columns()->append();
    for (const auto &[caption, type] : {std::pair{u"Module"_s, TGroupListColumn::stTextNoCase},
                                        {u"Gestartet"_s, TGroupListColumn::stDate},
                                        {u"Fortschritt"_s, TGroupListColumn::stNumeric}}) {
        TGroupListColumn *column = m_list->columns()->append();
        column->setCaption(caption);
        column->setSortType(type);
    }
    m_list->resize(500, 400);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
}

void TestSortPreparation::cleanup()
{
    m_list.reset();
    m_window.reset();
}

void TestSortPreparation::open()
{
    QVERIFY(m_loader->loadDatabase(m_path));
    QTRY_VERIFY(!m_loader->isLoading());
    QVERIFY(m_loader->sortPreparation());
    m_loader->sortPreparation()->setDialogDelay(0);
    m_list->setContent(m_loader->takeContent());
    QTRY_VERIFY(!firstRow().isEmpty());
}

void TestSortPreparation::answerWith(QMessageBox::StandardButton button)
{
    // The question runs a loop of its own: answered from a timer.
    auto *poll = new QTimer(m_list.get());
    connect(poll, &QTimer::timeout, this, [this, poll, button] {
        if (QMessageBox *question = m_loader->sortPreparation()->question()) {
            poll->deleteLater();
            m_asked = question->text();
            question->button(button)->click();
        }
    });
    m_asked.clear();
    poll->start(10);
}

void TestSortPreparation::aSortWithoutKeysAsksFirst_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("descending");
    QTest::newRow("names") << 1 << int(RowSource::Order::Text) << false;
    QTest::newRow("progress, descending") << 3 << int(RowSource::Order::Numeric) << true;
}

void TestSortPreparation::aSortWithoutKeysAsksFirst()
{
    QFETCH(int, column);
    QFETCH(int, kind);
    QFETCH(bool, descending);
    const RowSource::Order order{RowSource::Order::Kind(kind), column - 1, descending};
    const Qt::SortOrder direction = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    open();
    const QString inTableOrder = firstRow();
    const QString sorted = firstRowIn(order);
    QVERIFY(sorted != inTableOrder);

    // No: nothing made, the rows as they were.
    answerWith(QMessageBox::No);
    m_list->sort(column, direction);
    QTRY_VERIFY(!m_asked.isEmpty());
    QVERIFY2(m_asked.contains(m_list->columns()->item(column)->caption()), qPrintable(m_asked));
    QTRY_COMPARE(firstRow(), inTableOrder);
    QCOMPARE(m_list->sortColumn(), -1); // no triangle over rows in the table's order
    QVERIFY(!sideHasKeys(order));

    // Yes: made with a dialog, then sorted.
    answerWith(QMessageBox::Yes);
    m_list->sort(column == 1 ? 2 : 1, direction); // another column first, so the next one is news
    m_list->sort(column, direction);
    QTRY_VERIFY(!m_asked.isEmpty());
    QTRY_VERIFY(!m_loader->sortPreparation()->isMaking());
    QTRY_COMPARE(firstRow(), sorted);
    QVERIFY(sideHasKeys(order));

    // Opened again: sorted at once, nothing asked.
    open();
    m_list->sort(column == 1 ? 2 : 1, Qt::AscendingOrder);
    answerWith(QMessageBox::No);
    m_list->sort(column, direction);
    QTRY_COMPARE(firstRow(), sorted);
    QCOMPARE(m_asked, QString());

    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), m_bytes);
}

QTEST_MAIN(TestSortPreparation)
#include "tst_sortpreparation.moc"
