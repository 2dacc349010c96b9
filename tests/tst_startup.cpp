/*
 * Checks the main form as it stands right after creation, then how its click handlers change the
 * two status panels and BtnNeu. Qt Test runs init and cleanup around each test function and data
 * row, so a test may clear a caption, drop the focus or replace a handler without touching the
 * next one. Most click tests call the form's handlers directly with a chosen node; the last one
 * raises the list's event, so that an exception passes through the event's own handling.
 */
#include "mainform.h"
#include "support/listtable.h"
#include "support/modalbox.h"
#include <zarvel/core/error.h>
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>

#include <QApplication>
#include <QtTest>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// The expected content, group by group, with six texts to a row. Both products have an Adressbuch
// and a Firmenmodul, so a module name alone does not tell which group a panel speaks of.
const Table &startTable()
{
    static const Table table{
        {u"Norvik.Glavo 2009"_s,
         {
             {u"Adressbuch"_s, u"01.10.2008"_s, u"70"_s, u"01.07.2009"_s, u"0"_s,
              u"Verwaltung von Adressdaten"_s},
             {u"Projektmodul"_s, u"01.10.2008"_s, u"60"_s, u"01.07.2009"_s, u"0"_s,
              u"Verwaltung von Projektdaten"_s},
             {u"Firmenmodul"_s, u"01.08.2008"_s, u"100"_s, u"01.07.2009"_s, u"1"_s,
              u"Verwaltung von Mitarbeiterdaten"_s},
         }},
        {u"Norvik.Sendra Plus"_s,
         {
             {u"Adressbuch"_s, u"01.12.2008"_s, u"30"_s, u"01.10.2009"_s, u"0"_s,
              u"Verwaltung von Adressdaten"_s},
             {u"Aufgabenmodul"_s, u"01.12.2008"_s, u"70"_s, u"01.10.2009"_s, u"0"_s,
              u"Verwaltung von Aufgaben"_s},
             {u"Firmenmodul"_s, u"01.12.2008"_s, u"100"_s, u"01.10.2009"_s, u"1"_s,
              u"Verwaltung von Mitarbeiterdaten"_s},
         }},
    };
    return table;
}
} // namespace

// The main form as the program creates it: title set, resource read, FormCreate run.
class StartupTest : public QObject
{
    Q_OBJECT

private:
    TApplication *app = nullptr;
    TForm1 *form = nullptr;

    // Panel 0 carries the product and panel 1 the module.
    QString panel(int i) const { return form->StatusBar1->panels()->item(i)->text(); }

private slots:
    void init()
    {
        // The title must be set here because the error box in the last test is expected under it.
        // createForm fills in the form pointer that all tests use.
        app = new TApplication;
        app->initialize();
        app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
        app->createForm(form);
    }

    void cleanup()
    {
        // The form goes first, while the application object it was created through still exists.
        delete form;
        delete app;
    }

    void theFormResourceLoadsWithEveryComponent()
    {
        // createForm would have thrown on any fault in the resource; every field is set.
        const QMetaObject *mo = form->metaObject();
        // propertyOffset skips inherited properties, so 18 counts those the form class declares
        // itself. Adding or removing a component property means changing this number. A field left
        // null fails below with its property name.
        QCOMPARE(mo->propertyCount() - mo->propertyOffset(), 18);
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            QVERIFY2(mo->property(i).read(form).value<QObject *>(), mo->property(i).name());
        QCOMPARE(form->windowTitle(), u"Form1"_s);
        QCOMPARE(app->mainForm(), form);
    }

    void listHoldsTheStartTable() { QCOMPARE(tableOf(form->GroupList1), startTable()); }

    void firstRowOfTheSecondProductIsFocusedAndNamed()
    {
        // FormCreate leaves the focus on group 1, row 0, a module row, which is why BtnNeu is
        // disabled.
        TGroupList *list = form->GroupList1;
        PGLItem first = list->groupAt(1)->rowAt(0);
        QCOMPARE(list->focusedNode(), first);
        QCOMPARE(list->selectedNode(), first);
        QCOMPARE(panel(0), u"Programm: Norvik.Sendra Plus"_s);
        QCOMPARE(panel(1), u"Modul Adressbuch"_s);
        QVERIFY(!form->BtnNeu->isEnabled());
    }

