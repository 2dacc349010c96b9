// The grouped list's data and operations, on a small fixture of two groups.
#include "support/paintcounter.h"
#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QScrollBar>
#include <QtTest>

#include <functional>

using Zarvel::ListError;
using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// Group "A" with rows a0, a1, a2 and group "B" with row b0; every row has the texts [name, "t"].
struct Fixture
{
    // Owns the nodes that the two group pointers refer to. After list.clear() those pointers must
    // not be used.
    TGroupList list;
    TListGroup *a;
    TListGroup *b;

    Fixture()
    {
        // The first group added to an empty list takes the focus, so a new fixture has "A" focused
        // and nothing selected.
        a = list.addGroup(u"A"_s);
        for (const QString &name : {u"a0"_s, u"a1"_s, u"a2"_s})
            list.addRow(a) << name << u"t"_s;
        b = list.addGroup(u"B"_s);
        list.addRow(b) << u"b0"_s << u"t"_s;
    }

    // Text 0 serves as the name, for a group its caption. A null node gives "none", and a node
    // without texts gives an empty string instead of failing.
    QString name(PGLItem node) const { return node ? list.nodeTexts(node).value(0) : u"none"_s; }
    QString state() const
    {
        // Both names go into one arg() call, so a "%" inside the first name can't be taken for a
        // place marker.
        return u"focused=%1 selected=%2"_s.arg(name(list.focusedNode()), name(list.selectedNode()));
    }
};

using Step = std::function<QString(Fixture &)>;

// Runs a step; an error becomes its message so a table row can expect it.
QString run(const Step &step, Fixture &f)
{
    // Just ListError becomes text. Any other exception passes through and ends the test as a
    // failure.
    try {
        return step(f);
    } catch (const ListError &e) {
        return u"error: "_s + e.message();
    }
}

QString yesNo(bool b)
{
    return b ? u"yes"_s : u"no"_s;
}
} // namespace

// The steps are stored in the data table, which holds its values by meta-type.
Q_DECLARE_METATYPE(Step)

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void operationsBehaveAsTheHandlersRelyOn_data();
    void operationsBehaveAsTheHandlersRelyOn();
    void onlyTheOutermostEndUpdateRepaintsAndAtOnce();
    void refreshRepaintsAtOnceAndSelectRequestsARepaint();
    void handlesKeptAcrossClearAreNamedInDebugBuilds();
};

