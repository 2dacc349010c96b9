/*
 * Drives the main form through Qt's accessibility interfaces and holds what they report against
 * the widgets' own state. init() builds a new application and form ahead of a test and cleanup()
 * destroys them, so tests and data rows share nothing but the start-up state of the form. A test
 * reaches a node either by walking the tree and matching role and name, or, for list cells, by
 * turning a node and a logical column into a place in the list's table. It then triggers an action
 * or a key press and compares names, states, rectangles and event counts. Waits are needed
 * wherever the window system has a say, such as exposure, activation and window state.
 */
#include "mainform.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/listaccessibility/private/grouplistaccessiblecell_p.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>

#include <QAccessible>
#include <QtTest>

using Zarvel::GroupListAccessibleCell;
using Zarvel::GroupListGeometry;
using Zarvel::GroupListSection;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

// Lets the role enum travel through QVariant, in which QtTest keeps the values of data columns.
// The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {
// One visited node. Both pointers are borrowed, so a Found is good only while the controls behind
// it live. The parent is noted as the walk met it, not as the node reports it, so that
// everyChildKnowsItsParentAndIndex can compare the two.
struct Found
{
    QAccessibleInterface *iface;
    QAccessibleInterface *parent; // the node the walk came from
};

// Every node below root, depth first, each with the node it was reached from.
QList<Found> walk(QAccessibleInterface *root)
{
    // root itself is not in the result. A node comes ahead of its own descendants: a root with
    // children A and C, where A has a child B, gives A, B, C.
    QList<Found> all;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *c = root->child(i);
        // An index that yields no interface is passed over, so users of the list may dereference
        // iface without a check.
        if (!c)
            continue;
        all.append(Found{c, root});
        all.append(walk(c));
    }
    return all;
}

// A node without an action interface gives an empty list, the same as a node whose interface
// offers no action. Expected lists can therefore be compared directly, without asking for the
// interface first.
QStringList actionsOf(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}
} // namespace

// The real main form as assistive tools see it through Qt's accessibility interfaces.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    // Owned here as a plain pointer: init() sets it and cleanup() deletes it.
    TApplication *app = nullptr;
    // A QPointer because the form can be destroyed while a test runs: the end of
    // TApplication::run() does so. It then reads as null, which the exit test checks and which
    // keeps cleanup() from deleting twice.
    QPointer<TForm1> form;

    // Asked for at the time of the call rather than stored, since each test has a form of its own.
    QAccessibleInterface *formInterface() const { return QAccessible::queryAccessibleInterface(form.data()); }
    // The one node of the tree with this role and name.
    QAccessibleInterface *find(QAccessible::Role role, const QString &name) const
    {
        // Null means either no match or more than one, so a caller that checks the result also
        // checks that the name is unique for its role. The whole tree is walked on each call,
        // which makes the search use the names as they are now.
        QAccessibleInterface *match = nullptr;
        for (const Found &f : walk(formInterface())) {
            if (f.iface->role() == role && f.iface->text(QAccessible::Name) == name) {
                if (match)
                    return nullptr; // not unique
                match = f.iface;
            }
        }
        return match;
    }
    // Goes by the present name: the maximize button answers to "Maximieren" at first and to
    // "Wiederherstellen" while the window is maximized.
    QAccessibleInterface *button(const QString &name) const { return find(QAccessible::Button, name); }

    TGroupList *list() const { return form->GroupList1; }
    // Needs the list to offer a table interface, which listIsATreeTableWithTheHeaderFirst
    // verifies.
    QAccessibleTableInterface *table() const
    {
        return QAccessible::queryAccessibleInterface(list())->tableInterface();
    }
    // Both numbers count from 0, and a negative row stands for the group's own row: node(0, -1) is
    // the first group's row, node(0, 1) the second module in it.
    PGLItem node(int group, int row) const
    {
        TListGroup *g = list()->groupAt(group);
        return row < 0 ? g->node() : g->rowAt(row);
    }
    // The cell of node in the logical column, found by its row and place in the table.
    QAccessibleInterface *cell(PGLItem n, int column) const
    {
        // Two numberings meet here. Logical columns count from 1 and stay with their column, while
        // table columns count from 0 in screen order, as the sections do. With the columns in
        // their start order, logical column 3 is section 2, so cellAt() is asked for column 2.
        const GroupListGeometry &geometry = TGroupListPrivate::get(list())->geometry;
        const QList<GroupListSection> &sections = geometry.sections();
        for (int i = 0; i < sections.size(); ++i) {
            if (sections.at(i).column == column)
                return table()->cellAt(geometry.rowOf(n).index, i);
        }
        // Reached when no section shows the column, as for column 6 while the preview line is on.
        return nullptr;
    }
    // Reads the widget's own panel text, not the accessible node, so tests can see what a handler
    // of the form did.
    QString panel(int index) const { return form->StatusBar1->panels()->item(index)->text(); }

