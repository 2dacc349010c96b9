/*
 * Checks the program's main window against fixed numbers: the box of each component, the colour at
 * chosen pixels, and what changes when the window is maximized, the font grows or the palette
 * turns dark. Each test and each data row gets a new application object and form from init(), and
 * cleanup() deletes both. Colour checks draw the whole form into an image and map a component's
 * point into the form's coordinates before reading the pixel. The window system answers late, so
 * size, focus and activation are waited for before anything that depends on them is compared.
 */
#include "mainform.h"
#include "support/pixelprobe.h"
#include <zarvel/core/focusvisibility.h>
#include <zarvel/core/tapplication.h>
#include <zarvel/form/alignlayout.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/widgets/tdockpanel.h>
#include <zarvel/widgets/tpagerpage.h>
#include <zarvel/widgets/tsmoothlabel.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>
#include <zarvel/widgets/ttoolbarpager.h>
#include <zarvel/widgets/ttoolbarseparator.h>

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace probe;

namespace {
// Gives the colour as "#rrggbb", so a failed pixel check can be compared with the hexadecimal
// values in the data table.
QString describe(const QColor &c)
{
    return c.name();
}
} // namespace

// The real form, read from its resource and shown as the program shows it.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    TApplication *app = nullptr;
    TForm1 *form = nullptr;

    // Draws the form with its child widgets into an image, independent of other windows that may
    // cover it on the screen.
    QImage grabForm() const { return form->grab().toImage(); }
    // A point of a component, in the form's coordinates.
    QPoint at(QWidget *w, QPoint p) const { return w->mapTo(form, p); }
    void maximize()
    {
        // Maximizing is only a request to the window system. The state, the new width and the
        // pager's following width can arrive one after another, so each is waited for in that
        // order; a caller that measured at once could still see 709.
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        QTRY_VERIFY(form->width() > 709);
        QTRY_COMPARE(form->ToolBarPager1->width(), form->width());
    }

private slots:
    void init()
    {
        app = new TApplication;
        app->initialize();
        app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
        form = new TForm1;
        form->show();
        // Waits until the window is really on the screen, so the layout and painting that showing
        // brings on have had their chance to run.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup()
    {
        // Undoes init() in reverse: the form was made under the application object and goes before
        // it. The null pointers keep a later use from reaching a deleted object.
        delete form;
        form = nullptr;
        delete app;
        app = nullptr;
    }

    void componentsTakeTheirBoxes_data();
    void componentsTakeTheirBoxes();
    void pagerGeometry();
    void windowShowsItsColours_data();
    void windowShowsItsColours();
    void newButtonStartsDisabledWithItsGreyPicture();
    void statusPanelOneReachesBarEndBeforeAndAfterMaximize();
    void statusBarGrowsToShowABiggerFontWhole();
    void controlsKeepTheirOwnColoursUnderADarkPalette();
    void maximizedWindowWidensFrameButKeepsListBox();
    void doubleClickOnCaptionStripMaximizesAndRestores();
    void loadingLaysOutEachContainerAFewTimes_data();
    void loadingLaysOutEachContainerAFewTimes();
};

void MainWindowTest::componentsTakeTheirBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box"); // relative to the parent
    QTest::newRow("pager") << u"ToolBarPager1"_s << QRect(0, 0, 709, 585);
    // The page leaves 4 px of the pager on either side, 709 - 8 = 701, and ends at 53 + 527 = 580,
    // which is 5 px above the pager's foot.
    QTest::newRow("page") << u"ToolBarPager11"_s << QRect(4, 53, 701, 527);
    QTest::newRow("heading") << u"SmoothLabel1"_s << QRect(6, 52, 534, 27);
    QTest::newRow("dock strip") << u"DockPanel1"_s << QRect(3, 3, 695, 35);
    QTest::newRow("toolbar") << u"ToolBar1"_s << QRect(3, 1, 299, 33);
    // The toolbar's controls stand edge to edge, each starting where the one before ends: 9 + 29 =
    // 38, then 62, 86, 96, 125 and 135. A changed width therefore moves every box after it.
    QTest::newRow("New") << u"BtnNeu"_s << QRect(9, 2, 29, 29);
    QTest::newRow("Edit") << u"BtnEdit"_s << QRect(38, 2, 24, 29);
    QTest::newRow("Check") << u"BtnCheck"_s << QRect(62, 2, 24, 29);
    QTest::newRow("separator 1") << u"ToolBarSeparator1"_s << QRect(86, 2, 10, 23);
    QTest::newRow("Exit") << u"Btn"_s << QRect(96, 2, 29, 29);
    QTest::newRow("separator 2") << u"ToolBarSeparator2"_s << QRect(125, 2, 10, 23);
    QTest::newRow("check box") << u"chkVorschauaktiv"_s << QRect(135, 2, 150, 20);
    QTest::newRow("list") << u"GroupList1"_s << QRect(13, 85, 685, 356);
    // The bar spans the page's full width and ends at its foot: 508 + 19 = 527, the page's height.
    QTest::newRow("status bar") << u"StatusBar1"_s << QRect(0, 508, 701, 19);
}

