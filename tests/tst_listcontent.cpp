// Content built apart from the list, on another thread, and taken over by the list whole: what
// the list shows and keeps afterwards must be what Clear list and the same fill would leave.
#include "support/listerrorof.h"
#include "support/pixelprobe.h"
#include <zarvel/list/listerror.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using Zarvel::GroupListGeometry;
using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// A list of two text columns beside the group column.
struct ListFixture
{
    TGroupList list;

    ListFixture()
    {
        for (int c = 0; c < 3; ++c) {
            list.columns()->add();
            list.columns()->item(c)->setWidth(90);
        }
        list.resize(300, 200);
    }

    // Every group's caption with its rows' first texts: "A:x,y|B:z".
    QString shown() const
    {
        QStringList groups;
        for (int g = 0; g < list.groupCount(); ++g) {
            const TListGroup *group = list.groupAt(g);
            QStringList rows;
            for (int r = 0; r < group->rowCount(); ++r)
                rows << group->rowTextsAt(r).value(0);
            groups << group->caption() + u':' + rows.join(u',');
        }
        return groups.join(u'|');
    }
};

// Groups "A" and "B"; rows of texts {name, description}, one of them all empty.
void fillTwoGroups(TGroupListContent &content)
{
    const int a = content.addGroup(u"A");
    const int b = content.addGroup(u"B");
    content.addRow(a, {u"Kasse", u"Größe"});
    content.addRow(b, {u"Lager", u"\u65E5\u672C"});
    content.addRow(a, {u"", u""});
    content.addRow(b, {u"Mahnwesen", u"x"});
}
} // namespace

class TestListContent : public QObject
{
    Q_OBJECT

private slots:
    void contentBuiltOnAThreadIsShownOnceTakenOver();
    void handlesOfTheOldContentAreVoid();
    void anEmptyContentEmptiesTheList();
    void takingOverWhileSortedKeepsTheSortAndTheLookUp_data();
    void takingOverWhileSortedKeepsTheSortAndTheLookUp();
    void rowsToAGroupNotThereAreRefused();
};

void TestListContent::contentBuiltOnAThreadIsShownOnceTakenOver()
{
    ListFixture f;
    TListGroup *old = f.list.addGroup(u"Alt"_s);
    f.list.addRow(old) << u"alt"_s;
    f.list.selectNode(old->rowAt(0));
    f.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));

    TGroupListContent content;
    std::unique_ptr<QThread> builder(QThread::create([&content] { fillTwoGroups(content); }));
    builder->start();
    QVERIFY(builder->wait(10000));
    QCOMPARE(content.groupCount(), 2);
    QCOMPARE(content.rowCount(), 4);
    QCOMPARE(content.rowCount(1), 2);

    f.list.setContent(std::move(content));
    QCOMPARE(content.groupCount(), 0);
    QCOMPARE(content.rowCount(), 0);
    QCOMPARE(f.shown(), u"A:Kasse,|B:Lager,Mahnwesen"_s);
    QCOMPARE(f.list.groupAt(1)->rowTextsAt(0).toStringList(), (QStringList{u"Lager"_s, u"\u65E5\u672C"_s}));
    QCOMPARE(f.list.shownRowCount(), 4);
    // As after Clear list and a fill: the first group focused, nothing selected.
    QCOMPARE(f.list.focusedNode(), f.list.groupAt(0)->node());
    QCOMPARE(f.list.selectedNode(), nullptr);
    // The handles are the list's and work as its own.
    QCOMPARE(f.list.groupOfNode(f.list.groupAt(1)->rowAt(1)), f.list.groupAt(1));
    f.list.addRow(f.list.groupAt(0)) << u"Neu"_s;
    QCOMPARE(f.shown(), u"A:Kasse,,Neu|B:Lager,Mahnwesen"_s);

    // Painted where the geometry places the rows: ink in the cells of a row with texts, none in
    // the cells of the empty row.
    const GroupListGeometry &geometry = TGroupListPrivate::get(&f.list)->geometry;
    QTRY_COMPARE(geometry.shownRowCount(), 7);
    const QImage image = probe::grabOf(f.list.viewport());
    const auto ink = [&](PGLItem row, int column) {
        return probe::darkPixels(image,
                                 geometry.cellTextRect(geometry.cellRect(geometry.rowOf(row).rect, column)));
    };
    TListGroup *a = f.list.groupAt(0), *b = f.list.groupAt(1);
    QVERIFY(ink(a->rowAt(0), 1) > 0);
    QVERIFY(ink(a->rowAt(0), 2) > 0);
    QCOMPARE(ink(a->rowAt(1), 1), 0);
    QCOMPARE(ink(a->rowAt(1), 2), 0);
    QVERIFY(ink(b->rowAt(1), 1) > 0);
    QVERIFY(probe::darkPixels(image, geometry.captionRect(geometry.rowOf(b->node()).rect, *b)) > 0);
}

void TestListContent::handlesOfTheOldContentAreVoid()
{
#ifdef NDEBUG
    QSKIP("only debug builds tell a node of the content before");
#else
    ListFixture f;
    TListGroup *group = f.list.addGroup(u"Alt"_s);
    TGLTexts kept = f.list.addRow(group);
    kept << u"a"_s;
    PGLItem keptGroupNode = group->node();

    // Made apart from the list, the content's nodes must still be told from the list's old ones.
    TGroupListContent content;
    fillTwoGroups(content);
    f.list.setContent(std::move(content));

    QCOMPARE(listErrorOf([&] { (void)kept.size(); }), u"Node used after Clear list"_s);
    QCOMPARE(listErrorOf([&] { f.list.selectNode(keptGroupNode); }), u"Node used after Clear list"_s);
    QCOMPARE(listErrorOf([&] { f.list.addRow(group); }), u"Group used after Clear list"_s);
    QVERIFY(listErrorOf([&] { f.list.nodeTexts(f.list.groupAt(0)->rowAt(0)).append(u"b"_s); }).isEmpty());
    QCOMPARE(f.list.groupAt(0)->rowTextsAt(0).toStringList(), (QStringList{u"Kasse"_s, u"Größe"_s, u"b"_s}));
#endif
}