private slots:
    // QtTest calls this before each test function and, for functions with data, before each data
    // row. A test may therefore sort, collapse or clear the list without putting it back.
    void init()
    {
        app = new TApplication;
        app->initialize();
        app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
        TForm1 *created = nullptr;
        app->createForm(created); // the main form, so that Exit can end the loop
        form = created;
        form->show();
        // Rectangles and hit tests are compared in screen coordinates, so the window has to be on
        // screen before a test starts.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    // The form goes before the application that created it. After the exit test form is already
    // null, and deleting null does nothing.
    void cleanup()
    {
        delete form;
        delete app;
        app = nullptr;
    }

    // QtTest runs the private slots in the order declared here. One whose name ends in _data is
    // not a test: it fills the table for the function it is named after.
    void treeShowsEveryControl_data();
    void treeShowsEveryControl();
    void everyChildKnowsItsParentAndIndex();
    void toolBarListsItsControlsLeftToRight();
    void commandRunsOnceAndNothingWhileDisabled_data();
    void commandRunsOnceAndNothingWhileDisabled();
    void exitActionEndsTheEventLoopWithCodeZero();
    void captionButtonsDoWhatTheirClicksDo();
    void toggleActionTogglesThenRunsOnClickOnce();
    void statusPanelsReadTheirCurrentTexts();
    void listIsATreeTableWithTheHeaderFirst();
    void listCellsReadWhatTheRowShows_data();
    void listCellsReadWhatTheRowShows();
    void previewTextIsTheFirstCellsDescriptionWhileShown();
    void groupRowCollapsesAndExpandsThroughItsActions();
    void doneCellToggleFlipsTheFlagAndRaisesItemClick();
    void defaultActionOfARowClicksItsFirstCell_data();
    void defaultActionOfARowClicksItsFirstCell();
    void focusFollowsKeyboardMoves();
    void cellsFollowSortAndGoWithClearList();
};

// Each row describes the nodes sharing a role and a name, as they stand right after start-up. The
// name may be empty, as for the toolbar and the separators, and then matches nodes that have no
// name.
void AccessibilityTest::treeShowsEveryControl_data()
{
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QAccessible::Role>("parentRole");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("keyBinding"); // of the first action
    QTest::addColumn<bool>("disabled");

    using R = QAccessible::Role;
    // Equals what actionsOf() returns for a node without actions, whether or not it has an action
    // interface.
    const QStringList none;
    const QStringList press{QAccessibleActionInterface::pressAction()};
    const QStringList focus{QAccessibleActionInterface::setFocusAction()};
    // The order matters: the lists are compared entry by entry, and the key binding is read from
    // the first action, which has to be the press.
    const QStringList pressOrFocus = press + focus;
    QTest::newRow("minimize") << R::Button << u"Minimieren"_s << 1 << R::Pane << press << QString() << false;
    QTest::newRow("maximize") << R::Button << u"Maximieren"_s << 1 << R::Pane << press << QString() << false;
    QTest::newRow("close") << R::Button << u"Schließen"_s << 1 << R::Pane << press << QString() << false;
    QTest::newRow("tab list") << R::PageTabList << u"Seiten"_s << 1 << R::Pane << none << QString() << false;
    QTest::newRow("tab") << R::PageTab << u"Talvor Gruppen-Liste"_s << 1 << R::PageTabList << press
                         << QString() << false;
    // Shares its name with the tab above, so only the role tells the two apart.
    QTest::newRow("page") << R::Pane << u"Talvor Gruppen-Liste"_s << 1 << R::Pane << none << QString()
                          << false;
    QTest::newRow("heading") << R::Heading << u"Talvor Gruppenliste Beispielprogramm"_s << 1 << R::Pane
                             << none << QString() << false;
    QTest::newRow("toolbar") << R::ToolBar << QString() << 1 << R::Pane << none << QString() << false;
    // The button starts disabled, and its expected actions then lack the focus action the other
    // three command buttons have.
    QTest::newRow("New") << R::Button << u"Neu"_s << 1 << R::ToolBar << press << u"Ctrl+N"_s << true;
    QTest::newRow("Edit") << R::Button << u"Bearbeiten"_s << 1 << R::ToolBar << pressOrFocus << u"Ctrl+E"_s
                          << false;
    QTest::newRow("Check") << R::Button << u"Erledigt umschalten"_s << 1 << R::ToolBar << pressOrFocus
                           << u"Ctrl+D"_s << false;
    QTest::newRow("Exit") << R::Button << u"Beenden"_s << 1 << R::ToolBar << pressOrFocus << u"Ctrl+Q"_s
                          << false;
    // Two nodes match this row, and the checks on parent, actions and state run for both.
    QTest::newRow("separators") << R::Separator << QString() << 2 << R::ToolBar << none << QString() << false;
    QTest::newRow("check box") << R::CheckBox << u"Vorschauzeile anzeigen?"_s << 1 << R::ToolBar
                               << QStringList{QAccessibleActionInterface::toggleAction(),
                                              QAccessibleActionInterface::setFocusAction()}
                               << QString() << false;
    QTest::newRow("list") << R::Tree << u"Module"_s << 1 << R::Pane << focus << QString() << false;
    QTest::newRow("status bar") << R::StatusBar << QString() << 1 << R::Pane << focus << QString() << false;
    // These texts name the module focused at start-up, the first one of the second group.
    QTest::newRow("panel 0") << R::StaticText << u"Programm: Norvik.Sendra Plus"_s << 1 << R::StatusBar
                             << none << QString() << false;
    QTest::newRow("panel 1") << R::StaticText << u"Modul Adressbuch"_s << 1 << R::StatusBar << none
                             << QString() << false;
}

