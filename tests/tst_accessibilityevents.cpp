#include "mainform.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/listaccessibility/private/grouplistaccessiblecell_p.h>

#include <QAccessible>
#include <QtTest>

using Zarvel::GroupListAccessibleCell;
using Zarvel::GroupListGeometry;
using Zarvel::GroupListSection;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// One event as the list sent it, read when it was sent.
struct Heard
{
    QAccessible::Event type;
    QAccessibleInterface *iface; // what the event names: a cell, or the list itself
    QObject *object;             // set for events sent from the list's widget
    QAccessible::State changed;  // of a state change
    QAccessible::State state;    // of iface, when the event was sent
    // Events of other types leave this and the two row numbers at their defaults, so the three
    // mean something only when type is TableModelChanged.
    QAccessibleTableModelChangeEvent::ModelChangeType modelChange =
        QAccessibleTableModelChangeEvent::ModelReset;
    int firstRow = -1;
    int lastRow = -1;
};

// Global because QAccessible::installUpdateHandler() takes a plain function, which cannot carry a
// pointer to the test object.
QList<Heard> heard;

// The event is valid only during this call, so what the tests need is copied out of it here.
void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    // The state is read now because the interface reports the current state: asked later, it could
    // no longer tell what a listener saw on arrival. Without an interface the state stays at its
    // defaults.
    Heard h{event->type(), iface, event->object(), {}, iface ? iface->state() : QAccessible::State()};
    // The type says which subclass the event is, so each downcast waits for its check.
    // changedStates() marks the flags that changed, not their new values; those are in state.
    if (event->type() == QAccessible::StateChanged)
        h.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    if (event->type() == QAccessible::TableModelChanged) {
        const auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
        h.modelChange = change->modelChangeType();
        h.firstRow = change->firstRow();
        h.lastRow = change->lastRow();
    }
    heard.append(h);
}
} // namespace

// The events the module list sends to assistive tools on each change, on the real main form,
// with Qt's accessibility bridge on and its events recorded instead of sent.
class AccessibilityEventsTest : public QObject
{
    Q_OBJECT

private:
    TApplication *app = nullptr;
    // Turns null if the form is destroyed elsewhere; the delete in cleanup() then does nothing.
    QPointer<TForm1> form;

    TGroupList *list() const { return form->GroupList1; }
    QAccessibleInterface *listInterface() const { return QAccessible::queryAccessibleInterface(list()); }
    // A negative row gives the group's own node, as in node(0, -1) for the first group; otherwise
    // rows count from 0 within the group.
    PGLItem node(int group, int row) const
    {
        TListGroup *g = list()->groupAt(group);
        return row < 0 ? g->node() : g->rowAt(row);
    }
    // The cell of node in the logical column (1: the first on screen, 5: the done box).
    QAccessibleInterface *cell(PGLItem n, int column) const
    {
        // The accessible table is asked by the position of a section, not by logical column, so
        // the section showing the column is searched for and its index passed on. The row is the
        // node's index among all rows on screen, group rows included.
        const GroupListGeometry &geometry = TGroupListPrivate::get(list())->geometry;
        const QList<GroupListSection> &sections = geometry.sections();
        for (int i = 0; i < sections.size(); ++i) {
            if (sections.at(i).column == column)
                return listInterface()->tableInterface()->cellAt(geometry.rowOf(n).index, i);
        }
        // No section shows this column.
        return nullptr;
    }
    // Puts the list into the starting position for a change. A module row ends up focused and
    // selected, which "Down: deselected" needs: adressbuch can only lose a selection it had. For a
    // group the selection is cleared and only the focus is set.
    void focusRow(PGLItem n)
    {
        list()->setFocus();
        // The window system may grant the focus late; waiting keeps the resulting events from
        // landing in heard after the caller has cleared it.
        QTRY_VERIFY(list()->hasFocus());
        list()->selectNode(list()->isGroup(n) ? nullptr : n);
        list()->setFocusedNode(n);
    }
    // The geometry's rectangles are used as they are, in coordinates of the viewport and not of
    // the list widget.
    void clickAt(const QRect &rect)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QRect rowRect(PGLItem n) const { return TGroupListPrivate::get(list())->geometry.rowOf(n).rect; }

private slots:
    void initTestCase()
    {
        // Switched on by the bridge once the accessibility bus answers.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        // The handler replaces Qt's own forwarding for the whole process, so installing it once
        // serves each form that init() creates.
        QAccessible::installUpdateHandler(record);
    }

