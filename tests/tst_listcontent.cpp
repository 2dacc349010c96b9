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
    void partsJoinedInOrderShowAsOneContent_data();
    void partsJoinedInOrderShowAsOneContent();
    void aJoinThatCannotBeIsRefusedAndChangesNothing();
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

namespace {
// A content from "A:x,y|B:z" (a group with no rows: "C:"), each row's texts {x, x}; "" for none.
TGroupListContent partOf(const QString &layout, int lookupColumn)
{
    TGroupListContent content;
    content.setLookupColumn(lookupColumn);
    for (const QString &group : layout.split(u'|', Qt::SkipEmptyParts)) {
        const int g = content.addGroup(group.section(u':', 0, 0));
        for (const QString &row : group.section(u':', 1).split(u',', Qt::SkipEmptyParts))
            content.addRow(g, {row, row});
    }
    return content;
}
} // namespace

void TestListContent::partsJoinedInOrderShowAsOneContent_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("joined");
    QTest::newRow("a group going on across parts")
        << QStringList{u"A:Kasse,zeit"_s, u"A:adressbuch|B:kalender"_s, u"B:bank|C:lager"_s}
        << u"A:Kasse,zeit,adressbuch|B:kalender,bank|C:lager"_s;
    QTest::newRow("empty parts and an empty group")
        << QStringList{u""_s, u"A:Kasse"_s, u""_s, u"D:|B:zeit"_s, u""_s} << u"A:Kasse|D:|B:zeit"_s;
    QTest::newRow("a group coming again later")
        << QStringList{u"A:Kasse|B:zeit"_s, u"A:adressbuch|C:kalender|B:bank"_s}
        << u"A:Kasse,adressbuch|B:zeit,bank|C:kalender"_s;
    // Parts larger than a chunk of nodes, so node chunks and group blocks change hands.
    QString many, more;
    for (int i = 0; i < 2500; ++i) {
        many += (i ? u","_s : u""_s) + u"m"_s + QString::number(i);
        more += (i ? u"|G"_s : u"G"_s) + QString::number(i) + u":z"_s;
    }
    QTest::newRow("parts of many rows and groups")
        << QStringList{u"A:"_s + many, u"A:"_s + many + u"|"_s + more, more}
        << u"A:"_s + many + u","_s + many + u"|"_s + QString(more).replace(u":z"_s, u":z,z"_s);
}

// Joined by caption as a reader of parts does; the list then shows, looks up and sorts the
// joined rows as if one content had been filled, and the joined content goes on taking rows.
void TestListContent::partsJoinedInOrderShowAsOneContent()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, joined);
    for (const int lookupColumn : {1, -1}) {
        TGroupListContent content;
        content.setLookupColumn(lookupColumn);
        QStringList captions;
        for (const QString &layout : parts) {
            TGroupListContent part = partOf(layout, lookupColumn);
            std::vector<int> joins;
            for (const QString &group : layout.split(u'|', Qt::SkipEmptyParts)) {
                const QString caption = group.section(u':', 0, 0);
                joins.push_back(int(captions.indexOf(caption)));
                if (joins.back() < 0)
                    captions << caption;
            }
            content.append(std::move(part), joins);
            QCOMPARE(part.groupCount(), 0);
            QCOMPARE(part.rowCount(), 0);
        }
        QCOMPARE(content.groupCount(), captions.size());
        qsizetype rows = 0;
        for (const QString &group : joined.split(u'|'))
            rows += group.section(u':', 1).split(u',', Qt::SkipEmptyParts).size();
        QCOMPARE(content.rowCount(), rows);

        ListFixture f;
        TListGroup *old = f.list.addGroup(u"Alt"_s);
        f.list.addRow(old) << u"alt"_s << u"alt"_s;
        f.list.sort(1, Qt::AscendingOrder);
        f.list.setContent(std::move(content));
        QCOMPARE(f.shown(), joined);
        QCOMPARE(f.list.shownRowCount(), rows);
        // The first row, group by group, that each key begins.
        for (const char16_t key : {u'K', u'Z', u'A', u'B', u'M', u'L'}) {
            PGLItem first = nullptr;
            for (int g = 0; g < f.list.groupCount() && !first; ++g)
                for (int r = 0; r < f.list.groupAt(g)->rowCount() && !first; ++r)
                    if (f.list.groupAt(g)->rowTextsAt(r).value(0).front().toUpper() == QChar(key))
                        first = f.list.groupAt(g)->rowAt(r);
            QCOMPARE(f.list.lookUpRow(key), first != nullptr);
            if (first) {
                QCOMPARE(f.list.focusedNode(), first);
                const TListGroup *group = f.list.groupOfNode(first);
                QCOMPARE(group->rowAt(group->indexOfRow(first)), first);
            }
        }
        f.list.sort(1, Qt::DescendingOrder);
        const TListGroup *a = f.list.groupAt(0);
        for (int r = 1; r < a->rowCount(); ++r)
            QVERIFY(a->rowTextsAt(r - 1).value(0).compare(a->rowTextsAt(r).value(0), Qt::CaseInsensitive) >=
                    0);
        f.list.addRow(f.list.groupAt(0)) << u"neu"_s << u"neu"_s;
        QCOMPARE(f.list.groupAt(0)->rowTextsAt(a->rowCount() - 1).value(0), u"neu"_s);
    }
}

void TestListContent::aJoinThatCannotBeIsRefusedAndChangesNothing()
{
    TGroupListContent content = partOf(u"A:Kasse"_s, 1);
    TGroupListContent part = partOf(u"A:zeit|B:bank"_s, 1);
    const std::vector<int> joins{-1, 1};
    QCOMPARE(listErrorOf([&] { content.append(std::move(part), joins); }), u"Index out of bounds"_s);
    QCOMPARE(content.rowCount(), 1);
    QCOMPARE(part.rowCount(), 2);
    QCOMPARE(part.groupCount(), 2);
    // Groups of places stay where they are, on either side.
    const QString places = u"Groups of places cannot be joined"_s;
    TGroupListContent withPlaces;
    withPlaces.addGroup(u"P", 3);
    QCOMPARE(listErrorOf([&] { content.append(std::move(withPlaces)); }), places);
    QCOMPARE(withPlaces.groupCount(), 1);
    const int p = content.addGroup(u"P", 2);
    QCOMPARE(listErrorOf([&] { content.append(std::move(part), std::vector<int>{p}); }), places);
    QCOMPARE(part.rowCount(), 2);
    content.append(std::move(part));
    QCOMPARE(content.groupCount(), 4);
}

QTEST_MAIN(TestListContent)
#include "tst_listcontent.moc"
