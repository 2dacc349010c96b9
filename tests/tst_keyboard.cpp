#include "mainform.h"
#include <zarvel/core/focusvisibility.h>
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistheader_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/widgets/floatingtoolwindow.h>
#include <zarvel/widgets/systemmenu.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>
#include <zarvel/widgets/ttoolbarpager.h>

#include "support/pixelprobe.h"

#include <QAccessible>
#include <QMenu>
#include <QtTest>

using Zarvel::GroupListHeader;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

// The real main form driven by the keyboard alone: the tab stops from start-up, the toolbar's
// arrow keys, Esc, F6 between the regions and Alt+Space for the window menu.
class KeyboardTest : public QObject
{
    Q_OBJECT

private:
    TApplication *app = nullptr;
    QPointer<TForm1> form;

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = focus() ? focus() : QApplication::activeWindow();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // Dark pixels on the top edge of the button's cue, on a grab of the whole window.
    int cueDots(TToolBarButton *b) const
    {
        const QImage shot = b->window()->grab().toImage();
        const QRect r = b->focusRect();
        int n = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            n += probe::isDark(probe::pixel(shot, b->mapTo(b->window(), QPoint(x, r.top())))) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        app = new TApplication;
        app->initialize();
        TForm1 *created = nullptr;
        app->createForm(created);
        form = created;
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void cleanup()
    {
        delete form;
        delete app;
        app = nullptr;
    }

    void tabReachesEveryStopFromStartUpAndComesBack();
    void shiftTabWalksTheSameStopsBackwards();
    void arrowsMoveAmongTheEnabledButtons_data();
    void arrowsMoveAmongTheEnabledButtons();
    void tabStopStaysOnTheLastButtonAndLeavesADisabledOne();
    void spaceAndReturnPressTheFocusedButton_data();
    void spaceAndReturnPressTheFocusedButton();
    void focusedButtonShowsTheCueOnceAKeyWasPressed();
    void escapeInTheToolBarReturnsToTheList_data();
    void escapeInTheToolBarReturnsToTheList();
    void f6MovesBetweenTheRegionsBothWays();
    void floatingToolBarIsReachedByF6AndLeftByEscape();
    void f6WorksInTheActiveFormWhileAnotherFormExists();
    void statusBarPanelsAreReadOneByOne();
    void altSpaceOpensTheWindowMenuForTheKeyboard();
    void floatingToolBarDocksFromItsOwnWindowMenu();
    void ctrlPageKeysTurnThePagesRound();
    void headerKeysWalkTheSectionsAndSortAsAClickDoes();
    void headerKeysResizeAndMoveTheFocusedColumn_data();
    void headerKeysResizeAndMoveTheFocusedColumn();
    void headerShowsTheCueOnItsFocusedSectionOnly();
    void returnInTheListDoesWhatAClickDoesForNewAndTheStatusBar();
    void windowMenuMoveAndSizeFollowTheArrowKeys_data();
    void windowMenuMoveAndSizeFollowTheArrowKeys();
    void windowMenuMoveEndsWhenTheWindowLosesTheKeyboard();

private:
    // Opens the window menu by its key and chooses the entry with the keyboard.
    void chooseFromWindowMenu(SystemMenu::Entry entry)
    {
        press(Qt::Key_Space, Qt::AltModifier);
        SystemMenu *menu = form->ToolBarPager1->systemMenu();
        QTRY_VERIFY(menu->isVisible());
        menu->setActiveAction(menu->entry(entry));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
    }
    GroupListHeader *header() const { return static_cast<GroupListHeader *>(form->GroupList1->header()); }
    QRect sectionRect(int column) const
    {
        return TGroupListPrivate::get(form->GroupList1)->geometry.sectionRect(column);
    }
    QStringList namesOfGroup(int group) const
    {
        QStringList names;
        const TListGroup *g = form->GroupList1->groupAt(group);
        for (int r = 0; r < g->rowCount(); ++r)
            names << form->GroupList1->nodeTexts(g->rowAt(r)).value(0);
        return names;
    }
};

// Check box first, then the toolbar's one stop (Neu is disabled at start-up, so Bearbeiten),
// the list's header and its rows and the status bar, round again.
void KeyboardTest::tabReachesEveryStopFromStartUpAndComesBack()
{
    const QWidgetList stops{form->chkVorschauaktiv, form->BtnEdit, form->GroupList1->header(),
                            form->GroupList1, form->StatusBar1};
    QVERIFY(stops.contains(focus()));
    // From wherever start-up put the focus, a cycle visits each stop once and comes back.
    QWidget *start = focus();
    QWidgetList seen{start};
    for (int i = 0; i < stops.size(); ++i) {
        press(Qt::Key_Tab);
        seen.append(focus());
    }
    QCOMPARE(seen.last(), start);
    const qsizetype at = stops.indexOf(start);
    for (qsizetype i = 0; i < stops.size(); ++i)
        QCOMPARE(seen.at(i), stops.at((at + i) % stops.size()));
}

void KeyboardTest::shiftTabWalksTheSameStopsBackwards()
{
    form->GroupList1->setFocus();
    const QWidgetList back{form->GroupList1->header(), form->BtnEdit, form->chkVorschauaktiv,
                           form->StatusBar1, form->GroupList1};
    for (QWidget *expected : back) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focus(), expected);
    }
}