    void init()
    {
        app = new TApplication;
        app->initialize();
        // createForm() hands the form back through a plain pointer, which is then stored in the
        // QPointer.
        TForm1 *created = nullptr;
        app->createForm(created);
        form = created;
        form->show();
        form->activateWindow();
        // Keyboard focus and the Ctrl+D shortcut depend on an active window.
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Showing and activating the form sends events of its own. They are let through and
        // dropped, because rowsAddedTogetherAreAnnouncedOnce() expects heard to be empty without
        // clearing it first.
        QCoreApplication::processEvents();
        heard.clear();
    }

    void cleanup()
    {
        // The form goes before the application it was created by. heard is cleared last, since
        // destroying the form may record more events and the snapshots hold raw pointers to its
        // interfaces.
        delete form;
        delete app;
        app = nullptr;
        heard.clear();
    }

    void changeIsAnnouncedFromItsObject_data();
    void changeIsAnnouncedFromItsObject();
    void rowsAddedTogetherAreAnnouncedOnce();
    void contentTakenOverIsAnnouncedAsItsFill_data();
    void contentTakenOverIsAnnouncedAsItsFill();
    void columnWidthChangesNothingATableReads();
    void headerStopFocusesItsSectionAfterTheHeaderItself();
};

void AccessibilityEventsTest::changeIsAnnouncedFromItsObject_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("event");
    // "list", "list>X" (sent from the list naming X), or a cell: "glavo" (group row),
    // "adressbuch", "aufgaben", "aufgabenDone" (its done box), "neu" (the row New adds).
    QTest::addColumn<QString>("source");
    // Of a state change: "expanded" or "checked"; of a table change: "removed 1 3", "reset", ...
    QTest::addColumn<QString>("detail");

    const int state = QAccessible::StateChanged;
    const int table = QAccessible::TableModelChanged;
    for (const char *how : {"collapse by key", "collapse by click", "collapse by action"}) {
        QTest::addRow("%s: state", how) << how << state << u"glavo"_s << u"expanded"_s;
        QTest::addRow("%s: rows", how) << how << table << u"list"_s << u"removed 1 3"_s;
    }
    for (const char *how : {"expand by key", "expand by action"}) {
        QTest::addRow("%s: state", how) << how << state << u"glavo"_s << u"expanded"_s;
        QTest::addRow("%s: rows", how) << how << table << u"list"_s << u"inserted 1 3"_s;
    }
    for (const char *how :
         {"box click", "Check", "Ctrl+D", "toggle action", "text 4 written", "texts written"})
        QTest::newRow(how) << how << state << u"aufgabenDone"_s << u"checked"_s;
    QTest::newRow("New: rows") << u"New"_s << table << u"list"_s << u"inserted 4 4"_s;
    QTest::newRow("New: count") << u"New"_s << int(QAccessible::DescriptionChanged) << u"glavo"_s
                                << QString();
    QTest::newRow("sort") << u"sort"_s << table << u"list"_s << u"reset"_s;
    QTest::newRow("Down: selected") << u"Down"_s << int(QAccessible::Selection) << u"aufgaben"_s << QString();
    QTest::newRow("Down: deselected")
        << u"Down"_s << int(QAccessible::SelectionRemove) << u"adressbuch"_s << QString();
    QTest::newRow("Down: focus") << u"Down"_s << int(QAccessible::Focus) << u"aufgaben"_s << QString();
    QTest::newRow("Down: active descendant")
        << u"Down"_s << int(QAccessible::ActiveDescendantChanged) << u"list>aufgaben"_s << QString();
    QTest::newRow("Home: deselected")
        << u"Home"_s << int(QAccessible::SelectionRemove) << u"aufgaben"_s << QString();
    QTest::newRow("Page Up: deselected")
        << u"Page Up"_s << int(QAccessible::SelectionRemove) << u"aufgaben"_s << QString();
}

