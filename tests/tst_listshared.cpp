// Two lists that show one content: each keeps its own focus, selection, scroll position and
// columns, and a change made through either reaches the other, which tells it by its own signals.
#include "support/paintcounter.h"
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

// A list with a name column and a done column, every row 20 px high.
std::unique_ptr<TGroupList> makeList()
{
    auto list = std::make_unique<TGroupList>();
    // Column 0 stays plain. A row's text 0 shows in column 1, the name, and its text 1 in column
    // 2, the check box.
    list->columns()->append();
    list->columns()->append()->setCaption(u"Name"_s);
    list->columns()->append()->setColumnType(TGroupListColumn::ctCheckBox);
    list->resize(240, 160);
    return list;
}

// Every signal a change of the content raises, as text in the order it comes.
QStringList *logSignals(TGroupList *list, QObject *context)
{
    // The log lives exactly as long as context, so the returned pointer must not be used after
    // that. Callers declare context after the lists; it is then destroyed before them, and signals
    // raised while a list is torn down are not logged.
    auto *log = new QStringList;
    QObject::connect(context, &QObject::destroyed, [log] { delete log; });
    // A group's node yields the group's caption as its first text, and a null node is logged as
    // "-".
    const auto name = [list](PGLItem node) { return node ? list->nodeTexts(node).value(0) : u"-"_s; };
    QObject::connect(list, &TGroupList::currentChanged, context,
                     [=](PGLItem now, PGLItem) { *log << u"current "_s + name(now); });
    QObject::connect(list, &TGroupList::selectionChanged, context, [=] { *log << u"selection"_s; });
    QObject::connect(list, &TGroupList::checkStateChanged, context, [=](PGLItem row, int column, bool on) {
        *log << u"check %1 %2 %3"_s.arg(name(row)).arg(column).arg(on);
    });
    QObject::connect(list, &TGroupList::expanded, context,
                     [=](TListGroup *group) { *log << u"expanded "_s + group->caption(); });
    QObject::connect(list, &TGroupList::collapsed, context,
                     [=](TListGroup *group) { *log << u"collapsed "_s + group->caption(); });
    // The order is logged as its number, 0 for ascending, so sorting by column 1 gives "sort 1 0".
    QObject::connect(list, &TGroupList::sortIndicatorChanged, context, [=](int column, Qt::SortOrder order) {
        *log << u"sort %1 %2"_s.arg(column).arg(int(order));
    });
    QObject::connect(list, &TGroupList::contentReset, context, [=] { *log << u"reset"_s; });
    return log;
}

// Groups "A" (rows b, a, c) and "B" (rows many 0..49).
void fill(TGroupList &list)
{
    // The names are out of order on purpose of the sort checks: sorting must turn b, a, c into a,
    // b, c.
    TListGroup *a = list.addGroup(u"A"_s);
    list.addRow(a, {u"b", u"0"});
    list.addRow(a, {u"a", u"1"});
    list.addRow(a, {u"c", u"0"});
    TListGroup *b = list.addGroup(u"B"_s);
    // Fifty rows of 20 px make 1000 px, far more than the lists' heights here, so there is
    // something to scroll.
    for (int r = 0; r < 50; ++r)
        list.addRow(b) << u"many %1"_s.arg(r) << u"0"_s;
}

// Every group's caption with its shown rows' first texts: "A:b,a,c|B:".
QString shown(const TGroupList &list)
{
    QStringList groups;
    for (int g = 0; g < list.groupCount(); ++g) {
        const TListGroup *group = list.groupAt(g);
        QStringList rows;
        // A collapsed group contributes its caption and the colon with nothing behind it, as in
        // "A:|B:many 0,many 1,many 2,many 3".
        for (int r = 0; r < group->rowCount() && group->isExpanded(); ++r) {
            // Four names per group are enough to see the order, and keep the expected strings
            // short for the group of fifty.
            if (r < 4)
                rows << group->rowTextsAt(r).value(0);
        }
        groups << group->caption() + u':' + rows.join(u',');
    }
    return groups.join(u'|');
}

using Change = std::function<void(TGroupList &)>;
} // namespace

// Allows the functions to be a column of the test data. It stands outside the unnamed namespace
// because the macro needs global scope.
Q_DECLARE_METATYPE(Change)

class ListSharedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSecondListShowsTheContentWithAViewOfItsOwn();
    void aChangeThroughOneListReachesTheOther_data();
    void aChangeThroughOneListReachesTheOther();
    void theOtherListRepaintsAChange_data();
    void theOtherListRepaintsAChange();
    void aRowRemovedInPlaceLeavesTheFocusOfBothLists();
    void theContentOutlivesTheListThatFilledIt();
    void newContentForOneListLeavesTheOtherItsOwn();
};

