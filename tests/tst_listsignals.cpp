// The list's signals on the real form, path by path (mouse, keys, the toolbar, the API, an
// assistive tool's press): each change told once, with its arguments, the form's events right
// after their signals; its hit-testing; and accessors that take a bad index without throwing.
#include "support/listformfixture.h"
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/listaccessibility/private/grouplistaccessiblecell_p.h>

#include <QAccessible>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using Zarvel::GroupListAccessibleCell;
using Zarvel::GroupListSection;
using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListContent;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// Done boxes stand in column 5 of the form's list.
constexpr int DoneColumn = 5;

using Action = std::function<void(ListFormFixture &)>;

// What an assistive tool does to the cell of node in the logical column: the named action.
void doCellAction(ListFormFixture &f, PGLItem node, int column, const QString &action)
{
    // The accessible table is addressed by position, not by logical column, so the loop looks for
    // the section whose column matches and hands its index i to cellAt(). The row index comes from
    // the geometry for the same node.
    const QList<GroupListSection> &sections = f.geo().sections();
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(f.list)->tableInterface();
    for (int i = 0; i < sections.size(); ++i) {
        if (sections.at(i).column == column) {
            table->cellAt(f.geo().rowOf(node).index, i)->actionInterface()->doAction(action);
            return;
        }
    }
    // Reached when no section has the wanted column. QFAIL records the failure and returns from
    // this helper alone; the calling action and the test's comparison still run.
    QFAIL("the column is not shown");
}

// Every signal of the list and both form events, as text in the order they come.
class SignalLog
{
public:
    // Connecting starts the recording, so whatever the list told before the log was built is
    // absent. The lambdas hold this while their connections belong to the list: the list must not
    // signal once the log is gone.
    SignalLog(ListFormFixture &f) : m_f(f)
    {
        TGroupList *list = f.list;
        QObject::connect(list, &TGroupList::itemClicked, list,
                         [this](PGLItem n, int c) { add(u"itemClicked %1 %2"_s.arg(name(n)).arg(c)); });
        QObject::connect(list, &TGroupList::groupClicked, list,
                         [this](PGLItem n) { add(u"groupClicked "_s + name(n)); });
        QObject::connect(list, &TGroupList::itemDoubleClicked, list,
                         [this](PGLItem n, int c) { add(u"itemDoubleClicked %1 %2"_s.arg(name(n)).arg(c)); });
        // Both names go into one arg() call, which fills %1 and %2 in a single pass, so a percent
        // sign in the first name could not be taken for a place marker.
        QObject::connect(list, &TGroupList::currentChanged, list, [this](PGLItem now, PGLItem before) {
            add(u"currentChanged %1 %2"_s.arg(name(now), name(before)));
        });
        // The signal's handler takes no node, so the entry reads the selection back from the list.
        // It thereby also checks that the new selection is already in place when the signal comes.
        QObject::connect(list, &TGroupList::selectionChanged, list,
                         [this] { add(u"selectionChanged "_s + name(m_f.list->selectedNode())); });
        // The bool is written as a number: 1 for ticked, 0 for unticked.
        QObject::connect(list, &TGroupList::checkStateChanged, list, [this](PGLItem n, int c, bool on) {
            add(u"checkStateChanged %1 %2 %3"_s.arg(name(n)).arg(c).arg(on));
        });
        QObject::connect(list, &TGroupList::expanded, list,
                         [this](TListGroup *g) { add(u"expanded "_s + g->caption()); });
        QObject::connect(list, &TGroupList::collapsed, list,
                         [this](TListGroup *g) { add(u"collapsed "_s + g->caption()); });
        QObject::connect(list, &TGroupList::sortIndicatorChanged, list, [this](int c, Qt::SortOrder o) {
            add(u"sortIndicatorChanged %1 %2"_s.arg(c).arg(o == Qt::AscendingOrder ? u"up" : u"down"));
        });
        QObject::connect(list, &TGroupList::contentReset, list, [this] { add(u"contentReset"_s); });
        // The form's events write into the same list as the signals, so an expected list also
        // fixes their order: itemClicked first, then OnItemClick.
        list->OnItemClick.setHandler(
            [this](QObject *, PGLItem n, int c) { add(u"OnItemClick %1 %2"_s.arg(name(n)).arg(c)); });
        list->OnGroupClick.setHandler([this](QObject *, PGLItem n) { add(u"OnGroupClick "_s + name(n)); });
    }

