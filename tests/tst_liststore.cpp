// The list's store on its own, with no widget and no GUI: groups and rows, their texts, the
// groups' expanded flags, the stable sort and its flip, the one-key lookup, and what it tells the
// lists that observe it.
#include <zarvel/list/private/groupliststore_p.h>
#include <zarvel/list/tlistgroup.h>

#include <QtTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <vector>

using Zarvel::GroupListNodeStore;
using Zarvel::GroupListStore;
using Zarvel::GroupListStoreObserver;
using Zarvel::PGLItem;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

using SortType = TGroupListColumn::TSortType;
Q_DECLARE_METATYPE(SortType)

namespace {
QString textOf(PGLItem node, qsizetype index)
{
    return GroupListNodeStore::textOrEmpty(node, index).toString();
}

std::span<const QStringView> viewsOf(std::initializer_list<QStringView> texts)
{
    return std::span<const QStringView>(texts.begin(), texts.size());
}

// Writes down every notice, naming nodes by their text 0.
class Recorder : public GroupListStoreObserver
{
public:
    QStringList heard;

    void storeReset() override { heard << u"reset"_s; }
    void groupInserted(TListGroup *group) override { heard << u"group %1"_s.arg(group->caption()); }
    void rowAppended(PGLItem row) override { heard << u"row in %1"_s.arg(row->group->caption()); }
    void nodeRemoving(PGLItem node, PGLItem successor) override
    {
        heard << u"removing %1 to %2"_s.arg(textOf(node, 0), successor ? textOf(successor, 0) : u"-"_s);
    }
    void layoutChanged() override { heard << u"layout"_s; }
    void textChanging(PGLItem node, qsizetype index) override
    {
        heard << u"changing %1.%2 from %3"_s.arg(textOf(node, 0)).arg(index).arg(textOf(node, 1));
    }
    void textChanged(PGLItem node, qsizetype index) override
    {
        heard << u"changed %1.%2 to %3"_s.arg(textOf(node, 0)).arg(index).arg(textOf(node, 1));
    }
    void groupToggled(TListGroup *group) override
    {
        heard << u"%1 %2"_s.arg(group->isExpanded() ? u"expanded"_s : u"collapsed"_s, group->caption());
    }
    void sorted(int column, Qt::SortOrder order, bool indicatorMoved) override
    {
        heard << u"sorted %1 %2%3"_s.arg(column).arg(int(order)).arg(indicatorMoved ? u" moved"_s : u""_s);
    }
};

// Two groups, A with rows a1 a2, B with row b1; each row's text 1 is its number.
struct Fixture
{
    GroupListStore store;
    Recorder recorder;
    TListGroup *a;
    TListGroup *b;

    Fixture()
    {
        a = store.appendGroup(u"A");
        add(a, {u"a1", u"1"});
        add(a, {u"a2", u"2"});
        b = store.appendGroup(u"B");
        add(b, {u"b1", u"3"});
        store.addObserver(&recorder);
    }
    void add(TListGroup *group, std::initializer_list<QStringView> texts)
    {
        store.appendRow(group, viewsOf(texts));
    }
};

using Change = std::function<void(Fixture &)>;

QStringList textsOfGroup(const TListGroup *group, qsizetype index)
{
    QStringList texts;
    for (int r = 0; r < group->rowCount(); ++r)
        texts << textOf(group->rowAt(r), index);
    return texts;
}
} // namespace

Q_DECLARE_METATYPE(Change)

class ListStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsFollowFillsEditsAndToggles();
    void everyChangeIsToldOnceToEachObserver_data();
    void everyChangeIsToldOnceToEachObserver();
    void anObserverRemovedHearsNothing();
    void sortIsStableWithinEachGroupInBothDirections_data();
    void sortIsStableWithinEachGroupInBothDirections();
    void sortFollowsTextsWrittenSinceTheLastSort();
    void lookupFindsTheFirstShownRowBySortColumn();
    void clearKeepsTheSortColumnAndItsLookupFollowsTheRefill();
};