// Shows first's content in second, then changes the view of one list at a time and checks that the
// other's view stays put.
void ListSharedTest::aSecondListShowsTheContentWithAViewOfItsOwn()
{
    auto first = makeList();
    fill(*first);
    first->resize(240, 400);
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first.get()));
    auto second = makeList();
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    QObject context;
    QStringList *log = logSignals(second.get(), &context);

    second->showContentOf(first.get());
    // The log was connected after the list was shown, so the reset stands for the switch of
    // content alone.
    QCOMPARE(*log, QStringList{u"reset"_s});
    QVERIFY(second->sharesContentWith(first.get()));
    QVERIFY(first->sharesContentWith(second.get()));
    QCOMPARE(shown(*second), shown(*first));
    QCOMPARE(second->focusedNode(), second->groupAt(0)->node());
    // The same group objects, not equal copies: pointers got from one list can be used with the
    // other.
    QCOMPARE(second->groupAt(1), first->groupAt(1));

    // Focus, selection and scroll position stay each list's own.
    PGLItem row = first->groupAt(1)->rowAt(40);
    // Row 40 of the second group lies below the visible part, so scrolling to it must move first's
    // scroll bar while second's stays at 0.
    first->selectNode(row);
    first->setFocusedNode(row);
    first->scrollTo(row);
    QCOMPARE(second->selectedNode(), nullptr);
    QCOMPARE(second->focusedNode(), second->groupAt(0)->node());
    QCOMPARE(second->verticalScrollBar()->value(), 0);
    QVERIFY(first->verticalScrollBar()->value() > 0);
    // The second list places the rows by its own heights.
    second->setItemHeight(30);
    // Tops of neighbouring rows are 30 px apart in second, while first keeps its rows at 20.
    QCOMPARE(second->visualRect(second->groupAt(0)->rowAt(1)).top(),
             second->visualRect(second->groupAt(0)->rowAt(0)).top() + 30);
    QCOMPARE(first->visualRect(first->groupAt(0)->rowAt(1)).height(), 20);

    // Showing it again changes nothing; nor does nullptr.
    second->showContentOf(first.get());
    second->showContentOf(nullptr);
    // Still the one reset from the first call, so neither repeated call raised a signal.
    QCOMPARE(log->size(), 1);
}

void ListSharedTest::aChangeThroughOneListReachesTheOther_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QStringList>("signalsOfTheOther");
    // An added row raises none of the logged signals, hence the empty list.
    QTest::newRow("row added") << Change([](TGroupList &l) {
        l.addRow(l.groupAt(0), {u"d", u"0"});
    }) << u"A:b,a,c,d|B:many 0,many 1,many 2,many 3"_s
                               << QStringList{};
    QTest::newRow("group collapsed") << Change([](TGroupList &l) { l.collapse(l.groupAt(0)); })
                                     << u"A:|B:many 0,many 1,many 2,many 3"_s
                                     << QStringList{u"collapsed A"_s};
    // Names are compared as text, which puts "many 10" and "many 11" ahead of "many 2".
    QTest::newRow("sorted") << Change([](TGroupList &l) { l.sortByColumn(1); })
                            << u"A:a,b,c|B:many 0,many 1,many 10,many 11"_s << QStringList{u"sort 1 0"_s};
    // Assigning to the text itself is the change; the signal must come from that write. Text 1 of
    // row b belongs to column 2, which gives "check b 2 1".
    QTest::newRow("done box written")
        << Change([](TGroupList &l) { l.nodeTexts(l.groupAt(0)->rowAt(0))[1] = u"1"_s; })
        << u"A:b,a,c|B:many 0,many 1,many 2,many 3"_s << QStringList{u"check b 2 1"_s};
    QTest::newRow("cleared") << Change([](TGroupList &l) { l.clear(); }) << u""_s << QStringList{u"reset"_s};
}

// Applies one change and expects the same result from both lists: the rows shown, the signals
// raised and the layout computed from them.
void ListSharedTest::aChangeThroughOneListReachesTheOther()
{
    QFETCH(Change, change);
    QFETCH(QString, shownAfter);
    QFETCH(QStringList, signalsOfTheOther);
    // Both ways: through the list that filled the content and through the one that shows it too.
    for (const bool throughTheFirst : {true, false}) {
        // Built anew for each direction, so the second pass does not start from content the first
        // has already changed.
        auto first = makeList();
        fill(*first);
        auto second = makeList();
        second->showContentOf(first.get());
        QObject context;
        QStringList *firstLog = logSignals(first.get(), &context);
        QStringList *secondLog = logSignals(second.get(), &context);

        change(throughTheFirst ? *first : *second);
        QCOMPARE(shown(*first), shownAfter);
        QCOMPARE(shown(*second), shownAfter);
        // The list that made the change must raise the same signals as the one that merely shows
        // it.
        QCOMPARE(*firstLog, signalsOfTheOther);
        QCOMPARE(*secondLog, signalsOfTheOther);
        // Each list places what the content holds now.
        QCOMPARE(second->shownRowCount(), first->shownRowCount());
        // The geometry is compared apart from the public row count, since each list lays out the
        // shared rows for itself. Both use the same row heights, so the content heights must
        // agree.
        QCOMPARE(TGroupListPrivate::get(second.get())->geometry.shownRowCount(),
                 TGroupListPrivate::get(first.get())->geometry.shownRowCount());
        QCOMPARE(TGroupListPrivate::get(second.get())->geometry.contentHeight(),
                 TGroupListPrivate::get(first.get())->geometry.contentHeight());
    }
}