void TestListContent::anEmptyContentEmptiesTheList()
{
    ListFixture f;
    TListGroup *group = f.list.addGroup(u"Alt"_s);
    f.list.addRow(group) << u"alt"_s;
    f.list.selectNode(group->rowAt(0));
    f.list.sort(1, Qt::AscendingOrder);
    f.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));

    TGroupListContent content;
    f.list.setContent(std::move(content));
    QCOMPARE(f.list.groupCount(), 0);
    QCOMPARE(f.list.shownRowCount(), 0);
    QCOMPARE(f.list.focusedNode(), nullptr);
    QCOMPARE(f.list.selectedNode(), nullptr);
    QVERIFY(!f.list.lookUpRow(u'a'));
    QTRY_COMPARE(TGroupListPrivate::get(&f.list)->geometry.contentHeight(), 0);
    const QImage image = probe::grabOf(f.list.viewport());
    QCOMPARE(probe::darkPixels(image, f.list.viewport()->rect()), 0);
    // And it fills again as usual.
    f.list.addRow(f.list.addGroup(u"Neu"_s)) << u"neu"_s;
    QCOMPARE(f.shown(), u"Neu:neu"_s);
    QCOMPARE(f.list.focusedNode(), f.list.groupAt(0)->node());
}

// The list was sorted by column 1 before: the triangle stays, the rows come in the content's
// order, the one-key lookup finds the new rows (from keys kept while the content was built, or
// read on the first key press), and the next sort orders the new rows.
void TestListContent::takingOverWhileSortedKeepsTheSortAndTheLookUp_data()
{
    QTest::addColumn<int>("lookupColumn");
    QTest::addColumn<bool>("interleaved");
    QTest::newRow("keys kept for the sort column") << 1 << false;
    QTest::newRow("keys kept for another column") << 2 << false;
    QTest::newRow("no keys kept") << -1 << false;
    QTest::newRow("rows of the groups interleaved") << 1 << true;
}
void TestListContent::takingOverWhileSortedKeepsTheSortAndTheLookUp()
{
    QFETCH(int, lookupColumn);
    QFETCH(bool, interleaved);
    ListFixture f;
    TListGroup *old = f.list.addGroup(u"Alt"_s);
    for (const QString &name : {u"b1"_s, u"k1"_s, u"a1"_s})
        f.list.addRow(old) << name << name;
    f.list.sort(1, Qt::AscendingOrder);
    QVERIFY(f.list.lookUpRow(u'k'));

    TGroupListContent content;
    content.setLookupColumn(lookupColumn);
    const int a = content.addGroup(u"A");
    const int b = interleaved ? content.addGroup(u"B") : -1;
    content.addRow(a, {u"Kasse", u"z"});
    content.addRow(interleaved ? b : a, {u"zeit", u"k"});
    content.addRow(a, {u"adressbuch", u"k"});
    if (!interleaved)
        content.addGroup(u"B");
    content.addRow(1, {u"kalender", u"a"});
    f.list.setContent(std::move(content));

    QCOMPARE(f.list.sortColumn(), 1);
    QCOMPARE(f.list.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(f.shown(),
             interleaved ? u"A:Kasse,adressbuch|B:zeit,kalender"_s : u"A:Kasse,zeit,adressbuch|B:kalender"_s);
    QVERIFY(f.list.lookUpRow(u'z'));
    QCOMPARE(f.list.focusedNode(), interleaved ? f.list.groupAt(1)->rowAt(0) : f.list.groupAt(0)->rowAt(1));
    QVERIFY(f.list.lookUpRow(u'K'));
    QCOMPARE(f.list.focusedNode(), f.list.groupAt(0)->rowAt(0));
    QVERIFY(!f.list.lookUpRow(u'b'));

    // The next click on the sorted column's header flips it, over the new rows.
    f.list.sortByColumn(1);
    QCOMPARE(f.list.sortOrder(), Qt::DescendingOrder);
    QCOMPARE(f.shown(),
             interleaved ? u"A:Kasse,adressbuch|B:zeit,kalender"_s : u"A:zeit,Kasse,adressbuch|B:kalender"_s);
    f.list.sortByColumn(1);
    QCOMPARE(f.shown(),
             interleaved ? u"A:adressbuch,Kasse|B:kalender,zeit"_s : u"A:adressbuch,Kasse,zeit|B:kalender"_s);
}

void TestListContent::rowsToAGroupNotThereAreRefused()
{
    TGroupListContent content;
    const QString outOfBounds = u"Index out of bounds"_s;
    QCOMPARE(listErrorOf([&] { content.addRow(0, {u"a"}); }), outOfBounds);
    content.addGroup(u"A");
    QCOMPARE(listErrorOf([&] { content.addRow(1, {u"a"}); }), outOfBounds);
    QCOMPARE(listErrorOf([&] { content.addRow(-1, {u"a"}); }), outOfBounds);
    QCOMPARE(listErrorOf([&] { (void)content.rowCount(1); }), outOfBounds);
    QCOMPARE(content.rowCount(), 0);
    content.addRow(0, {u"a"});
    content.clear();
    QCOMPARE(content.groupCount(), 0);
    QCOMPARE(content.rowCount(), 0);
}

QTEST_MAIN(TestListContent)
#include "tst_listcontent.moc"
