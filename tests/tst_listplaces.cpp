#include <zarvel/list/listerror.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tgrouplistrowprovider.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>

#include <QAccessible>

#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using Zarvel::GroupListGeometry;
using Zarvel::installGroupListAccessibleFactory;
using Zarvel::ListError;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListPrivate;
using Zarvel::TGroupListRowProvider;
using Zarvel::TListGroup;

// A list over groups of places, with a provider that has every row at hand: the groups cost
// their counts alone, the nodes of rows are made near the view with their texts and go again
// far from it, but for the focused and selected rows.
class TestListPlaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installGroupListAccessibleFactory(); }
    void init();
    void cleanup();
    void theViewPaintsRowsFromCountsAlone();
    void rowsFarFromTheViewGoButTheFocusAndSelectionStay();
    void placesTakeNoRowsAndSortAtTheProvider();
    void anAccessibleCellNeverNamesAnotherRow();

private:
    qsizetype held() const { return TGroupListPrivate::get(m_list.get())->store->heldPlaceCount(); }

    class Provider : public TGroupListRowProvider
    {
    public:
        void rowsShown(TGroupList &, int, int, int count) override { shownRows += count; }
        void sortRows(TGroupList *, int column, TGroupListColumn::TSortType, Qt::SortOrder) override
        {
            sortedBy = column;
        }
        void lookUpRow(TGroupList &, char16_t) override {}
        std::span<const QString> placeTexts(int group, int row) override
        {
            m_texts[0] = u"g%1 r%2"_s.arg(group).arg(row);
            return m_texts;
        }

        qint64 shownRows = 0;
        int sortedBy = -1;

    private:
        QString m_texts[1];
    };

    Provider m_provider;
    std::unique_ptr<TGroupList> m_list;
};

void TestListPlaces::init()
{
    m_provider = {};
    TGroupListContent content;
    content.addGroup(u"Big"_s, 1'000'000);
    content.addGroup(u"Small"_s, 5);
    content.addGroup(u"Bigger"_s, 2'000'000);
    content.setRowProvider(&m_provider);
    m_list = std::make_unique<TGroupList>();
    m_list->columns()->append();
    m_list->columns()->append()->setWidth(120);
    m_list->setContent(std::move(content));
    m_list->resize(300, 400);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
}

void TestListPlaces::cleanup()
{
    m_list.reset();
}

void TestListPlaces::theViewPaintsRowsFromCountsAlone()
{
    QCOMPARE(m_list->groupAt(2)->rowCount(), 2'000'000);
    QVERIFY(m_list->groupAt(2)->holdsPlaces());
    const GroupListGeometry &geometry = TGroupListPrivate::get(m_list.get())->geometry;
    QCOMPARE(geometry.contentHeight(),
             3 * qint64(geometry.groupRowHeight()) + 3'000'005 * qint64(geometry.moduleRowHeight()));
    m_list->repaint();
    QVERIFY(m_provider.shownRows > 0);
    // The rows in view are held with their texts, and hardly more.
    const int y = geometry.groupRowHeight() + geometry.moduleRowHeight() * 3 + 1;
    const PGLItem fourth = m_list->itemAt(QPoint(10, y));
    QCOMPARE(m_list->groupAt(0)->indexOfRow(fourth), 3);
    QCOMPARE(m_list->nodeTexts(fourth).value(0), u"g0 r3"_s);
    QVERIFY(held() < 100);

    // To the last row of the last group, and the middle group collapsed: the counts move the view.
    m_list->setFocus();
    QTest::keyClick(m_list.get(), Qt::Key_End, Qt::ControlModifier);
    const PGLItem last = m_list->focusedNode();
    QCOMPARE(m_list->groupAt(2)->indexOfRow(last), 1'999'999);
    QCOMPARE(m_list->nodeTexts(last).value(0), u"g2 r1999999"_s);
    QCOMPARE(m_list->itemAt(QPoint(10, m_list->viewport()->height() - 2)), last);
    const qint64 before = geometry.contentHeight();
    m_list->collapse(m_list->groupAt(0));
    QCOMPARE(geometry.contentHeight(), before - 1'000'000 * qint64(geometry.moduleRowHeight()));
    m_list->expand(m_list->groupAt(0));
    QCOMPARE(geometry.contentHeight(), before);
    QVERIFY(held() < 200);
}