void AccessibilityEventsTest::changeIsAnnouncedFromItsObject()
{
    QFETCH(QString, change);
    QFETCH(int, event);
    QFETCH(QString, source);
    QFETCH(QString, detail);

    PGLItem glavo = node(0, -1);
    PGLItem adressbuch = node(1, 0);
    PGLItem aufgaben = node(1, 1);
    QCOMPARE(list()->nodeTexts(aufgaben).at(0), u"Aufgabenmodul"_s);
    if (change.startsWith(u"expand"_s))
        list()->setGroupExpanded(list()->groupAt(0), false);
    if (change.startsWith(u"collapse"_s) || change.startsWith(u"expand"_s) || change == u"New"_s)
        focusRow(glavo);
    else if (change == u"Down"_s)
        focusRow(adressbuch);
    else
        focusRow(aufgaben);
    heard.clear();

    if (change == u"collapse by key")
        QTest::keyClick(list(), Qt::Key_Left);
    else if (change == u"expand by key")
        QTest::keyClick(list(), Qt::Key_Right);
    else if (change == u"collapse by click")
        clickAt(TGroupListPrivate::get(list())->geometry.expandButtonRect(rowRect(glavo)));
    else if (change == u"collapse by action")
        cell(glavo, 1)->actionInterface()->doAction(GroupListAccessibleCell::collapseAction());
    else if (change == u"expand by action")
        cell(glavo, 1)->actionInterface()->doAction(GroupListAccessibleCell::expandAction());
    else if (change == u"box click")
        clickAt(TGroupListPrivate::get(list())->geometry.checkBoxRect(
            TGroupListPrivate::get(list())->geometry.cellRect(rowRect(aufgaben), 5)));
    else if (change == u"Check")
        form->BtnCheckClick(form->BtnCheck);
    else if (change == u"Ctrl+D")
        QTest::keyClick(form, Qt::Key_D, Qt::ControlModifier);
    else if (change == u"toggle action")
        cell(aufgaben, 5)->actionInterface()->doAction(GroupListAccessibleCell::doneToggleAction());
    else if (change == u"text 4 written")
        list()->nodeTexts(aufgaben).replace(4, u"1"_s);
    else if (change == u"texts written") {
        QStringList texts = list()->nodeTexts(aufgaben).toStringList();
        texts[4] = u"1"_s;
        list()->nodeTexts(aufgaben) = texts;
    } else if (change == u"New")
        form->BtnNeuClick(form->BtnNeu);
    else if (change == u"sort")
        list()->sortByColumn(1);
    else if (change == u"Down")
        QTest::keyClick(list(), Qt::Key_Down);
    else if (change == u"Home")
        QTest::keyClick(list(), Qt::Key_Home);
    else if (change == u"Page Up")
        QTest::keyClick(list(), Qt::Key_PageUp);
    else
        QFAIL("unknown change");

    const QAccessible::Event type = QAccessible::Event(event);
    // Rows added are announced on the next turn of the event loop, with their texts written.
    QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [&](const Heard &h) { return h.type == type; }));

    const bool fromList = source.startsWith(u"list"_s);
    const QString named = fromList ? source.mid(5) : source;
    QAccessibleInterface *expected = nullptr;
    if (named.isEmpty())
        expected = listInterface();
    else if (named == u"glavo")
        expected = cell(glavo, 1);
    else if (named == u"glavoFirst")
        expected = cell(node(0, 0), 1);
    else if (named == u"adressbuch")
        expected = cell(adressbuch, 1);
    else if (named == u"aufgaben")
        expected = cell(aufgaben, 1);
    else if (named == u"aufgabenDone")
        expected = cell(aufgaben, 5);
    else if (named == u"neu")
        expected = cell(node(0, 3), 1);
    QVERIFY2(expected, qPrintable(u"no object "_s + named));

    QStringList sources;
    bool found = false;
    for (const Heard &h : std::as_const(heard)) {
        if (h.type != type)
            continue;
        sources.append(h.iface ? h.iface->text(QAccessible::Name) : u"(none)"_s);
        if (h.iface != expected || (fromList && h.object != list()))
            continue;
        if (detail == u"expanded") {
            QVERIFY(h.changed.expanded && h.changed.collapsed);
            QCOMPARE(bool(h.state.expanded), list()->groupAt(0)->isExpanded());
        } else if (detail == u"checked") {
            // The bridge reads the state as the event arrives: the flag is written by then.
            QVERIFY(h.changed.checked);
            QVERIFY(h.state.checked);
            QCOMPARE(list()->nodeTexts(aufgaben).at(4), u"1"_s);
        } else if (type == QAccessible::TableModelChanged) {
            static const QHash<QString, QAccessibleTableModelChangeEvent::ModelChangeType> kinds{
                {u"removed"_s, QAccessibleTableModelChangeEvent::RowsRemoved},
                {u"inserted"_s, QAccessibleTableModelChangeEvent::RowsInserted},
                {u"reset"_s, QAccessibleTableModelChangeEvent::ModelReset}};
            const QStringList words = detail.split(u' ');
            QCOMPARE(h.modelChange, kinds.value(words.at(0)));
            if (words.size() == 3) {
                QCOMPARE(h.firstRow, words.at(1).toInt());
                QCOMPARE(h.lastRow, words.at(2).toInt());
            }
        }
        found = true;
    }
    QVERIFY2(found, qPrintable(u"heard from: "_s + sources.join(u", "_s)));
    if (type == QAccessible::Selection || type == QAccessible::SelectionRemove) {
        // One row each way, and never a column header.
        QCOMPARE(sources.size(), 1);
    }
}