// Checks one data row against the whole tree, so a control that shows up twice fails on its count
// even if both nodes are right in themselves.
void AccessibilityTest::treeShowsEveryControl()
{
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QAccessible::Role, parentRole);
    QFETCH(QStringList, actions);
    QFETCH(QString, keyBinding);
    QFETCH(bool, disabled);

    QAccessibleInterface *root = formInterface();
    QVERIFY(root);
    QCOMPARE(root->role(), QAccessible::Window);
    // Named as its caption strip reads, while the window title stays.
    QCOMPARE(root->text(QAccessible::Name), u"Fendrik"_s);
    // Only the frame: the caption strip below it repeats no name.
    for (const Found &f : walk(root))
        QVERIFY(f.iface->text(QAccessible::Name) != u"Fendrik"_s);
    QCOMPARE(form->windowTitle(), u"Form1"_s);

    QList<Found> matches;
    for (const Found &f : walk(root)) {
        if (f.iface->role() == role && f.iface->text(QAccessible::Name) == name)
            matches.append(f);
    }
    // A failed comparison leaves the function, so from here on matches has count entries. As the
    // rows expect at least one, the calls of first() below have something to return.
    QCOMPARE(matches.size(), count);
    for (const Found &f : std::as_const(matches)) {
        QCOMPARE(f.parent->role(), parentRole);
        QCOMPARE(actionsOf(f.iface), actions);
        // The comparison above has passed, so a non-empty list means that the action interface
        // exists. value(0) turns a missing binding into an empty string, which is what rows
        // without a shortcut expect.
        if (!actions.isEmpty())
            QCOMPARE(f.iface->actionInterface()->keyBindingsForAction(actions.first()).value(0), keyBinding);
        const QAccessible::State state = f.iface->state();
        QCOMPARE(bool(state.disabled), disabled);
        QVERIFY(!state.invisible);
        // Each node stands where the control is drawn, inside the window.
        QVERIFY(!f.iface->rect().isEmpty());
        // Both rectangles are in screen coordinates, so they compare without mapping.
        QVERIFY(root->rect().contains(f.iface->rect()));
    }
    // Holds because the tab row expects a single page tab, which must then be the selected one.
    if (role == QAccessible::PageTab)
        QVERIFY(matches.first().iface->state().selected);
    if (role == QAccessible::CheckBox) {
        QVERIFY(matches.first().iface->state().checkable);
        QVERIFY(!matches.first().iface->state().checked);
    }
}

void AccessibilityTest::everyChildKnowsItsParentAndIndex()
{
    const QList<Found> all = walk(formInterface());
    // Without a lower bound, a walk that found nothing would pass the loop below unchecked.
    QVERIFY(all.size() > 20);
    for (const Found &f : all) {
        // The loop covers many nodes in one test, so a failure has to say which one it met.
        const QString what =
            f.iface->text(QAccessible::Name) + u" under "_s + f.parent->text(QAccessible::Name);
        QVERIFY2(f.iface->isValid(), qPrintable(what));
        // Compares pointers: a parent must come back as the very object the walk used, not as a
        // second interface for the same control.
        QVERIFY2(f.iface->parent() == f.parent, qPrintable(what));
        // Up and down must agree: the index a parent gives for a child has to lead back to that
        // child. The index is tested first, so child() is not asked for -1.
        const int index = f.parent->indexOfChild(f.iface);
        QVERIFY2(index >= 0 && f.parent->child(index) == f.iface, qPrintable(what));
    }
    // The caption buttons are found where they are drawn.
    QAccessibleInterface *close = button(u"Schließen"_s);
    // childAt() takes screen coordinates, which is what rect() gives. The direct parent is asked,
    // since childAt() need not look further down than one level.
    const QPoint middle = close->rect().center();
    QCOMPARE(close->parent()->childAt(middle.x(), middle.y()), close);
}

void AccessibilityTest::toolBarListsItsControlsLeftToRight()
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form->ToolBar1);
    QStringList order;
    // The order of the child indexes is what is tested, so the list is built by index and not by
    // position on screen. Separators have no name and are written as a bar to keep their places
    // visible.
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface *c = bar->child(i);
        order.append(c->role() == QAccessible::Separator ? u"|"_s : c->text(QAccessible::Name));
    }
    QCOMPARE(order, (QStringList{u"Neu"_s, u"Bearbeiten"_s, u"Erledigt umschalten"_s, u"|"_s, u"Beenden"_s,
                                 u"|"_s, u"Vorschauzeile anzeigen?"_s}));
}