    void fillingAgainGivesTheSameTable()
    {
        // This is the second FormCreate on the same form. Were the rows appended instead of
        // replaced, the list would hold four groups and the comparison would fail.
        form->FormCreate(form);
        QCOMPARE(tableOf(form->GroupList1), startTable());
        QCOMPARE(form->GroupList1->focusedNode(), form->GroupList1->groupAt(1)->rowAt(0));
    }

    void itemClickNamesProductAndModule_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("row"); // -1: the group row itself
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("newEnabled");
        QTest::newRow("module of the first group")
            << 0 << 2 << u"Programm: Norvik.Glavo 2009"_s << u"Modul Firmenmodul"_s << false;
        QTest::newRow("module of the second group")
            << 1 << 1 << u"Programm: Norvik.Sendra Plus"_s << u"Modul Aufgabenmodul"_s << false;
        // For a group row, the item click puts the group's own caption into the module panel and
        // enables BtnNeu.
        QTest::newRow("group row") << 1 << -1 << u"Programm: Norvik.Sendra Plus"_s
                                   << u"Modul Norvik.Sendra Plus"_s << true;
    }

    void itemClickNamesProductAndModule()
    {
        QFETCH(int, group);
        QFETCH(int, row);
        TListGroup *g = form->GroupList1->groupAt(group);
        // A row of -1 picks the group's node. The handler gets the item directly, so the list's
        // focus stays on the row chosen at creation.
        PGLItem item = row >= 0 ? g->rowAt(row) : g->node();
        form->GroupList1ItemClick(form->GroupList1, item, 1);
        QTEST(panel(0), "product");
        QTEST(panel(1), "module");
        QTEST(form->BtnNeu->isEnabled(), "newEnabled");
    }

    void groupClickNamesTheProductAndEnablesNew()
    {
        TGroupList *list = form->GroupList1;
        PGLItem groupNode = list->groupAt(0)->node();
        // Unlike an item click on a group row, this leaves the module panel empty.
        form->GroupList1GroupClick(list, groupNode);
        QCOMPARE(panel(0), u"Programm: Norvik.Glavo 2009"_s);
        QCOMPARE(panel(1), QString());
        QVERIFY(form->BtnNeu->isEnabled());
    }

    void groupWithoutCaptionNamesNoProduct()
    {
        TGroupList *list = form->GroupList1;
        TListGroup *group = list->groupAt(0);
        // Clearing the node's texts takes the caption away. The handler must cope with the missing
        // first text and still write its prefix.
        list->nodeTexts(group->node()).clear();
        form->GroupList1GroupClick(list, group->node());
        QCOMPARE(panel(0), u"Programm: "_s);
    }

    void clicksWithoutANodeChangeNothing()
    {
        TGroupList *list = form->GroupList1;
        form->GroupList1ItemClick(list, nullptr, 0);
        QCOMPARE(panel(0), u"Programm: Norvik.Sendra Plus"_s);
        QCOMPARE(panel(1), u"Modul Adressbuch"_s);
        QVERIFY(!form->BtnNeu->isEnabled());

        // The group-click guard asks the list for its focused node, whatever the argument is.
        list->setFocusedNode(nullptr);
        // The node passed is valid, yet nothing changes, because no node has the focus.
        form->GroupList1GroupClick(list, list->groupAt(0)->node());
        QCOMPARE(panel(0), u"Programm: Norvik.Sendra Plus"_s);
        QCOMPARE(panel(1), u"Modul Adressbuch"_s);
        QVERIFY(!form->BtnNeu->isEnabled());
    }

    void indexErrorInAHandlerReachesTheUserAndTheProgramGoesOn()
    {
        TGroupList *list = form->GroupList1;
        // The table has groups 0 and 1, so asking for 2 is the first index out of range and throws
        // inside the handler.
        list->OnGroupClick.setHandler([list](QObject *, PGLItem) { list->checkedGroupAt(2); });
        const modalbox::Seen box =
            modalbox::expect([&] { list->OnGroupClick.raise(list, list->groupAt(0)->node()); },
                             u"Fendrik - Arbeiten mit Talvor Komponenten"_s, u"Index out of bounds."_s);
        QVERIFY2(box.ok(), qPrintable(box.failure));
        // The list still answers after the box is closed, with both groups in place.
        QCOMPARE(list->groupCount(), 2);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