void KeyboardTest::arrowsMoveAmongTheEnabledButtons_data()
{
    QTest::addColumn<bool>("newEnabled");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    QTest::newRow("right") << false << u"BtnEdit"_s << int(Qt::Key_Right) << u"BtnCheck"_s;
    QTest::newRow("down as right") << false << u"BtnCheck"_s << int(Qt::Key_Down) << u"Btn"_s;
    QTest::newRow("right wraps past disabled New") << false << u"Btn"_s << int(Qt::Key_Right) << u"BtnEdit"_s;
    QTest::newRow("left wraps past disabled New") << false << u"BtnEdit"_s << int(Qt::Key_Left) << u"Btn"_s;
    QTest::newRow("left to enabled New") << true << u"BtnEdit"_s << int(Qt::Key_Left) << u"BtnNeu"_s;
    QTest::newRow("home") << true << u"Btn"_s << int(Qt::Key_Home) << u"BtnNeu"_s;
    QTest::newRow("end") << false << u"BtnEdit"_s << int(Qt::Key_End) << u"Btn"_s;
}

void KeyboardTest::arrowsMoveAmongTheEnabledButtons()
{
    QFETCH(bool, newEnabled);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    form->BtnNeu->setEnabled(newEnabled);
    form->findChild<TToolBarButton *>(from)->setFocus();
    press(key);
    QCOMPARE(focus()->objectName(), to);
    QCOMPARE(form->ToolBar1->tabStopButton()->objectName(), to);
}

void KeyboardTest::tabStopStaysOnTheLastButtonAndLeavesADisabledOne()
{
    form->BtnEdit->setFocus();
    press(Qt::Key_Right);
    QCOMPARE(focus(), form->BtnCheck);
    press(Qt::Key_Tab);
    QCOMPARE(focus(), form->GroupList1->header());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), form->BtnCheck); // the toolbar is entered where it was left

    // The stop's button disabled: the first enabled button takes the stop, and no disabled
    // button is ever a stop.
    form->GroupList1->header()->setFocus();
    form->BtnCheck->setEnabled(false);
    QCOMPARE(form->ToolBar1->tabStopButton(), form->BtnEdit);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), form->BtnEdit);
    for (TToolBarButton *b : form->ToolBar1->findChildren<TToolBarButton *>())
        QCOMPARE(bool(b->focusPolicy() & Qt::TabFocus), b == form->BtnEdit);
}

void KeyboardTest::spaceAndReturnPressTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

// Check flips the done flag of the focused module row ("Adressbuch" at start-up).
void KeyboardTest::spaceAndReturnPressTheFocusedButton()
{
    QFETCH(int, key);
    TGroupList *list = form->GroupList1;
    PGLItem row = list->focusedNode();
    QCOMPARE(list->nodeTexts(row).value(4), u"0"_s);
    form->BtnCheck->setFocus();
    press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(list->nodeTexts(row).value(4), u"1"_s);
    QCOMPARE(focus(), form->BtnCheck);
    // A disabled button ignores the key.
    form->BtnNeu->setFocus();
    form->BtnNeu->setEnabled(false);
    const int rows = list->groupAt(1)->rowCount();
    QTest::keyClick(form->BtnNeu, Qt::Key(key));
    QCOMPARE(list->groupAt(1)->rowCount(), rows);
}

