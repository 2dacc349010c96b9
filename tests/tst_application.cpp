#include "error.h"
#include "event.h"
#include "tapplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Closes the next modal message box once it is up, remembering what it showed.
void closeNextBox(SeenBox *seen)
{
    QTimer::singleShot(0, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            closeNextBox(seen);
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
}
} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << u"Index out of bounds"_s << u"Index out of bounds."_s;
        QTest::newRow("full stop already") << u"Fertig."_s << u"Fertig."_s;
        QTest::newRow("question mark") << u"Wirklich?"_s << u"Wirklich?."_s;
        QTest::newRow("digit") << u"Fehler 42"_s << u"Fehler 42."_s;
        QTest::newRow("closing bracket below the full stop") << u"(intern)"_s << u"(intern)"_s;
        QTest::newRow("exclamation mark") << u"Halt!"_s << u"Halt!"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(TApplication::withFullStop(message), shown);
    }

    void errorFromHandlerShowsTheBoxAndTheLoopGoesOn()
    {
        TApplication app;
        app.setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
        TNotifyEvent event;
        bool afterThrow = false;
        event.setHandler([&](QObject *) {
            throw Error(u"Index out of bounds"_s);
            afterThrow = true; // abandoned with the rest of the handler
        });

        SeenBox seen;
        bool loopRanOn = false;
        QTimer::singleShot(0, [&] {
            closeNextBox(&seen);
            event.raise(nullptr);
            // Still inside the event loop, after the box was closed.
            QTimer::singleShot(0, [&] {
                loopRanOn = true;
                QCoreApplication::exit(7);
            });
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QVERIFY(loopRanOn);
        QVERIFY(!afterThrow);
        QCOMPARE(seen.title, u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
        QCOMPARE(seen.text, u"Index out of bounds."_s);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, 1);
    }

    void standardExceptionShowsItsMessage()
    {
        TApplication app;
        TNotifyEvent event;
        event.setHandler([](QObject *) { throw std::runtime_error("kaputt"); });
        SeenBox seen;
        closeNextBox(&seen);
        event.raise(nullptr);
        QCOMPARE(seen.text, u"kaputt."_s);
    }

    void abortShowsNoBox()
    {
        TApplication app;
        TNotifyEvent event;
        bool ran = false;
        event.setHandler([&](QObject *) {
            ran = true;
            throw AbortError();
        });
        event.raise(nullptr); // a box would block here: the test would hang
        QVERIFY(ran);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void terminateEndsTheLoopWithCodeZero()
    {
        TApplication app;
        QTimer::singleShot(0, &app, &TApplication::terminate);
        QCOMPARE(app.run(), 0);
    }
};

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