void AccessibilityEventsTest::rowsAddedTogetherAreAnnouncedOnce()
{
    const int before = listInterface()->tableInterface()->rowCount();
    TListGroup *last = list()->groupAt(1);
    for (int i = 0; i < 1000; ++i)
        list()->addRow(last).append(u"Modul %1"_s.arg(i));
    QVERIFY(heard.isEmpty()); // nothing while the caller fills
    QTRY_VERIFY(!heard.isEmpty());
    QCoreApplication::processEvents();
    const auto changes = std::count_if(heard.cbegin(), heard.cend(), [](const Heard &h) {
        return h.type == QAccessible::TableModelChanged;
    });
    QCOMPARE(changes, 1);
    const Heard &inserted = *std::find_if(heard.cbegin(), heard.cend(), [](const Heard &h) {
        return h.type == QAccessible::TableModelChanged;
    });
    QCOMPARE(inserted.modelChange, QAccessibleTableModelChangeEvent::RowsInserted);
    QCOMPARE(inserted.firstRow, before);
    QCOMPARE(inserted.lastRow, before + 999);
    // The cells themselves go to the bus, not through Qt's events (tests/e2e/a11y_check.py).
    QVERIFY(std::none_of(heard.cbegin(), heard.cend(),
                         [](const Heard &h) { return h.type == QAccessible::ObjectCreated; }));

    // Rows added to two groups are no single run: the table is reset.
    heard.clear();
    list()->addRow(list()->groupAt(0)).append(u"Eins"_s);
    list()->addRow(last).append(u"Zwei"_s);
    QTRY_VERIFY(!heard.isEmpty());
    QCOMPARE(heard.first().type, QAccessible::TableModelChanged);
    QCOMPARE(heard.first().modelChange, QAccessibleTableModelChangeEvent::ModelReset);
}