void KeyboardTest::focusedButtonShowsTheCueOnceAKeyWasPressed()
{
    FocusVisibility::setShown(form, false);
    form->BtnEdit->setFocus();
    QCOMPARE(cueDots(form->BtnEdit), 0);
    press(Qt::Key_Right); // a key: the cue comes, on the button the focus moved to
    QCOMPARE(focus(), form->BtnCheck);
    QVERIFY(cueDots(form->BtnCheck) > 4);
    QCOMPARE(cueDots(form->BtnEdit), 0);
    press(Qt::Key_Tab);
    QCOMPARE(cueDots(form->BtnCheck), 0);
}

void KeyboardTest::escapeInTheToolBarReturnsToTheList_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("button") << u"BtnEdit"_s;
    QTest::newRow("check box") << u"chkVorschauaktiv"_s;
}

void KeyboardTest::escapeInTheToolBarReturnsToTheList()
{
    QFETCH(QString, from);
    form->findChild<QWidget *>(from)->setFocus();
    press(Qt::Key_Escape);
    QCOMPARE(focus(), form->GroupList1);
}

void KeyboardTest::f6MovesBetweenTheRegionsBothWays()
{
    form->GroupList1->setFocus();
    press(Qt::Key_F6);
    QCOMPARE(focus(), form->StatusBar1);
    press(Qt::Key_F6);
    QCOMPARE(focus(), form->chkVorschauaktiv); // the toolbar's first stop
    press(Qt::Key_F6);
    QCOMPARE(focus(), form->GroupList1);
    // From a button, too, the next region is the list; Shift+F6 goes back.
    form->BtnCheck->setFocus();
    press(Qt::Key_F6);
    QCOMPARE(focus(), form->GroupList1);
    press(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(focus(), form->chkVorschauaktiv);
    press(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(focus(), form->StatusBar1);
}

void KeyboardTest::floatingToolBarIsReachedByF6AndLeftByEscape()
{
    TToolBar *bar = form->ToolBar1;
    bar->floatAt(form->mapToGlobal(QPoint(100, 300)));
    QVERIFY(bar->isFloating());
    QVERIFY(QTest::qWaitForWindowExposed(bar->window()));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(bar->window());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Werkzeugleiste"_s);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->GroupList1->setFocus();
    QTRY_COMPARE(focus(), form->GroupList1);

    press(Qt::Key_F6);
    QCOMPARE(focus(), form->StatusBar1);
    press(Qt::Key_F6);
    QTRY_COMPARE(focus(), form->chkVorschauaktiv);
    QCOMPARE(focus()->window(), bar->window());
    // Inside the floating window Tab cycles its stops; nothing holds the focus there.
    press(Qt::Key_Tab);
    QCOMPARE(focus(), form->BtnEdit);
    press(Qt::Key_Tab);
    QCOMPARE(focus(), form->chkVorschauaktiv);
    press(Qt::Key_Escape);
    QTRY_COMPARE(focus(), form->GroupList1);
    QCOMPARE(QApplication::activeWindow(), form.data());

    // Docked again, the stops are in their order once more.
    bar->dock();
    form->GroupList1->header()->setFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), form->BtnEdit);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), form->chkVorschauaktiv);
}

// Each form has its F6; only the active form's answers, so two forms never make it ambiguous.
void KeyboardTest::f6WorksInTheActiveFormWhileAnotherFormExists()
{
    TForm other;
    auto *box = new TStyledCheckBox(&other);
    box->setObjectName(u"box"_s);
    other.setFocusRegions({u"box"_s});
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    box->clearFocus();
    press(Qt::Key_F6);
    QCOMPARE(focus(), box);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->GroupList1->setFocus();
    press(Qt::Key_F6);
    QCOMPARE(focus(), form->StatusBar1);
}

