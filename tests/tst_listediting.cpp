// Editing cells in place in the list: what opens an editor, which editor a column gets, what
// Enter, Esc and Tab do, and that an edit moves nothing but is found by the lookup.
#include "support/listformfixture.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

using Zarvel::PGLItem;
using Zarvel::TGroupList;

using namespace Qt::StringLiterals;

// Drives a real, shown list form with simulated keys and mouse clicks and checks three things
// after each edit: whether an editor is open, what text the row holds and which signals came out.
// One form serves the whole run, so init() puts the list back into a known, non-editable state
// before each test and each data row. A test then switches editing on with makeEditable(), opens a
// cell by F2 or editCell(), and ends the edit through type(), Tab, Esc, a click or the removal of
// the row.
class ListEditingTest : public QObject
{
    Q_OBJECT

private:
    ListFormFixture f;

    // Columns are addressed by number, 1 to 6. Column 5, the done box, is made editable too, so
    // the list itself has to pass over it when Tab walks the row.
    void makeEditable()
    {
        f.list->setEditTriggers(TGroupList::EditKeyPressed);
        for (int column = 1; column <= 6; ++column)
            f.list->setColumnEditable(column, true);
    }
    // Widget focus, selection and focused node are separate states of the list; a key test needs
    // them to agree on one row.
    void focus(PGLItem node)
    {
        f.list->setFocus();
        f.list->selectNode(node);
        f.list->setFocusedNode(node);
    }
    // An editor must already be open. The text goes in as single key clicks, so the editor's own
    // checks see each character, and the closing key follows, Return unless told otherwise.
    void type(const QString &text, int key = Qt::Key_Return)
    {
        QWidget *editor = f.list->cellEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key(key));
    }