void ListStoreTest::countsFollowFillsEditsAndToggles()
{
    Fixture f;
    QCOMPARE(f.store.groupCount(), 2);
    QCOMPARE(f.store.rowCount(), 3);
    QCOMPARE(f.store.shownRowCount(), 3);
    QVERIFY(f.store.setExpanded(f.a, false));
    QVERIFY(!f.store.setExpanded(f.a, false));
    QCOMPARE(f.store.shownRowCount(), 1);
    // Rows added to a collapsed group stay hidden; removed ones leave both counts.
    f.add(f.a, {u"a3"});
    QCOMPARE(f.store.rowCount(), 4);
    QCOMPARE(f.store.shownRowCount(), 1);
    f.store.removeRows(std::vector<PGLItem>{f.a->rowAt(0), f.b->rowAt(0)});
    QCOMPARE(f.store.rowCount(), 2);
    QCOMPARE(f.store.shownRowCount(), 0);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a2"_s, u"a3"_s}));
    f.store.moveRow(f.a->rowAt(0), f.b, 0);
    QCOMPARE(f.store.shownRowCount(), 1);
    QCOMPARE(f.b->rowAt(0)->group, f.b);
    f.store.removeGroup(f.a);
    QCOMPARE(f.store.groupCount(), 1);
    QCOMPARE(f.store.rowCount(), 1);
    QCOMPARE(f.b->node()->index, 0);
    // A group of another store is none of this one's.
    GroupListStore other;
    TListGroup *foreign = other.appendGroup(u"X");
    QVERIFY(!f.store.owns(foreign));
    QCOMPARE(f.store.insertRow(foreign, 0, {}), nullptr);
    QVERIFY(!f.store.setExpanded(foreign, false));
    QCOMPARE(other.rowCount(), 0);
}

void ListStoreTest::everyChangeIsToldOnceToEachObserver_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("group appended") << Change([](Fixture &f) { f.store.appendGroup(u"C"); })
                                    << QStringList{u"group C"_s};
    QTest::newRow("row appended") << Change([](Fixture &f) { f.add(f.b, {u"b2"}); })
                                  << QStringList{u"row in B"_s};
    // Appending a text tells nothing: a fill tells its rows, not each text.
    QTest::newRow("text appended") << Change([](Fixture &f) { f.store.appendText(f.b->rowAt(0), u"x"); })
                                   << QStringList{};
    QTest::newRow("text replaced") << Change([](Fixture &f) { f.store.replaceText(f.a->rowAt(1), 1, u"9"); })
                                   << QStringList{u"changing a2.1 from 2"_s, u"changed a2.1 to 9"_s};
    QTest::newRow("texts assigned") << Change([](Fixture &f) {
        f.store.setTexts(f.a->rowAt(0), {u"a1"_s, u"7"_s});
    }) << QStringList{u"changing a1.-1 from 1"_s, u"changed a1.-1 to 7"_s};
    QTest::newRow("collapsed") << Change([](Fixture &f) { f.store.setExpanded(f.b, false); })
                               << QStringList{u"collapsed B"_s};
    // Told of the groups that changed, in order; nothing of one that was so already.
    QTest::newRow("all collapsed, one already") << Change([](Fixture &f) {
        f.store.setExpanded(f.a, false);
        f.store.setAllExpanded(false);
        f.store.setAllExpanded(false);
        QCOMPARE(f.store.shownRowCount(), 0);
        f.store.setAllExpanded(true);
        QCOMPARE(f.store.shownRowCount(), f.store.rowCount());
    }) << QStringList{u"collapsed A"_s, u"collapsed B"_s, u"expanded A"_s, u"expanded B"_s};
    QTest::newRow("expanded as it is")
        << Change([](Fixture &f) { f.store.setExpanded(f.b, true); }) << QStringList{};
    QTest::newRow("sorted, then again, then flipped") << Change([](Fixture &f) {
        f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
        f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
        f.store.sort(2, TGroupListColumn::stNumeric, Qt::DescendingOrder);
    }) << QStringList{u"sorted 2 0 moved"_s, u"sorted 2 0"_s, u"sorted 2 1 moved"_s};
    QTest::newRow("group inserted") << Change([](Fixture &f) { f.store.insertGroup(1, u"M"); })
                                    << QStringList{u"layout"_s, u"group M"_s};
    QTest::newRow("group removed") << Change([](Fixture &f) {
        f.store.removeGroup(f.a);
    }) << QStringList{u"removing a1 to B"_s, u"removing a2 to B"_s, u"removing A to B"_s, u"layout"_s};
    QTest::newRow("last group removed")
        << Change([](Fixture &f) { f.store.removeGroup(f.b); })
        << QStringList{u"removing b1 to A"_s, u"removing B to A"_s, u"layout"_s};
    QTest::newRow("rows removed in one go") << Change([](Fixture &f) {
        f.store.removeRows(std::vector<PGLItem>{f.a->rowAt(1), f.b->rowAt(0)});
    }) << QStringList{u"removing a2 to A"_s, u"removing b1 to B"_s, u"layout"_s};
    QTest::newRow("no rows removed") << Change([](Fixture &f) { f.store.removeRows(std::vector<PGLItem>{}); })
                                     << QStringList{};
    QTest::newRow("row moved") << Change([](Fixture &f) { f.store.moveRow(f.a->rowAt(0), f.b, 1); })
                               << QStringList{u"layout"_s};
    QTest::newRow("rows inserted") << Change([](Fixture &f) {
        const QStringView texts[] = {u"n"};
        f.store.insertRows(f.b, 0, 3, [&](int) { return std::span<const QStringView>(texts); });
    }) << QStringList{u"layout"_s};
    QTest::newRow("cleared") << Change([](Fixture &f) { f.store.clear(); }) << QStringList{u"reset"_s};
}

