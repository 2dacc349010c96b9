// The window on a screen of a higher density (QT_SCALE_FACTOR set by the test's entry): the same
// layout in logical pixels, thin lines on whole device pixels, toolbar pictures drawn from their
// variants for that density.
#include "mainform.h"
#include "support/pixelprobe.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/widgets/ttoolbarbutton.h>

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

class HighDensityTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TApplication> m_app;
    std::unique_ptr<TForm1> m_form;
    QImage m_image;
    qreal m_ratio = 1;

    QPoint device(QPoint logical) const { return (QPointF(logical) * m_ratio).toPoint(); }
    QColor at(QPoint devicePixel) const { return m_image.pixelColor(devicePixel); }

    // Walks across a line from `from` (a form point, logical) in steps of one device pixel: the
    // pixels before it keep the colour found 3 device pixels before it, then comes an unbroken run
    // of the line's colour, and the two pixels after it agree. A line cut through a device pixel
    // leaves a blend at its edge; a seam beside it shows as a third colour.
    void checkWholeDevicePixels(const char *what, QPoint from, QPoint step, int logicalSpan, QColor line)
    {
        const QPoint start = device(from) - step * 3;
        QStringList seen;
        for (int i = 0; i < 8 + int(logicalSpan * m_ratio); ++i)
            seen.append(at(start + step * i).name());
        const QString report = QLatin1StringView(what) + u": "_s + seen.join(u' ');
        int i = 0;
        while (i < seen.size() && seen.at(i) != line.name()) {
            QVERIFY2(probe::near(QColor(seen.at(i)), QColor(seen.at(0)), 3), qPrintable(report));
            ++i;
        }
        const int first = i;
        while (i < seen.size() && seen.at(i) == line.name())
            ++i;
        const int covered = i - first;
        QVERIFY2(i + 1 < seen.size() && probe::near(QColor(seen.at(i)), QColor(seen.at(i + 1)), 3),
                 qPrintable(report));
        QVERIFY2(covered >= int(logicalSpan * m_ratio) && covered <= int(std::ceil(logicalSpan * m_ratio)),
                 qPrintable(report));
    }

