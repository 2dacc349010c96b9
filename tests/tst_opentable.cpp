#include "listcontentsink.h"
#include "mainform.h"
#include "moduletablereader.h"
#include "moduletablesink.h"
#include "support/modalbox.h"
#include "support/openformfixture.h"
#include "tableloader.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

#include <new>
#include <stdexcept>

using Zarvel::PGLItem;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// The two Beta lines make one group with two rows, so shown() gives
// "Alpha,Lager|Beta,Kasse,Mahnwesen".
const QByteArray twoGroups =
    "Produkt;Module;Fortschritt\nAlpha;Lager;50\nBeta;Kasse;100\nBeta;Mahnwesen;20\n";

// While it lives, answers every file dialog as soon as its loop runs: puts path into its file name
// field and presses Return, or with an empty path cancels it. Records the dialog's caption.
class FileDialogAnswer : public QObject
{
public:
    // A filter on the application object sees the events of all widgets, so the dialog can be
    // caught although the form creates it out of the test's reach.
    explicit FileDialogAnswer(const QString &path) : m_path(path) { qApp->installEventFilter(this); }
    ~FileDialogAnswer() override { qApp->removeEventFilter(this); }

    QStringList captions;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event type is tested first, so the cast is tried only for objects that are just
        // being shown.
        auto *dialog = event->type() == QEvent::Show ? qobject_cast<QFileDialog *>(watched) : nullptr;
        if (!dialog)
            return false;
        captions << dialog->windowTitle();
        // The dialog shows before exec() enters its loop; answered now, that loop would never end.
        QTimer::singleShot(0, dialog, [this, dialog = QPointer<QFileDialog>(dialog)] {
            // The answer runs one turn of the loop later, and by then the dialog may be hidden
            // again.
            if (!dialog || !dialog->isVisible())
                return;
            // The object name Qt's own file dialog gives its file name field. If no such field is
            // found, the dialog is cancelled as with an empty path.
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            if (name && !m_path.isEmpty()) {
                name->setFocus();
                // Put in whole: typed key by key, each slash would take the dialog into a folder.
                name->setText(m_path);
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
            // Never left waiting: a dialog the keys did not close goes with a failing result.
            if (dialog->isVisible()) {
                failed = true;
                dialog->reject();
            }
        });
        // The filter only watches: returning true would keep the Show event from the dialog.
        return false;
    }

private:
    QString m_path;

public:
    bool failed = false;
};
} // namespace

// The main form opening a user's table: what it shows after, and that nothing else changes
// when the file is bad or the read is cancelled.
class OpenTableTest : public QObject, private OpenFormFixture
{
    Q_OBJECT

private:
    // Belongs to the test object, so the files stay until all tests are over and are then removed
    // with the directory.
    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }
    // Every group's caption with its rows' first texts.
    QString shown() const { return shownTexts({0}); }
    // A table that takes the reader long enough for its progress dialog to show, written once.
    QString bigTable()
    {
        static QString path;
        if (path.isEmpty()) {
            QByteArray bytes = "Produkt;Module;Beschreibung\n";
            bytes.reserve(60 * 1024 * 1024);
            for (int i = 0; bytes.size() < 50 * 1024 * 1024; ++i)
                bytes += "Gruppe " + QByteArray::number(i / 1000) + ";Modul " + QByteArray::number(i) +
                         ";eine Beschreibung, lang genug\n";
            path = write(u"big-table.csv"_s, bytes);
        }
        return path;
    }

