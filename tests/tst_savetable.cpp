/*
 * Drives a real main window with simulated clicks and keys over a small CSV file, then compares
 * the list's rows, the window title and the exact bytes on the disk. Each test gets a new
 * application and window from init, opens its bytes through the open helper, changes cells or
 * rows, and saves, undoes or restarts. Modal boxes and file dialogs would stop a test, so a filter
 * object living in the surrounding scope answers them; it has to exist before the action that
 * asks. The directory and the file path are shared by the tests, which is why leftovers such as
 * journals and copies are cleared away.
 */
#include "mainform.h"
#include "tabledocument.h"
#include "tableediting.h"
#include "tablefileorigin.h"
#include "tablejournal.h"
#include "tableloader.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tlistgroup.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

// While it lives, answers every message box as soon as its loop runs with the first of the
// given buttons the box has, and records the texts.
class BoxAnswer : public QObject
{
public:
    // The order of the buttons is an order of preference. With Save and Ok given, a question
    // offering Save gets Save, and a plain message with only Ok gets Ok, so one object can answer
    // a chain of different boxes.
    explicit BoxAnswer(QList<QMessageBox::StandardButton> buttons) : m_buttons(std::move(buttons))
    {
        // Installed on the application, the filter sees the events of boxes the test holds no
        // pointer to, even those made deep inside a save. Two of these objects alive at once would
        // both record and answer the same box, so the tests close one's scope before making the
        // next.
        qApp->installEventFilter(this);
    }
    ~BoxAnswer() override { qApp->removeEventFilter(this); }

    // One entry for each box shown, in order of appearance. Its size tells how often the program
    // asked, and an empty list proves that it did not ask at all.
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show is the moment a box is complete, with its text and buttons set.
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (!box)
            return false;
        texts << box->text();
        // The click waits for a zero timer because the box is still being shown here and its own
        // event loop has not started. The box is the timer's context and is also held by a
        // QPointer, so a box gone in the meantime is left alone.
        QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] {
            if (!box || !box->isVisible())
                return;
            for (const QMessageBox::StandardButton button : m_buttons) {
                if (QAbstractButton *b = box->button(button)) {
                    b->click();
                    return;
                }
            }
            // A box with none of the wanted buttons is dismissed all the same; otherwise its loop
            // would run on and the test would hang. The recorded text still shows that it came.
            box->reject();
        });
        // The event is only watched, never swallowed: returning true would keep the box from
        // getting its Show event.
        return false;
    }

private:
    QList<QMessageBox::StandardButton> m_buttons;
};

// While it lives, answers every file dialog with path put into its name field.
class FileDialogAnswer : public QObject
{
public:
    // Like the box filter, this has to be alive before the key that opens the dialog, as the
    // dialog's loop keeps control until it is answered.
    explicit FileDialogAnswer(const QString &path) : m_path(path) { qApp->installEventFilter(this); }
    ~FileDialogAnswer() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = event->type() == QEvent::Show ? qobject_cast<QFileDialog *>(watched) : nullptr;
        if (!dialog)
            return false;
        // Deferred for the same reason as with the message boxes: the name can be typed only once
        // the dialog runs.
        QTimer::singleShot(0, dialog, [this, dialog = QPointer<QFileDialog>(dialog)] {
            if (!dialog || !dialog->isVisible())
                return;
            // fileNameEdit is the object name of the name field in Qt's own file dialog. A dialog
            // without such a field is simply rejected below, and the test then fails on its
            // results instead of waiting.
            if (auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)) {
                name->setText(m_path);
                QTest::keyClick(name, Qt::Key_Return);
            }
            // Still visible means Return was not accepted, or there was no field to type into.
            // Rejecting ends the dialog's loop.
            if (dialog->isVisible())
                dialog->reject();
        });
        return false;
    }

private:
    QString m_path;
};

// An unknown column, an empty done cell, a quoted field, CRLF: what a save must keep.
const QByteArray table = "Produkt;Module;Notiz;Fertig?\r\n"
                         "Alpha;Lager;\"intern; alt\";\r\n"
                         "Beta;Kasse;x;1\r\n"
                         "Beta;Mahnwesen;;0\r\n";

} // namespace

// Changing a table file in the window and saving it: each change one undo step, the file on
// the disk exactly the changes, nothing of it lost, and no key of it alive without a file.
class SaveTableTest : public QObject
{
    Q_OBJECT

private:
    TApplication *app = nullptr;
    // Deleted and made anew by restart, in the middle of a test. The helpers below go through this
    // pointer on each call, so they follow to the new window; list, document or node pointers
    // taken before a restart must not be used after it.
    TForm1 *form = nullptr;
    // Lives as long as the test object, not just one test: files a test leaves here are seen by
    // the tests that follow.
    QTemporaryDir dir;
    QString path;

