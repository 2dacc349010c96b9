// Where the window opens on one screen, larger or smaller than the window, of normal or higher
// density. The entry gives the offscreen platform that screen, from ZARVEL_TEST_SCREEN
// ("<width>x<height>" in device pixels, "@<density>" after it where that is not 1), before the
// application object exists.
#include "mainform.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbarpager.h>

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void windowOpensWithItsTopLeftOnTheScreenCentredWhereItFits()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect area = screen->availableGeometry();
        QCOMPARE(area.size(), screenSize / density);

        TApplication app;
        app.initialize();
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect window = form.frameGeometry();
        // A window larger than the area shrinks to it; one that fits keeps its size.
        QCOMPARE(window.size(), QSize(709, 588).boundedTo(area.size()));

        // On each axis: centred where the window fits, from the area's edge where it does not.
        const auto checkAxis = [](const char *axis, int start, int length, int areaStart, int areaLength) {
            const QByteArray report = QByteArray(axis) + ' ' + QByteArray::number(start) + " to " +
                                      QByteArray::number(start + length) + " in an area from " +
                                      QByteArray::number(areaStart) + " to " +
                                      QByteArray::number(areaStart + areaLength);
            if (length <= areaLength) {
                const int before = start - areaStart, after = areaStart + areaLength - (start + length);
                QVERIFY2(before >= 0 && after >= 0 && std::abs(before - after) <= 1, report.constData());
            } else {
                QVERIFY2(start == areaStart, report.constData());
            }
        };
        checkAxis("x", window.x(), window.width(), area.x(), area.width());
        checkAxis("y", window.y(), window.height(), area.y(), area.height());

        // The caption strip, the one place to move the borderless window from, starts on the screen.
        const QRect caption = form.ToolBarPager1->captionRect();
        QVERIFY(!caption.isEmpty());
        QVERIFY(area.contains(form.ToolBarPager1->mapToGlobal(caption.topLeft())));

        // Every control is on the screen: the caption buttons, the list, the status bar below
        // it. The list takes what the window lost; the rest keep their boxes.
        const auto onScreen = [&](QWidget *w, const QRect &r) {
            return area.contains(QRect(w->mapToGlobal(r.topLeft()), r.size()));
        };
        TToolBarPager *pager = form.ToolBarPager1;
        QVERIFY(onScreen(pager, pager->captionButtonRect(TToolBarPager::cbClose)));
        QVERIFY(onScreen(form.StatusBar1, form.StatusBar1->rect()));
        QVERIFY(onScreen(form.GroupList1, form.GroupList1->rect()));
        const QSize loss = QSize(709, 588) - window.size();
        QCOMPARE(form.GroupList1->size(), QSize(685, 356) - loss);
        QCOMPARE(form.StatusBar1->size(), QSize(701 - loss.width(), 19));
        QVERIFY(form.GroupList1->geometry().bottom() < form.StatusBar1->geometry().top());
        QCOMPARE(form.ToolBarPager1->height(), 585 - loss.height());
    }

public:
    static inline QSize screenSize;
    static inline int density = 1;
};

int main(int argc, char *argv[])
{
    const QString asked = qEnvironmentVariable("ZARVEL_TEST_SCREEN");
    const QRegularExpressionMatch m = QRegularExpression(u"^(\\d+)x(\\d+)(?:@(\\d+))?$"_s).match(asked);
    if (!m.hasMatch())
        qFatal("set ZARVEL_TEST_SCREEN to <width>x<height>[@<density>], not \"%s\"", qPrintable(asked));
    PlacementTest::screenSize = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    PlacementTest::density = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();

    // The density is Qt's scale factor: the screen has its device size over it in logical pixels.
    if (PlacementTest::density != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(PlacementTest::density));
    const QString screens = uR"({"windowFrameMargins": false, "screens": [
        {"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2}]})"_s.arg(m.captured(1), m.captured(2));
    QTemporaryDir folder;
    QFile config(folder.filePath(u"screens.json"_s));
    if (!folder.isValid() || !config.open(QIODevice::WriteOnly) || config.write(screens.toUtf8()) < 0)
        qFatal("cannot write the offscreen screen's configuration");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());

    QApplication qtApp(argc, argv);
    PlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