// What a tool hears when the list takes content over whole is what it hears when the list is
// cleared and filled with the same rows: a reset, then the rows as one run or, spread over
// groups, another reset.
void AccessibilityEventsTest::contentTakenOverIsAnnouncedAsItsFill_data()
{
    // The position is the group and the number its rows: {3, 0, 40} makes G0 with three rows, G1
    // with none and G2 with 40.
    QTest::addColumn<QList<int>>("rowsPerGroup");
    QTest::newRow("one group") << QList<int>{40};
    QTest::newRow("groups") << QList<int>{3, 0, 40};
    QTest::newRow("groups without rows") << QList<int>{0, 0};
}
void AccessibilityEventsTest::contentTakenOverIsAnnouncedAsItsFill()
{
    QFETCH(QList<int>, rowsPerGroup);
    // Type, kind of table change and its rows of every event, in order.
    const auto heardAfter = [](const std::function<void()> &change) {
        heard.clear();
        change();
        // Added rows are announced on a later turn; the second pass takes in what the first one
        // posted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QStringList events;
        // Interfaces are left out, so two runs agree when types, kinds, rows and order do. Events
        // that are no table change end in "-1..-1".
        for (const Heard &h : std::as_const(heard))
            events
                << u"%1 %2 %3..%4"_s.arg(int(h.type)).arg(int(h.modelChange)).arg(h.firstRow).arg(h.lastRow);
        return events;
    };
    const auto fill = [&] {
        list()->clear();
        for (int g = 0; g < rowsPerGroup.size(); ++g) {
            TListGroup *group = list()->addGroup(u"G%1"_s.arg(g));
            for (int r = 0; r < rowsPerGroup.at(g); ++r)
                list()->addRow(group) << u"Modul %1"_s.arg(r);
        }
    };
    // Once first, so both start from the same rows (the window's own late events gone too).
    heardAfter(fill);
    const QStringList filled = heardAfter(fill);
    // Two empty lists would compare equal and prove nothing.
    QVERIFY(!filled.isEmpty());
    const QStringList takenOver = heardAfter([&] {
        // Filled apart from the list, with groups named by the index that addGroup() returns
        // instead of a pointer.
        TGroupListContent content;
        for (int g = 0; g < rowsPerGroup.size(); ++g) {
            const int group = content.addGroup(u"G%1"_s.arg(g));
            for (int r = 0; r < rowsPerGroup.at(g); ++r)
                content.addRow(group, {u"Modul %1"_s.arg(r)});
        }
        list()->setContent(std::move(content));
    });
    QCOMPARE(takenOver, filled);
}

// A drag on a column's border changes its width step by step: the columns, their order and the
// rows stay, so a tool hears nothing; a change of the order is a change.
void AccessibilityEventsTest::columnWidthChangesNothingATableReads()
{
    QAccessible::queryAccessibleInterface(list());
    TGroupListColumn *progress = list()->columns()->item(3);
    heard.clear();
    for (int step = 1; step <= 62; ++step)
        progress->setWidth(progress->width() + 1);
    QCoreApplication::processEvents();
    QStringList structural;
    for (const Heard &h : std::as_const(heard)) {
        if (h.type == QAccessible::TableModelChanged || h.type == QAccessible::ObjectCreated)
            structural << u"%1 %2"_s.arg(int(h.type)).arg(int(h.modelChange));
    }
    QVERIFY2(structural.isEmpty(), qPrintable(structural.join(u", "_s)));

    list()->moveColumn(3, 1);
    QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [](const Heard &h) {
        return h.type == QAccessible::TableModelChanged &&
               h.modelChange == QAccessibleTableModelChangeEvent::ModelReset;
    }));
}

// Shift+Tab from the rows: Qt announces the header widget, then the list its focused section (a
// section told first would be covered); Right moves the focus to the next section's header.
void AccessibilityEventsTest::headerStopFocusesItsSectionAfterTheHeaderItself()
{
    focusRow(node(1, 0));
    QCoreApplication::processEvents();
    heard.clear();
    QTest::keyClick(list(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(list()->header()->hasFocus());
    const auto focusOn = [](const QString &name) {
        for (qsizetype i = heard.size() - 1; i >= 0; --i) {
            const Heard &h = heard.at(i);
            if (h.type == QAccessible::Focus && h.iface && h.iface->role() == QAccessible::ColumnHeader &&
                h.iface->text(QAccessible::Name) == name)
                return i;
        }
        return qsizetype(-1);
    };
    QTRY_VERIFY(focusOn(u"Module"_s) >= 0);
    qsizetype widget = -1;
    for (qsizetype i = 0; i < heard.size(); ++i) {
        if (heard.at(i).type == QAccessible::Focus && heard.at(i).object == list()->header())
            widget = i;
    }
    QVERIFY(widget >= 0 && widget < focusOn(u"Module"_s));
    QVERIFY(heard.at(focusOn(u"Module"_s)).state.focused);

    heard.clear();
    QTest::keyClick(list()->header(), Qt::Key_Right);
    QTRY_VERIFY(focusOn(u"Gestartet"_s) >= 0);
    QCOMPARE(focusOn(u"Module"_s), -1);
}

QTEST_MAIN(AccessibilityEventsTest)
#include "tst_accessibilityevents.moc"