void AccessibilityTest::commandRunsOnceAndNothingWhileDisabled_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("byShortcut"); // else by the press action

    // button is the object name, by which the widget is found and the recorder reports, and name
    // is what assistive tools read. The two are unrelated strings, so both are listed.
    const struct
    {
        const char *label;
        QString button, name;
        QKeySequence keys;
    } commands[] = {
        {"New", u"BtnNeu"_s, u"Neu"_s, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Edit", u"BtnEdit"_s, u"Bearbeiten"_s, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"Check", u"BtnCheck"_s, u"Erledigt umschalten"_s, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"Exit", u"Btn"_s, u"Beenden"_s, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    // Two rows for each command, eight in all. keys is filled in for the press rows as well, where
    // it goes unused.
    for (const auto &c : commands) {
        QTest::addRow("%s, press action", c.label) << c.button << c.name << c.keys << false;
        QTest::addRow("%s, shortcut", c.label) << c.button << c.name << c.keys << true;
    }
}

// Each command's OnClick is replaced by a recorder, so the rows see which handler ran, and how
// often, without what the commands do.
void AccessibilityTest::commandRunsOnceAndNothingWhileDisabled()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, accessibleName);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, byShortcut);

    QStringList ran;
    // All four buttons get the recorder, not only the one under test, so a shortcut or action that
    // reaches the wrong command shows up in ran under that button's name.
    for (TToolBarButton *b : {form->BtnNeu, form->BtnEdit, form->BtnCheck, form->Btn}) {
        b->OnClick.setHandler([&ran](QObject *sender) { ran.append(sender->objectName()); });
    }
    auto *target = form->findChild<TToolBarButton *>(buttonName);
    QAccessibleInterface *iface = button(accessibleName);
    QVERIFY(target && iface);
    // The widget was found by object name and the node by accessible name; this ties them
    // together, so that the steps below enable and press the same button.
    QCOMPARE(iface->object(), target);

    // The list has the keyboard, as it has while the user works in it.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->GroupList1->setFocus();
    QTRY_VERIFY(form->GroupList1->hasFocus());
    // The shortcut is sent to the list and not to the button, which shows that it works while the
    // keyboard focus is elsewhere.
    const auto run = [&] {
        if (byShortcut)
            QTest::keySequence(form->GroupList1, keys);
        else
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };

    // Needed for the New button, which starts disabled and would otherwise run nothing.
    target->setEnabled(true);
    run();
    QCOMPARE(ran, QStringList{buttonName});

    // The same trigger again must leave ran as it was: a command that still ran would add a second
    // entry and fail the comparison.
    target->setEnabled(false);
    QVERIFY(iface->state().disabled);
    run();
    QCOMPARE(ran, QStringList{buttonName});
}