void MainWindowTest::componentsTakeTheirBoxes()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    // Checked in every row, because the boxes hold for this form size; a form scaled or resized on
    // showing is reported here first.
    QCOMPARE(form->size(), QSize(709, 588));
    auto *w = form->findChild<QWidget *>(name);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->geometry(), box);
}

void MainWindowTest::pagerGeometry()
{
    TToolBarPager *pager = form->ToolBarPager1;
    QCOMPARE(pager->activePage(), form->ToolBarPager11);
    QCOMPARE(pager->captionRect(), QRect(0, 0, 709, 27));
    QCOMPARE(pager->pageRect(), QRect(4, 53, 701, 527));
    QCOMPARE(pager->tabAreaRect().left(), 6);
    // QRect::right() is the last column inside the rectangle, hence the - 1: column 704 is also
    // the last one of the page, 4 + 701 - 1.
    QCOMPARE(pager->tabAreaRect().right(), 709 - 4 - 1);
    QCOMPARE(pager->tabRect(0).left(), 6);
    QCOMPARE(pager->tabRect(0).bottom(), 52); // it stands on the page
    // The buttons are 16 px wide with 2 px between them, so each starts 18 px left of its
    // neighbour: 687, 669, 651.
    QCOMPARE(pager->captionButtonRect(TToolBarPager::cbClose), QRect(687, 4, 16, 16));
    QCOMPARE(pager->captionButtonRect(TToolBarPager::cbMaximize), QRect(669, 4, 16, 16));
    QCOMPARE(pager->captionButtonRect(TToolBarPager::cbMinimize), QRect(651, 4, 16, 16));
    QCOMPARE(pager->captionGlyph(TToolBarPager::cbMaximize), TToolBarPager::Glyph::Maximize);
    const QRect text = pager->captionTextRect();
    // A centred text has left + right + 1 equal to the strip's width. One pixel is allowed for
    // rounding: a text 100 px wide starts at 304 and ends at 403, which gives 708.
    QVERIFY(qAbs(text.left() + text.right() + 1 - 709) <= 1);
    // The handle closes the toolbar on the right: 285 + 14 = 299, the toolbar's width.
    QCOMPARE(form->ToolBar1->rightHandleRect(), QRect(285, 0, 14, 33));
}

