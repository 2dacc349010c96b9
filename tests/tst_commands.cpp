// The toolbar commands New, Edit, Check and the preview switch on the real main form: what each
// does to the list for every kind of focused node, and what the list then draws.
#include "mainform.h"
#include "support/listtable.h"
#include "support/modalbox.h"
#include "support/paintcounter.h"
#include "support/pixelprobe.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>

#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QtTest>

using Zarvel::GroupListGeometry;
using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
const QString Title = u"Fendrik - Arbeiten mit Talvor Komponenten"_s;
// Texts count from 0 and logical columns from 1: text 2, the progress, is column 3, and text 4,
// the done flag, is column 5.
const QStringList NewRow{u"Zeiterfassung"_s, u"01.10.2008"_s, u"40"_s,
                         u"01.07.2009"_s,    u"0"_s,          u"Erfassung von Zeitdaten"_s};
} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT

public:
    // The order matters: the data rows take everything from ModuleNode upwards as a focused
    // module.
    enum Focus
    {
        NoNode,
        GroupNode,
        ModuleNode,
        ModuleWhileNewEnabled
    };
    // Lets the data function turn a value into its name for the row titles.
    Q_ENUM(Focus)

private:
    TApplication *app = nullptr;
    TForm1 *form = nullptr;
    // Belongs to the form and is gone with it, so cleanup() resets it too.
    TGroupList *list = nullptr;

    PGLItem row(int group, int index) const { return list->groupAt(group)->rowAt(index); }
    QString panel(int i) const { return form->StatusBar1->panels()->item(i)->text(); }
    const GroupListGeometry &geo() const { return TGroupListPrivate::get(list)->geometry; }

    // The button's click as the form resource bound it.
    void run(TToolBarButton *button) { button->OnClick.raise(button); }

    // Real clicks where a user makes them: 30 px into a group row, level with its caption (past
    // the expand button's strip), or the middle of a module row's "Module" cell. The list then
    // moves focus and selection itself and, for the left button, runs the form's handler.
    QPoint pointOn(PGLItem node) const
    {
        const QRect rect = geo().rowOf(node).rect;
        if (list->isGroup(node))
            return {30, geo().captionRect(rect, *list->groupOfNode(node)).center().y()};
        return geo().cellRect(rect, 1).center();
    }
    void leftClick(PGLItem node) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointOn(node)); }
    void rightClick(PGLItem node) { QTest::mouseClick(list->viewport(), Qt::RightButton, {}, pointOn(node)); }
    // A first click on a column sorts it ascending, a second one descending;
    // newRowStaysLastUntilTheNextSort() relies on both.
    void clickHeader(int column)
    {
        QTest::mouseClick(list->header(), Qt::LeftButton, {}, geo().sectionRect(column).center());
    }

    QImage viewportGrab() const { return probe::grabOf(list->viewport()); }
    // Reads the tick from the pixels. The box is shrunk by 3 pixels on each side to keep its frame
    // out of the count, and more than 4 dark pixels count as a tick. A selected row is drawn in
    // other colours, so the caller clears the selection first.
    bool drawnTicked(PGLItem node) const
    {
        const QRect box = geo().checkBoxRect(geo().cellRect(geo().rowOf(node).rect, 5));
        return probe::darkPixels(viewportGrab(), box.adjusted(3, 3, -3, -3)) > 4;
    }