void ListStoreTest::everyChangeIsToldOnceToEachObserver()
{
    QFETCH(Change, change);
    QFETCH(QStringList, heard);
    Fixture f;
    Recorder second;
    f.store.addObserver(&second);
    change(f);
    QCOMPARE(f.recorder.heard, heard);
    QCOMPARE(second.heard, heard);
}

void ListStoreTest::anObserverRemovedHearsNothing()
{
    Fixture f;
    f.store.addObserver(&f.recorder); // once is enough: a second add changes nothing
    f.store.setExpanded(f.a, false);
    QCOMPARE(f.recorder.heard, QStringList{u"collapsed A"_s});
    f.store.removeObserver(&f.recorder);
    f.store.setExpanded(f.a, true);
    f.store.clear();
    QCOMPARE(f.recorder.heard, QStringList{u"collapsed A"_s});
}

void ListStoreTest::sortIsStableWithinEachGroupInBothDirections_data()
{
    QTest::addColumn<SortType>("type");
    QTest::addColumn<QStringList>("keys");
    // Ties everywhere; a number column's empty and unreadable texts go before every number.
    QTest::newRow("text") << TGroupListColumn::stText
                          << QStringList{u"b"_s, u"a"_s, u"B"_s, u"a"_s, QString(), u"b"_s, u"ab"_s};
    QTest::newRow("text, case ignored")
        << TGroupListColumn::stTextNoCase << QStringList{u"b"_s, u"a"_s, u"B"_s, u"A"_s, u"b"_s, u"ab"_s};
    QTest::newRow("number") << TGroupListColumn::stNumeric
                            << QStringList{u"12"_s, u"3"_s, u"-1"_s, u"3"_s, QString(), u"12"_s, u"0"_s};
}