void MainWindowTest::windowShowsItsColours_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QPoint>("point"); // in the component
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");

    QTest::newRow("caption strip") << u"ToolBarPager1"_s << QPoint(50, 13) << QColor(0x9D9D85) << 0;
    QTest::newRow("caption frame, top") << u"ToolBarPager1"_s << QPoint(50, 0) << QColor(0xAECAF0) << 0;
    QTest::newRow("caption frame, left") << u"ToolBarPager1"_s << QPoint(0, 13) << QColor(0xAECAF0) << 0;
    // The caption strip is 27 px high, so row 26 is its last one and shows the frame.
    QTest::newRow("caption frame, bottom") << u"ToolBarPager1"_s << QPoint(300, 26) << QColor(0xAECAF0) << 0;
    QTest::newRow("pager beside the page, top")
        << u"ToolBarPager1"_s << QPoint(2, 28) << QColor(0x9D9D85) << 2;
    QTest::newRow("pager beside the page, bottom")
        << u"ToolBarPager1"_s << QPoint(2, 583) << QColor(0xC4C4AD) << 2;
    QTest::newRow("selected tab, bottom") << u"ToolBarPager1"_s << QPoint(10, 52) << QColor(0xFFFFFF) << 3;
    QTest::newRow("page frame") << u"ToolBarPager11"_s << QPoint(350, 0) << QColor(Qt::black) << 0;
    QTest::newRow("page top band") << u"ToolBarPager11"_s << QPoint(350, 1) << QColor(0xE8E6D2) << 0;
    QTest::newRow("page side line") << u"ToolBarPager11"_s << QPoint(1, 300) << QColor(0x928A76) << 0;
    // The page's gradient is counted from row 22 over 504 rows: row 45 lies 23 rows into it, and
    // row 470 below lies 448 rows into it.
    QTest::newRow("page below the band")
        << u"ToolBarPager11"_s << QPoint(600, 45) << mix(0xE0DDC5, 0xFDFDFB, 23 / 504.0) << 2;
    QTest::newRow("page lower down") << u"ToolBarPager11"_s << QPoint(600, 470)
                                     << mix(0xE0DDC5, 0xFDFDFB, 448 / 504.0) << 2;
    QTest::newRow("dock strip, left") << u"DockPanel1"_s << QPoint(1, 17) << QColor(0xE5E5D7) << 1;
    QTest::newRow("dock strip, right") << u"DockPanel1"_s << QPoint(693, 17) << QColor(0xF3F2E7) << 1;
    // The toolbar is 33 px high, rows 0 to 32, so row 1 lies 1/32 of the way down the gradient and
    // row 31 lies 31/32.
    QTest::newRow("toolbar face, top")
        << u"ToolBar1"_s << QPoint(50, 1) << mix(0xFAF9F5, 0xC0C0A8, 1 / 32.0) << 2;
    QTest::newRow("toolbar face, bottom")
        << u"ToolBar1"_s << QPoint(50, 31) << mix(0xFAF9F5, 0xC0C0A8, 31 / 32.0) << 2;
    QTest::newRow("toolbar right handle")
        << u"ToolBar1"_s << QPoint(292, 16) << mix(0xEFEEEB, 0x98987E, 0.5) << 3;
    // Row 9 is the middle of the bar's rows 0 to 18, hence a mix of one half.
    QTest::newRow("status panel 0") << u"StatusBar1"_s << QPoint(300, 9) << mix(0xFAF9F5, 0xC0C0A8, 0.5) << 3;
    QTest::newRow("status panel 1") << u"StatusBar1"_s << QPoint(650, 9) << mix(0xFAF9F5, 0xC0C0A8, 0.5) << 3;
    // Panel 1 begins at column 350, so the white line is its second column.
    QTest::newRow("status separator") << u"StatusBar1"_s << QPoint(351, 9) << QColor(0xFFFFFF) << 0;
    QTest::newRow("status frame") << u"StatusBar1"_s << QPoint(300, 0) << QColor(0xC0C0A8) << 0;
}

void MainWindowTest::windowShowsItsColours()
{
    QFETCH(QString, component);
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    auto *w = form->findChild<QWidget *>(component);
    QVERIFY(w);
    // The pixel comes from the picture of the whole form, so whatever is drawn over the component
    // at that point counts too.
    const QColor actual = pixel(grabForm(), at(w, point));
    QVERIFY2(near(actual, expected, tolerance),
             qPrintable(u"%1 instead of %2"_s.arg(describe(actual), describe(expected))));
}

void MainWindowTest::newButtonStartsDisabledWithItsGreyPicture()
{
    TToolBarButton *neu = form->BtnNeu;
    QVERIFY(!neu->isEnabled());
    QVERIFY(!neu->pictureDisabled().isNull());
    // Both sides go through withTransparency(), because the button shows the converted picture and
    // not the stored one.
    QCOMPARE(neu->shownPicture(), TToolBarButton::withTransparency(neu->pictureDisabled()));
    neu->setEnabled(true);
    QCOMPARE(neu->shownPicture(), TToolBarButton::withTransparency(neu->picture()));
    // 4 + 21 + 4 = 29: the picture sits centred in the 29 px square button.
    QCOMPARE(neu->pictureRect(), QRect(4, 4, 21, 21));
}

void MainWindowTest::statusPanelOneReachesBarEndBeforeAndAfterMaximize()
{
    TStyledStatusBar *bar = form->StatusBar1;
    const QColor middle = mix(0xFAF9F5, 0xC0C0A8, 0.5);
    // Run once before and once after maximizing. It reads the bar's width anew each time: panel 0
    // keeps its 350 px while panel 1 has to take up the rest.
    const auto check = [&] {
        QCOMPARE(bar->panelRect(0), QRect(0, 0, 350, 19));
        QCOMPARE(bar->panelRect(1).left(), 350);
        // The last column belongs to the frame, so the panel ends one before it: at a width of 701
        // the panel's last column is 699 and the frame is column 700.
        QCOMPARE(bar->panelRect(1).right(), bar->width() - 2);
        const QImage image = grabForm();
        QVERIFY(near(pixel(image, at(bar, {bar->width() - 2, 9})), middle, 3));
        QCOMPARE(pixel(image, at(bar, {bar->width() - 1, 9})), QColor(0xC0C0A8));
    };
    check();
    QCOMPARE(bar->width(), 701);
    maximize();
    // The page loses 4 px on either side of the form, and the bar is as wide as the page.
    QTRY_COMPARE(bar->width(), form->width() - 8);
    check();
}

