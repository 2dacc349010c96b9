/*
 * Checks how an application object turns exceptions from event handlers into message boxes and how
 * its event loop ends. Handlers are attached to a TNotifyEvent and triggered with raise(), while
 * the modalbox helpers watch for the box that may open. The tests that raise events or run the
 * loop build their own TApplication on the stack, so no title or handler carries over between
 * them.
 */
#include "support/modalbox.h"
#include <zarvel/core/error.h>
#include <zarvel/core/event.h>
#include <zarvel/core/tapplication.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows fit a comparison of the last character's code with that of the full stop (46):
        // "s" (115), "2" (50) and "?" (63) lie above it and gain one, while ")" (41) and "!" (33)
        // lie below and stay bare.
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
            throw Zarvel::Error(u"Index out of bounds"_s);
            afterThrow = true; // abandoned with the rest of the handler
        });

        // Declared out here because a failing QVERIFY inside the lambda would leave only the
        // lambda; the result is checked once the loop has ended.
        modalbox::Seen seen;
        bool loopRanOn = false;
        QTimer::singleShot(0, [&] {
            seen =
                modalbox::expect([&] { event.raise(nullptr); },
                                 u"Fendrik - Arbeiten mit Talvor Komponenten"_s, u"Index out of bounds."_s);
            // Still inside the event loop, after the box was closed.
            QTimer::singleShot(0, [&] {
                loopRanOn = true;
                // An unusual exit code shows that this call ended the loop, not the exception or
                // the closing box.
                QCoreApplication::exit(7);
            });
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QVERIFY(loopRanOn);
        QVERIFY(!afterThrow);
        QVERIFY2(seen.ok(), qPrintable(seen.failure));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, 1);
    }

    void standardExceptionShowsItsMessage()
    {
        TApplication app;
        TNotifyEvent event;
        event.setHandler([](QObject *) { throw std::runtime_error("kaputt"); });
        const modalbox::Seen seen = modalbox::expect([&] { event.raise(nullptr); }, QString(), u"kaputt."_s);
        QVERIFY2(seen.ok(), qPrintable(seen.failure));
    }

    void abortShowsNoBox()
    {
        TApplication app;
        TNotifyEvent event;
        bool ran = false;
        event.setHandler([&](QObject *) {
            ran = true;
            throw Zarvel::AbortError();
        });
        modalbox::Closer closer;
        event.raise(nullptr);
        // Without this, a handler that never ran would also give zero boxes.
        QVERIFY(ran);
        QCOMPARE(closer.boxes().size(), 0);
    }

    void terminateEndsTheLoopWithCodeZero()
    {
        TApplication app;
        // The zero timer fires only once run() is processing events, so the loop is already
        // running when it is told to end.
        QTimer::singleShot(0, &app, &TApplication::terminate);
        QCOMPARE(app.run(), 0);
    }
};

QTEST_MAIN(ApplicationTest)
#include "tst_application.moc"