void TestListModel::operationsBehaveAsTheHandlersRelyOn_data()
{
    // The lambdas below are wrapped in Step(...) because a value must have the column's exact
    // type; a bare lambda has a type of its own.
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("expected");

    const QString outOfBounds = u"error: Index out of bounds"_s;

    QTest::newRow("the first group of an empty list is focused, not selected")
        << Step([](Fixture &f) { return f.state(); }) << u"focused=A selected=none"_s;
    QTest::newRow("a group's texts are its caption")
        << Step([](Fixture &f) { return f.list.nodeTexts(f.b->node()).join(u'|'); }) << u"B"_s;
    // The three names fill %1 to %3 in one call. The count is a number and needs an arg() of its
    // own, which fills the marker left over, %4.
    QTest::newRow("rows keep the order they were added in") << Step([](Fixture &f) {
        return u"%1 %2 %3 of %4"_s.arg(f.name(f.a->rowAt(0)), f.name(f.a->rowAt(1)), f.name(f.a->rowAt(2)))
            .arg(f.a->rowCount());
    }) << u"a0 a1 a2 of 3"_s;
    // Group "A" has the rows 0 to 2, so 3 is the first index past the end.
    QTest::newRow("row at the row count fails")
        << Step([](Fixture &f) { return f.name(f.a->checkedRowAt(3)); }) << outOfBounds;
    QTest::newRow("row at -1 fails") << Step([](Fixture &f) { return f.name(f.a->checkedRowAt(-1)); })
                                     << outOfBounds;
    // Group "B" has one row, so index 1 is already out of bounds here.
    QTest::newRow("row texts at the row count fails")
        << Step([](Fixture &f) { return f.b->checkedRowTextsAt(1).join(u'|'); }) << outOfBounds;
    QTest::newRow("row texts at -1 fails")
        << Step([](Fixture &f) { return f.b->checkedRowTextsAt(-1).join(u'|'); }) << outOfBounds;
    // Handles are compared by address: asking by index and asking by one of its rows must both
    // give the pointer that addGroup() returned.
    QTest::newRow("group at 1 is the second group, the same handle every time") << Step([](Fixture &f) {
        return f.list.groupAt(1)->caption() + u' ' +
               yesNo(f.list.groupAt(1) == f.b && f.list.groupOfNode(f.b->rowAt(0)) == f.b);
    }) << u"B yes"_s;
    QTest::newRow("group at the group count fails")
        << Step([](Fixture &f) { return f.list.checkedGroupAt(2)->caption(); }) << outOfBounds;
    QTest::newRow("group at -1 fails")
        << Step([](Fixture &f) { return f.list.checkedGroupAt(-1)->caption(); }) << outOfBounds;
    // -1 is the answer for a node that isn't a row of this group, including the group's own node
    // and null; none of these raises an error.
    QTest::newRow("index of row: own rows, another group's row, the group node, none")
        << Step([](Fixture &f) {
               return u"%1 %2 %3 %4"_s.arg(f.a->indexOfRow(f.a->rowAt(2)))
                   .arg(f.a->indexOfRow(f.b->rowAt(0)))
                   .arg(f.a->indexOfRow(f.a->node()))
                   .arg(f.a->indexOfRow(nullptr));
           })
        << u"2 -1 -1 -1"_s;
    // A group's own node belongs to that group, so groupOfNode() works for both kinds of node.
    // Null gives false and null.
    QTest::newRow("is group and group of node, for group, row and none") << Step([](Fixture &f) {
        PGLItem row = f.b->rowAt(0);
        return u"%1 %2 %3 | %4 %5 %6"_s.arg(
            yesNo(f.list.isGroup(f.b->node())), yesNo(f.list.isGroup(row)), yesNo(f.list.isGroup(nullptr)),
            f.list.groupOfNode(f.b->node())->caption(), f.list.groupOfNode(row)->caption(),
            yesNo(f.list.groupOfNode(nullptr) == nullptr));
    }) << u"yes no no | B B yes"_s;
    // The caption is the group node's first text, so emptying the list of texts empties the
    // caption without an error.
    QTest::newRow("a group node without texts has an empty caption") << Step([](Fixture &f) {
        f.list.nodeTexts(f.a->node()).clear();
        return u"[%1]"_s.arg(f.a->caption());
    }) << u"[]"_s;
    // Rows are told apart by handle, not by text. The second "z" is found at index 2, although row
    // 1 has the same texts.
    QTest::newRow("identical rows appended twice are two rows") << Step([](Fixture &f) {
        f.list.addRow(f.b) << u"z"_s;
        f.list.addRow(f.b) << u"z"_s;
        return u"%1 %2 %3"_s.arg(f.b->rowCount())
            .arg(yesNo(f.b->rowAt(1) != f.b->rowAt(2) && f.b->rowTextsAt(1) == f.b->rowTextsAt(2)))
            .arg(f.b->indexOfRow(f.b->rowAt(2)));
    }) << u"3 yes 2"_s;
    // Texts written after addRow() has returned still reach the row, which is what lets the
    // callers stream them in with <<.
    QTest::newRow("the text lists are live, not copies") << Step([](Fixture &f) {
        TGLTexts added = f.list.addRow(f.b);
        added << u"new"_s;
        f.b->rowTextsAt(0)[1] = u"changed"_s;
        return f.list.nodeTexts(f.b->rowAt(1)).join(u'|') + u' ' + f.list.nodeTexts(f.b->rowAt(0)).join(u'|');
    }) << u"new b0|changed"_s;
    // One node at most is selected: choosing b0 deselects a1. The focus stays on "A", since
    // selecting doesn't move it.
    QTest::newRow("select clears the previous selection and keeps the focus") << Step([](Fixture &f) {
        f.list.selectNode(f.a->rowAt(1));
        f.list.selectNode(f.b->rowAt(0));
        return f.state() + u' ' + yesNo(f.list.isSelected(f.a->rowAt(1)));
    }) << u"focused=A selected=b0 no"_s;
    QTest::newRow("set focused keeps the selection") << Step([](Fixture &f) {
        f.list.selectNode(f.b->rowAt(0));
        f.list.setFocusedNode(f.a->rowAt(2));
        return f.state();
    }) << u"focused=a2 selected=b0"_s;
    // A new group takes the focus only when there was none, so adding "C" leaves it on b0.
    QTest::newRow("a later group leaves the focus where it is") << Step([](Fixture &f) {
        f.list.setFocusedNode(f.b->rowAt(0));
        f.list.addGroup(u"C"_s);
        return f.state() + u' ' + QString::number(f.list.groupCount());
    }) << u"focused=b0 selected=none 3"_s;
    // After clear() neither focus nor selection points at a removed node. The next group is then
    // the first again and takes the focus.
    QTest::newRow("clear removes everything, then the list starts as new") << Step([](Fixture &f) {
        f.list.selectNode(f.b->rowAt(0));
        f.list.clear();
        const QString cleared = f.state() + u' ' + QString::number(f.list.groupCount());
        f.list.addGroup(u"D"_s);
        return cleared + u" / "_s + f.state();
    }) << u"focused=none selected=none 0 / focused=D selected=none"_s;
    QTest::newRow("adding a row to no group fails")
        << Step([](Fixture &f) { return f.list.checkedAddRow(nullptr).join(u'|'); })
        << u"error: Invalid group"_s;
}