private slots:
    void initTestCase()
    {
        m_app = std::make_unique<TApplication>();
        m_app->initialize();
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_ratio = m_form->devicePixelRatioF();
        bool ok = false;
        const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        QVERIFY2(ok && asked > 1, "run with QT_SCALE_FACTOR above 1");
        QCOMPARE(m_ratio, asked);
        m_image = m_form->grab().toImage();
        QCOMPARE(m_image.devicePixelRatio(), m_ratio);
    }

    void cleanupTestCase()
    {
        m_form.reset();
        m_app.reset();
    }

    void windowKeepsItsLayoutInLogicalPixels()
    {
        QCOMPARE(m_form->size(), QSize(709, 588));
        TGroupList *list = m_form->GroupList1;
        QCOMPARE(QRect(list->mapTo(m_form.get(), QPoint()), list->size()), QRect(4 + 13, 53 + 85, 685, 356));
        QCOMPARE(m_form->BtnNeu->size(), QSize(29, 29));
        QCOMPARE(m_form->BtnNeu->pictureRect().size(), QSize(21, 21));
    }

    void listFrameAndGroupLineLieOnWholeDevicePixels()
    {
        TGroupList *list = m_form->GroupList1;
        const QPoint topLeft = list->mapTo(m_form.get(), QPoint());
        const QColor frame = list->palette().color(QPalette::WindowText);
        checkWholeDevicePixels("left frame line", topLeft + QPoint(0, 200), {1, 0}, 1, frame);
        checkWholeDevicePixels("top frame line", topLeft + QPoint(300, 0), {0, 1}, 1, frame);

        const GroupListRow group = TGroupListPrivate::get(list)->geometry.rowOf(list->groupAt(0)->node());
        const QPoint lineTop = list->viewport()->mapTo(
            m_form.get(),
            QPoint(group.rect.center().x(), group.rect.bottom() - GroupListGeometry::GroupLineWidth + 1));
        checkWholeDevicePixels("group line", lineTop, {0, 1}, GroupListGeometry::GroupLineWidth,
                               QColor(0x7BA4E0));
    }

    void toolbarPicturesComeFromTheirHighDensityVariants_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("flatAreas"); // the anti-aliased tick has no area of one colour
        QTest::newRow("New, disabled") << u"BtnNeu"_s << u"newdisabled@2x.png"_s << true;
        QTest::newRow("Edit") << u"BtnEdit"_s << u"edit@2x.png"_s << true;
        QTest::newRow("Check") << u"BtnCheck"_s << u"check@2x.png"_s << false;
        QTest::newRow("Exit") << u"Btn"_s << u"exit@2x.png"_s << true;
    }

    void toolbarPicturesComeFromTheirHighDensityVariants()
    {
        QFETCH(QString, button);
        QFETCH(QString, variant);
        QFETCH(bool, flatAreas);
        auto *b = m_form->findChild<TToolBarButton *>(button);
        QVERIFY(b);
        const QImage dense = QImage(u":/ui/pictures/"_s + variant).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!dense.isNull());
        QCOMPARE(b->shownDensePicture().convertToFormat(QImage::Format_ARGB32), dense);

        const QRect picture(b->mapTo(m_form.get(), b->pictureRect().topLeft()), b->pictureRect().size());
        const QRectF onDevice(QPointF(picture.topLeft()) * m_ratio, QSizeF(picture.size()) * m_ratio);
        int checked = 0;
        if (qFuzzyCompare(m_ratio, 2.0)) {
            // At twice the density the variant is drawn pixel for pixel: exactly its colours.
            const QPoint origin = device(picture.topLeft());
            for (int v = 0; v < dense.height(); ++v) {
                for (int u = 0; u < dense.width(); ++u) {
                    if (qAlpha(dense.pixel(u, v)) != 255)
                        continue;
                    QCOMPARE(at(origin + QPoint(u, v)).name(), QColor(dense.pixel(u, v)).name());
                    ++checked;
                }
            }
        } else {
            // Scaled down: where the variant is one opaque colour around the spot a device pixel
            // takes its colour from, the pixel has that colour.
            const qreal scale = dense.width() / onDevice.width(); // variant pixels per device pixel
            for (int y = int(onDevice.top()); y < int(std::ceil(onDevice.bottom())); ++y) {
                for (int x = int(onDevice.left()); x < int(std::ceil(onDevice.right())); ++x) {
                    const QPointF source = (QPointF(x + 0.5, y + 0.5) - onDevice.topLeft()) * scale;
                    const qreal reach = scale / 2 + 0.5; // the device pixel's footprint and a margin
                    const QRect around = QRect(QPoint(int(source.x() - reach), int(source.y() - reach)),
                                               QPoint(int(source.x() + reach), int(source.y() + reach)))
                                             .intersected(dense.rect());
                    const QColor colour = dense.pixelColor(around.center());
                    bool uniform = colour.alpha() == 255 && around.width() > 1;
                    for (int v = around.top(); uniform && v <= around.bottom(); ++v)
                        for (int u = around.left(); uniform && u <= around.right(); ++u)
                            uniform = dense.pixelColor(u, v).alpha() == 255 &&
                                      probe::near(dense.pixelColor(u, v), colour, 4);
                    if (!uniform)
                        continue;
                    QVERIFY2(probe::near(at({x, y}), colour, 8),
                             qPrintable(u"device pixel %1,%2 is %3, the variant has %4"_s.arg(x).arg(y).arg(
                                 at({x, y}).name(), colour.name())));
                    ++checked;
                }
            }
        }
        if (flatAreas || qFuzzyCompare(m_ratio, 2.0))
            QVERIFY2(checked >= 20, qPrintable(QString::number(checked)));

        // Nothing of the picture spills out of its logical box: the variant is not drawn larger.
        const QColor face = at(device(picture.topLeft() + QPoint(-2, picture.height() / 2)));
        const QColor faceRight = at(device(picture.topRight() + QPoint(3, picture.height() / 2)));
        QVERIFY2(probe::near(face, faceRight, 12), qPrintable(face.name() + u' ' + faceRight.name()));
    }
};

QTEST_MAIN(HighDensityTest)
#include "tst_highdensity.moc"