void AccessibilityTest::exitActionEndsTheEventLoopWithCodeZero()
{
    QAccessibleInterface *exit = button(u"Beenden"_s);
    QVERIFY(exit);
    // The press has to happen inside the running loop. A timer of 0 ms fires once run() processes
    // events; pressed here directly, the exit would come before there is a loop to end.
    QTimer::singleShot(
        0, app, [exit] { exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
    // Should the action not end the loop, the test still ends, with a wrong code.
    QTimer watchdog;
    // Lives on the stack, so it is gone when the test returns and cannot end a later test's loop.
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, app, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    // The exit code tells the two ways out apart: 0 from the Exit command, 1 from the watchdog.
    // The pointer exit must not be used after this call, as its button goes with the form.
    QCOMPARE(app->run(), 0);
    QVERIFY(!form); // run() destroys the main form once the loop has ended
}

void AccessibilityTest::captionButtonsDoWhatTheirClicksDo()
{
    QAccessibleInterface *minimize = button(u"Minimieren"_s);
    QAccessibleInterface *maximize = button(u"Maximieren"_s);
    QAccessibleInterface *close = button(u"Schließen"_s);
    QVERIFY(minimize && maximize && close);
    // Goes through the action interface alone, with no mouse event, so what follows is the effect
    // of the accessible press.
    const auto press = [](QAccessibleInterface *iface) {
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press(maximize);
    // The window system may change the state later than the press returns, so the state is polled
    // here and in the steps below.
    QTRY_VERIFY(form->isMaximized());
    // The same button, now named after what it does next.
    QCOMPARE(maximize->text(QAccessible::Name), u"Wiederherstellen"_s);
    // Searching by the new name must lead to the same interface object, so a tool holding it keeps
    // a valid node across the change of name.
    QCOMPARE(button(u"Wiederherstellen"_s), maximize);

    press(maximize);
    QTRY_VERIFY(!form->isMaximized());
    QCOMPARE(maximize->text(QAccessible::Name), u"Maximieren"_s);

    press(minimize);
    QTRY_VERIFY(form->isMinimized());
    // Brings the window back first; otherwise the close step would start from a minimized window.
    form->showNormal();
    QTRY_VERIFY(!form->isMinimized());

    press(close);
    QTRY_VERIFY(!form->isVisible());
}

void AccessibilityTest::toggleActionTogglesThenRunsOnClickOnce()
{
    TStyledCheckBox *box = form->chkVorschauaktiv;
    // The handler stores the state it finds, so one list shows how often OnClick ran and that the
    // box had already changed by then: {true} after the first toggle, {true, false} after the
    // second.
    QList<bool> seen; // Checked as each OnClick found it
    box->OnClick.setHandler([&](QObject *sender) {
        QCOMPARE(sender, box);
        seen.append(box->checked());
    });
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(seen, QList<bool>{true});
    QVERIFY(iface->state().checked);
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(seen, (QList<bool>{true, false}));
    QVERIFY(!iface->state().checked);

    // Checked set from code raises nothing, and the tree follows it.
    box->setChecked(true);
    QVERIFY(iface->state().checked);
    // Still the two entries from the toggles above, so setChecked() has added none.
    QCOMPARE(seen.size(), 2);
}

void AccessibilityTest::statusPanelsReadTheirCurrentTexts()
{
    TStatusPanels *panels = form->StatusBar1->panels();
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form->StatusBar1);
    QCOMPARE(bar->childCount(), 2);
    // The texts change after the bar's interface was obtained, so its children have to read the
    // panels at the time of asking. Panel 0 becomes empty but keeps its place as child 0.
    panels->item(1)->setText(u"Modul Zeiterfassung"_s);
    panels->item(0)->setText(QString());
    QCOMPARE(bar->child(0)->text(QAccessible::Name), QString());
    QCOMPARE(bar->child(1)->text(QAccessible::Name), u"Modul Zeiterfassung"_s);
    // Panel 1 reaches to the bar's right end, and so does its node.
    const QRect barRect = bar->rect();
    // QRect::right() is the last pixel inside the rectangle, so the node ends one pixel before the
    // bar's own last one.
    QCOMPARE(bar->child(1)->rect().right(), barRect.right() - 1);
    QCOMPARE(bar->child(0)->rect().width(), 350);
}

void AccessibilityTest::listIsATreeTableWithTheHeaderFirst()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list());
    QCOMPARE(iface->role(), QAccessible::Tree);
    QAccessibleTableInterface *t = iface->tableInterface();
    QVERIFY(t);
    QCOMPARE(t->columnCount(), 6);
    QCOMPARE(t->rowCount(), 8); // 2 group rows, 6 module rows
    // The header counts as a line of children but not as a table row: 8 rows and the header make 9
    // lines of 6 cells, 54 children, the header's being 0 to 5.
    QCOMPARE(iface->childCount(), 9 * 6);

    QStringList captions;
    for (int c = 0; c < t->columnCount(); ++c) {
        QAccessibleInterface *header = iface->child(c);
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
        QCOMPARE(t->columnDescription(c), header->text(QAccessible::Name));
        captions.append(header->text(QAccessible::Name));
    }
    QCOMPARE(captions, (QStringList{u"Module"_s, u"Gestartet"_s, u"Fortschritt"_s, u"Fertig bis"_s,
                                    u"Fertig?"_s, u"Beschreibung"_s}));
    // The header's press sorts like a click on it; only the sort column tells its direction.
    QAccessibleInterface *progress = iface->child(2);
    // Child 2 is the header of logical column 3, as children count from 0 and sortColumn() from 1.
    // The first press sorts upwards, and a second one on the same header turns the direction
    // round.
    progress->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(list()->sortColumn(), 3);
    QCOMPARE(progress->text(QAccessible::Description), u"aufsteigend"_s);
    QCOMPARE(iface->child(0)->text(QAccessible::Description), QString());
    progress->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(progress->text(QAccessible::Description), u"absteigend"_s);

    // With the preview line on, its column leaves the table as it leaves the header.
    list()->previewSettings()->setActive(true);
    QCOMPARE(t->columnCount(), 5);
    // The column that left was the last, so the ones before it keep their indexes and child 4 is
    // still the fifth header.
    QCOMPARE(iface->child(4)->text(QAccessible::Name), u"Fertig?"_s);
}

// group and row count from 0 as in node(), column is the logical one from 1. A non-empty value
// also means that the cell is expected to have a value interface.
void AccessibilityTest::listCellsReadWhatTheRowShows_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("value"); // the value text
    QTest::addColumn<int>("checked");   // -1: not checkable

    using R = QAccessible::Role;
    // Column 1 carries the row's place in the tree and so is a tree item; the other columns are
    // plain cells.
    QTest::newRow("module name") << 1 << 1 << 1 << u"Aufgabenmodul"_s << R::TreeItem << QString() << -1;
    QTest::newRow("start date") << 1 << 1 << 2 << u"01.12.2008"_s << R::Cell << QString() << -1;
    // The name is the text as drawn, with its percent sign, while the value is the bare number.
    QTest::newRow("progress 70") << 1 << 1 << 3 << u"70%"_s << R::Cell << u"70"_s << -1;
    QTest::newRow("progress 100") << 0 << 2 << 3 << u"100%"_s << R::Cell << u"100"_s << -1;
    QTest::newRow("finish date") << 0 << 0 << 4 << u"01.07.2009"_s << R::Cell << QString() << -1;
    // A box has no text: its column header names it, once.
    QTest::newRow("not done") << 1 << 1 << 5 << QString() << R::Cell << QString() << 0;
    // The module in group 0, row 2 is the finished one, which is why it serves for both the 100
    // percent and the checked case.
    QTest::newRow("done") << 0 << 2 << 5 << QString() << R::Cell << QString() << 1;
    QTest::newRow("description") << 1 << 1 << 6 << u"Verwaltung von Aufgaben"_s << R::Cell << QString() << -1;
}