    TGroupList *list() const { return form->GroupList1; }
    TableDocument *document() const { return form->tableEditing()->document(); }
    // The file's raw bytes, so that quotes, separators, line ends and encoding are compared as
    // well. A file that cannot be opened reads as empty, which is also how open notices that the
    // file is not there yet and writes it.
    QByteArray onDisk() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Finds a row by its first text, the module name, and gives the first match or nullptr. The
    // tests look rows up again by name after a change instead of keeping the node, except where
    // the node's survival is itself being checked.
    PGLItem row(const QString &name) const
    {
        for (int g = 0; g < list()->groupCount(); ++g) {
            TListGroup *group = list()->groupAt(g);
            for (int r = 0; r < group->rowCount(); ++r) {
                if (group->rowTextsAt(r).value(0) == name)
                    return group->rowAt(r);
            }
        }
        return nullptr;
    }
    // The list as one string: groups parted by a bar, each with its caption and then its rows'
    // module names, as in "Alpha,Lager|Beta,Kasse,Mahnwesen". It shows order and grouping only; a
    // changed tick or date does not appear in it.
    QString shown() const
    {
        QStringList groups;
        for (int g = 0; g < list()->groupCount(); ++g) {
            TListGroup *group = list()->groupAt(g);
            QStringList rows{group->caption()};
            for (int r = 0; r < group->rowCount(); ++r)
                rows.append(group->rowTextsAt(r).value(0));
            groups.append(rows.join(u','));
        }
        return groups.join(u'|');
    }
    // Sends the key to the list itself. While a cell is being edited, the tests send keys to the
    // editor instead.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(list(), Qt::Key(key), modifiers);
    }
    void clickDoneBox(PGLItem node)
    {
        // List columns count the product as 0, so they stand one above the indexes of a row's
        // texts: the done box is column 5 here, while its value is read with
        // nodeTexts(...).value(4).
        const QRect box = list()->checkBoxRect(node, 5);
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center());
    }
    // The program as after a crash: the window goes without asking, a new one comes.
    void restart()
    {
        // The window is deleted, not closed, because closing would ask about unsaved changes. What
        // is to survive must be in the journal by now.
        delete form;
        app->createForm(form);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    // Opens the file with these bytes, written only when it holds others: a journal belongs
    // to the file as it stands.
    void open(const QByteArray &bytes)
    {
        QFile file(path);
        // Writing the same bytes again would still touch the file. A test that expects its journal
        // to be offered therefore passes the bytes that are already there, and one that wants the
        // journal refused passes different ones.
        if (onDisk() != bytes) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
        }
        // Questions raised on the way, such as the offer to restore a journal, are answered by the
        // caller's BoxAnswer, which has to exist before this call.
        form->openFile(path);
        // Loading goes on after openFile returns, so the event loop has to run until the loader is
        // done; before that the rows may not be there.
        QTRY_VERIFY(!form->tableLoader()->isLoading());
        QVERIFY(document()->isOpen());
        // A box asked on the way took the window's activation along.
        form->activateWindow();
        // Key clicks and focus checks need an active window, so the list gets the focus only after
        // the activation has come.
        QVERIFY(QTest::qWaitForWindowActive(form));
        list()->setFocus();
    }

