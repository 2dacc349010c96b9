// The window right to left: every control mirrors its drawing and its hit-testing with it,
// the form layout docks and keeps its free controls from the right, and the window's picture
// in docs/library.md is taken here (written to ZARVEL_SCREENSHOT_DIR when that is given).
#include "mainform.h"
#include "support/pixelprobe.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/form/alignlayout.h>
#include <zarvel/form/tcontrol.h>
#include <zarvel/widgets/tsmoothlabel.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>
#include <zarvel/widgets/ttoolbarpager.h>

#include <QApplication>
#include <QDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace probe;

class TestReverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowMirrors_data();
    void windowMirrors();
    void hitTestingMirrors();
    void textsKeepTheirOwnDirection();
    void arrowKeysFollowWhatShows();
    void layoutDocksSidesFromTheRight();
    void freeControlsKeepTheirRightDistance();
    void picture();

private:
    std::unique_ptr<TApplication> m_app;
};

namespace {
using Part = std::function<QRect(TForm1 &)>;

// part's rectangle in window pixels.
QRect inWindow(TForm1 &form, QWidget *w, const QRect &r)
{
    return QRect(w->mapTo(&form, r.topLeft()), r.size());
}

std::unique_ptr<TForm1> shownForm(Qt::LayoutDirection dir)
{
    QApplication::setLayoutDirection(dir);
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

QRect mirrored(const QRect &r, int width)
{
    return QRect(width - 1 - r.right(), r.top(), r.width(), r.height());
}
} // namespace

Q_DECLARE_METATYPE(Part)

void TestReverse::initTestCase()
{
    m_app = std::make_unique<TApplication>();
    m_app->initialize();
    m_app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
}

void TestReverse::cleanup()
{
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestReverse::windowMirrors_data()
{
    QTest::addColumn<Part>("part");
    // Text is drawn by the font, not mirrored: where a part shows one, only its place is checked.
    QTest::addColumn<bool>("drawnMirrored");
    QTest::newRow("close button") << Part([](TForm1 &f) {
        return inWindow(f, f.ToolBarPager1, f.ToolBarPager1->captionButtonRect(TToolBarPager::cbClose));
    }) << true;
    QTest::newRow("minimize button") << Part([](TForm1 &f) {
        return inWindow(f, f.ToolBarPager1, f.ToolBarPager1->captionButtonRect(TToolBarPager::cbMinimize));
    }) << true;
    QTest::newRow("title") << Part([](TForm1 &f) {
        return inWindow(f, f.ToolBarPager1, f.ToolBarPager1->captionTextRect());
    }) << false;
    QTest::newRow("first tab") << Part([](TForm1 &f) {
        return inWindow(f, f.ToolBarPager1, f.ToolBarPager1->tabRect(0));
    }) << false;
    // Its buttons' pictures and the check box's caption stay as drawn.
    QTest::newRow("toolbar") << Part([](TForm1 &f) { return inWindow(f, f.ToolBar1, f.ToolBar1->rect()); })
                             << false;
    QTest::newRow("toolbar grip") << Part([](TForm1 &f) {
        return inWindow(f, f.ToolBar1, f.ToolBar1->gripRect());
    }) << true;
    QTest::newRow("first button") << Part([](TForm1 &f) { return inWindow(f, f.BtnNeu, f.BtnNeu->rect()); })
                                  << true;
    QTest::newRow("separator") << Part([](TForm1 &f) {
        auto *line = f.findChild<QWidget *>(u"ToolBarSeparator1"_s);
        return inWindow(f, line, line->rect());
    }) << true;
    QTest::newRow("check box's box") << Part([](TForm1 &f) {
        return inWindow(f, f.chkVorschauaktiv, f.chkVorschauaktiv->boxRect());
    }) << true;
    QTest::newRow("heading text") << Part([](TForm1 &f) {
        return inWindow(f, f.SmoothLabel1, f.SmoothLabel1->textRect());
    }) << false;
    QTest::newRow("first status panel")
        << Part([](TForm1 &f) { return inWindow(f, f.StatusBar1, f.StatusBar1->panelRect(0)); }) << false;
    QTest::newRow("second status panel")
        << Part([](TForm1 &f) { return inWindow(f, f.StatusBar1, f.StatusBar1->panelRect(1)); }) << false;
}

void TestReverse::windowMirrors()
{
    QFETCH(Part, part);
    QFETCH(bool, drawnMirrored);
    const auto ltr = shownForm(Qt::LeftToRight);
    QVERIFY(ltr);
    const QRect there = part(*ltr);
    const QImage ltrImage = grabOf(ltr.get());
    const int width = ltr->width();

    const auto rtl = shownForm(Qt::RightToLeft);
    QVERIFY(rtl);
    QCOMPARE(rtl->width(), width);
    const QRect here = part(*rtl);
    QCOMPARE(here, mirrored(there, width));
    if (!drawnMirrored)
        return;

    // What shows there shows here, mirrored: probed across the part's middle row.
    const QImage rtlImage = grabOf(rtl.get());
    const int y = there.center().y();
    int same = 0;
    int probes = 0;
    for (int dx = 1; dx < there.width() - 1; dx += qMax(1, there.width() / 12)) {
        ++probes;
        same += near(pixel(rtlImage, {here.right() - dx, y}), pixel(ltrImage, {there.left() + dx, y}), 24);
    }
    QVERIFY2(same == probes, qPrintable(u"%1 of %2 probes alike"_s.arg(same).arg(probes)));
}

void TestReverse::hitTestingMirrors()
{
    const auto form = shownForm(Qt::RightToLeft);
    QVERIFY(form);
    TToolBarPager *pager = form->ToolBarPager1;
    const QRect close = pager->captionButtonRect(TToolBarPager::cbClose);
    QVERIFY(close.right() < pager->width() / 2);
    QCOMPARE(pager->captionButtonAt(close.center()), TToolBarPager::cbClose);
    QCOMPARE(pager->captionButtonAt(mirrored(close, pager->width()).center()),
             TToolBarPager::TCaptionButton(0));
    const QRect tab = pager->tabRect(0);
    QVERIFY(tab.left() > pager->width() / 2);
    QCOMPARE(pager->tabAt(tab.center()), 0);

    // A click on the box's side toggles the check box; the caption's side of it does too.
    TStyledCheckBox *box = form->chkVorschauaktiv;
    QVERIFY(box->boxRect().left() > box->captionRect().right());
    const bool was = box->checked();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->boxRect().center());
    QCOMPARE(box->checked(), !was);
}

namespace {
// The text's ink in rect: its dark pixels, cut to their bounding box.
QImage ink(const QImage &image, const QRect &rect)
{
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (pixel(image, {x, y}).lightness() < 100)
                box |= QRect(x, y, 1, 1);
    QImage mask(box.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            mask.setPixel(x, y, pixel(image, box.topLeft() + QPoint(x, y)).lightness() < 100);
    return mask;
}
} // namespace

void TestReverse::textsKeepTheirOwnDirection()
{
    // "Vorschauzeile anzeigen?" keeps its question mark at its end: the same ink both ways.
    const auto ltr = shownForm(Qt::LeftToRight);
    QVERIFY(ltr);
    const QImage there = ink(grabOf(ltr->chkVorschauaktiv), ltr->chkVorschauaktiv->captionRect());
    const auto rtl = shownForm(Qt::RightToLeft);
    QVERIFY(rtl);
    const QImage here = ink(grabOf(rtl->chkVorschauaktiv), rtl->chkVorschauaktiv->captionRect());
    QVERIFY(!there.isNull());
    // Glyphs may stand at another fraction of a pixel: the columns' ink is compared, loosely.
    QCOMPARE(here.size(), there.size());
    const auto column = [](const QImage &mask, int x) {
        int n = 0;
        for (int y = 0; y < mask.height(); ++y)
            n += mask.pixelIndex(x, y);
        return n;
    };
    int apart = 0;
    int total = 0;
    for (int x = 0; x < there.width(); ++x) {
        apart += qAbs(column(here, x) - column(there, x));
        total += column(there, x);
    }
    QVERIFY2(apart * 5 < total, qPrintable(u"%1 of %2 ink pixels apart"_s.arg(apart).arg(total)));
}

void TestReverse::arrowKeysFollowWhatShows()
{
    const auto form = shownForm(Qt::RightToLeft);
    QVERIFY(form);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TToolBar *bar = form->ToolBar1;
    // The first button stands at the right end, by the grip; the first usable one takes the stop.
    QCOMPARE(form->BtnNeu->geometry().right() + 1, bar->gripRect().left());
    TToolBarButton *first = bar->tabStopButton();
    QVERIFY(first);
    QCOMPARE(first->geometry().right() + 1, form->BtnNeu->x());
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    // Left goes on to the button left of it, Right back.
    QTest::keyClick(first, Qt::Key_Left);
    auto *next = qobject_cast<TToolBarButton *>(QApplication::focusWidget());
    QVERIFY(next && next != first);
    QVERIFY(next->x() < first->x());
    QTest::keyClick(next, Qt::Key_Right);
    QTRY_VERIFY(first->hasFocus());

    // The status bar's panels too: Left goes to the panel left of the focused one.
    TStyledStatusBar *status = form->StatusBar1;
    status->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(status->hasFocus());
    QTest::keyClick(status, Qt::Key_Home);
    QCOMPARE(status->focusedPanel(), 0);
    QTest::keyClick(status, Qt::Key_Left);
    QCOMPARE(status->focusedPanel(), 1);
    QVERIFY(status->panelRect(1).right() < status->panelRect(0).left());
    QTest::keyClick(status, Qt::Key_Right);
    QCOMPARE(status->focusedPanel(), 0);
}

void TestReverse::layoutDocksSidesFromTheRight()
{
    TControl host;
    host.setLayoutDirection(Qt::RightToLeft);
    host.resize(200, 100);
    auto *left = new TControl(&host);
    left->resize(30, 10);
    left->setAlignWithMargins(true);
    left->margins()->setLeft(5);
    left->margins()->setRight(1);
    left->setAlign(TControl::alLeft);
    auto *right = new TControl(&host);
    right->resize(20, 10);
    right->setAlign(TControl::alRight);
    auto *client = new TControl(&host);
    client->setAlign(TControl::alClient);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The left margin stays on the leading side, now the right.
    const QMargins m = left->margins()->margins();
    QCOMPARE(left->geometry(), QRect(200 - 5 - 30, m.top(), 30, 100 - m.top() - m.bottom()));
    QCOMPARE(right->geometry(), QRect(0, 0, 20, 100));
    QCOMPARE(client->geometry(), QRect(20, 0, 200 - 36 - 20, 100));
}

void TestReverse::freeControlsKeepTheirRightDistance()
{
    const auto form = shownForm(Qt::RightToLeft);
    QVERIFY(form);
    QWidget *label = form->SmoothLabel1;
    QWidget *page = label->parentWidget();
    const int gap = page->width() - label->geometry().right();
    form->resize(form->width() + 60, form->height());
    QTRY_COMPARE(page->width() - label->geometry().right(), gap);
    // Turned back left to right, the label stands where the form put it.
    const auto ltr = shownForm(Qt::LeftToRight);
    QVERIFY(ltr);
    form->setLayoutDirection(Qt::LeftToRight);
    QTRY_COMPARE(label->x(), ltr->SmoothLabel1->x());
}

void TestReverse::picture()
{
    const auto form = shownForm(Qt::RightToLeft);
    QVERIFY(form);
    const QImage image = grabOf(form.get());
    // The caption buttons at the left end: the close button's frame is not the strip's face.
    const QRect close = form->ToolBarPager1->captionButtonRect(TToolBarPager::cbClose);
    QVERIFY(close.left() < 40);
    const QString folder = qEnvironmentVariable("ZARVEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(u"window-right-to-left.png"_s);
    QVERIFY2(image.save(path), qPrintable(path));
}

QTEST_MAIN(TestReverse)
#include "tst_reverse.moc"