    QStringList entries;

private:
    void add(const QString &entry) { entries << entry; }
    // Rows named by their group's number and text 0: both groups have an "Adressbuch".
    QString name(PGLItem node) const
    {
        // No node is a regular case: selecting none, or the previous node after a clear.
        if (!node)
            return u"none"_s;
        if (m_f.list->isGroup(node))
            return m_f.list->nodeTexts(node).value(0);
        // Any group other than the first counts as 1, which is enough for contents of two groups.
        // The name is built when the signal arrives, so it shows the row's texts as they are by
        // then.
        const TListGroup *group = m_f.list->groupOfNode(node);
        const int g = m_f.list->groupAt(0) == group ? 0 : 1;
        return u"%1:%2"_s.arg(g).arg(m_f.list->nodeTexts(node).value(0));
    }

    ListFormFixture &m_f;
};

// Captions of the form's first and second group, the groups numbered 0 and 1 in row names.
const QString Glavo = u"Norvik.Glavo 2009"_s;
const QString Sendra = u"Norvik.Sendra Plus"_s;
} // namespace

// Lets the data tables hold an Action, since addColumn() and QFETCH pass values through Qt's
// meta-type system. The macro has to stand at global scope.
Q_DECLARE_METATYPE(Action)

// A receiver that knows the list's types only by the names a connection made by signature spells.
class NamedReceiver : public QObject
{
    Q_OBJECT

public:
    Zarvel::PGLItem clicked = nullptr;
    Zarvel::TListGroup *collapsed = nullptr;

public Q_SLOTS:
    // Moc records the parameter types as they are spelled here. SLOT() is matched against that
    // text at run time, so dropping the namespace would break the connection by signature, not the
    // build.
    void onClicked(Zarvel::PGLItem node, int) { clicked = node; }
    void onCollapsed(Zarvel::TListGroup *group) { collapsed = group; }
};

class TestListSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void eachChangeIsToldOnceWhicheverPathMadeIt_data();
    void eachChangeIsToldOnceWhicheverPathMadeIt();
    void hitTestingFindsTheNodesCellsAndBoxesTheMouseHits();
    void badIndicesGiveNothingAndAWarningNeverAnException_data();
    void badIndicesGiveNothingAndAWarningNeverAnException();
    void aBadCallWarnsOncePerPlaceInTheCode();
    void queuedConnectionsCarryNodeHandles();
    void connectionsBySignatureNameTheTypesWithTheirNamespace();

private:
    // Made anew by init() before every test function and every data row, so no row sees the
    // selection, sorting or texts another one left.
    std::unique_ptr<ListFormFixture> f;
};

void TestListSignals::init()
{
    f = std::make_unique<ListFormFixture>();
    // If the form does not show, QtTest skips the test function for this row, so the tests can
    // rely on laid-out geometry.
    QVERIFY(f->show());
}

void TestListSignals::cleanup()
{
    f.reset();
}