private slots:
    // Qt's test mode moves the standard paths to separate locations, so what the program stores
    // there does not mix with the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // The application object comes first, since it creates the form; cleanup takes them down
        // in the opposite order.
        app = new TApplication;
        app->initialize();
        app->setTitle(u"Fendrik"_s);
        app->createForm(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        path = dir.filePath(u"tabelle.csv"_s);
        // The tests share one file name, so a journal left by an earlier test would bring up a
        // restore question in this one.
        TableJournal::remove(path);
    }

    void cleanup()
    {
        // Nothing asked at the end: the changes of a test are dropped.
        document()->close();
        // The document is closed before this, while the form that leads to it still exists.
        delete form;
        delete app;
    }

    // With no file open the window shows its built-in sample rows. The done box can still be
    // ticked there, but undo, save, delete and insert have to leave the rows and the title alone
    // and raise no question.
    void keysDoNothingWithoutAFile()
    {
        const QString before = shown();
        const QString done = list()->nodeTexts(row(u"Projektmodul"_s)).value(4);
        list()->setFocus();
        clickDoneBox(row(u"Projektmodul"_s));
        BoxAnswer answer({QMessageBox::Cancel});
        for (const auto &[k, m] : {std::pair{Qt::Key_Z, Qt::ControlModifier},
                                   {Qt::Key_S, Qt::ControlModifier},
                                   {Qt::Key_Delete, Qt::NoModifier},
                                   {Qt::Key_Insert, Qt::ControlModifier}})
            key(k, m);
        QCOMPARE(shown(), before);
        // The tick from the click above is still there: Ctrl+Z did not take it back, as no change
        // was recorded without a file. shown() would not reveal this, since it leaves the ticks
        // out.
        QVERIFY(list()->nodeTexts(row(u"Projektmodul"_s)).value(4) != done);
        QCOMPARE(form->windowTitle(), u"Form1"_s);
        QVERIFY(answer.texts.isEmpty());
    }

    // Follows one tick through undo, both redo keys and two saves. The star in the title stands
    // for unsaved changes and goes when undo returns to the saved state.
    void doneBoxUndoRedoAndSaveWriteOnlyThatRow()
    {
        open(table);
        clickDoneBox(row(u"Lager"_s));
        QCOMPARE(list()->nodeTexts(row(u"Lager"_s)).value(4), u"1"_s);
        QCOMPARE(form->windowTitle(), u"*Form1"_s);
        // Selection and focus are moved away first, so that the check after the undo proves that
        // undo brought them back to the changed row.
        list()->selectNode(row(u"Kasse"_s));
        list()->setFocusedNode(row(u"Kasse"_s));
        key(Qt::Key_Z, Qt::ControlModifier);
        // The empty cell comes back empty, not as an unticked "0", and the user is back there.
        QCOMPARE(list()->nodeTexts(row(u"Lager"_s)).value(4), QString());
        QCOMPARE(list()->selectedNode(), row(u"Lager"_s));
        QCOMPARE(form->windowTitle(), u"Form1"_s);
        // Ctrl+Shift+Z and Ctrl+Y are both redo; the second undo below is there to give Ctrl+Y
        // something to repeat.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(list()->nodeTexts(row(u"Lager"_s)).value(4), u"1"_s);
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(list()->nodeTexts(row(u"Lager"_s)).value(4), u"1"_s);

        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Notiz;Fertig?\r\n"
                                      "Alpha;Lager;\"intern; alt\";1\r\n"
                                      "Beta;Kasse;x;1\r\n"
                                      "Beta;Mahnwesen;;0\r\n"));
        QCOMPARE(form->windowTitle(), u"Form1"_s);
        // Undone after the save, and saved again: the file is as it was.
        key(Qt::Key_Z, Qt::ControlModifier);
        // Saving must not cut off the undo history. The step taken back now differs from the file,
        // and this save restores the empty last field of Alpha's row, not a 0.
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), table);
    }

    // Goes through delete, insert and typing as three separate undo steps, with a save in between,
    // and expects the original bytes at the end.
    void rowsDeletedAndPutInAreUndoneToTheirPlaces()
    {
        open(table);
        list()->selectNode(row(u"Lager"_s));
        list()->setFocusedNode(row(u"Lager"_s));
        // Delete takes out rows only where the list has the keyboard.
        form->chkVorschauaktiv->setFocus();
        // The key goes to a check box outside the list, so the rows have to stay as they are.
        QTest::keyClick(form->chkVorschauaktiv, Qt::Key_Delete);
        QCOMPARE(shown(), u"Alpha,Lager|Beta,Kasse,Mahnwesen"_s);
        list()->setFocus();
        key(Qt::Key_Delete);
        // The group it leaves empty goes.
        QCOMPARE(shown(), u"Beta,Kasse,Mahnwesen"_s);
        list()->selectNode(row(u"Kasse"_s));
        list()->setFocusedNode(row(u"Kasse"_s));
        key(Qt::Key_Insert, Qt::ControlModifier);
        // The new row stands right after the focused one, with an empty name, hence the two commas
        // in a row.
        QCOMPARE(shown(), u"Beta,Kasse,,Mahnwesen"_s);
        QCOMPARE(list()->focusedNode(), list()->groupAt(0)->rowAt(1));
        // The new row's first cell is ready to type into.
        QWidget *editor = list()->cellEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor, u"Neu"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!list()->isEditing());
        // The new row is written at its place between Kasse and Mahnwesen, with a 0 for the box
        // that was never ticked; the untouched lines keep their bytes.
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Notiz;Fertig?\r\n"
                                      "Beta;Kasse;x;1\r\n"
                                      "Beta;Neu;;0\r\n"
                                      "Beta;Mahnwesen;;0\r\n"));
        // Three steps back: the typed name, the inserted row, the deleted row. The emptied group
        // Alpha returns too, in its old place ahead of Beta.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), u"Alpha,Lager|Beta,Kasse,Mahnwesen"_s);
        QCOMPARE(list()->selectedNode(), row(u"Lager"_s));
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), table);
    }

    // A deleted and saved row is no longer in the file, so its original bytes have to be kept with
    // the undo step. Each part below brings the row back by another route and compares the whole
    // file.
    void aRowPutBackAfterASaveKeepsItsBytes()
    {
        // Bytes a row written from its texts would not have: a quote by choice, a field more.
        const QByteArray bytes = "Produkt;Module;Notiz;Fertig?\r\n"
                                 "Alpha;Lager;\"intern; alt\";\r\n"
                                 "Beta;\"Kasse\";x;1;\r\n"
                                 "Beta;Mahnwesen;;0\r\n";
        const QByteArray without = "Produkt;Module;Notiz;Fertig?\r\n"
                                   "Alpha;Lager;\"intern; alt\";\r\n"
                                   "Beta;Mahnwesen;;0\r\n";
        open(bytes);
        list()->selectNode(row(u"Kasse"_s));
        key(Qt::Key_Delete);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), without);
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), bytes);

        // Taken out and put back again before the next save, it still has them.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), without);
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), bytes);

        // Changed once it is back, only the field that changed is written anew.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier);
        // Kasse was ticked, so the click turns its 1 into 0. The quotes around the name and the
        // extra empty field at the end of the line stay.
        clickDoneBox(row(u"Kasse"_s));
        key(Qt::Key_S, Qt::ControlModifier);
        const QByteArray unticked = "Produkt;Module;Notiz;Fertig?\r\n"
                                    "Alpha;Lager;\"intern; alt\";\r\n"
                                    "Beta;\"Kasse\";x;0;\r\n"
                                    "Beta;Mahnwesen;;0\r\n";
        QCOMPARE(onDisk(), unticked);

        // Put back unsaved when the program dies, it has them after the restore.
        list()->selectNode(row(u"Kasse"_s));
        key(Qt::Key_Delete);
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier);
        // Written at once instead of waiting for the journal's own delay, so the restart below is
        // sure to find it.
        form->tableEditing()->writeJournal();
        restart();
        BoxAnswer restore({QMessageBox::Yes});
        // Passing the bytes already on the disk leaves the file untouched, and so the journal
        // still fits it. The file has no Kasse row at this point; its quotes and extra field can
        // only come from the journal.
        open(onDisk());
        QCOMPARE(restore.texts.size(), 1);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), unticked);
    }

    void aRowPutBackAfterTheFileBecameUtf8IsWrittenAsUtf8()
    {
        // The escape \xe4 is the letter ä in Windows-1252. Alone before an ASCII letter it is not
        // valid UTF-8, so the file can be told from a UTF-8 one.
        open("Module;Produkt\r\nM\xe4rz;P\r\n\"Auftr\xe4ge\";P\r\n");
        document()->setText(row(u"März"_s), 0, u"Ωmega"_s);
        document()->removeRow(row(u"Aufträge"_s));
        // Ω does not exist in Windows-1252, so the save has to ask; Save agrees to UTF-8.
        BoxAnswer utf8({QMessageBox::Save});
        QVERIFY(document()->save());
        QCOMPARE(utf8.texts.size(), 1);
        QCOMPARE(onDisk(), u"Module;Produkt\r\nΩmega;P\r\n"_s.toUtf8());
        // The removal was the last change, so this undo puts Aufträge back and leaves Ωmega as it
        // is. The kept bytes of that row are still in the old encoding and would be broken text if
        // copied into the file unchanged.
        document()->undoStack()->undo();
        QVERIFY(document()->save());
        // Its bytes in the file's encoding now: the quotes kept, the letter in UTF-8.
        QCOMPARE(onDisk(), u"Module;Produkt\r\nΩmega;P\r\n\"Aufträge\";P\r\n"_s.toUtf8());
    }

    void cellsEditedWithF2AreUndoneAndSaved()
    {
        open("Produkt;Module;Gestartet;Fortschritt;Notiz\n"
             "Alpha;Lager;01.10.2008;50;x\n"
             "Beta;Kasse;;100;y\n");
        list()->selectNode(row(u"Kasse"_s));
        list()->setFocusedNode(row(u"Kasse"_s));
        // The editor opens on the module name, and typing replaces the old name instead of adding
        // to it, which is why the row is called Kassenbuch afterwards.
        key(Qt::Key_F2);
        QWidget *editor = list()->cellEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor, u"Kassenbuch"_s);
        // Tab takes over the name and goes on to the next editable cell, the start date; the
        // editor is therefore fetched again.
        QTest::keyClick(editor, Qt::Key_Tab);
        // The start date, typed in the short form, is written in the data's form.
        editor = list()->cellEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor, u"1.2.2009"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(list()->nodeTexts(row(u"Kassenbuch"_s)).value(1), u"01.02.2009"_s);
        // Only the date goes: the row is still found as Kassenbuch, so each cell taken over is an
        // undo step of its own.
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(list()->nodeTexts(row(u"Kassenbuch"_s)).value(1), QString());
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Gestartet;Fortschritt;Notiz\n"
                                      "Alpha;Lager;01.10.2008;50;x\n"
                                      "Beta;Kassenbuch;01.02.2009;100;y\n"));
        // Keys of the editor stay the editor's (Delete, Ctrl+Z there edit its text); Ctrl+S
        // saves what it holds.
        key(Qt::Key_F2);
        editor = list()->cellEditor();
        // End and Backspace leave "Kassenbuc", Home and Delete make it "assenbuc", and Ctrl+Z in
        // the editor brings the K back. The list itself still says Kassenbuch, as nothing has been
        // taken over yet.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), u"Kassenbuc"_s); // its own undo
        QCOMPARE(shown(), u"Alpha,Lager|Beta,Kassenbuch"_s);
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!list()->isEditing());
        QVERIFY(onDisk().contains("Beta;Kassenbuc;"));
        // Without a file F2 opens nothing.
        document()->close();
        // An empty origin tells the editing that the rows shown now belong to no file.
        form->tableEditing()->opened(TableFileOrigin());
        key(Qt::Key_F2);
        QVERIFY(!list()->isEditing());
    }

    void onlyColumnsTheFileHasAreEdited()
    {
        open("Produkt;Module;Fertig bis\n"
             "Alpha;Lager;01.07.2009\n");
        // The columns are the list's: 0 the product, 1 the module, 2 the start date, 4 the end
        // date. The file has no start date, so column 2 can be opened neither by Tab nor by a
        // direct call to editCell.
        QVERIFY(list()->isColumnEditable(0));
        QVERIFY(list()->isColumnEditable(1));
        QVERIFY(list()->isColumnEditable(4));
        QVERIFY(!list()->isColumnEditable(2));
        QVERIFY(!list()->isEditing());
        QVERIFY(!list()->editCell(row(u"Lager"_s), 2));
        // Tab goes round the cells the file has: the module, its end date, its product.
        QSignalSpy started(list(), &TGroupList::editStarted);
        list()->setFocusedNode(row(u"Lager"_s));
        key(Qt::Key_F2);
        // F2 opens column 1, and the three Tabs lead to 4, 0 and back to 1, passing over the
        // missing columns. The editor is asked for anew each time because every Tab moves on to
        // another cell.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list()->cellEditor(), Qt::Key_Tab);
        QList<int> columns;
        for (const QList<QVariant> &call : std::as_const(started))
            columns.append(call.at(1).toInt());
        QCOMPARE(columns, (QList<int>{1, 4, 0, 1}));
        list()->cancelEdit();
    }

    // The done box can be ticked although the file has no column for it. The save then has to
    // offer to add one, and declining must leave both the file and the unsaved change as they
    // were.
    void aDoneBoxWithoutItsColumnAddsTheColumnOrIsNotSaved()
    {
        // A short row is padded to reach the new column.
        const QByteArray without("Produkt;Module;Notiz\r\n"
                                 "Alpha;Lager;\"intern; alt\"\r\n"
                                 "Beta;Kasse\r\n");
        open(without);
        // Ticked and unticked again reads as the empty cell it was: nothing to ask about.
        clickDoneBox(row(u"Lager"_s));
        clickDoneBox(row(u"Lager"_s));
        {
            BoxAnswer none({QMessageBox::Cancel});
            key(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(none.texts.isEmpty());
        }
        QCOMPARE(onDisk(), without);

        clickDoneBox(row(u"Lager"_s));
        {
            BoxAnswer cancel({QMessageBox::Cancel});
            key(Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(cancel.texts.size(), 1);
            QVERIFY(cancel.texts.front().contains(u"„Fertig?“"_s));
        }
        QCOMPARE(onDisk(), without);
        // Cancel is not Discard: the tick remains and the star with it, so the next Ctrl+S asks
        // again.
        QCOMPARE(form->windowTitle(), u"*Form1"_s);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));

        {
            BoxAnswer add({QMessageBox::Save});
            key(Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(add.texts.size(), 1);
        }
        // The header gains the fourth name. Kasse's line has only two fields, so it gets one empty
        // field for the note and one for the new column, giving "Beta;Kasse;;".
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Notiz;Fertig?\r\n"
                                      "Alpha;Lager;\"intern; alt\";1\r\n"
                                      "Beta;Kasse;;\r\n"));
        QCOMPARE(form->windowTitle(), u"Form1"_s);
        // The file has the column now: the next change to it is saved without a question.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        clickDoneBox(row(u"Kasse"_s));
        BoxAnswer none({QMessageBox::Cancel});
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(none.texts.isEmpty());
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Notiz;Fertig?\r\n"
                                      "Alpha;Lager;\"intern; alt\";1\r\n"
                                      "Beta;Kasse;;1\r\n"));
    }

    // Editing the product cell regroups the row in the list, but in the file only that field
    // changes; the line stays where it was.
    void aRowMovesToTheGroupItsProduktNames()
    {
        open(table);
        // This node is kept over the move, the undo and the redo, and is used again at the end:
        // moving a row must not replace its node.
        PGLItem lager = row(u"Lager"_s);
        QVERIFY(list()->editCell(lager, 0));
        auto *editor = list()->cellEditor();
        QVERIFY(editor);
        // Its product comes after the row's other cells.
        QTest::keyClick(editor, Qt::Key_Tab);
        // Tab and Shift+Tab lead away from the product and back to it, which checks the order of
        // the cells before the new value is typed.
        QTest::keyClick(editor = list()->cellEditor(), Qt::Key_Backtab);
        QTest::keyClick(editor = list()->cellEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, u"Beta"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        // The group it left empty goes.
        QCOMPARE(shown(), u"Beta,Kasse,Mahnwesen,Lager"_s);
        QVERIFY(list()->editCell(row(u"Kasse"_s), 0));
        QTest::keyClick(list()->cellEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list()->cellEditor(), u"Gamma"_s);
        QTest::keyClick(list()->cellEditor(), Qt::Key_Return);
        // A new product is a new group at the end.
        QCOMPARE(shown(), u"Beta,Mahnwesen,Lager|Gamma,Kasse"_s);
        key(Qt::Key_S, Qt::ControlModifier);
        // In the list Lager stands last in Beta, yet its line is still the first one here, with
        // its quoted note unchanged.
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Notiz;Fertig?\r\n"
                                      "Beta;Lager;\"intern; alt\";\r\n"
                                      "Gamma;Kasse;x;1\r\n"
                                      "Beta;Mahnwesen;;0\r\n"));
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), u"Alpha,Lager|Beta,Kasse,Mahnwesen"_s);
        // Focus and selection as before the moves: on the row the load focused.
        QCOMPARE(list()->focusedNode(), row(u"Kasse"_s));
        QCOMPARE(list()->selectedNode(), row(u"Kasse"_s));
        // One redo repeats only the first move, so Lager is in Beta again and takes the focus with
        // it.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(list()->groupOfNode(lager)->caption(), u"Beta"_s);
        QCOMPARE(list()->focusedNode(), lager);
    }

    // Makes one change of each kind, a tick, a deletion and a new row with typed text, lets the
    // journal be written by itself, and replays it in a new window.
    void unsavedChangesComeBackAfterACrash()
    {
        open(table);
        clickDoneBox(row(u"Lager"_s));
        list()->selectNode(row(u"Mahnwesen"_s));
        key(Qt::Key_Delete);
        list()->setFocusedNode(row(u"Kasse"_s));
        key(Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClicks(list()->cellEditor(), u"Neu"_s);
        QTest::keyClick(list()->cellEditor(), Qt::Key_Return);
        // Written by itself a moment after the changes.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(TableJournal::journalPath(path)), 10'000);

        // The program dies: nothing asks, nothing is saved.
        restart();
        BoxAnswer restore({QMessageBox::Yes});
        // The same bytes as before the restart, so the file is not rewritten and the journal is
        // accepted as belonging to it.
        open(table);
        QCOMPARE(restore.texts.size(), 1);
        QVERIFY2(restore.texts.first().startsWith(u"Für „tabelle.csv“ gibt es ungespeicherte Änderungen"_s),
                 qPrintable(restore.texts.first()));
        QCOMPARE(shown(), u"Alpha,Lager|Beta,Kasse,Neu"_s);
        QCOMPARE(list()->nodeTexts(row(u"Lager"_s)).value(4), u"1"_s);
        QCOMPARE(form->windowTitle(), u"*Form1"_s);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Notiz;Fertig?\r\n"
                                      "Alpha;Lager;\"intern; alt\";1\r\n"
                                      "Beta;Kasse;x;1\r\n"
                                      "Beta;Neu;;0\r\n"));
        QCOMPARE(form->windowTitle(), u"Form1"_s);
        // Once saved, the changes are in the file; a journal still there would offer them again at
        // the next opening.
        QVERIFY(!QFile::exists(TableJournal::journalPath(path)));
    }

    // Two ways for a journal to end without being applied: the user says No, or the file no longer
    // has the content it was written for. In both cases it is deleted, so it cannot be offered
    // later.
    void aJournalDeclinedOrOfAnotherVersionGoes()
    {
        open(table);
        clickDoneBox(row(u"Lager"_s));
        form->tableEditing()->writeJournal();
        restart();
        {
            BoxAnswer no({QMessageBox::No});
            open(table);
            QCOMPARE(no.texts.size(), 1);
        }
        QCOMPARE(list()->nodeTexts(row(u"Lager"_s)).value(4), QString());
        QVERIFY(!QFile::exists(TableJournal::journalPath(path)));

        clickDoneBox(row(u"Lager"_s));
        form->tableEditing()->writeJournal();
        restart();
        BoxAnswer none({QMessageBox::Yes});
        open(table + "Gamma;Zoll;;0\r\n"); // changed by someone else since
        // Yes stands ready as the answer, so the empty list shows that no restore was offered, not
        // that one was declined.
        QVERIFY(none.texts.isEmpty());
        QVERIFY(!QFile::exists(TableJournal::journalPath(path)));
    }

    void aDoneBoxWithoutItsColumnAsksAfterARestore_data()
    {
        // The row to tick and whether the tick is made before the journal is written or after the
        // restore. The cases cover a row read from the file as well as one that exists only in the
        // journal.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tickedBeforeTheCrash");
        QTest::newRow("a row of the file, ticked before") << u"Lager"_s << true;
        QTest::newRow("a new row, ticked before") << u"Neu"_s << true;
        QTest::newRow("a new row, ticked after") << u"Neu"_s << false;
    }
    // The question about the missing column has to come up for restored changes just as for fresh
    // ones; otherwise a tick would be dropped from the saved file without a word.
    void aDoneBoxWithoutItsColumnAsksAfterARestore()
    {
        QFETCH(QString, name);
        QFETCH(bool, tickedBeforeTheCrash);
        const QByteArray without("Produkt;Module;Notiz\r\n"
                                 "Alpha;Lager;x\r\n");
        open(without);
        list()->setFocusedNode(row(u"Lager"_s));
        key(Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClicks(list()->cellEditor(), u"Neu"_s);
        QTest::keyClick(list()->cellEditor(), Qt::Key_Return);
        if (tickedBeforeTheCrash)
            clickDoneBox(row(name));
        form->tableEditing()->writeJournal();
        restart();
        {
            BoxAnswer restore({QMessageBox::Yes});
            open(without);
            QCOMPARE(restore.texts.size(), 1);
        }
        QCOMPARE(shown(), u"Alpha,Lager,Neu"_s);
        if (!tickedBeforeTheCrash)
            clickDoneBox(row(name));

        BoxAnswer cancel({QMessageBox::Cancel});
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(cancel.texts.size(), 1);
        QVERIFY2(cancel.texts.front().contains(u"„Fertig?“"_s), qPrintable(cancel.texts.front()));
        QCOMPARE(onDisk(), without);
    }

    void newRowAndCheckCommandAreSavedAndUndone()
    {
        open(table);
        // The focus is on the group's own node, not on a row, so the new row goes into Alpha.
        list()->setFocusedNode(list()->groupAt(0)->node());
        // The button handlers are called directly. They have to go through the same document as
        // the keys, or Ctrl+Z below could not take their changes back.
        form->BtnNeuClick(form);
        list()->setFocusedNode(row(u"Kasse"_s));
        form->BtnCheckClick(form);
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(onDisk(), QByteArray("Produkt;Module;Notiz;Fertig?\r\n"
                                      "Alpha;Lager;\"intern; alt\";\r\n"
                                      "Alpha;Zeiterfassung;;0\r\n"
                                      "Beta;Kasse;x;0\r\n"
                                      "Beta;Mahnwesen;;0\r\n"));
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), u"Alpha,Lager|Beta,Kasse,Mahnwesen"_s);
        QCOMPARE(list()->nodeTexts(row(u"Kasse"_s)).value(4), u"1"_s);
    }

    // Cancel, Save and Discard are tried in turn on a changed document, with the same file opened
    // again as the reason for leaving it.
    void unsavedChangesAskBeforeTheFileIsLeft()
    {
        open(table);
        clickDoneBox(row(u"Lager"_s));
        {
            BoxAnswer cancel({QMessageBox::Cancel});
            form->openFile(path);
            QVERIFY(!form->tableLoader()->isLoading());
            QVERIFY(!form->close());
            // One question from openFile and one from close; both were stopped, so no load began
            // and the window stayed open.
            QCOMPARE(cancel.texts.size(), 2);
            QVERIFY2(cancel.texts.first().contains(u"„tabelle.csv“ sind nicht gespeichert"_s),
                     qPrintable(cancel.texts.first()));
            QVERIFY(form->isVisible());
        }
        {
            BoxAnswer save({QMessageBox::Save});
            // Save writes first and loads afterwards, so the tick is on the disk and the reloaded
            // row shows it.
            form->openFile(path);
            QTRY_VERIFY(!form->tableLoader()->isLoading());
        }
        QVERIFY(onDisk().contains("Lager;\"intern; alt\";1\r\n"));
        clickDoneBox(row(u"Lager"_s));
        BoxAnswer discard({QMessageBox::Discard});
        form->openFile(path);
        QTRY_VERIFY(!form->tableLoader()->isLoading());
        // The click had turned the saved 1 into 0. Discard reads the file again, and the 1 is
        // back.
        QCOMPARE(list()->nodeTexts(row(u"Lager"_s)).value(4), u"1"_s);
        QVERIFY(!document()->isModified());
    }

    void saveAsWritesTheOtherFileAndGoesOnThere()
    {
        open(table);
        clickDoneBox(row(u"Lager"_s));
        const QString other = dir.filePath(u"kopie.csv"_s);
        {
            FileDialogAnswer answer(other);
            // The key click returns only after the dialog has been answered, so the filter may go
            // out of scope right behind it.
            key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(onDisk(), table);
        QFile copy(other);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll().contains("Alpha;Lager;\"intern; alt\";1\r\n"));
        // From here on the document belongs to the copy and counts as saved, while the file it
        // came from keeps its old bytes.
        QCOMPARE(document()->path(), other);
        QCOMPARE(form->windowTitle(), u"Form1"_s);
        // The directory is shared, and the last test expects to find no files in it.
        QVERIFY(QFile::remove(other));
    }

    void aTextWindows1252CannotHoldAsksForUtf8()
    {
        open("Module;Produkt\r\nM\xe4rz;P\r\nAuftr\xe4ge;P\r\n");
        PGLItem march = list()->groupAt(0)->rowAt(0);
        // A text in a column the file lacks is offered a column; declined, nothing is written,
        // so its encoding is not asked about.
        document()->setText(march, 5, u"Ωmega"_s);
        {
            BoxAnswer cancel({QMessageBox::Cancel});
            QVERIFY(!document()->save());
            QCOMPARE(cancel.texts.size(), 1);
            QVERIFY(!cancel.texts.first().contains(u"Windows-1252"_s));
        }
        // Takes the unsaveable text away again, so the next save has the encoding alone to ask
        // about.
        document()->undoStack()->undo();
        document()->setText(march, 0, u"Ωmega"_s);
        {
            BoxAnswer cancel({QMessageBox::Cancel});
            QVERIFY(!document()->save());
            QCOMPARE(cancel.texts.size(), 1);
            QVERIFY2(cancel.texts.first().contains(u"Windows-1252"_s), qPrintable(cancel.texts.first()));
        }
        QCOMPARE(onDisk(), QByteArray("Module;Produkt\r\nM\xe4rz;P\r\nAuftr\xe4ge;P\r\n"));
        BoxAnswer utf8({QMessageBox::Save});
        QVERIFY(document()->save());
        // Every row as UTF-8, the one not edited too.
        QCOMPARE(onDisk(), u"Module;Produkt\r\nΩmega;P\r\nAufträge;P\r\n"_s.toUtf8());
        // UTF-8 from now on: no more questions.
        document()->setText(march, 0, u"März"_s);
        // März would fit Windows-1252 again, but the file stays UTF-8; the filter from the
        // previous save is still alive and its count must remain at one.
        QVERIFY(document()->save());
        QCOMPARE(utf8.texts.size(), 1);
    }

    void fileChangedOnTheDiskIsOfferedAndAFailureLeavesIt()
    {
        open(table);
        clickDoneBox(row(u"Lager"_s));
        // Someone else's version takes the file's place.
        QVERIFY(QFile::remove(path));
        // A directory under the file's name does two jobs: the path no longer holds what was
        // opened, so the save asks first, and it cannot be replaced by a file, so the save fails
        // after the user agrees.
        QVERIFY(QDir(dir.path()).mkdir(u"tabelle.csv"_s));
        {
            BoxAnswer cancel({QMessageBox::Cancel});
            QVERIFY(!document()->save());
            QCOMPARE(cancel.texts.size(), 1);
            QVERIFY2(cancel.texts.first().contains(u"seit dem Öffnen geändert"_s),
                     qPrintable(cancel.texts.first()));
        }
        // Save answers the question whether to overwrite, Ok the message about the failure, which
        // makes two texts.
        BoxAnswer overwrite({QMessageBox::Save, QMessageBox::Ok});
        QVERIFY(!document()->save());
        QCOMPARE(overwrite.texts.size(), 2);
        QVERIFY2(overwrite.texts.last().startsWith(u"„"_s + path + u"“ kann nicht gespeichert werden: "_s),
                 qPrintable(overwrite.texts.last()));
        QVERIFY(QFileInfo(path).isDir());
        // The failed save has cleaned up after itself: no temporary file is left, hidden ones
        // included. The directory called tabelle.csv is not listed, as only files are asked for.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The changes are still marked as unsaved, so the user can try again or save elsewhere.
        QVERIFY(document()->isModified());
        QVERIFY(QDir(dir.path()).rmdir(u"tabelle.csv"_s));
    }
};

// Makes the QApplication before the tests run; the filters above install themselves on it through
// qApp.
QTEST_MAIN(SaveTableTest)
#include "tst_savetable.moc"