private slots:
    void init() { QVERIFY(showForm()); }
    void cleanup() { closeForm(); }

    void selectsAsAtStartAfterLoading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("group");
        QTest::newRow("two groups: first row of the second")
            << twoGroups << u"Alpha,Lager|Beta,Kasse,Mahnwesen"_s << u"Kasse"_s << u"Beta"_s;
        // Without a Produkt column all rows fall into one group with an empty caption. The file
        // also covers line ends of the form \r\n.
        QTest::newRow("one group: its first row")
            << QByteArray("Module\r\nLager\r\nKasse\r\n") << u",Lager,Kasse"_s << u"Lager"_s << QString();
    }
    void selectsAsAtStartAfterLoading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QFETCH(QString, selected);
        QFETCH(QString, group);
        form->openFile(write(u"t.csv"_s, bytes));
        QTRY_VERIFY(loadDone());
        QCOMPARE(shown(), expected);
        PGLItem node = form->GroupList1->selectedNode();
        QVERIFY(node);
        // Selection and focus are separate in the list, and both must land on the same row.
        QCOMPARE(form->GroupList1->focusedNode(), node);
        QCOMPARE(form->GroupList1->nodeTexts(node).value(0), selected);
        // The expected text goes through verbatim() too, because the panel holds its text in that
        // form and not as the bare string.
        QCOMPARE(panel(0), TStatusPanel::verbatim(u"Programm: "_s + group));
        QCOMPARE(panel(1), TStatusPanel::verbatim(u"Modul "_s + selected));
        QVERIFY(!form->BtnNeu->isEnabled());
    }

    void badFileKeepsTheListAndShowsOneBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("what");
        QTest::newRow("more fields") << QByteArray("Module;Produkt\na;b\nc;d;e\n") << u"Zeile 3, Spalte 3"_s;
        QTest::newRow("not a table") << QByteArray("Name;Preis\n") << u"Zeile 1: Das ist keine Tabelle"_s;
    }
    void badFileKeepsTheListAndShowsOneBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, what);
        const QString before = shown();
        PGLItem selected = form->GroupList1->selectedNode();
        const QString path = write(u"bad.csv"_s, bytes);
        // Must exist before the file is opened, so that the message box is closed whenever it
        // comes and cannot hold up the test.
        modalbox::Closer closer;
        form->openFile(path);
        QTRY_VERIFY(loadDone());
        // The box may come after the loader has already finished, hence a second wait.
        QTRY_COMPARE(closer.boxes().size(), 1);
        const modalbox::Seen box = closer.boxes().first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY2(box.text.startsWith(u"„"_s + path + u"“, "_s + what), qPrintable(box.text));
        QCOMPARE(shown(), before);
        // Compares the node itself and not its text: a list rebuilt with the same content would
        // not be good enough.
        QCOMPARE(form->GroupList1->selectedNode(), selected);
    }

    // A file's name is the file's, not ours: in the progress dialog and the error box it shows as
    // typed, never read as mark-up (an image tag naming a FIFO would hang the window in the image
    // reader), and only its beginning, so no dialog grows past the screen.
    void hostileNamesShowAsTypedInEveryDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("image tag naming a FIFO") << u"<img src=x>.csv"_s;
        QTest::newRow("huge image tag") << u"<img width=3000 height=3000 src=x>.csv"_s;
        QTest::newRow("red warning") << u"<h1><font color=red>ACHTUNG Virus gefunden<font>.csv"_s;
        QTest::newRow("entities") << u"&lt;b&gt; &amp;.csv"_s;
        QTest::newRow("line break") << u"zwei\nZeilen.csv"_s;
        QTest::newRow("right-to-left override") << u"\u202Evsc.exe"_s;
        QTest::newRow("124 characters") << QString(120, u'ß') + u".csv"_s;
    }
    void hostileNamesShowAsTypedInEveryDialog()
    {
        QFETCH(QString, name);
        // The folder holds a FIFO named x without a writer, as the image tags name it.
        const QString fifo = dir.filePath(u"x"_s);
        QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QRect screen = form->screen()->availableGeometry();
        const QString before = shown();
        const auto expectedName = [&name] {
            const qsizetype end =
                std::min<qsizetype>(name.indexOf(u'\n') < 0 ? name.size() : name.indexOf(u'\n'), 80);
            return end < name.size() ? name.first(end) + u'…' : name;
        }();

        // The progress dialog of a long read.
        const QString path = dir.filePath(name);
        QFile::remove(path);
        QVERIFY(QFile::link(bigTable(), path));
        form->tableLoader()->setDialogDelay(0);
        form->openFile(path);
        QTRY_VERIFY(form->tableLoader()->progressDialog() &&
                    form->tableLoader()->progressDialog()->isVisible());
        QProgressDialog *dialog = form->tableLoader()->progressDialog();
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->textFormat(), Qt::PlainText);
        QCOMPARE(labels.first()->text(), u"„%1“ wird gelesen …"_s.arg(expectedName));
        QVERIFY2(screen.contains(dialog->geometry()), qPrintable(name));
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_VERIFY(loadDone());
        QCOMPARE(shown(), before);

        // The error box of a bad file under that name.
        QFile::remove(path);
        write(name, "Name;Preis\n");
        modalbox::Closer closer;
        form->openFile(path);
        QTRY_VERIFY(loadDone());
        QTRY_COMPARE(closer.boxes().size(), 1);
        const modalbox::Seen box = closer.boxes().first();
        QCOMPARE(box.labelFormat, Qt::PlainText);
        QVERIFY2(box.text.startsWith(u"„"_s + QFileInfo(path).path()), qPrintable(box.text));
        QVERIFY2(!box.text.contains(u'\n'), qPrintable(box.text));
        QVERIFY2(box.available.contains(box.geometry), qPrintable(name));
        QCOMPARE(shown(), before);
        QFile::remove(path);
    }

    // A column's name quoted in an error is cut to its beginning: a name of a megabyte made a
    // box that froze the window for seconds.
    void hugeColumnNameIsQuotedShortly()
    {
        const QByteArray caption(1024 * 1024 - 16, 'K');
        const QString path = write(u"wide-header.csv"_s, "Module;" + caption + "\na;b;c\n");
        modalbox::Closer closer;
        form->openFile(path);
        QTRY_VERIFY(loadDone());
        QTRY_COMPARE(closer.boxes().size(), 1);
        const modalbox::Seen box = closer.boxes().first();
        QVERIFY2(box.text.size() < 400, qPrintable(box.text.left(400)));
        QVERIFY2(box.text.contains(u"Zeile 2, Spalte 3"_s), qPrintable(box.text.left(400)));
        QVERIFY(box.available.contains(box.geometry));
    }

    // --sample-rows makes its rows off the user-interface thread, as a file is read: the window
    // answers at once, the dialog shows with Cancel, and Cancel keeps the list.
    void sampleRowsAreMadeLikeAFileIsRead()
    {
        const QString before = shown();
        form->tableLoader()->setDialogDelay(0);
        form->openSample(20'000'000);
        QVERIFY(!loadDone());
        QTRY_VERIFY(form->tableLoader()->progressDialog() &&
                    form->tableLoader()->progressDialog()->isVisible());
        QProgressDialog *dialog = form->tableLoader()->progressDialog();
        QCOMPARE(dialog->findChild<QLabel *>()->text(), u"20.000.000 Beispielzeilen werden erzeugt …"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_VERIFY(loadDone());
        QCOMPARE(shown(), before);

        form->openSample(5000);
        QTRY_VERIFY(loadDone());
        qsizetype rows = 0;
        for (int g = 0; g < form->GroupList1->groupCount(); ++g)
            rows += form->GroupList1->groupAt(g)->rowCount();
        QCOMPARE(rows, 5000);
        QVERIFY(form->GroupList1->selectedNode());
    }

    void droppedFileOpens()
    {
        const QString path = write(u"dropped.csv"_s, twoGroups);
        const QPoint at = form->GroupList1->geometry().center();

        // Two files at once are refused before the drop.
        QMimeData two;
        // The same file is accepted on its own below, so the refusal here can only be due to the
        // number of files.
        two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
        QDragEnterEvent refused(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData one;
        one.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(at, Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        QVERIFY(enter.isAccepted());
        // The events are sent by hand, with no real drag behind them, so a refused enter would not
        // hold back the drop; that is why each is checked for itself.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_VERIFY(loadDone());
        QCOMPARE(shown(), u"Alpha,Lager|Beta,Kasse,Mahnwesen"_s);
    }

    // Ctrl+O asks for the file in a file dialog; what is chosen there opens, Cancel keeps the list.
    void fileChosenInTheOpenDialogOpens_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chosen") << true << u"Alpha,Lager|Beta,Kasse,Mahnwesen"_s;
        QTest::newRow("cancelled") << false << QString();
    }
    void fileChosenInTheOpenDialogOpens()
    {
        QFETCH(bool, choose);
        QFETCH(QString, expected);
        const QString before = shown();
        const QString path = write(u"chosen.csv"_s, twoGroups);
        form->activateWindow();
        // A shortcut is matched only in the active window, so Ctrl+O would go nowhere before this.
        QVERIFY(QTest::qWaitForWindowActive(form));
        FileDialogAnswer answer(choose ? path : QString());
        // Returns only when the dialog has been closed again, so the answer has to be in place
        // before, and its captions can be read right after.
        QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(answer.captions, QStringList{u"Tabelle öffnen"_s});
        QVERIFY(!answer.failed);
        QTRY_VERIFY(loadDone());
        QCOMPARE(shown(), choose ? expected : before);
    }

    // A file large enough to be read in parts, its groups coming back across the parts and
    // quoted line breaks among its rows: the list holds the rows the single reader reads, in
    // their order, and the origin each row's group, as the edits and the save rely on them.
    void aFileReadInPartsHoldsWhatTheSingleReaderReads()
    {
        QByteArray bytes = "Produkt;Module;Beschreibung;Fortschritt\n";
        bytes.reserve(40 * 1024 * 1024);
        for (int i = 0; bytes.size() < 36 * 1024 * 1024; ++i)
            bytes +=
                "Gruppe " + QByteArray::number(i / 3000 % 5) + ";M\xC3\xB6" + QByteArray::number(i) +
                (i % 97 ? QByteArray(";eine Beschreibung, lang genug;") : QByteArray(";\"zwei\nZeilen\";")) +
                QByteArray::number(i % 101) + "\n";
        const QString path = write(u"parts.csv"_s, bytes);

        TableLoader loader(form);
        QSignalSpy loaded(&loader, &TableLoader::loaded);
        QVERIFY(loader.load(path, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!loader.isLoading(), 60000);
        QCOMPARE(loaded.count(), 1);
        TGroupListContent parts = loader.takeContent();
        const TableFileOrigin origin = loader.takeOrigin();
        QCOMPARE(origin.bytes, bytes);

        TGroupListContent whole;
        whole.setLookupColumn(1);
        std::vector<int> rowGroups;
        ListContentSink sink(whole, &rowGroups);
        QCOMPARE(ModuleTableReader().read(path, sink), ModuleTableReader::Status::Done);
        QVERIFY(origin.rowGroups == rowGroups);
        QCOMPARE(parts.rowCount(), whole.rowCount());
        QCOMPARE(parts.groupCount(), 5);

        TGroupList a, b;
        for (TGroupList *list : {&a, &b})
            for (int c = 0; c < 5; ++c)
                list->columns()->add();
        a.setContent(std::move(parts));
        b.setContent(std::move(whole));
        for (int g = 0; g < b.groupCount(); ++g) {
            const TListGroup *x = a.groupAt(g), *y = b.groupAt(g);
            QCOMPARE(x->caption(), y->caption());
            QCOMPARE(x->rowCount(), y->rowCount());
            for (int r = 0; r < y->rowCount(); ++r)
                if (x->rowTextsAt(r).toStringList() != y->rowTextsAt(r).toStringList())
                    QFAIL(qPrintable(u"group %1, row %2 differs"_s.arg(g).arg(r)));
        }
        for (TGroupList *list : {&a, &b})
            list->sort(1, Qt::AscendingOrder);
        QVERIFY(a.lookUpRow(u'm'));
        QVERIFY(b.lookUpRow(u'm'));
        QCOMPARE(a.groupOfNode(a.focusedNode())->caption(), b.groupOfNode(b.focusedNode())->caption());
    }

    void cancelInTheProgressDialogKeepsTheList()
    {
        QByteArray bytes = "Produkt;Module;Beschreibung\n";
        bytes.reserve(120 * 1024 * 1024);
        for (int i = 0; bytes.size() < 100 * 1024 * 1024; ++i)
            bytes += "Gruppe " + QByteArray::number(i / 1000) + ";Modul " + QByteArray::number(i) +
                     ";eine Beschreibung, lang genug\n";
        const QString path = write(u"big.csv"_s, bytes);
        bytes.clear();
        const QString before = shown();
        // The dialog at once: a read of this size lasts longer than the first turn of the loop.
        form->tableLoader()->setDialogDelay(0);
        form->openFile(path);
        QTRY_VERIFY(form->tableLoader()->progressDialog() &&
                    form->tableLoader()->progressDialog()->isVisible());
        QProgressDialog *dialog = form->tableLoader()->progressDialog();
        QCOMPARE(dialog->maximum(), 1000);
        auto *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), u"Abbrechen"_s);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(loadDone());
        QCOMPARE(shown(), before);
        QTRY_VERIFY(!form->tableLoader()->progressDialog());
    }
    // Whatever goes wrong on the reading thread, running out of memory included, ends the read
    // as one error box: the program goes on, the list keeps what it showed, and the next read
    // starts afresh without the rows the failed one gave.
    void failureOnTheReadingThreadEndsAsTheReadsError_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of memory") << 0 << u"Für die Tabelle reicht der Arbeitsspeicher nicht"_s;
        QTest::newRow("std::exception") << 1 << u"Platte voll"_s;
        QTest::newRow("anything else") << 2 << u"Die Tabelle kann nicht gelesen werden"_s;
    }
    void failureOnTheReadingThreadEndsAsTheReadsError()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const QString before = shown();
        PGLItem selected = form->GroupList1->selectedNode();
        const auto row = [](ModuleTableSink &sink, const QString &group, const QString &name) {
            const QStringView texts[ModuleTableSink::ColumnCount] = {name, {}, {}, {}, {}, {}};
            sink.appendRow(group, texts);
        };
        modalbox::Closer closer;
        QSignalSpy failed(form->tableLoader(), &TableLoader::failed);
        form->tableLoader()->loadWith(u"Lesen"_s, [&](ModuleTableSink &sink, const TableLoader::Progress &) {
            row(sink, u"Teil"_s, u"gelesen"_s);
            if (kind == 0)
                throw std::bad_alloc();
            if (kind == 1)
                throw std::runtime_error("Platte voll");
            throw 42;
            return true;
        });
        QTRY_VERIFY(loadDone());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), message);
        QTRY_COMPARE(closer.boxes().size(), 1);
        QCOMPARE(closer.boxes().first().text, message + u'.'); // the box's full stop
        QCOMPARE(shown(), before);
        QCOMPARE(form->GroupList1->selectedNode(), selected);

        form->tableLoader()->loadWith(u"Lesen"_s, [&](ModuleTableSink &sink, const TableLoader::Progress &) {
            row(sink, u"Neu"_s, u"Modul"_s);
            return true;
        });
        QTRY_VERIFY(loadDone());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(form->GroupList1->groupCount(), 1);
        QCOMPARE(form->GroupList1->groupAt(0)->rowCount(), 1);
    }
};

QTEST_MAIN(OpenTableTest)
#include "tst_opentable.moc"