void AccessibilityTest::listCellsReadWhatTheRowShows()
{
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, value);
    QFETCH(int, checked);

    QAccessibleInterface *c = cell(node(group, row), column);
    QVERIFY(c);
    QCOMPARE(c->text(QAccessible::Name), name);
    QCOMPARE(c->role(), role);
    QCOMPARE(c->text(QAccessible::Value), value);
    // A progress cell has a value of 0 to 100; the others none.
    QAccessibleValueInterface *v = c->valueInterface();
    // The interface must be there exactly when a value text is expected, so a plain cell offering
    // one fails as well.
    QCOMPARE(bool(v), !value.isEmpty());
    if (v) {
        QCOMPARE(v->currentValue(), QVariant(value.toInt()));
        QCOMPARE(v->minimumValue(), QVariant(0));
        QCOMPARE(v->maximumValue(), QVariant(100));
    }
    // No cell repeats its group's caption: a tool reads the group from the tree.
    QCOMPARE(c->text(QAccessible::Description), QString());
    const QAccessible::State state = c->state();
    // The one number covers both flags: -1 expects neither, 0 a box that is not checked, 1 a
    // checked box.
    QCOMPARE(bool(state.checkable), checked >= 0);
    QCOMPARE(bool(state.checked), checked == 1);
    // The first action is the one tools take as the default: the toggle on a box, the press on the
    // other cells.
    QCOMPARE(actionsOf(c).value(0), checked >= 0 ? GroupListAccessibleCell::doneToggleAction()
                                                 : QAccessibleActionInterface::pressAction());

    // The cell stands where the list draws it, knows its place and its column's header, and is
    // asked for again as the same object.
    const QRect drawn = TGroupListPrivate::get(list())->geometry.cellRect(
        TGroupListPrivate::get(list())->geometry.rowOf(node(group, row)).rect, column);
    // The geometry works in viewport coordinates and rect() in screen coordinates, so the corner
    // is mapped while the size stays.
    QCOMPARE(c->rect(), QRect(list()->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list());
    QCOMPARE(iface->childAt(c->rect().center().x(), c->rect().center().y()), c);
    QAccessibleTableCellInterface *tc = c->tableCellInterface();
    QCOMPARE(tc->table(), iface);
    // Takes the cell to its index and back, which fails if the two directions count the header's
    // children differently.
    QCOMPARE(iface->child(iface->indexOfChild(c)), c);
    QCOMPARE(tc->columnHeaderCells().value(0)->text(QAccessible::Name),
             list()->columns()->item(column)->caption());
    QCOMPARE(cell(node(group, row), column), c);
}

void AccessibilityTest::previewTextIsTheFirstCellsDescriptionWhileShown()
{
    // The preview column leaves the table while the line shows, so its text moves to the row's
    // first cell; the other cells have none.
    list()->previewSettings()->setActive(true);
    QCOMPARE(cell(node(1, 1), 1)->text(QAccessible::Description), u"Verwaltung von Aufgaben"_s);
    QCOMPARE(cell(node(0, 0), 1)->text(QAccessible::Description), u"Verwaltung von Adressdaten"_s);
    QCOMPARE(cell(node(1, 1), 2)->text(QAccessible::Description), QString());
    // A row without a preview text has none.
    list()->groupAt(0)->rowTextsAt(0)[5] = QString();
    // Entry 5 of a row's texts belongs to logical column 6, since the texts count from 0. The
    // description has to follow the change at once, as the cell is asked again right after it.
    QCOMPARE(cell(node(0, 0), 1)->text(QAccessible::Description), QString());

    list()->previewSettings()->setActive(false);
    QCOMPARE(cell(node(1, 1), 1)->text(QAccessible::Description), QString());
    // With the line off, column 6 has a section again, so cell() finds it. The module in group 1
    // is used because the other row's text was emptied above.
    QCOMPARE(cell(node(1, 1), 6)->text(QAccessible::Name), u"Verwaltung von Aufgaben"_s);
}