void ListStoreTest::sortIsStableWithinEachGroupInBothDirections()
{
    QFETCH(SortType, type);
    QFETCH(QStringList, keys);
    // The plain order of the keys: what a reader of the texts would say by hand.
    const auto less = [type](const QString &x, const QString &y) {
        if (type == TGroupListColumn::stNumeric) {
            bool xIsNumber = false, yIsNumber = false;
            const int xv = x.toInt(&xIsNumber), yv = y.toInt(&yIsNumber);
            return xIsNumber != yIsNumber ? yIsNumber : xIsNumber && xv < yv;
        }
        return x.compare(y, type == TGroupListColumn::stTextNoCase ? Qt::CaseInsensitive
                                                                   : Qt::CaseSensitive) < 0;
    };
    // Groups of every size the sort treats apart: none, one row, a few, many (past the runs of
    // a few thousand), each row named by its place.
    GroupListStore store;
    std::vector<QStringList> added;
    for (const int rows : {0, 1, int(keys.size()), 40000}) {
        TListGroup *group = store.appendGroup(u"G");
        QStringList groupKeys;
        for (int r = 0; r < rows; ++r) {
            const QString key = keys.at((r * 7 + rows) % keys.size());
            const QString name = QString::number(r);
            store.appendRow(group, viewsOf({name, key}));
            groupKeys << key;
        }
        added.push_back(groupKeys);
    }
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
        store.sort(2, type, order);
        for (int g = 0; g < store.groupCount(); ++g) {
            std::vector<int> expected(size_t(added[size_t(g)].size()));
            std::iota(expected.begin(), expected.end(), 0);
            const QStringList &k = added[size_t(g)];
            std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
                return order == Qt::AscendingOrder ? less(k.at(x), k.at(y)) : less(k.at(y), k.at(x));
            });
            QStringList expectedNames;
            for (int row : expected)
                expectedNames << QString::number(row);
            QCOMPARE(textsOfGroup(store.group(size_t(g)), 0), expectedNames);
        }
    }
}

void ListStoreTest::sortFollowsTextsWrittenSinceTheLastSort()
{
    Fixture f;
    f.add(f.a, {u"a3", u"0"});
    f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a3"_s, u"a1"_s, u"a2"_s}));
    // The kept keys follow each write: the flip after it sorts by the new numbers.
    f.store.replaceText(f.a->rowAt(0), 1, u"5");
    f.store.setTexts(f.a->rowAt(1), {u"a1"_s, u"-4"_s});
    f.store.sort(2, TGroupListColumn::stNumeric, Qt::DescendingOrder);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a3"_s, u"a2"_s, u"a1"_s}));
    // A row inserted in place is read on the next sort too.
    f.store.insertRow(f.a, 0, viewsOf({u"a4", u"3"}));
    f.store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
    QCOMPARE(textsOfGroup(f.a, 0), (QStringList{u"a1"_s, u"a2"_s, u"a4"_s, u"a3"_s}));
    // Every row still knows its place after all that.
    for (int r = 0; r < f.a->rowCount(); ++r)
        QCOMPARE(f.a->indexOfRow(f.a->rowAt(r)), r);
}

void ListStoreTest::lookupFindsTheFirstShownRowBySortColumn()
{
    Fixture f;
    QCOMPARE(f.store.lookUp(u'A'), nullptr); // no sort column yet
    f.store.sort(1, TGroupListColumn::stText, Qt::DescendingOrder);
    QCOMPARE(textOf(f.store.lookUp(u'A'), 0), u"a2"_s);
    QCOMPARE(textOf(f.store.lookUp(u'B'), 0), u"b1"_s);
    QCOMPARE(f.store.lookUp(u'Z'), nullptr);
    // A collapsed group's rows are passed over; a text written is found by its new key.
    f.store.setExpanded(f.a, false);
    QCOMPARE(f.store.lookUp(u'A'), nullptr);
    f.store.replaceText(f.b->rowAt(0), 0, u"zeta");
    QCOMPARE(textOf(f.store.lookUp(u'Z'), 0), u"zeta"_s);
}

void ListStoreTest::clearKeepsTheSortColumnAndItsLookupFollowsTheRefill()
{
    Fixture f;
    f.store.sort(1, TGroupListColumn::stText, Qt::AscendingOrder);
    f.store.clear();
    QCOMPARE(f.store.groupCount(), 0);
    QCOMPARE(f.store.rowCount(), 0);
    QCOMPARE(f.store.sortColumn(), 1);
    TListGroup *group = f.store.appendGroup(u"N");
    f.store.appendText(f.store.appendRow(group, 1), u"neu");
    QCOMPARE(textOf(f.store.lookUp(u'N'), 0), u"neu"_s);
}

QTEST_GUILESS_MAIN(ListStoreTest)
#include "tst_liststore.moc"