// A bigger application font: the bar grows upwards from the page's foot until a line of panel
// text fits, its descenders drawn inside; the old font gives it its 19 px back.
void MainWindowTest::statusBarGrowsToShowABiggerFontWhole()
{
    TStyledStatusBar *bar = form->StatusBar1;
    // The application font is shared by the whole process, so it is kept here and put back at the
    // end.
    const QFont before = QApplication::font();
    QFont big = before;
    big.setPointSize(20);
    QApplication::setFont(big);
    const QFontMetrics metrics(QApplication::font("QTipLabel"));
    // Confirms that the new font also reaches the class font measured here. A separate font for
    // "QTipLabel" would make the height worked out below the wrong one.
    QCOMPARE(metrics.height(), QFontMetrics(big).height());
    // The text's offset from the top, one line of text and one row below it. The text may thus end
    // at row needed - 2, just above the bar's last row.
    const int needed = TStyledStatusBar::TextTop + metrics.height() + 1;
    QTRY_COMPARE(bar->height(), needed);
    // 526 is the page's last row, 508 + 19 - 1: the foot stays where it is and only the top edge
    // moves up.
    QTRY_COMPARE(bar->geometry().bottom(), 526);
    QCOMPARE(bar->panelTextRect(1).bottom(), needed - 2);

    // "Modul Adressbuch" has no descender; a "g" reaches below the baseline.
    form->StatusBar1->panels()->item(1)->setText(u"Modul Aufgabenmodul"_s);
    const QImage image = grabForm();
    const int baseline = TStyledStatusBar::TextTop + metrics.ascent();
    // The strip under the baseline, where only descenders leave ink. If the bar cut the text off
    // at the bottom, these rows would hold none.
    const QRect below(bar->panelTextRect(1).left(), baseline + 1, bar->panelTextRect(1).width(),
                      metrics.descent() - 1);
    int ink = 0;
    for (int y = below.top(); y <= below.bottom(); ++y) {
        for (int x = below.left(); x <= below.right(); ++x)
            ink += pixel(image, at(bar, {x, y})).lightness() < 100 ? 1 : 0;
    }
    // More than three dark pixels are asked for, so a single stray one does not pass for the
    // descender of a "g".
    QVERIFY2(ink > 3, qPrintable(QString::number(ink)));

    QApplication::setFont(before);
    // Besides tidying up, this proves the way back: the bar must shrink to its old box once the
    // font is small again.
    QTRY_COMPARE(bar->geometry(), QRect(0, 508, 701, 19));
}

// A dark desktop palette (light text on dark faces) changes nothing the window's own controls
// draw: the check box's caption and its cue stay black on the toolbar's light face, its box
// white, a toolbar button's cue black.
void MainWindowTest::controlsKeepTheirOwnColoursUnderADarkPalette()
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    // Faces go dark and texts light, so a control that took its colours from the palette would
    // differ clearly from the expected ones.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0x202020));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xF0F0F0));
    QApplication::setPalette(dark);
    // The form reads the window-text colour when it is made: made again under the dark palette.
    delete form;
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // A widget holds the keyboard focus only in an active window, so the waits for focus below
    // need the activation first.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The focus is set by code here, not by the Tab key, so the cue is switched on explicitly
    // before its pixel is read.
    FocusVisibility::setShown(form, true);

    TStyledCheckBox *box = form->chkVorschauaktiv;
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QImage image = grabForm();
    // Two pixels are trimmed on each side, so the dark focus cue is not counted as ink of the
    // caption.
    const QRect caption = box->focusRect().adjusted(2, 2, -2, -2);
    int ink = 0;
    int light = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor c = pixel(image, at(box, {x, y}));
            ink += c.lightness() < 60 ? 1 : 0;
            // Matches neutral greys above 235 only. The palette's text, 240 in each channel, would
            // count; the toolbar's face at 0xFAF9F5 does not, as its channels differ.
            light +=
                c.lightness() > 230 && c.red() == c.green() && c.green() == c.blue() && c.red() > 235 ? 1 : 0;
        }
    }
    QVERIFY2(ink > 40, qPrintable(QString::number(ink)));
    QCOMPARE(light, 0); // no caption pixel in the palette's light text
    QVERIFY(pixel(image, at(box, box->boxRect().center() + QPoint(-3, -3))).lightness() > 200);
    QVERIFY(pixel(image, at(box, box->focusRect().topLeft())).lightness() < 60);

    form->BtnEdit->setFocus();
    QTRY_VERIFY(form->BtnEdit->hasFocus());
    image = grabForm();
    QVERIFY(pixel(image, at(form->BtnEdit, form->BtnEdit->focusRect().topLeft())).lightness() < 60);
    // The palette is application-wide like the font, and is put back for the tests that follow.
    QApplication::setPalette(before);
}