void AccessibilityTest::groupRowCollapsesAndExpandsThroughItsActions()
{
    PGLItem glavo = node(0, -1);
    QAccessibleInterface *groupCell = cell(glavo, 1);
    QVERIFY(groupCell);
    // Ids are kept in place of pointers because a collapse destroys cells. Looking up an id gives
    // null for a cell that is gone, where a kept pointer would dangle.
    const QAccessible::Id groupId = QAccessible::uniqueId(groupCell);
    const QAccessible::Id rowId = QAccessible::uniqueId(cell(node(0, 1), 2));
    QCOMPARE(groupCell->role(), QAccessible::TreeItem);
    QCOMPARE(groupCell->text(QAccessible::Name), u"Norvik.Glavo 2009"_s);
    QCOMPARE(groupCell->text(QAccessible::Description), u"3 Module"_s);
    QVERIFY(groupCell->state().expandable && groupCell->state().expanded);
    QCOMPARE(actionsOf(groupCell), (QStringList{QAccessibleActionInterface::pressAction(),
                                                GroupListAccessibleCell::collapseAction()}));
    // It covers the whole group row, where its button and caption are drawn.
    const QRect groupRow = TGroupListPrivate::get(list())->geometry.rowOf(glavo).rect;
    QCOMPARE(groupCell->rect().height(), groupRow.height());
    QVERIFY(groupCell->rect().contains(list()->viewport()->mapToGlobal(
        TGroupListPrivate::get(list())->geometry.expandButtonRect(groupRow).center())));
    // The group's other cells are empty, as its row draws nothing in them.
    QCOMPARE(cell(glavo, 2)->text(QAccessible::Name), QString());

    // Collapsing drops the cells of the rows it hides.
    groupCell->actionInterface()->doAction(GroupListAccessibleCell::collapseAction());
    QVERIFY(!list()->groupAt(0)->isExpanded());
    // The 8 rows less the 3 modules of this group; the group's own row remains.
    QCOMPARE(table()->rowCount(), 5);
    QVERIFY(!QAccessible::accessibleInterface(rowId));
    // The group's cell has to survive its own action, as a tool still holds it after the call.
    QCOMPARE(QAccessible::accessibleInterface(groupId), groupCell);
    QVERIFY(groupCell->state().collapsed && !groupCell->state().expanded);
    QCOMPARE(groupCell->text(QAccessible::Description), u"3 Module"_s);
    // Only the second action changes its name with the state; the press stays first.
    QCOMPARE(actionsOf(groupCell).value(1), GroupListAccessibleCell::expandAction());
    // Neither click event: the status bar still names the start-up module.
    QCOMPARE(panel(1), u"Modul Adressbuch"_s);
    QVERIFY(!list()->isSelected(glavo));

    groupCell->actionInterface()->doAction(GroupListAccessibleCell::expandAction());
    QVERIFY(list()->groupAt(0)->isExpanded());
    QCOMPARE(table()->rowCount(), 8);
    // The cells of these rows were dropped by the collapse, so this one is made anew and must read
    // the right row.
    QCOMPARE(cell(node(0, 1), 1)->text(QAccessible::Name), u"Projektmodul"_s);
}

void AccessibilityTest::doneCellToggleFlipsTheFlagAndRaisesItemClick()
{
    PGLItem adressbuch = node(0, 0);
    QAccessibleInterface *done = cell(adressbuch, 5);
    done->actionInterface()->doAction(GroupListAccessibleCell::doneToggleAction());
    // Entry 4 is logical column 5, and the flag is kept as the text "1" or "0".
    QCOMPARE(list()->nodeTexts(adressbuch).at(4), u"1"_s);
    QVERIFY(done->state().checked);
    // The click's event ran the form's handler, and the row is focused and selected.
    QCOMPARE(panel(0), u"Programm: Norvik.Glavo 2009"_s);
    QCOMPARE(panel(1), u"Modul Adressbuch"_s);
    QCOMPARE(list()->focusedNode(), adressbuch);
    QVERIFY(list()->isSelected(adressbuch));

    QList<int> columns;
    // Takes the place of the form's handler, so the panels no longer follow from here on. A failed
    // comparison inside leaves only the lambda, before the append, so columns then comes up short
    // as well.
    list()->OnItemClick.setHandler([&](QObject *, PGLItem item, int column) {
        QCOMPARE(item, adressbuch);
        columns.append(column);
    });
    done->actionInterface()->doAction(GroupListAccessibleCell::doneToggleAction());
    QCOMPARE(list()->nodeTexts(adressbuch).at(4), u"0"_s);
    QCOMPARE(columns, QList<int>{5});
    // Its press is a click beside the box: the event without a toggle.
    done->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(list()->nodeTexts(adressbuch).at(4), u"0"_s);
    // The second 5 comes from the press, so the event was raised, while the flag above stayed "0".
    QCOMPARE(columns, (QList<int>{5, 5}));
}

// A module row leaves the New button disabled and a group row enables it. The button starts
// disabled, so the group row is the one that shows a change. A group row also empties panel 1.
void AccessibilityTest::defaultActionOfARowClicksItsFirstCell_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("panel0");
    QTest::addColumn<QString>("panel1");
    QTest::addColumn<bool>("newEnabled");

    QTest::newRow("module") << 1 << 1 << u"Programm: Norvik.Sendra Plus"_s << u"Modul Aufgabenmodul"_s
                            << false;
    QTest::newRow("group") << 0 << -1 << u"Programm: Norvik.Glavo 2009"_s << QString() << true;
}