// A row is a setUp that runs unrecorded, an action that is recorded, and the complete list of
// entries the action must cause. Silence is tested too: a signal missing from expected must not
// come.
void TestListSignals::eachChangeIsToldOnceWhicheverPathMadeIt_data()
{
    QTest::addColumn<Action>("setUp");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("expected");

    // The form starts with 1:Adressbuch selected and focused.
    const Action none = [](ListFormFixture &) {};
    // Moves the focus alone; the selection stays on 1:Adressbuch. That is why Return on the group,
    // further down, still tells a selection change.
    const Action focusSendra = [](ListFormFixture &x) { x.list->setFocusedNode(x.groupRow(1)); };
    // The focus goes to the group first because the key that follows acts on the focused node.
    // Both changes happen before the log exists, so the row expects just the expansion.
    const Action collapseSendra = [](ListFormFixture &x) {
        x.list->setFocusedNode(x.groupRow(1));
        x.list->collapse(x.list->groupAt(1));
    };
    // The lambda is wrapped in Action because the data stream checks each value against its
    // column's type; a bare lambda would not match. The key is captured by value, as k is gone
    // when the action runs.
    const auto key = [](Qt::Key k) {
        return Action([k](ListFormFixture &x) { QTest::keyClick(x.list, k); });
    };

    // The order that the other mouse rows share: selection, current node, the click with its
    // logical column, then the form's event.
    QTest::newRow("mouse: a module row's cell")
        << none << Action([](ListFormFixture &x) { x.click(x.cell(x.row(0, 1), 1).center()); })
        << QStringList{u"selectionChanged 0:Projektmodul"_s, u"currentChanged 0:Projektmodul 1:Adressbuch"_s,
                       u"itemClicked 0:Projektmodul 1"_s, u"OnItemClick 0:Projektmodul 1"_s};
    // The point at x 100 misses the expand button, so the group is selected and clicked but not
    // collapsed.
    QTest::newRow("mouse: a group row")
        << none << Action([](ListFormFixture &x) {
               x.click({100, x.rectOf(x.groupRow(0)).center().y()});
           })
        << QStringList{u"selectionChanged "_s + Glavo, u"currentChanged %1 1:Adressbuch"_s.arg(Glavo),
                       u"groupClicked "_s + Glavo, u"OnGroupClick "_s + Glavo};
    // The tick is told after the selection and focus have moved and before the click: column 5,
    // new state 1.
    QTest::newRow("mouse: a done box, found by the list's hit-testing")
        << none
        << Action([](ListFormFixture &x) { x.click(x.list->checkBoxRect(x.row(0, 1), DoneColumn).center()); })
        << QStringList{u"selectionChanged 0:Projektmodul"_s, u"currentChanged 0:Projektmodul 1:Adressbuch"_s,
                       u"checkStateChanged 0:Projektmodul 5 1"_s, u"itemClicked 0:Projektmodul 5"_s,
                       u"OnItemClick 0:Projektmodul 5"_s};
    // Row 2 of the second group starts ticked, so the same click tells state 0.
    QTest::newRow("mouse: a ticked done box")
        << none
        << Action([](ListFormFixture &x) { x.click(x.list->checkBoxRect(x.row(1, 2), DoneColumn).center()); })
        << QStringList{u"selectionChanged 1:Firmenmodul"_s, u"currentChanged 1:Firmenmodul 1:Adressbuch"_s,
                       u"checkStateChanged 1:Firmenmodul 5 0"_s, u"itemClicked 1:Firmenmodul 5"_s,
                       u"OnItemClick 1:Firmenmodul 5"_s};
    // The button's place is computed once: collapsing the first group hides rows below it and
    // leaves the button where it was. The button tells neither click nor selection, and two clicks
    // on it are no double-click.
    QTest::newRow("mouse: the expand button, twice") << none << Action([](ListFormFixture &x) {
        const QPoint button = x.geo().expandButtonRect(x.rectOf(x.groupRow(0))).center();
        x.click(button);
        x.click(button);
    }) << QStringList{u"collapsed "_s + Glavo, u"expanded "_s + Glavo};
    // The first click is told in full, then the double-click, then the second click. The row is
    // already selected and current by then, so those two changes are not repeated.
    QTest::newRow("mouse: a double-click on a cell")
        << none << Action([](ListFormFixture &x) { x.doubleClick(x.cell(x.row(0, 1), 2).center()); })
        << QStringList{
               u"selectionChanged 0:Projektmodul"_s,    u"currentChanged 0:Projektmodul 1:Adressbuch"_s,
               u"itemClicked 0:Projektmodul 2"_s,       u"OnItemClick 0:Projektmodul 2"_s,
               u"itemDoubleClicked 0:Projektmodul 2"_s, u"itemClicked 0:Projektmodul 2"_s,
               u"OnItemClick 0:Projektmodul 2"_s};
    // A group row has no cell to report, so the double-click carries column 0. It does not expand
    // or collapse the group, as no such entry is expected.
    QTest::newRow("mouse: a double-click on a group row") << none << Action([](ListFormFixture &x) {
        x.doubleClick({100, x.rectOf(x.groupRow(1)).center().y()});
    }) << QStringList{u"selectionChanged "_s + Sendra,
                      u"currentChanged %1 1:Adressbuch"_s.arg(Sendra),
                      u"groupClicked "_s + Sendra,
                      u"OnGroupClick "_s + Sendra,
                      u"itemDoubleClicked %1 0"_s.arg(Sendra),
                      u"groupClicked "_s + Sendra,
                      u"OnGroupClick "_s + Sendra};
    // The first click sorts column 1 upwards and the second turns it round. Selection and focus
    // stay with their nodes, so nothing else is told.
    QTest::newRow("mouse: a header section, twice") << none << Action([](ListFormFixture &x) {
        x.clickHeader(x.geo().sectionRect(1).center().x());
        x.clickHeader(x.geo().sectionRect(1).center().x());
    }) << QStringList{u"sortIndicatorChanged 1 up"_s, u"sortIndicatorChanged 1 down"_s};

    QTest::newRow("key: Down") << none << key(Qt::Key_Down)
                               << QStringList{u"selectionChanged 1:Aufgabenmodul"_s,
                                              u"currentChanged 1:Aufgabenmodul 1:Adressbuch"_s};
    // 1:Adressbuch is the first row of its group, so Up lands on the group's row. With the keys a
    // group becomes current but not selected, hence "none"; a mouse click does select it.
    QTest::newRow("key: Up onto a group row")
        << none << key(Qt::Key_Up)
        << QStringList{u"selectionChanged none"_s, u"currentChanged %1 1:Adressbuch"_s.arg(Sendra)};
    // The selected row is hidden by the collapse, yet stays selected: no selectionChanged follows.
    QTest::newRow("key: Space on a group")
        << focusSendra << key(Qt::Key_Space) << QStringList{u"collapsed "_s + Sendra};
    // The setUp drops the selection and leaves the focus on the row, so Space has a focused row to
    // select and the current node does not change.
    QTest::newRow("key: Space on the focused row, unselected")
        << Action([](ListFormFixture &x) { x.list->selectNode(nullptr); }) << key(Qt::Key_Space)
        << QStringList{u"selectionChanged 1:Adressbuch"_s};
    QTest::newRow("key: Left on a group")
        << focusSendra << key(Qt::Key_Left) << QStringList{u"collapsed "_s + Sendra};
    QTest::newRow("key: Right on a collapsed group")
        << collapseSendra << key(Qt::Key_Right) << QStringList{u"expanded "_s + Sendra};
    // The row is already selected and focused, so a click is all there is to tell, twice. A key
    // hits no cell; column 1 is reported. Enter is sent with the keypad modifier to cover the
    // second key.
    QTest::newRow("key: Return on a row, Enter on it again")
        << none << Action([](ListFormFixture &x) {
               QTest::keyClick(x.list, Qt::Key_Return);
               QTest::keyClick(x.list, Qt::Key_Enter, Qt::KeypadModifier);
           })
        << QStringList{u"itemClicked 1:Adressbuch 1"_s, u"OnItemClick 1:Adressbuch 1"_s,
                       u"itemClicked 1:Adressbuch 1"_s, u"OnItemClick 1:Adressbuch 1"_s};
    // The selection was still on 1:Adressbuch, so Return first selects the group and then tells
    // its click. The focus was already there.
    QTest::newRow("key: Return on a group row")
        << focusSendra << key(Qt::Key_Return)
        << QStringList{u"selectionChanged "_s + Sendra, u"groupClicked "_s + Sendra,
                       u"OnGroupClick "_s + Sendra};
    // A new column keeps the direction of the sort before it.
    QTest::newRow("key: Space, Return and Enter on the header's sections")
        << none << Action([](ListFormFixture &x) {
               // The keys go to the header, a widget of its own. Space sorts column 1 up, Return
               // turns it down, Right moves to column 2 without a signal, and Enter sorts that
               // one, still downwards.
               QWidget *header = x.list->header();
               header->setFocus(Qt::TabFocusReason);
               QTest::keyClick(header, Qt::Key_Space);
               QTest::keyClick(header, Qt::Key_Return);
               QTest::keyClick(header, Qt::Key_Right);
               QTest::keyClick(header, Qt::Key_Enter, Qt::KeypadModifier);
           })
        << QStringList{u"sortIndicatorChanged 1 up"_s, u"sortIndicatorChanged 1 down"_s,
                       u"sortIndicatorChanged 2 down"_s};
    // The sort belongs to the setUp so that its signal is not recorded. No row of the focused
    // group starts with P, so the search has to go on into the other group to find Projektmodul.
    QTest::newRow("key: a letter after a sort")
        << Action([](ListFormFixture &x) { x.list->sort(1, Qt::AscendingOrder); }) << key(Qt::Key_P)
        << QStringList{u"selectionChanged 0:Projektmodul"_s, u"currentChanged 0:Projektmodul 1:Adressbuch"_s};

    // Raises the button's event directly, with the button as sender. The command flips the box of
    // the focused row without a click, so no itemClicked comes.
    QTest::newRow("toolbar: Check on the focused row")
        << none << Action([](ListFormFixture &x) { x.form->BtnCheck->OnClick.raise(x.form->BtnCheck); })
        << QStringList{u"checkStateChanged 1:Adressbuch 5 1"_s};
    // A shortcut needs an active window, so the action waits for that first. If the wait fails,
    // QVERIFY leaves the lambda and the comparison then fails on an empty log.
    QTest::newRow("keyboard: Ctrl+D, the Check command") << none << Action([](ListFormFixture &x) {
        x.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(x.form.get()));
        QTest::keyClick(x.form.get(), Qt::Key_D, Qt::ControlModifier);
    }) << QStringList{u"checkStateChanged 1:Adressbuch 5 1"_s};
    // The press takes the same path as a mouse click on the cell: selection, focus, click and
    // event, with the logical column 3.
    QTest::newRow("assistive tool: the press of a cell")
        << none << Action([](ListFormFixture &x) {
               doCellAction(x, x.row(0, 1), 3, QAccessibleActionInterface::pressAction());
           })
        << QStringList{u"selectionChanged 0:Projektmodul"_s, u"currentChanged 0:Projektmodul 1:Adressbuch"_s,
                       u"itemClicked 0:Projektmodul 3"_s, u"OnItemClick 0:Projektmodul 3"_s};
    // The row is already selected and current, so the flip comes first. Unlike the toolbar's
    // command, the toggle counts as a click on the cell.
    QTest::newRow("assistive tool: the toggle of a done box")
        << none << Action([](ListFormFixture &x) {
               // The done cell's action has the name screen readers look for, "toggle".
               doCellAction(x, x.row(1, 0), DoneColumn, u"toggle"_s);
           })
        << QStringList{u"checkStateChanged 1:Adressbuch 5 1"_s, u"itemClicked 1:Adressbuch 5"_s,
                       u"OnItemClick 1:Adressbuch 5"_s};

    QTest::newRow("assistive tool: collapse and expand a group") << none << Action([](ListFormFixture &x) {
        doCellAction(x, x.groupRow(0), 1, GroupListAccessibleCell::collapseAction());
        doCellAction(x, x.groupRow(0), 1, GroupListAccessibleCell::expandAction());
    }) << QStringList{u"collapsed "_s + Glavo, u"expanded "_s + Glavo};

    // Focus and selection move independently here: focusing 0:Projektmodul selects nothing, and
    // selecting 0:Firmenmodul does not move the focus. The repeated calls change nothing and stay
    // silent.
    QTest::newRow("api: focus, the same focus again, select, select none")
        << none << Action([](ListFormFixture &x) {
               x.list->setFocusedNode(x.row(0, 1));
               x.list->setFocusedNode(x.row(0, 1));
               x.list->selectNode(x.row(0, 2));
               x.list->selectNode(x.row(0, 2));
               x.list->selectNode(nullptr);
           })
        << QStringList{u"currentChanged 0:Projektmodul 1:Adressbuch"_s, u"selectionChanged 0:Firmenmodul"_s,
                       u"selectionChanged none"_s};
    // Five changes are asked for and four told: the second collapse is silent, expandAll() tells
    // just the one group that was collapsed, and collapseAll() tells both in list order.
    QTest::newRow("api: collapse, collapse again, expand all, collapse all")
        << none << Action([](ListFormFixture &x) {
               x.list->setGroupExpanded(x.list->groupAt(0), false);
               x.list->collapse(x.list->groupAt(0));
               x.list->expandAll();
               x.list->collapseAll();
           })
        << QStringList{u"collapsed "_s + Glavo, u"expanded "_s + Glavo, u"collapsed "_s + Glavo,
                       u"collapsed "_s + Sendra};
    // The second call repeats column 3 downwards and is silent. The calls without a direction end
    // in "up", for the same column and for a new one.
    QTest::newRow("api: sorts, the same sort again, the other way")
        << none << Action([](ListFormFixture &x) {
               x.list->sort(3, Qt::DescendingOrder);
               x.list->sortByColumn(3, Qt::DescendingOrder);
               x.list->sortByColumn(3);
               x.list->sortByColumn(2);
           })
        << QStringList{u"sortIndicatorChanged 3 down"_s, u"sortIndicatorChanged 3 up"_s,
                       u"sortIndicatorChanged 2 up"_s};
    QTest::newRow("api: done texts written")
        << none << Action([](ListFormFixture &x) {
               // The texts object writes through to the row. Texts count from 0 and columns from
               // 1, so text 4 is the done column 5.
               TGLTexts texts = x.list->nodeTexts(x.row(0, 0));
               texts[4] = u"1"_s;   // ticked
               texts[4] = u" 01"_s; // still ticked
               // Tells nothing itself, but the later entries name the row "Adressen".
               texts.replace(0, u"Adressen"_s);
               // Assigning a list replaces all the row's texts at once. Text 4 goes from " 01" to
               // "0", so a single untick is told.
               texts = QStringList{u"Adressen"_s, {}, {}, {}, u"0"_s}; // unticked
               texts[4] = u"1"_s;
               // A ticked box that vanishes is told as unticked. Text 0 is already gone when the
               // signal comes, hence the empty name in "0: 5 0".
               texts.clear();                                           // the box goes with the text
               // The fifth text brings a ticked box back, but the row had no box to change, so no
               // entry is expected.
               texts << u"A"_s << u"b"_s << u"c"_s << u"d"_s << u"1"_s; // a text the row lacked
           })
        << QStringList{u"checkStateChanged 0:Adressbuch 5 1"_s, u"checkStateChanged 0:Adressen 5 0"_s,
                       u"checkStateChanged 0:Adressen 5 1"_s, u"checkStateChanged 0: 5 0"_s};
    // The reset stands for the loss of the old selection and focus; neither is told separately.
    // The first group added becomes current, with no node before it, and the second changes
    // nothing.
    QTest::newRow("api: clear, then a first group") << none << Action([](ListFormFixture &x) {
        x.list->clear();
        x.list->addGroup(u"Neu"_s);
        x.list->addGroup(u"Zweite"_s);
    }) << QStringList{u"contentReset"_s, u"currentChanged Neu none"_s};
    QTest::newRow("api: content taken over") << none << Action([](ListFormFixture &x) {
        TGroupListContent content;
        content.addRow(content.addGroup(u"Neu"), {u"a", u"b"});
        // The content is handed over by move and must not be used afterwards.
        x.list->setContent(std::move(content));
    }) << QStringList{u"contentReset"_s};
    // A content taken over comes with its first group focused, as a list's first group is: told by
    // the reset, and named as the previous node by the move after it.
    QTest::newRow("program: a table shown, the start's selection made again")
        << none << Action([](ListFormFixture &x) {
               // Two groups are needed because the start's selection is the first row of the
               // second group: 1:Adressbuch in the form's own data, 1:c here.
               TGroupListContent content;
               content.addRow(content.addGroup(u"Erste"), {u"a", u"b"});
               content.addRow(content.addGroup(u"Zweite"), {u"c", u"d"});
               x.form->showContent(std::move(content));
           })
        << QStringList{u"contentReset"_s, u"selectionChanged 1:c"_s, u"currentChanged 1:c Erste"_s};
}

