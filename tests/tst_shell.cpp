#include "startup.h"
#include "support/modalbox.h"
#include <zarvel/core/tapplication.h>

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <csignal>

using namespace Qt::StringLiterals;

// The application shell as the program's start-up leaves it: its name on the desktop, the
// message boxes' caption, and the ways the desktop can end it.
class ShellTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpNamesTheProgramAndKeepsTheTitleForMessageBoxes()
    {
        TApplication app;
        Startup::prepare(app);
        QCOMPARE(QCoreApplication::applicationName(), u"zarvel"_s);
        QCOMPARE(QGuiApplication::desktopFileName(), u"zarvel"_s);
        // Nothing is appended to window titles: the task bar shows the form's own caption.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
        QVERIFY(app.mainFormOnTaskBar());

        // Every window shows the program's own icon, in each size its theme folders have.
        const QIcon icon = QGuiApplication::windowIcon();
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize &size : sizes) {
            const QImage bitmap = icon.pixmap(size).toImage();
            QCOMPARE(bitmap.size(), size);
            // The olive tile fills the middle; the corners outside its rounding stay clear.
            QVERIFY(bitmap.pixelColor(size.width() / 2, size.height() / 2).alpha() == 255);
            QCOMPARE(bitmap.pixelColor(0, 0).alpha(), 0);
        }
        QWidget window;
        QCOMPARE(window.windowIcon().cacheKey(), icon.cacheKey());

        const modalbox::Seen box =
            modalbox::expect([&] { app.messageBox(u"Adressbuch"_s); },
                             u"Fendrik - Arbeiten mit Talvor Komponenten"_s, u"Adressbuch"_s);
        QVERIFY2(box.ok(), qPrintable(box.failure));

        // Qt's own dialogs speak German: the file dialog and a box's details button.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), u"&Öffnen"_s);
        QCOMPARE(QCoreApplication::translate("QMessageBox", "Show Details..."), u"Details einblenden..."_s);
    }

    void terminationSignalEndsTheLoopWithCodeZero_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("beforeTheLoop");
        QTest::newRow("SIGTERM while running") << SIGTERM << false;
        QTest::newRow("SIGINT while running") << SIGINT << false;
        QTest::newRow("SIGHUP while running") << SIGHUP << false;
        QTest::newRow("SIGTERM before the loop runs") << SIGTERM << true;
    }

    void terminationSignalEndsTheLoopWithCodeZero()
    {
        QFETCH(int, signal);
        QFETCH(bool, beforeTheLoop);
        struct sigaction before = {};
        sigaction(signal, nullptr, &before);
        {
            TApplication app;
            Startup::prepare(app);
            QWidget *form = nullptr;
            app.createForm(form);
            QPointer<QWidget> watched(form);
            if (beforeTheLoop)
                std::raise(signal);
            else
                QTimer::singleShot(0, [signal] { std::raise(signal); });
            QCOMPARE(app.run(), 0);
            QVERIFY(!watched); // the main form went the way Exit takes
        }
        // Without an application object the handler from before it is back.
        struct sigaction now = {};
        sigaction(signal, nullptr, &now);
        QVERIFY(now.sa_handler == before.sa_handler);
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