void AccessibilityTest::defaultActionOfARowClicksItsFirstCell()
{
    QFETCH(int, group);
    QFETCH(int, row);
    QFETCH(QString, panel0);
    QFETCH(QString, panel1);
    QFETCH(bool, newEnabled);

    // The first cell is the first on screen, whichever column that is.
    list()->moveColumn(2, 0);
    PGLItem n = node(group, row);
    // Asked for by place, not through cell(): after the move, section 0 shows logical column 2,
    // and cell(n, 1) would give a cell further right.
    QAccessibleInterface *first = table()->cellAt(TGroupListPrivate::get(list())->geometry.rowOf(n).index, 0);
    QCOMPARE(actionsOf(first).value(0), QAccessibleActionInterface::pressAction());
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(panel(0), panel0);
    QCOMPARE(panel(1), panel1);
    QCOMPARE(form->BtnNeu->isEnabled(), newEnabled);
    QCOMPARE(list()->focusedNode(), n);
    QVERIFY(list()->isSelected(n));
    // The test did not focus the list itself, so the press must have brought the keyboard there,
    // as a click does.
    QVERIFY(list()->hasFocus());
    QVERIFY(first->state().focused && first->state().selected);
    // The focused object has to be the cell that starts the row on screen, not the one of logical
    // column 1.
    QCOMPARE(QAccessible::queryAccessibleInterface(list())->focusChild(), first);
}

void AccessibilityTest::focusFollowsKeyboardMoves()
{
    // A widget gets the keyboard focus only in an active window, so without this the wait for
    // hasFocus() below could run out.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list());
    QCOMPARE(iface->focusChild(), nullptr); // the list has not the keyboard yet
    list()->setFocus();
    QTRY_VERIFY(list()->hasFocus());
    QAccessibleInterface *adressbuch = iface->focusChild();
    // The list starts on the first module of the second group, not on its top row.
    QCOMPARE(adressbuch, cell(node(1, 0), 1));

    QTest::keyClick(list(), Qt::Key_Down);
    QAccessibleInterface *aufgaben = iface->focusChild();
    QCOMPARE(aufgaben->text(QAccessible::Name), u"Aufgabenmodul"_s);
    QVERIFY(aufgaben->state().focused && aufgaben->state().selected);
    // The cell left behind is asked through the pointer obtained before the key press, so its
    // state must come from the list's present focus and selection.
    QVERIFY(!adressbuch->state().focused && !adressbuch->state().selected);
    QCOMPARE(table()->selectedRows(), QList<int>{aufgaben->tableCellInterface()->rowIndex()});

    // Home goes to the top row, which is the first group's.
    QTest::keyClick(list(), Qt::Key_Home); // a group row: focused, nothing selected
    QAccessibleInterface *glavo = iface->focusChild();
    QCOMPARE(glavo->text(QAccessible::Name), u"Norvik.Glavo 2009"_s);
    QVERIFY(glavo->state().focused && !glavo->state().selected);
    QCOMPARE(table()->selectedCellCount(), 0);

    // The header's stop: its focused section is the focused object, the rows' cell is not.
    QTest::keyClick(list(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift and Tab moves the focus out of the rows into the header, which counts as a stop of its
    // own.
    QTRY_VERIFY(list()->header()->hasFocus());
    QAccessibleInterface *module = iface->focusChild();
    QCOMPARE(module, iface->child(0));
    QVERIFY(module->state().focusable && module->state().focused);
    QVERIFY(!glavo->state().focused);
    QTest::keyClick(list()->header(), Qt::Key_Right);
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), u"Gestartet"_s);
    // Right moves on by one section, so the first header has to give up its focused state.
    QVERIFY(!module->state().focused);
}

void AccessibilityTest::cellsFollowSortAndGoWithClearList()
{
    PGLItem projekt = node(0, 1);
    QAccessibleInterface *c = cell(projekt, 1);
    const QAccessible::Id id = QAccessible::uniqueId(c);
    // The table row counts the visible rows from 0, with the group row at 0 and Adressbuch at 1,
    // so Projektmodul stands at 2.
    QCOMPARE(c->tableCellInterface()->rowIndex(), 2);
    list()->sortByColumn(3); // progress: Projektmodul (60) goes first
    // The cell belongs to its node and not to a position: after the sort the same object is found
    // under its id, and only the row it reports has changed.
    QCOMPARE(QAccessible::accessibleInterface(id), c);
    QCOMPARE(c->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(table()->cellAt(1, 0), c);

    list()->clear();
    // c must not be used any more at this point, so the check goes through the id taken at the
    // start.
    QVERIFY(!QAccessible::accessibleInterface(id));
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(list())->childCount(), 6); // the header alone
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file, not in a header.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