void TestListSignals::eachChangeIsToldOnceWhicheverPathMadeIt()
{
    QFETCH(Action, setUp);
    QFETCH(Action, action);
    QFETCH(QStringList, expected);

    // The order matters: a log built before setUp would record the preparation as well.
    setUp(*f);
    SignalLog log(*f);
    action(*f);
    // Comparing the whole list catches a missing, a doubled, an extra and a misplaced entry alike.
    QCOMPARE(log.entries, expected);
}

void TestListSignals::hitTestingFindsTheNodesCellsAndBoxesTheMouseHits()
{
    TGroupList *list = f->list;
    PGLItem row = f->row(0, 1);
    const QRect rowRect = list->visualRect(row);
    QCOMPARE(rowRect, f->rectOf(row));
    QCOMPARE(list->itemAt(rowRect.center()), row);
    // The top left corner still belongs to the group's row, so rows meet without a gap there.
    QCOMPARE(list->itemAt(f->rectOf(f->groupRow(1)).topLeft()), f->groupRow(1));
    QCOMPARE(list->itemAt({rowRect.center().x(), list->viewport()->height() - 1}), nullptr); // below the rows
    QCOMPARE(list->itemAt({-1, rowRect.center().y()}), nullptr);

    // A cell's place is its section's, in the row's band; columnAt() reads it back.
    for (int column = 1; column < list->columns()->count(); ++column) {
        const QRect cell = list->visualRect(row, column);
        QCOMPARE(cell, f->cell(row, column));
        // Both edge pixels are tried. QRect::right() is the last pixel inside the rectangle, so a
        // cell must claim it rather than its neighbour.
        QCOMPARE(list->columnAt(cell.left()), column);
        QCOMPARE(list->columnAt(cell.right()), column);
    }
    // One pixel past the last section is the first place without a column.
    QCOMPARE(list->columnAt(f->geo().sections().last().rect.right() + 1), -1);
    // A group row can be asked for a column too: the answer has the column's left edge and the
    // group row's own height.
    QCOMPARE(list->visualRect(f->groupRow(0), 2).left(), f->cell(row, 2).left());
    QCOMPARE(list->visualRect(f->groupRow(0), 2).height(), f->rectOf(f->groupRow(0)).height());

    // The done box: inside its cell; nothing for a text column, a group row, a hidden row.
    const QRect box = list->checkBoxRect(row, DoneColumn);
    QVERIFY(!box.isEmpty());
    QVERIFY(list->visualRect(row, DoneColumn).contains(box));
    QVERIFY(list->checkBoxRect(row, 1).isEmpty());
    QVERIFY(list->checkBoxRect(f->groupRow(0), DoneColumn).isEmpty());
    QVERIFY(list->checkBoxRect(nullptr, DoneColumn).isEmpty());
    // Hiding the row must empty its rectangles. The group is expanded again below because the
    // clicks reuse the box measured before the collapse.
    list->collapse(list->groupAt(0));
    QVERIFY(list->visualRect(row).isEmpty());
    QVERIFY(list->checkBoxRect(row, DoneColumn).isEmpty());
    list->expand(list->groupAt(0));

    // A click at the box's last pixel flips it; one just right of it does not.
    f->click(box.bottomRight());
    QCOMPARE(list->nodeTexts(row).value(4), u"1"_s);
    // topRight() is the last pixel inside the box, so adding 1 gives the first one outside. The
    // text stays "1" from the click before.
    f->click(box.topRight() + QPoint(1, 0));
    QCOMPARE(list->nodeTexts(row).value(4), u"1"_s);
}