void KeyboardTest::statusBarPanelsAreReadOneByOne()
{
    TStyledStatusBar *bar = form->StatusBar1;
    bar->setFocus();
    QCOMPARE(bar->focusedPanel(), 0);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), u"Programm: Norvik.Sendra Plus"_s);
    QVERIFY(iface->focusChild()->state().focused);
    press(Qt::Key_Right);
    QCOMPARE(bar->focusedPanel(), 1);
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), u"Modul Adressbuch"_s);
    press(Qt::Key_Right); // the last panel stays
    QCOMPARE(bar->focusedPanel(), 1);
    press(Qt::Key_Home);
    QCOMPARE(bar->focusedPanel(), 0);
    press(Qt::Key_Tab); // and Tab leaves the bar
    QVERIFY(focus() != bar);
    QVERIFY(!iface->focusChild());
}

// Minimize, maximize and close have no keys of their own; the window menu offers them.
void KeyboardTest::altSpaceOpensTheWindowMenuForTheKeyboard()
{
    form->GroupList1->setFocus();
    press(Qt::Key_Space, Qt::AltModifier);
    SystemMenu *menu = form->ToolBarPager1->systemMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), menu->entry(SystemMenu::Move)); // Restore is disabled
    QVERIFY(menu->geometry().top() >= form->ToolBarPager1->mapToGlobal(QPoint(0, 0)).y());
    // Down to Maximize (Size, Minimize, Maximize), then Return.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), menu->entry(SystemMenu::Maximize));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(form->isMaximized());
    QTRY_VERIFY(!menu->isVisible());

    // Esc closes the menu and the focus is where it was.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    press(Qt::Key_Space, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), menu->entry(SystemMenu::Restore));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(focus(), form->GroupList1);
}

// Alt+Space in the floating toolbar opens its own menu, not the main window's (whose key stays
// live while its tool window is active); Return on "Andocken" brings the toolbar home.
void KeyboardTest::floatingToolBarDocksFromItsOwnWindowMenu()
{
    TToolBar *bar = form->ToolBar1;
    const QRect docked = bar->geometry();
    bar->floatAt(form->mapToGlobal(QPoint(100, 300)));
    QVERIFY(bar->isFloating());
    FloatingToolWindow *window = bar->floatingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    form->chkVorschauaktiv->setFocus();
    QTRY_COMPARE(focus(), form->chkVorschauaktiv);

    const bool checked = form->chkVorschauaktiv->checked();
    press(Qt::Key_Space, Qt::AltModifier);
    QMenu *menu = window->windowMenu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!form->ToolBarPager1->systemMenu()->isVisible());
    QCOMPARE(form->chkVorschauaktiv->checked(), checked); // the key went to the menu alone
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text(), u"Andocken"_s);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!bar->isFloating());
    QCOMPARE(bar->window(), form.data());
    QCOMPARE(bar->geometry(), docked);
}

// The window has one page; a second one shows that the keys turn them, round at both ends.
void KeyboardTest::ctrlPageKeysTurnThePagesRound()
{
    TToolBarPager *pager = form->ToolBarPager1;
    auto *second = new TPagerPage(pager);
    second->setCaption(u"Zweite"_s);
    form->GroupList1->setFocus();
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pager->activePage(), second);
    QVERIFY(!form->GroupList1->isVisible());
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pager->activePage(), form->ToolBarPager11);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pager->activePage(), second);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pager->activePage(), form->ToolBarPager11);
    QTRY_VERIFY(form->GroupList1->isVisible());
}

