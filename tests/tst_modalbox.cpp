// The tests' message-box helper: a box that comes late is still read and closed, and one that
// never comes fails the expectation in time instead of leaving the test waiting.
#include "support/modalbox.h"
#include <zarvel/core/tapplication.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QtTest>

using namespace Qt::StringLiterals;

class ModalBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void aBoxThatComesLateIsReadAndClosed()
    {
        TApplication app;
        app.setTitle(u"Titel"_s);
        QEventLoop loop;
        const modalbox::Seen box = modalbox::expect(
            [&] {
                // The box shows only after the loop has run a while, as one raised from a timer.
                QTimer::singleShot(50, [&] {
                    app.messageBox(u"Adressbuch"_s, QMessageBox::Critical);
                    loop.quit();
                });
                loop.exec();
            },
            u"Titel"_s, u"Adressbuch"_s);
        QVERIFY2(box.ok(), qPrintable(box.failure));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aBoxThatNeverComesFailsInTimeAndLoopsRunAgainAfterwards()
    {
        TApplication app;
        QElapsedTimer clock;
        clock.start();
        const modalbox::Seen none = modalbox::expect(
            [] {
                QEventLoop loop; // nothing ends it but the helper
                loop.exec();
            },
            QString(), u"Adressbuch"_s, 0, 200);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(none.failure, u"a box \"Adressbuch\" under \"\" did not come within 200 ms"_s);

        // An action that returns without a box fails at once.
        QCOMPARE(modalbox::expect([] {}, QString(), u"Adressbuch"_s).failure,
                 u"a box \"Adressbuch\" under \"\" was expected, none came"_s);

        // The loop the helper ended leaves later loops and boxes working.
        QEventLoop later;
        QTimer::singleShot(0, &later, [&later] { later.exit(3); });
        QCOMPARE(later.exec(), 3);
        const modalbox::Seen box =
            modalbox::expect([&] { app.messageBox(u"Adressbuch"_s); }, QString(), u"Adressbuch"_s);
        QVERIFY2(box.ok(), qPrintable(box.failure));
    }
};

QTEST_MAIN(ModalBoxTest)
#include "tst_modalbox.moc"