void TestListSignals::badIndicesGiveNothingAndAWarningNeverAnException_data()
{
    QTest::addColumn<Action>("use");
    QTest::addColumn<QString>("warning");

    // The form has groups 0 and 1, so 2 is the first index past the end.
    QTest::newRow("group at the group count")
        << Action([](ListFormFixture &x) { QCOMPARE(x.list->groupAt(2), nullptr); })
        << u"TGroupList::groupAt(2): index out of bounds, 2 groups"_s;
    // std::as_const picks the const overload, which has to behave like the other one.
    QTest::newRow("group at -1, const")
        << Action([](ListFormFixture &x) { QCOMPARE(std::as_const(*x.list).groupAt(-1), nullptr); })
        << u"TGroupList::groupAt(-1): index out of bounds, 2 groups"_s;
    QTest::newRow("row at the row count")
        << Action([](ListFormFixture &x) { QCOMPARE(x.list->groupAt(0)->rowAt(3), nullptr); })
        << u"TListGroup::rowAt(3): index out of bounds, 3 rows"_s;
    // A bad index gives a texts object tied to no row: it reads as empty, value() returns the
    // given default, and appending is dropped, so the size stays 0. Writing adds no second
    // warning.
    QTest::newRow("row texts at -1, written to") << Action([](ListFormFixture &x) {
        TGLTexts texts = x.list->groupAt(1)->rowTextsAt(-1);
        QCOMPARE(texts.size(), 0);
        QCOMPARE(texts.value(0, u"none"_s), u"none"_s);
        texts << u"x"_s;
        QCOMPARE(texts.size(), 0);
    }) << u"TListGroup::rowTextsAt(-1): index out of bounds, 3 rows"_s;
    QTest::newRow("texts of no node, replaced") << Action([](ListFormFixture &x) {
        TGLTexts texts = x.list->nodeTexts(nullptr);
        QVERIFY(texts.isEmpty());
        QVERIFY(texts.view(0).isEmpty());
        // Even an index into empty texts can be assigned to; the write has no row to reach and is
        // dropped.
        texts[0] = u"x"_s;
    }) << u"TGroupList::nodeTexts: no node; the texts read as empty"_s;
    // The unchanged count of shown rows proves that the row did not end up in some other group.
    QTest::newRow("a row added to no group") << Action([](ListFormFixture &x) {
        const int rows = x.list->shownRowCount();
        QVERIFY(x.list->addRow(nullptr, {u"a"}).isEmpty());
        QCOMPARE(x.list->shownRowCount(), rows);
    }) << u"TGroupList::addRow: no group of this list; no row added"_s;
    // setProperty() returns true because the property exists and takes the value. The column keeps
    // the 9 it was given, while active reads back false.
    QTest::newRow("a preview column outside the list, by the property system")
        << Action([](ListFormFixture &x) {
               QObject *preview = x.list->previewSettings();
               QVERIFY(preview->setProperty("column", 9));
               QVERIFY(preview->setProperty("active", true));
               QVERIFY(!x.list->previewSettings()->active());
               QCOMPARE(x.list->previewSettings()->column(), 9);
           })
        << u"PreviewSettings: column 9 is not a column of the list; the preview line stays off"_s;
}