// The header's stop: Left and Right walk the sections in screen order, Space, Return and Enter sort
// by the focused one as a click on it would (the second time the other way), Down goes to the rows.
void KeyboardTest::headerKeysWalkTheSectionsAndSortAsAClickDoes()
{
    TGroupList *list = form->GroupList1;
    QSignalSpy sorted(list, &TGroupList::sortIndicatorChanged);
    header()->setFocus();
    QCOMPARE(focus(), header());
    QCOMPARE(header()->focusedColumn(), 1); // no sort yet: the first section
    press(Qt::Key_Left);
    QCOMPARE(header()->focusedColumn(), 1);
    press(Qt::Key_End);
    QCOMPARE(header()->focusedColumn(), 6);
    press(Qt::Key_Right);
    QCOMPARE(header()->focusedColumn(), 6);
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    QCOMPARE(header()->focusedColumn(), 3);
    QCOMPARE(sorted.count(), 0);

    press(Qt::Key_Space);
    QCOMPARE(list->sortColumn(), 3);
    QCOMPARE(list->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(namesOfGroup(0), (QStringList{u"Projektmodul"_s, u"Adressbuch"_s, u"Firmenmodul"_s}));
    press(Qt::Key_Return);
    QCOMPARE(list->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(namesOfGroup(0), (QStringList{u"Firmenmodul"_s, u"Adressbuch"_s, u"Projektmodul"_s}));
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(list->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(sorted.count(), 3);
    QCOMPARE(focus(), header());

    // A click on another section sorts by it and leaves the keyboard where it is.
    list->setFocus();
    QTest::mouseClick(header(), Qt::LeftButton, {}, sectionRect(2).center());
    QCOMPARE(list->sortColumn(), 2);
    QCOMPARE(focus(), list);
    // Entered again, the header is on the section it left.
    header()->setFocus();
    QCOMPARE(header()->focusedColumn(), 3);
    press(Qt::Key_Down);
    QCOMPARE(focus(), list);
}

void KeyboardTest::headerKeysResizeAndMoveTheFocusedColumn_data()
{
    QTest::addColumn<int>("column"); // focused, logical
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("width");  // of the column afterwards
    QTest::addColumn<int>("visual"); // its place afterwards (column 0 is hidden at place 0)

    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("ctrl+right widens") << 3 << int(Qt::Key_Right) << ctrl << 110 << 3;
    QTest::newRow("ctrl+left narrows") << 3 << int(Qt::Key_Left) << ctrl << 90 << 3;
    QTest::newRow("no narrower than a border can grab") << 5 << int(Qt::Key_Left) << ctrl << 40 << 5;
    QTest::newRow("shift+right moves it a place on") << 3 << int(Qt::Key_Right) << shift << 100 << 4;
    QTest::newRow("shift+left moves it a place back") << 3 << int(Qt::Key_Left) << shift << 100 << 2;
    QTest::newRow("the first stays first") << 1 << int(Qt::Key_Left) << shift << 200 << 1;
    QTest::newRow("the last stays last") << 6 << int(Qt::Key_Right) << shift << 50 << 6;
}

void KeyboardTest::headerKeysResizeAndMoveTheFocusedColumn()
{
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, width);
    QFETCH(int, visual);

    TGroupList *list = form->GroupList1;
    header()->setFocus();
    header()->setFocusedColumn(column);
    press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(list->columns()->item(column)->width(), width);
    QCOMPARE(list->visualIndex(column), visual);
    // The keyboard stays on the column, wherever it went.
    QCOMPARE(header()->focusedColumn(), column);
    QCOMPARE(list->sortColumn(), -1);
    if (column == 5 && key == Qt::Key_Left) { // down to the narrowest, and no further
        for (int i = 0; i < 10; ++i)
            press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(list->columns()->item(column)->width(), 8);
    }
}

// A dotted frame inside the focused section, once a key was pressed; none on the other sections,
// and none when the rows have the keyboard.
void KeyboardTest::headerShowsTheCueOnItsFocusedSectionOnly()
{
    FocusVisibility::setShown(form, true);
    const auto cueDots = [this](int column) {
        const QImage shot = probe::grabOf(header());
        const QRect r = sectionRect(column).adjusted(1, 1, -2, -2);
        int n = 0;
        for (int x = r.left() + 4; x < r.right() - 4; ++x)
            n += probe::isDark(probe::pixel(shot, QPoint(x, r.top()))) ? 1 : 0;
        return n;
    };
    form->GroupList1->setFocus();
    QCOMPARE(cueDots(2), 0);
    header()->setFocus();
    press(Qt::Key_Right);
    QCOMPARE(header()->focusedColumn(), 2);
    QVERIFY(cueDots(2) > 10);
    QCOMPARE(cueDots(1), 0);
    QCOMPARE(cueDots(3), 0);
    press(Qt::Key_Down);
    QCOMPARE(cueDots(2), 0);
}

// New without a mouse: Up to the group row changes nothing, Return enables New and names the
// product, Ctrl+N adds the row; Return on a module row names it and disables New again.
void KeyboardTest::returnInTheListDoesWhatAClickDoesForNewAndTheStatusBar()
{
    TGroupList *list = form->GroupList1;
    const auto panel = [this](int i) { return form->StatusBar1->panels()->item(i)->text(); };
    list->setFocus();
    press(Qt::Key_Up);
    QCOMPARE(list->focusedNode(), list->groupAt(1)->node());
    QVERIFY(!form->BtnNeu->isEnabled());
    QCOMPARE(panel(1), u"Modul Adressbuch"_s);
    press(Qt::Key_Return);
    QVERIFY(form->BtnNeu->isEnabled());
    QCOMPARE(panel(0), u"Programm: Norvik.Sendra Plus"_s);
    QCOMPARE(panel(1), QString());
    press(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(list->groupAt(1)->rowCount(), 4);
    QCOMPARE(focus(), list);

    press(Qt::Key_Home);
    press(Qt::Key_Down);
    QVERIFY(form->BtnNeu->isEnabled());
    press(Qt::Key_Return);
    QVERIFY(!form->BtnNeu->isEnabled());
    QCOMPARE(panel(0), u"Programm: Norvik.Glavo 2009"_s);
    QCOMPARE(panel(1), u"Modul Adressbuch"_s);
}

void KeyboardTest::windowMenuMoveAndSizeFollowTheArrowKeys_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("keys"); // each a key combined with its modifiers
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QSize>("grown");

    using K = QList<int>;
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("move by steps, Shift by a pixel, Return keeps it")
        << int(SystemMenu::Move)
        << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, shift | Qt::Key_Left, Qt::Key_Return}
        << QPoint(19, -10) << QSize(0, 0);
    QTest::newRow("Esc puts it back")
        << int(SystemMenu::Move) << K{Qt::Key_Down, Qt::Key_Left, Qt::Key_Escape} << QPoint(0, 0)
        << QSize(0, 0);
    QTest::newRow("size by the bottom-right corner")
        << int(SystemMenu::Size) << K{Qt::Key_Right, Qt::Key_Down, shift | Qt::Key_Down, Qt::Key_Enter}
        << QPoint(0, 0) << QSize(10, 11);
    QTest::newRow("Esc gives the size back")
        << int(SystemMenu::Size) << K{Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape} << QPoint(0, 0)
        << QSize(0, 0);
    QTest::newRow("other keys wait") << int(SystemMenu::Move)
                                     << K{Qt::Key_A, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Return}
                                     << QPoint(10, 0) << QSize(0, 0);
}

// Move and Size from the window menu, chosen by the keyboard, answer the arrow keys until Return
// or Esc; then the keys and the mouse are the window's again, and a pointer move moves nothing.
void KeyboardTest::windowMenuMoveAndSizeFollowTheArrowKeys()
{
    QFETCH(int, entry);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, moved);
    QFETCH(QSize, grown);

    TToolBarPager *pager = form->ToolBarPager1;
    form->GroupList1->setFocus();
    const QRect before = form->geometry();
    chooseFromWindowMenu(SystemMenu::Entry(entry));
    QCOMPARE(QWidget::keyboardGrabber(), pager);
    for (int combined : keys) {
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        QTest::keyClick(QWidget::keyboardGrabber(), key.key(), key.keyboardModifiers());
    }
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(form->pos(), before.topLeft() + moved);
    QCOMPARE(form->size(), before.size() + grown);

    const QRect placed = form->geometry();
    QTest::mouseMove(pager, pager->mapFromGlobal(QCursor::pos()) + QPoint(40, 30));
    // The offscreen platform leaves the closed menu active (a desktop gives the window back).
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_COMPARE(focus(), form->GroupList1);
    press(Qt::Key_Down); // the list's again
    QCOMPARE(form->geometry(), placed);
    QCOMPARE(form->GroupList1->focusedNode(), form->GroupList1->groupAt(1)->rowAt(1));
}

void KeyboardTest::windowMenuMoveEndsWhenTheWindowLosesTheKeyboard()
{
    const QPoint start = form->pos();
    chooseFromWindowMenu(SystemMenu::Move);
    QCOMPARE(QWidget::keyboardGrabber(), form->ToolBarPager1);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QTest::mouseMove(form->ToolBarPager1,
                     form->ToolBarPager1->mapFromGlobal(QCursor::pos()) + QPoint(40, 30));
    QCOMPARE(form->pos(), start);
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
