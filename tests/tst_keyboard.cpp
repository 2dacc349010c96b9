#include "mainform.h"
#include <zarvel/core/focusvisibility.h>
#include <zarvel/core/tapplication.h>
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
};

// Check box first, then the toolbar's one stop (Neu is disabled at start-up, so Bearbeiten),
// the list and the status bar, round again.
void KeyboardTest::tabReachesEveryStopFromStartUpAndComesBack()
{
    const QWidgetList stops{form->chkVorschauaktiv, form->BtnEdit, form->GroupList1, form->StatusBar1};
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
    const QWidgetList back{form->BtnEdit, form->chkVorschauaktiv, form->StatusBar1, form->GroupList1};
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
    QCOMPARE(focus(), form->GroupList1);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), form->BtnCheck); // the toolbar is entered where it was left

    // The stop's button disabled: the first enabled button takes the stop, and no disabled
    // button is ever a stop.
    form->GroupList1->setFocus();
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
    form->GroupList1->setFocus();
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

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