private slots:
    void init()
    {
        app = new TApplication;
        app->initialize();
        app->setTitle(Title);
        app->createForm(form);
        list = form->GroupList1;
        form->show();
        // Clicks and grabs go by the geometry, which needs the window laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup()
    {
        delete form;
        form = nullptr;
        list = nullptr;
        delete app;
        app = nullptr;
    }

    void commandsActOnlyOnASuitableFocusedNode_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<bool>("changes");    // New: a row at the end; Check: the flag flips
        QTest::addColumn<QString>("boxText"); // Edit: the box's text; null: no box

        // Stays null, which is not the same as empty here: the test asks isNull() to decide
        // whether a box is expected.
        const QString none;
        for (Focus f : {NoNode, GroupNode, ModuleNode, ModuleWhileNewEnabled}) {
            const char *focus = QMetaEnum::fromType<Focus>().valueToKey(f);
            // Only a focused group gets a new row. In ModuleWhileNewEnabled the button is enabled,
            // yet a module has the focus, so the command must add nothing.
            QTest::addRow("New, %s", focus) << u"New"_s << f << (f == GroupNode) << none;
            QTest::addRow("Check, %s", focus) << u"Check"_s << f << (f >= ModuleNode) << none;
        }
        QTest::newRow("Edit, NoNode") << u"Edit"_s << NoNode << false << none;
        QTest::newRow("Edit, GroupNode") << u"Edit"_s << GroupNode << false << none;
        QTest::newRow("Edit, ModuleNode") << u"Edit"_s << ModuleNode << false << u"Aufgabenmodul"_s;
        QTest::newRow("Edit, ModuleWhileNewEnabled")
            << u"Edit"_s << ModuleWhileNewEnabled << false << u"Firmenmodul"_s;
    }

    void commandsActOnlyOnASuitableFocusedNode()
    {
        QFETCH(QString, command);
        QFETCH(Focus, focus);
        QFETCH(bool, changes);
        QFETCH(QString, boxText);

        PGLItem module = nullptr;
        switch (focus) {
        case NoNode:
            // An empty list is the way to have no focused node.
            list->clear();
            break;
        case GroupNode:
            leftClick(list->groupAt(1)->node());
            break;
        case ModuleNode:
            module = row(1, 1); // Aufgabenmodul, done "0"
            leftClick(module);
            break;
        case ModuleWhileNewEnabled: {
            // The left click runs the form's handler, which enables New and fills the status bar
            // for the group. The right click below moves the focus to a module without that
            // handler, so the button stays enabled from before.
            leftClick(list->groupAt(1)->node());
            const QStringList groupPanels{panel(0), panel(1)};
            module = row(0, 2); // Firmenmodul, done "1"
            rightClick(module);
            // The right click moved focus and selection but left the status bar to the group.
            QCOMPARE(list->focusedNode(), module);
            QCOMPARE(list->selectedNode(), module);
            QCOMPARE(QStringList({panel(0), panel(1)}), groupPanels);
            break;
        }
        }
        // Makes sure the set-up reached the intended case before the command runs.
        QCOMPARE(form->BtnNeu->isEnabled(), focus == GroupNode || focus == ModuleWhileNewEnabled);

        // Taken after the set-up and then changed by hand, so the comparison below covers every
        // text of the list and not just the row concerned.
        Table expected = tableOf(list);
        // The group focused for this case is the second one, so the new row is expected at the end
        // of group 1.
        if (changes && command == u"New"_s)
            expected[1].second.append(NewRow);
        if (changes && command == u"Check"_s) {
            const int g = list->groupOfNode(module) == list->groupAt(0) ? 0 : 1;
            QString &done = expected[g].second[list->groupOfNode(module)->indexOfRow(module)][4];
            // "1" becomes "0" and anything else "1". For ModuleNode this is text 4 of row 1 in
            // group 1, which goes from "0" to "1".
            done = done == u"1"_s ? u"0"_s : u"1"_s;
        }
        const PGLItem focused = list->focusedNode();
        const PGLItem selected = list->selectedNode();
        const QStringList panels{panel(0), panel(1)};
        const bool newEnabled = form->BtnNeu->isEnabled();

        // The click event is raised directly, so the handler runs even while New is disabled, as
        // with no node focused. It must turn the command down by itself and cannot count on the
        // button.
        const auto runCommand = [&] {
            run(command == u"New"_s ? form->BtnNeu : command == u"Edit"_s ? form->BtnEdit : form->BtnCheck);
        };
        if (boxText.isNull()) {
            modalbox::Closer closer;
            runCommand();
            QCOMPARE(closer.boxes().size(), 0);
        } else {
            const modalbox::Seen box = modalbox::expect(runCommand, Title, boxText);
            QVERIFY2(box.ok(), qPrintable(box.failure));
        }

        QCOMPARE(tableOf(list), expected);
        // The commands never touch focus, selection, status bar or the New button.
        QCOMPARE(list->focusedNode(), focused);
        QCOMPARE(list->selectedNode(), selected);
        QCOMPARE(QStringList({panel(0), panel(1)}), panels);
        QCOMPARE(form->BtnNeu->isEnabled(), newEnabled);
        // An update that a command began must have been ended again, on the paths that change
        // nothing as well.
        QVERIFY(!list->isUpdating());
    }

    void checkFlipsTheDoneFlagAndDrawsItAtOnce_data()
    {
        QTest::addColumn<QString>("done"); // null: the row has only four texts
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("twice");
        QTest::newRow("0") << u"0"_s << u"1"_s << u"0"_s;
        QTest::newRow("1") << u"1"_s << u"0"_s << u"1"_s;
        QTest::newRow("another text") << u"ja"_s << u"1"_s << u"0"_s;
        // Drawn ticked, since they read as the number 1: the first press unticks them.
        QTest::newRow("01") << u"01"_s << u"0"_s << u"1"_s;
        QTest::newRow(" 1") << u" 1"_s << u"0"_s << u"1"_s;
        QTest::newRow("2") << u"2"_s << u"1"_s << u"0"_s;
        // The missing done text is drawn as an empty box; Check fills it in.
        QTest::newRow("no done text") << QString() << u"1"_s << u"0"_s;
    }

    void checkFlipsTheDoneFlagAndDrawsItAtOnce()
    {
        QFETCH(QString, done);
        QFETCH(QString, once);
        QFETCH(QString, twice);

        PGLItem node = row(0, 0); // Adressbuch, not selected
        // Works on the node's own texts and is no copy: assignments here change the row, and reads
        // further down see what Check wrote.
        TGLTexts texts = list->nodeTexts(node);
        // Keeps texts 0 to 3, so the description behind the done text goes as well.
        if (done.isNull())
            texts = texts.mid(0, 4);
        else
            texts[4] = done;
        // A real copy, to prove that Check leaves the first four texts alone.
        const QStringList others = texts.mid(0, 4);
        list->setFocusedNode(node);
        list->selectNode(nullptr); // the box is then drawn on the row's own white

        // Created after the set-up, so that only paints from here on are counted.
        PaintCounter paints(list->viewport());
        run(form->BtnCheck);
        QVERIFY(paints.count > 0); // painted before control returns to the event loop
        // A row cut to four texts gains the done text as its fifth; a full row keeps its six.
        QCOMPARE(texts.size(), done.isNull() ? 5 : 6);
        QCOMPARE(texts.value(4), once);
        QCOMPARE(texts.mid(0, 4), others);
        QCOMPARE(drawnTicked(node), once == u"1"_s);

        run(form->BtnCheck);
        QCOMPARE(texts.value(4), twice);
        QCOMPARE(texts.mid(0, 4), others);
        QCOMPARE(drawnTicked(node), twice == u"1"_s);
    }

    void newAppendsTheSameRowAndTheCountGrows()
    {
        TListGroup *group = list->groupAt(0); // Norvik.Glavo 2009
        leftClick(group->node());
        list->selectNode(nullptr); // the count is then drawn in black on white
        const QRect groupRow = geo().rowOf(group->node()).rect;
        // Kept as an image, because the new count must be seen to differ on screen and not only in
        // the data.
        const QImage countBefore = viewportGrab().copy(geo().countRect(groupRow, *group));

        run(form->BtnNeu);
        QCOMPARE(group->rowCount(), 4);
        // The group had three rows, so the first new one has index 3.
        QCOMPARE(group->rowTextsAt(3), NewRow);
        QCOMPARE(geo().countText(*group), u"4"_s);
        // Asked for again, since the rectangle is worked out from the group, whose count has
        // changed by now.
        const QRect count = geo().countRect(groupRow, *group);
        const QImage shown = viewportGrab();
        QVERIFY(probe::darkPixels(shown, count) > 3);
        QVERIFY(shown.copy(count) != countBefore);
        // The new row already has its place in the layout, without a turn of the event loop in
        // between.
        QVERIFY(geo().rowOf(group->rowAt(3)).isValid());

        // Every further click appends another identical row at the end; the other group stays.
        run(form->BtnNeu);
        QCOMPARE(group->rowCount(), 5);
        QCOMPARE(group->rowTextsAt(3), NewRow);
        QCOMPARE(group->rowTextsAt(4), NewRow);
        QCOMPARE(list->groupAt(1)->rowCount(), 3);
        QCOMPARE(list->focusedNode(), group->node());
        QVERIFY(form->BtnNeu->isEnabled());
    }

    void newRowStaysLastUntilTheNextSort()
    {
        TListGroup *group = list->groupAt(1); // Norvik.Sendra Plus: progress 30, 70, 100
        // Joins name and progress of each row, so one string shows both the order and which row is
        // which.
        const auto order = [group] {
            QStringList names;
            for (int i = 0; i < group->rowCount(); ++i)
                names << group->rowTextsAt(i).value(0) + u' ' + group->rowTextsAt(i).value(2);
            return names.join(u", "_s);
        };
        // New needs the group focused, and the focus has to outlast the sort that follows.
        leftClick(group->node());
        clickHeader(3); // "Fortschritt", ascending
        QCOMPARE(list->sortColumn(), 3);
        QCOMPARE(order(), u"Adressbuch 30, Aufgabenmodul 70, Firmenmodul 100"_s);

        // By progress, 40 belongs between 30 and 70; at the end it shows that adding a row does
        // not sort again.
        run(form->BtnNeu); // progress 40, not where the sort would put it
        QCOMPARE(order(), u"Adressbuch 30, Aufgabenmodul 70, Firmenmodul 100, Zeiterfassung 40"_s);

        clickHeader(3); // descending now, and the new row sorted in
        QCOMPARE(order(), u"Firmenmodul 100, Aufgabenmodul 70, Zeiterfassung 40, Adressbuch 30"_s);
        QCOMPARE(list->focusedNode(), group->node());
    }

    void editShowsTheModuleNameUnderTheTitle_data()
    {
        QTest::addColumn<int>("closeKey"); // 0: the OK button
        QTest::newRow("OK button") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void editShowsTheModuleNameUnderTheTitle()
    {
        QFETCH(int, closeKey);
        leftClick(row(0, 1));
        // The box is modal and keeps run() from returning, so the helper has to close it while the
        // command is still running.
        const modalbox::Seen box =
            modalbox::expect([&] { run(form->BtnEdit); }, Title, u"Projektmodul"_s, closeKey);
        QVERIFY2(box.ok(), qPrintable(box.failure));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, 1);
        QVERIFY(box.closedByKey);
        // No box may be left open, since it would block input to the form.
        QVERIFY(!QApplication::activeModalWidget());
        // Despite its name the command only shows the module; its text must be unchanged.
        QCOMPARE(list->nodeTexts(row(0, 1)).value(0), u"Projektmodul"_s);
    }

    void previewFollowsTheCheckBoxByMouseAndSpace()
    {
        TStyledCheckBox *box = form->chkVorschauaktiv;
        QScrollBar *bar = list->verticalScrollBar();
        const Table before = tableOf(list);
        QVERIFY(!list->previewSettings()->active());
        QVERIFY(!bar->isVisible());

        for (int i = 0; i < 4; ++i) {
            // Rounds 0 and 2 switch the preview on, 1 and 3 off again; the first two use the mouse
            // and the last two the space bar.
            const bool on = i % 2 == 0;
            if (i < 2) {
                QTest::mouseClick(box, Qt::LeftButton, {}, box->boxRect().center());
            } else {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            }
            QCOMPARE(box->checked(), on);
            QCOMPARE(list->previewSettings()->active(), on);
            // The scroll bar may follow the new layout only after the event loop has turned, so
            // this check waits while the others do not.
            QTRY_COMPARE(bar->isVisible(), on);
            // With the preview on, one column leaves the header, six sections becoming five, and a
            // module row grows from 20 to 60 pixels. The texts stay the same either way.
            QCOMPARE(geo().sections().size(), on ? 5 : 6);
            QCOMPARE(geo().rowOf(row(0, 0)).rect.height(), on ? 60 : 20);
            QCOMPARE(tableOf(list), before);
        }
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