void TestListSignals::badIndicesGiveNothingAndAWarningNeverAnException()
{
    QFETCH(Action, use);
    QFETCH(QString, warning);

    // Exactly this warning, once: a second one would fail the test.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // The text must match exactly, and QtTest fails the test if the message never comes. So a
    // missing warning is caught here and a surplus one by failOnWarning().
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    // Turns an escaping exception into a plain failure of this row.
    try {
        use(*f);
    } catch (const std::exception &) {
        QFAIL("an exception escaped the list");
    }
}

// One place in the code that asks for a group past the end: kept out of line, and not a tail call,
// so that a compiler unrolling the caller's loop cannot make several places of it.
Q_NEVER_INLINE static bool askGroupSevenFindsNone(TGroupList *list)
{
    return list->groupAt(7) == nullptr;
}

void TestListSignals::aBadCallWarnsOncePerPlaceInTheCode()
{
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // One message is allowed for three calls from the same place: a second warning in the loop
    // would fail the test.
    QTest::ignoreMessage(QtWarningMsg, "TGroupList::groupAt(7): index out of bounds, 2 groups");
    for (int i = 0; i < 3; ++i)
        QVERIFY(askGroupSevenFindsNone(f->list));
    // Another place in the code warns again, so the silence in the loop is not a switch for the
    // whole function.
    QTest::ignoreMessage(QtWarningMsg, "TGroupList::groupAt(8): index out of bounds, 2 groups");
    QCOMPARE(f->list->groupAt(8), nullptr);
}