void ListSharedTest::theOtherListRepaintsAChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("done box written")
        << Change([](TGroupList &l) { l.nodeTexts(l.groupAt(0)->rowAt(1))[1] = u"1"_s; });
    QTest::newRow("row added") << Change([](TGroupList &l) { l.addRow(l.groupAt(0), {u"d", u"0"}); });
    QTest::newRow("group collapsed") << Change([](TGroupList &l) { l.collapse(l.groupAt(0)); });
    QTest::newRow("sorted") << Change([](TGroupList &l) { l.sortByColumn(1, Qt::DescendingOrder); });
}

// The first list is not shown at all, so a paint event in the second can come from the shared
// content alone.
void ListSharedTest::theOtherListRepaintsAChange()
{
    QFETCH(Change, change);
    auto first = makeList();
    fill(*first);
    auto second = makeList();
    second->showContentOf(first.get());
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    // Paints that belong to showing the window must be over before counting starts, or they would
    // pass for the reaction to the change.
    QTRY_VERIFY(!second->viewport()->visibleRegion().isEmpty());
    QCoreApplication::processEvents();
    PaintCounter paints(second->viewport());
    change(*first);
    // Repaints arrive through the event loop, so the check keeps it running instead of looking
    // once.
    QTRY_VERIFY(paints.count > 0);
}

// Both lists focus the same row but the second also selects it, so the two logs must differ by the
// selection signal.
void ListSharedTest::aRowRemovedInPlaceLeavesTheFocusOfBothLists()
{
    auto first = makeList();
    fill(*first);
    auto second = makeList();
    second->showContentOf(first.get());
    PGLItem a = first->groupAt(0)->rowAt(1);
    first->setFocusedNode(a);
    second->setFocusedNode(a);
    second->selectNode(a);
    // The logs start after focus and selection are set, so they hold the effects of the removal
    // alone.
    QObject context;
    QStringList *firstLog = logSignals(first.get(), &context);
    QStringList *secondLog = logSignals(second.get(), &context);

    const PGLItem gone[] = {a};
    // Goes straight to the shared store, with no list as the one that asked. The node in a must
    // not be used afterwards.
    TGroupListPrivate::get(first.get())->store->removeRows(gone);
    QCOMPARE(*firstLog, QStringList{u"current A"_s});
    QCOMPARE(*secondLog, (QStringList{u"current A"_s, u"selection"_s}));
    // The focus moves to the removed row's group, while the selection becomes empty.
    QCOMPARE(second->focusedNode(), second->groupAt(0)->node());
    QCOMPARE(second->selectedNode(), nullptr);
    QCOMPARE(shown(*second), u"A:b,c|B:many 0,many 1,many 2,many 3"_s);
}

void ListSharedTest::theContentOutlivesTheListThatFilledIt()
{
    auto first = makeList();
    fill(*first);
    auto second = makeList();
    second->showContentOf(first.get());
    TListGroup *a = second->groupAt(0);
    // A group names one list as its own although two show it: the first while that lives, then the
    // one remaining.
    QCOMPARE(a->list(), first.get());
    // The pointer a stays usable across this, because the second list still holds the content.
    first.reset();
    QCOMPARE(a->list(), second.get());
    QCOMPARE(shown(*second), u"A:b,a,c|B:many 0,many 1,many 2,many 3"_s);
    second->sortByColumn(1);
    QCOMPARE(shown(*second), u"A:a,b,c|B:many 0,many 1,many 10,many 11"_s);
}

// Replacing the content of one list ends the sharing for that list and must leave the other's
// groups and rows untouched.
void ListSharedTest::newContentForOneListLeavesTheOtherItsOwn()
{
    auto first = makeList();
    fill(*first);
    auto second = makeList();
    second->showContentOf(first.get());
    TGroupListContent content;
    // The inner call makes the group that the row is added to.
    content.addRow(content.addGroup(u"N"), {u"neu"});
    // The content is moved into the list, so the local object is not used again.
    second->setContent(std::move(content));
    QVERIFY(!second->sharesContentWith(first.get()));
    QCOMPARE(shown(*second), u"N:neu"_s);
    QCOMPARE(shown(*first), u"A:b,a,c|B:many 0,many 1,many 2,many 3"_s);
    // Cleared, the second list's content no longer reaches the first.
    second->clear();
    // Clearing while still shared would have emptied this list as well; its groups A and B remain.
    QCOMPARE(first->groupCount(), 2);
}

QTEST_MAIN(ListSharedTest)
#include "tst_listshared.moc"