private slots:
    void initTestCase() { QVERIFY(f.show()); }
    void init()
    {
        // Any editor left open by the previous test is closed before its rows are set up anew.
        f.list->cancelEdit();
        f.form->FormCreate(f.form.get());
        f.list->setEditTriggers(TGroupList::NoEditTriggers);
        for (int column = 1; column <= 6; ++column)
            f.list->setColumnEditable(column, false);
    }

    void nothingOpensAnEditorUntilTold()
    {
        QSignalSpy doubleClicked(f.list, &TGroupList::itemDoubleClicked);
        focus(f.row(0, 0));
        QTest::keyClick(f.list, Qt::Key_F2);
        f.doubleClick(f.cell(f.row(0, 0), 1).center());
        QVERIFY(!f.list->isEditing());
        // The double click still reaches the list's users as a signal, though it opens no editor.
        QCOMPARE(doubleClicked.size(), 1);
        // Editable columns without a trigger: only the API opens an editor.
        f.list->setColumnEditable(1, true);
        QTest::keyClick(f.list, Qt::Key_F2);
        QVERIFY(!f.list->isEditing());
        QVERIFY(f.list->editCell(f.row(0, 0), 1));
        QVERIFY(!f.list->editCell(f.row(0, 0), 5)); // a done box is clicked, not edited
    }

    void f2EditsTheFirstEditableCellAndEnterCommits()
    {
        makeEditable();
        f.list->moveColumn(2, 0); // the header's order decides which cell comes first
        QSignalSpy started(f.list, &TGroupList::editStarted);
        QSignalSpy edited(f.list, &TGroupList::edited);
        PGLItem row = f.row(0, 1);
        focus(row);
        QTest::keyClick(f.list, Qt::Key_F2);
        QVERIFY(f.list->isEditing());
        QCOMPARE(started.size(), 1);
        // The signal carries the column's number, not its place in the header: column 2 now stands
        // first and is still reported as 2.
        QCOMPARE(started.first().at(1).toInt(), 2);
        // Laid over the cell the geometry gives, holding its text.
        auto *editor = qobject_cast<QLineEdit *>(f.list->cellEditor());
        QVERIFY(editor);
        QVERIFY(f.cell(row, 2).contains(editor->geometry()));
        QCOMPARE(editor->text(), u"01.10.2008"_s);
        // Tab goes on in header order, from column 2 to column 1. The date it leaves is unchanged,
        // which is why only one edited signal is counted below.
        QTest::keyClick(editor, Qt::Key_Tab);
        type(u"Zeitmodul"_s);
        QVERIFY(!f.list->isEditing());
        QVERIFY(f.list->hasFocus());
        // nodeTexts() counts from 0 and columns from 1, so column 1 is value(0) and column 6 is
        // value(5).
        QCOMPARE(f.list->nodeTexts(row).value(0), u"Zeitmodul"_s);
        QCOMPARE(edited.size(), 1);
        // After the node come the column, the old text and the new text.
        QCOMPARE(edited.first().at(1).toInt(), 1);
        QCOMPARE(edited.first().at(2).toString(), u"Projektmodul"_s);
        QCOMPARE(edited.first().at(3).toString(), u"Zeitmodul"_s);
        f.list->moveColumn(2, 2);
    }

    void escCancelsAndTabWalksTheEditableCellsOfTheRow()
    {
        makeEditable();
        PGLItem row = f.row(1, 0);
        QSignalSpy edited(f.list, &TGroupList::edited);
        QVERIFY(f.list->editCell(row, 1));
        QStringList visited;
        // The editor is fetched anew in each round because Tab puts another one in its place. The
        // six rounds see columns 1, 2, 3, 4, 6 and 1, and the last Tab leaves column 2 open.
        for (int i = 0; i < 6; ++i) {
            visited << QString::fromLatin1(f.list->cellEditor()->metaObject()->className());
            QTest::keyClick(f.list->cellEditor(), Qt::Key_Tab);
        }
        // Module, Gestartet, Fortschritt (a spin box), Fertig bis, Beschreibung, past the done
        // box and round to the module again.
        QCOMPARE(visited, (QStringList{u"QLineEdit"_s, u"QLineEdit"_s, u"QSpinBox"_s, u"QLineEdit"_s,
                                       u"QLineEdit"_s, u"QLineEdit"_s}));
        QTest::keyClick(f.list->cellEditor(), Qt::Key_Backtab);
        QTest::keyClicks(f.list->cellEditor(), u"weg"_s);
        QTest::keyClick(f.list->cellEditor(), Qt::Key_Escape);
        QVERIFY(!f.list->isEditing());
        QCOMPARE(f.list->nodeTexts(row).value(5), u"Verwaltung von Adressdaten"_s);
        // Neither the text dropped by Esc nor the walk through unchanged cells counts as an edit.
        QVERIFY(edited.isEmpty());
    }

    void progressTakesZeroToHundred()
    {
        makeEditable();
        PGLItem row = f.row(0, 0);
        QVERIFY(f.list->editCell(row, 3));
        auto *spin = qobject_cast<QSpinBox *>(f.list->cellEditor());
        QVERIFY(spin);
        QCOMPARE(spin->value(), 70);
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 100);
        // The third digit would pass 100: the box refuses it.
        type(u"250"_s);
        QCOMPARE(f.list->nodeTexts(row).value(2), u"25"_s);
    }

    void datesReadBothFormsAndAreWrittenDayMonthYear_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("the data's form") << u"C"_s << u"1.2.2009"_s << u"01.02.2009"_s;
        QTest::newRow("German short, two-digit year") << u"de_DE"_s << u"01.02.09"_s << u"01.02.2009"_s;
        // Month first here: 2/1/09 is the first of February, the same day the other filled rows
        // give.
        QTest::newRow("US short") << u"en_US"_s << u"2/1/09"_s << u"01.02.2009"_s;
        QTest::newRow("US, the data's form still") << u"en_US"_s << u"01.02.2009"_s << u"01.02.2009"_s;
        // An empty date is accepted and stored as empty text, unlike an impossible one.
        QTest::newRow("emptied") << u"C"_s << QString() << QString();
    }
    void datesReadBothFormsAndAreWrittenDayMonthYear()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // A default-constructed QLocale copies the current default, which makes this the value to
        // restore.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        makeEditable();
        PGLItem row = f.row(0, 0);
        QVERIFY(f.list->editCell(row, 4));
        // In the "emptied" case nothing is typed afterwards, so this clear() is the whole change.
        qobject_cast<QLineEdit *>(f.list->cellEditor())->clear();
        type(typed);
        // Restored ahead of the two checks below, since a failing check returns at once and would
        // leave the locale set for later tests.
        QLocale::setDefault(before);
        QVERIFY(!f.list->isEditing());
        QCOMPARE(f.list->nodeTexts(row).value(3), written);
    }

    void aDateThatIsNoneKeepsTheEditorOpen()
    {
        makeEditable();
        PGLItem row = f.row(0, 0);
        QVERIFY(f.list->editCell(row, 2));
        qobject_cast<QLineEdit *>(f.list->cellEditor())->clear();
        // Well formed, but February has no 31st: Return is refused and the cell keeps its old
        // date.
        type(u"31.02.2009"_s);
        QVERIFY(f.list->isEditing());
        QCOMPARE(f.list->nodeTexts(row).value(1), u"01.10.2008"_s);
        // Committing by call is refused just as Return was; cancelEdit() still gets out.
        QVERIFY(!f.list->commitEdit());
        f.list->cancelEdit();
        QVERIFY(!f.list->isEditing());
    }

    void aSortedListKeepsTheEditedRowInPlaceButFindsItsNewText()
    {
        makeEditable();
        f.list->sortByColumn(1, Qt::AscendingOrder);
        const QString order = f.order(0);
        PGLItem row = f.list->groupAt(0)->rowAt(0);
        QVERIFY(f.list->editCell(row, 1));
        qobject_cast<QLineEdit *>(f.list->cellEditor())->clear();
        type(u"Zentrale"_s);
        // order() gives the group's names joined by spaces. Only the first name may differ after
        // the edit, which shows that no row moved.
        QStringList names = order.split(u' ');
        names[0] = u"Zentrale"_s;
        QCOMPARE(f.order(0), names.join(u' '));
        // Starts the lookup from the other group, so that it has to travel to reach the edited
        // row.
        focus(f.row(1, 0));
        // The row still stands first although its text now begins with Z, so the lookup must go by
        // the current text and not by the sorted position.
        QVERIFY(f.list->lookUpRow(u'Z'));
        QCOMPARE(f.list->focusedNode(), row);
        // The next sort puts it in its place.
        f.list->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(f.list->groupAt(0)->rowAt(f.list->groupAt(0)->rowCount() - 1), row);
    }

    void aClickElsewhereCommitsAndTheRowGoingCancels()
    {
        makeEditable();
        PGLItem row = f.row(0, 0);
        QVERIFY(f.list->editCell(row, 6));
        QTest::keyClicks(f.list->cellEditor(), u"!"_s);
        f.click(f.cell(f.row(1, 1), 1).center());
        QVERIFY(!f.list->isEditing());
        QVERIFY(f.list->nodeTexts(row).value(5).endsWith(u'!'));
        // Removing the row under an open editor has to close it, as there is no cell left to write
        // to.
        QVERIFY(f.list->editCell(f.row(1, 1), 1));
        f.list->removeRow(f.row(1, 1));
        QVERIFY(!f.list->isEditing());
    }
};

// The tests need widgets, so the macro sets up a QApplication. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(ListEditingTest)
#include "tst_listediting.moc"