void TestListSignals::queuedConnectionsCarryNodeHandles()
{
    PGLItem clicked = nullptr;
    TListGroup *collapsed = nullptr;
    // The lambdas write to locals by reference, so both deliveries have to arrive before the
    // function returns; the QTRY_COMPAREs at the end wait for them.
    connect(
        f->list, &TGroupList::itemClicked, this, [&](PGLItem node, int) { clicked = node; },
        Qt::QueuedConnection);
    connect(
        f->list, &TGroupList::collapsed, this, [&](TListGroup *group) { collapsed = group; },
        Qt::QueuedConnection);
    f->click(f->cell(f->row(0, 1), 1).center());
    f->list->collapse(f->list->groupAt(1));
    // Still null right after the click: a queued call runs from the event loop, which proves that
    // the handle really travelled through the queue.
    QCOMPARE(clicked, nullptr);
    // QTRY_COMPARE runs the event loop until the values match or its time is up.
    QTRY_COMPARE(clicked, f->row(0, 1));
    QTRY_COMPARE(collapsed, f->list->groupAt(1));
}

// Connections made by signature (a form builder's, a script's) spell the list's types as a
// program outside the namespace writes them, and the handles arrive queued.
void TestListSignals::connectionsBySignatureNameTheTypesWithTheirNamespace()
{
    NamedReceiver receiver;
    // Signatures are compared as text at run time and a mismatch makes connect() return false, so
    // QVERIFY is the actual check of the spelling. Queued delivery also needs the argument types
    // to be known to the meta-type system.
    QVERIFY(connect(f->list, SIGNAL(itemClicked(Zarvel::PGLItem, int)), &receiver,
                    SLOT(onClicked(Zarvel::PGLItem, int)), Qt::QueuedConnection));
    QVERIFY(connect(f->list, SIGNAL(collapsed(Zarvel::TListGroup *)), &receiver,
                    SLOT(onCollapsed(Zarvel::TListGroup *)), Qt::QueuedConnection));
    f->click(f->cell(f->row(0, 1), 1).center());
    f->list->collapse(f->list->groupAt(1));
    QTRY_COMPARE(receiver.clicked, f->row(0, 1));
    QTRY_COMPARE(receiver.collapsed, f->list->groupAt(1));
}

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT classes are defined in this source, not in a header.
QTEST_MAIN(TestListSignals)
#include "tst_listsignals.moc"