void TestListModel::operationsBehaveAsTheHandlersRelyOn()
{
    QFETCH(Step, step);
    QFETCH(QString, expected);
    // Built anew for each data row, so a step may change or clear the list freely.
    Fixture f;
    QCOMPARE(run(step, f), expected);
}

namespace {
// The fixture shown on screen, every pending paint done, counting the viewport's paints.
struct ShownFixture : Fixture
{
    PaintCounter paints;

    bool show()
    {
        // The four rows of the fixture must fit into this height and thirty more must not, because
        // the tests check the scroll range both ways.
        list.resize(300, 200);
        list.show();
        if (!QTest::qWaitForWindowExposed(&list))
            return false;
        // Paints still waiting from the first show are done before the counting starts. Otherwise
        // they would add to the counts that the tests compare exactly.
        QCoreApplication::processEvents();
        paints.watch(list.viewport());
        return true;
    }
};
} // namespace

void TestListModel::onlyTheOutermostEndUpdateRepaintsAndAtOnce()
{
    ShownFixture f;
    QVERIFY(f.show());

    // Opened twice, so the first endUpdate() below closes just the inner bracket.
    f.list.beginUpdate();
    f.list.beginUpdate();
    for (int i = 0; i < 30; ++i)
        f.list.addRow(f.a) << u"more"_s;
    f.list.selectNode(f.a->rowAt(4));
    // On its own refresh() repaints at once. Inside the bracket even that has to wait.
    f.list.refresh();
    // Gives a paint that was queued in spite of the bracket the chance to run and be counted.
    QCoreApplication::processEvents();
    f.list.endUpdate();
    QCoreApplication::processEvents();
    QCOMPARE(f.paints.count, 0);
    // The scroll bar follows only once the bracket closes.
    QCOMPARE(f.list.verticalScrollBar()->maximum(), 0);

    f.list.endUpdate();
    // No events are processed between the end and this check, so the one paint must have happened
    // inside endUpdate() itself.
    QCOMPARE(f.paints.count, 1);
    QVERIFY(f.list.verticalScrollBar()->maximum() > 0);
    // The range grew, but the view must stay at the top.
    QCOMPARE(f.list.verticalScrollBar()->value(), 0);

    // An unmatched end changes nothing.
    f.list.endUpdate();
    QCOMPARE(f.paints.count, 1);
    QVERIFY(!f.list.isUpdating());
}

void TestListModel::refreshRepaintsAtOnceAndSelectRequestsARepaint()
{
    ShownFixture f;
    QVERIFY(f.show());

    f.list.refresh();
    QCOMPARE(f.paints.count, 1);

    f.list.selectNode(f.b->rowAt(0));
    // selectNode() has asked for a paint but not made one. It comes from the event loop, which the
    // next line runs until the count is 2.
    QCOMPARE(f.paints.count, 1);
    QTRY_COMPARE(f.paints.count, 2);
}

void TestListModel::handlesKeptAcrossClearAreNamedInDebugBuilds()
{
#ifdef NDEBUG
    QSKIP("release builds do not check handles");
#else
    Fixture f;
    PGLItem kept = f.a->rowAt(1);
    TListGroup *keptGroup = f.b;
    f.list.clear();
    // The list has a new group by now, so the old handles must be refused because they are old,
    // not because the list is empty.
    f.list.addGroup(u"C"_s);
    // Gives the error's text, or an empty string if the call went through.
    const auto message = [](const std::function<void()> &use) {
        try {
            use();
        } catch (const ListError &e) {
            return e.message();
        }
        return QString();
    };
    QCOMPARE(message([&] { f.list.nodeTexts(kept); }), u"Node used after Clear list"_s);
    QCOMPARE(message([&] { f.list.selectNode(kept); }), u"Node used after Clear list"_s);
    QCOMPARE(message([&] { f.list.addRow(keptGroup); }), u"Group used after Clear list"_s);
    // The counter-check: a handle fetched after the clear is accepted. It has to come from the
    // list, since the fixture's own pointers are stale.
    QCOMPARE(message([&] { f.list.nodeTexts(f.list.groupAt(0)->node()); }), QString());
#endif
}

QTEST_MAIN(TestListModel)
#include "tst_listmodel.moc"