void MainWindowTest::maximizedWindowWidensFrameButKeepsListBox()
{
    maximize();
    // The maximized width depends on the screen, so the expected boxes are worked out from it and
    // not written as numbers.
    const int w = form->width();
    TToolBarPager *pager = form->ToolBarPager1;
    QCOMPARE(pager->geometry(), QRect(0, 0, w, 585));
    QCOMPARE(pager->captionGlyph(TToolBarPager::cbMaximize), TToolBarPager::Glyph::Restore);
    // The same distance from the right as at the normal size: 709 - 22 = 687.
    QCOMPARE(pager->captionButtonRect(TToolBarPager::cbClose), QRect(w - 22, 4, 16, 16));
    const QRect text = pager->captionTextRect();
    QVERIFY(qAbs(text.left() + text.right() + 1 - w) <= 1);
    QCOMPARE(form->ToolBarPager11->geometry(), QRect(4, 53, w - 8, 527));
    // The page is w - 8 wide and the strip keeps 3 px free on either side of it, which gives w -
    // 14, or 695 at the normal size.
    QCOMPARE(form->DockPanel1->geometry(), QRect(3, 3, w - 14, 35));
    QCOMPARE(form->StatusBar1->geometry(), QRect(0, 508, w - 8, 19));
    // From here on the boxes are those of the normal size: the list, the heading and the toolbar
    // do not stretch.
    QCOMPARE(form->GroupList1->geometry(), QRect(13, 85, 685, 356));
    QCOMPARE(form->SmoothLabel1->geometry(), QRect(6, 52, 534, 27));
    QCOMPARE(form->ToolBar1->geometry(), QRect(3, 1, 299, 33));
}

void MainWindowTest::doubleClickOnCaptionStripMaximizesAndRestores()
{
    TToolBarPager *pager = form->ToolBarPager1;
    // Row 13 is the middle of the 27 px strip, and column 300 lies well left of the caption
    // buttons, which begin at 651.
    const QPoint strip(300, 13);
    QTest::mouseDClick(pager, Qt::LeftButton, {}, strip);
    QTest::mouseRelease(pager, Qt::LeftButton, {}, strip);
    QTRY_VERIFY(form->isMaximized());
    QTRY_VERIFY(form->width() > 709);
    // The second double click waits until the pager has followed the first, so it lands on a
    // settled strip.
    QTRY_COMPARE(pager->width(), form->width());

    QTest::mouseDClick(pager, Qt::LeftButton, {}, strip);
    QTest::mouseRelease(pager, Qt::LeftButton, {}, strip);
    QTRY_VERIFY(!form->isMaximized());
    QTRY_COMPARE(form->size(), QSize(709, 588));
    QCOMPARE(pager->captionGlyph(TToolBarPager::cbMaximize), TToolBarPager::Glyph::Maximize);
    QCOMPARE(form->StatusBar1->width(), 701);
}

void MainWindowTest::loadingLaysOutEachContainerAFewTimes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("form") << u"Form1"_s;
    QTest::newRow("pager") << u"ToolBarPager1"_s;
    QTest::newRow("page") << u"ToolBarPager11"_s;
    QTest::newRow("dock strip") << u"DockPanel1"_s;
}

void MainWindowTest::loadingLaysOutEachContainerAFewTimes()
{
    QFETCH(QString, name);
    // init() read the resource and showed the window; let every posted layout request run.
    QCoreApplication::sendPostedEvents();
    // findChild() looks only below the form and never returns the form itself, so the row "Form1"
    // is matched by name first.
    QWidget *w = name == form->objectName() ? form : form->findChild<QWidget *>(name);
    QVERIFY(w);
    const AlignLayout *layout = AlignLayout::of(w);
    QVERIFY(layout);
    // Reading sets dozens of places, sizes and alignments; the layout places the controls once
    // they are all known (and once more at most, should a natural size settle late).
    QVERIFY2(layout->passes() >= 1 && layout->passes() <= 2,
             qPrintable(u"laid out %1 times"_s.arg(layout->passes())));
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