void TestListPlaces::rowsFarFromTheViewGoButTheFocusAndSelectionStay()
{
    TListGroup *first = m_list->groupAt(0);
    const PGLItem focused = first->rowAt(10);
    const PGLItem selected = first->rowAt(12);
    m_list->setFocusedNode(focused);
    m_list->selectNode(selected);
    m_list->repaint();
    QVERIFY(first->heldRowAt(5));
    QScrollBar *bar = m_list->verticalScrollBar();
    qsizetype most = 0;
    for (int step = 1; step <= 300; ++step) {
        bar->setValue(int(qint64(bar->maximum()) * step / 600));
        m_list->repaint();
        most = std::max(most, held());
    }
    // Far more rows were shown than are held.
    QVERIFY(m_provider.shownRows > 4 * TGroupListPrivate::MinHeldPlaces);
    QVERIFY(most <= 3 * TGroupListPrivate::MinHeldPlaces);
    QVERIFY(!first->heldRowAt(5));
    // The focus and the selection kept their nodes, their rows and their texts.
    QCOMPARE(m_list->focusedNode(), focused);
    QCOMPARE(m_list->selectedNode(), selected);
    QCOMPARE(first->rowAt(10), focused);
    QCOMPARE(first->indexOfRow(selected), 12);
    QCOMPARE(m_list->nodeTexts(focused).value(0), u"g0 r10"_s);
    // A row let go is made again when asked for.
    const PGLItem again = first->rowAt(5);
    QCOMPARE(first->indexOfRow(again), 5);
    QCOMPARE(m_list->nodeTexts(again).value(0), u"g0 r5"_s);
    // Moving the focus lets the old row go with the others.
    QTest::keyClick(m_list.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_list->groupAt(2)->indexOfRow(m_list->focusedNode()), 1'999'999);

    // A second list over the same places keeps its own focus while the first one scrolls.
    TGroupList second;
    second.columns()->append();
    second.columns()->append();
    second.showContentOf(m_list.get());
    const PGLItem secondFocus = second.groupAt(1)->rowAt(4);
    second.setFocusedNode(secondFocus);
    for (int step = 300; step >= 0; --step) {
        bar->setValue(int(qint64(bar->maximum()) * step / 600));
        m_list->repaint();
    }
    QVERIFY(!m_list->groupAt(2)->heldRowAt(1'999'998));
    QCOMPARE(second.groupAt(1)->rowAt(4), secondFocus);
    QCOMPARE(second.nodeTexts(secondFocus).value(0), u"g1 r4"_s);
}

void TestListPlaces::placesTakeNoRowsAndSortAtTheProvider()
{
    TListGroup *small = m_list->groupAt(1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"group of places"_s));
    QVERIFY(m_list->addRow(small).isEmpty());
    QCOMPARE(small->rowCount(), 5);
    TGroupListContent content;
    content.addGroup(u"G"_s, 2);
    QVERIFY_THROWS_EXCEPTION(ListError, content.addRow(0, {u"x"}));

    const PGLItem row = small->rowAt(2);
    QVERIFY(!m_list->nodeTexts(row).isEmpty());
    m_list->sort(1, Qt::AscendingOrder);
    QCOMPARE(m_provider.sortedBy, 1);
    QCOMPARE(m_list->sortColumn(), 1);
    // The places stay; what they showed was of the order before.
    QCOMPARE(small->rowAt(2), row);
    QVERIFY(m_list->nodeTexts(row).isEmpty());
}

// An assistive tool keeps the cells it was given: the node of a cell's row goes far from the
// view and is made again for another row, and the cell must not then read that row.
void TestListPlaces::anAccessibleCellNeverNamesAnotherRow()
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_list.get());
    QVERIFY(table && table->tableInterface());
    m_list->repaint();
    const GroupListGeometry &geometry = TGroupListPrivate::get(m_list.get())->geometry;
    const auto childOf = [&](PGLItem node) {
        return table->child((geometry.rowOf(node).index + 1) * int(geometry.sections().size()) + 1);
    };
    QAccessibleInterface *cell = childOf(m_list->groupAt(0)->rowAt(0));
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), u"g0 r0"_s);
    QScrollBar *bar = m_list->verticalScrollBar();
    for (int step = 1; step <= 300; ++step) {
        bar->setValue(int(qint64(bar->maximum()) * step / 600));
        m_list->repaint();
    }
    QVERIFY(!m_list->groupAt(0)->heldRowAt(0));
    QVERIFY(!cell->isValid() || cell->text(QAccessible::Name) == u"g0 r0"_s);
    // Asked for again, the row has a cell of its own.
    QCOMPARE(childOf(m_list->groupAt(0)->rowAt(0))->text(QAccessible::Name), u"g0 r0"_s);
}

QTEST_MAIN(TestListPlaces)
#include "tst_listplaces.moc"
