/*
 * Drives the Zarvel widgets through Qt Test and compares geometry, signals, counters and painted
 * pixels with expected values. A test builds a control, acts on it through setters or synthetic
 * mouse and key events, and then reads it back through its accessors or through an image of it
 * probed with the pixel helpers. Tests that need mouse, focus or window state put the control into
 * a shown Host, and the floating toolbar tests build on DockedToolBar. Repaints, layout passes and
 * window state changes may need the event loop, so such results are awaited with the QTRY macros
 * or after posted events are delivered. Many tests take their rows from a partner with the suffix
 * _data.
 */
#include "support/pixelprobe.h"
#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/appearance/tpagercaption.h>
#include <zarvel/appearance/tpersistence.h>
#include <zarvel/appearance/ttabgroup.h>
#include <zarvel/appearance/ttabsettings.h>
#include <zarvel/form/alignlayout.h>
#include <zarvel/styling/tappstyler.h>
#include <zarvel/styling/tformstyler.h>
#include <zarvel/styling/tstatusbarstyler.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/floatingtoolwindow.h>
#include <zarvel/widgets/systemmenu.h>
#include <zarvel/widgets/tdockpanel.h>
#include <zarvel/widgets/tpagerpage.h>
#include <zarvel/widgets/tsmoothlabel.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>
#include <zarvel/widgets/ttoolbarpager.h>
#include <zarvel/widgets/ttoolbarseparator.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMetaProperty>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

using namespace probe;

namespace {
// The centre block starts at a quarter of the size and covers about half of it, so the corners
// keep the background colour. For 16 x 16 it spans pixels 4 to 11 both ways: (0, 0) and (15, 0)
// are background, (8, 8) is body. The temporary painter is gone at the end of its statement, so
// the image is no longer being painted on when it is returned.
QImage filled(QSize size, QColor background, QColor centre, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(background);
    QPainter(&image).fillRect(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2), centre);
    return image;
}

// Counts pixels that are clearly red and not just reddish. The thresholds leave room for
// antialiasing, while white, grey and black pixels fail them because their three channels are
// equal.
int redPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++n;
        }
    }
    return n;
}

// A value of p's type other than current; invalid for types the settings tests leave out.
QVariant otherValue(const QMetaProperty &p, const QVariant &current)
{
    // Enumerations come before the switch because their type ids are those of the enum types and
    // not QMetaType::Int. A flag property gets the bits of its first key toggled, a plain one the
    // first key that differs from the current value. An enum with a single key has no other value,
    // and the invalid QVariant makes the caller skip the property.
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        const int now = current.toInt();
        if (e.isFlag())
            return now ^ e.value(0);
        for (int i = 0; i < e.keyCount(); ++i) {
            if (e.value(i) != now)
                return e.value(i);
        }
        return {};
    }
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        return !current.toBool();
    case QMetaType::Int:
        return current.toInt() + 1;
    case QMetaType::QString:
        return current.toString() + u'x';
    case QMetaType::QColor:
        // Two fixed colours are enough: whichever is current, the other one is returned, so the
        // write that follows is a real change.
        return current.value<QColor>() == QColor(0x123456) ? QColor(0x654321) : QColor(0x123456);
    default:
        return {};
    }
}

// Writes every writable property of s, and of the settings nested in it, to a new value and then
// once more to the same value. The new value must stick and notify s and every settings object
// above it once; the repeated write must notify nothing.
void checkNotifications(Zarvel::TSettings *s, QList<Zarvel::TSettings *> above = {})
{
    // Starting at the property count of TSettings skips what is inherited from it and from
    // QObject, such as objectName, and leaves the properties added by the derived classes.
    const QMetaObject *mo = s->metaObject();
    for (int i = Zarvel::TSettings::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QByteArray where = QByteArray(mo->className()) + "::" + p.name();
        // A property that does not hold an object reads as a null pointer here and falls through
        // to the write test. A constant property with a settings object is descended into instead
        // of written, and s joins the list of owners that must hear of changes further down. With
        // A holding B holding C, the properties of C are checked with above = {A, B}.
        if (auto *nested = qobject_cast<Zarvel::TSettings *>(p.read(s).value<QObject *>());
            nested && p.isConstant()) {
            checkNotifications(nested, above + QList<Zarvel::TSettings *>{s});
            continue;
        }
        if (!p.isWritable())
            continue;
        const QVariant value = otherValue(p, p.read(s));
        if (!value.isValid())
            continue;
        // The spies are made anew for each property and before the first write, so their counts
        // start at zero and cover this property alone. They are kept through unique_ptr because a
        // QSignalSpy is a QObject and cannot be copied into the vector.
        QVERIFY2(p.hasNotifySignal(), where);
        QSignalSpy own(s, p.notifySignal());
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (Zarvel::TSettings *a : above)
            spies.push_back(std::make_unique<QSignalSpy>(a, &Zarvel::TSettings::changed));

        // The counts are not reset between the rounds. Round 0 must bring them from 0 to 1, and
        // round 1 writes the same value and must find them still at 1; a setter that notifies
        // without comparing would show 2 there.
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(p.write(s, value), where);
            const QVariant now = p.read(s);
            // An enum property reads back as a QVariant of its enum type while the value written
            // was a plain int, so the two are compared as integers. Other types compare as
            // variants.
            QVERIFY2(p.isEnumType() ? now.toInt() == value.toInt() : now == value, where);
            QVERIFY2(own.count() == 1, where + " round " + QByteArray::number(round));
            for (const auto &spy : spies)
                QVERIFY2(spy->count() == 1, where + " (above) round " + QByteArray::number(round));
        }
    }
}

// A control of fixed size aligned in parent.
TControl *aligned(QWidget *parent, TControl::TAlign align, QSize size, const QString &name)
{
    // The parent owns the control, so callers do not delete it. The name lets a test find the
    // control again with findChild, and the size is set first, so that the control already has the
    // extent its band is made from when the alignment is applied.
    auto *c = new TControl(parent);
    c->setObjectName(name);
    c->resize(size);
    c->setAlign(align);
    return c;
}

// A shown top-level widget that holds the control under test, so mouse and keyboard reach it.
struct Host
{
    // Controls are created as children of this member and are destroyed together with it, so tests
    // allocate them with new and never delete them.
    QWidget window;

    Host(QSize size = {400, 200}) { window.resize(size); }
    // The result has to be checked by the caller with QVERIFY. Events and grabs that follow rely
    // on the window being exposed, and a test that went on without it would fail at some later,
    // misleading place.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};
// A shown page with a dock strip aligned to its top, holding a toolbar with a button and a
// check box, as the main window has them.
struct DockedToolBar
{
    // The member order matters: each initializer below uses the one before it as its parent, from
    // the window down to the two controls in the toolbar. Reordering the members would hand an
    // uninitialized pointer to a constructor.
    Host host{{500, 300}};
    TControl *page = new TControl(&host.window);
    TDockPanel *dock = new TDockPanel(page);
    TToolBar *bar = new TToolBar(dock);
    TToolBarButton *button = new TToolBarButton(bar);
    TStyledCheckBox *box = new TStyledCheckBox(bar);
    const QPoint grip{4, 16}; // on the toolbar's grip

    DockedToolBar()
    {
        // The window font is made 5 points larger than the default, so that a control which loses
        // the inherited font and falls back to the default can be told apart. The floating test
        // compares the font of the check box with this one.
        QFont font = host.window.font();
        font.setPointSize(font.pointSize() + 5);
        host.window.setFont(font);
        page->setGeometry(0, 0, 500, 300);
        dock->setAlign(TControl::alTop);
        dock->setAlignWithMargins(true);
        bar->move(3, 1);
        button->setGeometry(9, 2, 29, 29);
        // The box starts at x = 38, exactly where the button ends (9 + 29), so the two lie in one
        // row without a gap. The loaded() calls come after all children are placed, and go from
        // the toolbar outwards to the strip.
        box->setGeometry(38, 2, 150, 20);
        box->setCaption(u"Vorschauzeile anzeigen?"_s);
        bar->loaded();
        dock->loaded();
    }
    // A toolbar point that lies on the screen at global.
    QPoint barPointAt(QPoint global) const { return bar->mapFromGlobal(global); }
    // A screen position 120 pixels under the lower edge of the strip and 100 from its left side.
    // It is computed from the current height, so it stays off the strip whatever height the layout
    // has given it.
    QPoint belowTheStrip() const { return dock->mapToGlobal(QPoint(100, dock->height() + 120)); }
    // A whole drag in toolbar coordinates: press on the grip, a small step, a jump to the target
    // and the release. The target is converted again for the release, because the toolbar may have
    // moved with the mouse in between and the same screen point then has other local coordinates.
    // A position stored before the move would release somewhere else.
    void dragGrip(QPoint toGlobal)
    {
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(5, 0)); // still on the strip
        QTest::mouseMove(bar, barPointAt(toGlobal));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, barPointAt(toGlobal));
    }
};
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot ending in _data is not a test of its own: it fills the table for the slot of
// the same name without the suffix, which then runs once per row and reads the row with QFETCH. A
// new test therefore needs its declaration here, and the names of such a pair must match exactly.
class ControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // --- settings ---
    void settingsNotifyOncePerRealChange();
    void defaultsStayAsBuilt();

    // --- aligned layout ---
    void alignedControlsTakeTheirBandsInDockingOrder_data();
    void alignedControlsTakeTheirBandsInDockingOrder();
    void changesAreLaidOutInOneBatchedPass_data();
    void changesAreLaidOutInOneBatchedPass();
    void dockStripTakesTheHeightOfItsToolbarRow();
    void manyWideControlsStayInToolbarOrder();

    // --- floating toolbar ---
    void draggingTheGripOffTheStripFloatsTheToolbar_data();
    void draggingTheGripOffTheStripFloatsTheToolbar();
    void floatingToolbarDocksAgainWhereItWas_data();
    void floatingToolbarDocksAgainWhereItWas();

    // --- toolbar button ---
    void buttonClickRaisesOnClickOnce();
    void buttonReleaseOutsideRaisesNothing();
    void disabledButtonIgnoresMouse();
    void buttonShowsPictureForItsState_data();
    void buttonShowsPictureForItsState();
    void pressedButtonTakesDownColours();
    void bitmapBackgroundBecomesTransparent_data();
    void bitmapBackgroundBecomesTransparent();

    // --- separator ---
    void separatorDrawsEtchedLineInItsMiddle();

    // --- device pixels ---
    void snappedFramesLieOnWholeDevicePixels_data();
    void snappedFramesLieOnWholeDevicePixels();
    void roundedCornersLeaveOutOnlyPixelsOutsideTheFrame_data();
    void roundedCornersLeaveOutOnlyPixelsOutsideTheFrame();

    // --- check box ---
    void checkBoxTogglesThenRaisesOnClickOnce_data();
    void checkBoxTogglesThenRaisesOnClickOnce();
    void settingCheckedFromCodeRaisesNothing();
    void checkBoxShowsItsFocusCueOnceTheKeyboardIsUsed();

    // --- status bar ---
    void lastPanelReachesBarEnd_data();
    void lastPanelReachesBarEnd();
    void panelTextShowsMarkupButPlainTextVerbatim_data();
    void panelTextShowsMarkupButPlainTextVerbatim();
    void panelTextIsCutAtPanelEnd();
    void panelDocumentIsRebuiltOnlyWhenItsInputsChange();
    void panelMarkupLoadsNoFileImageOrStyleSheet_data();
    void panelMarkupLoadsNoFileImageOrStyleSheet();
    void verbatimTextShowsInAMarkupPanelAsInAPlainOne_data();
    void verbatimTextShowsInAMarkupPanelAsInAPlainOne();
    void manyWidePanelsStayInsideTheBar();

    // --- smooth label ---
    void labelTextShadesFromTopColourToBottomColour();
    void transparentLabelPaintsNoFill_data();
    void transparentLabelPaintsNoFill();

    // --- pager ---
    void captionTextIsCentredButNeverLeftOf100_data();
    void captionTextIsCentredButNeverLeftOf100();
    void tabsAreMeasuredAgainOnlyWhenTheirInputsChange();
    void captionButtonsActOnTheWindow_data();
    void captionButtonsActOnTheWindow();
    void draggingTheCaptionMovesTheWindow_data();
    void draggingTheCaptionMovesTheWindow();
    void systemMenuEnablesEntriesForWindowState_data();
    void systemMenuEnablesEntriesForWindowState();
    void systemMenuMoveFollowsTheMouseUntilAClick();
};

// --- settings ---

void ControlsTest::settingsNotifyOncePerRealChange()
{
    // Owns all settings objects created below, so they are destroyed on each way out of the test,
    // also when a check fails half-way.
    QObject owner;
    const QList<Zarvel::TSettings *> all{
        new TToolBarStyler(&owner), new TStatusBarStyler(&owner), new TAppStyler(&owner),
        new TFormStyler(&owner),    new TLabelCaption(&owner),    new TLabelFill(&owner),
        new TMargins(&owner),       new TPersistence(&owner),     new TPagerCaption(&owner),
        new TTabGroup(&owner),      new TTabSettings(&owner),     new TStatusPanel(&owner)};
    for (Zarvel::TSettings *s : all) {
        checkNotifications(s);
        // A failing QVERIFY2 inside checkNotifications returns only from that function. Without
        // this question the loop would carry on with the next settings object after a failure.
        if (QTest::currentTestFailed())
            return;
    }
}

// One pager has no styler and takes its looks from the shared defaults, the other has a styler of
// its own. The test changes first that styler and then tries to change the defaults; the pager
// without a styler must show the same strip pixel after both.
void ControlsTest::defaultsStayAsBuilt()
{
    Host host({300, 120});
    auto *plain = new TToolBarPager(&host.window);
    plain->resize(300, 60);
    auto *styled = new TToolBarPager(&host.window);
    styled->setGeometry(0, 60, 300, 60);
    TToolBarStyler other;
    styled->setToolBarStyler(&other);
    QVERIFY(host.show());
    const QPoint inStrip = plain->tabStripRect().center();
    const QColor before = pixel(grabOf(plain), inStrip);

    // Another styler changes, and so do its looks, not those of a control without a styler.
    other.tabAppearance()->backGround()->setColor(Qt::red);
    // Both ends of the colour gradient are set to red, so the probed pixel in the middle of the
    // strip is pure red and need not be worked out from its position in the gradient.
    other.tabAppearance()->backGround()->setColorTo(Qt::red);
    QCOMPARE(pixel(grabOf(styled), inStrip), QColor(Qt::red));
    QCOMPARE(pixel(grabOf(plain), inStrip), before);

    // The defaults come const, but the property system still hands out their nested settings.
    const TToolBarStyler &defaults = TToolBarStyler::defaults();
    auto *tabs = defaults.property("TabAppearance").value<TTabAppearance *>();
    QVERIFY(tabs);
    // The expected warning has to be announced before the call that causes it. It also serves as a
    // check: Qt Test fails the test when an announced message does not appear.
    QTest::ignoreMessage(QtWarningMsg, "TGradientColors: the built-in defaults cannot be changed");
    tabs->backGround()->setColor(Qt::red);
    QCOMPARE(defaults.tabAppearance()->backGround()->color(), QColor(0x9D9D85));
    QCOMPARE(pixel(grabOf(plain), inStrip), before);
}

// --- aligned layout ---

void ControlsTest::alignedControlsTakeTheirBandsInDockingOrder_data()
{
    // The expected boxes follow from the order top, bottom, left, right, client. The two top bands
    // use 20 + 5 = 25 rows and the bottom band the last 10, which leaves rows 25 to 189, a height
    // of 165, for the others. Left and right take 30 and 40 of the 300 columns and the client gets
    // the remaining 230, from x = 30.
    QTest::addColumn<bool>("withMargins");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    // In a 300 x 200 container: top1 (h 20), left (w 30), bottom (h 10), client, right (w 40),
    // top2 (h 5), created in that order.
    const QList<std::pair<QString, QRect>> plain{
        {u"top1"_s, {0, 0, 300, 20}},  {u"top2"_s, {0, 20, 300, 5}},     {u"bottom"_s, {0, 190, 300, 10}},
        {u"left"_s, {0, 25, 30, 165}}, {u"right"_s, {260, 25, 40, 165}}, {u"client"_s, {30, 25, 230, 165}}};
    for (const auto &[name, box] : plain)
        QTest::addRow("%s", qPrintable(name)) << false << name << box;
    // Margins of 3 around top2 only: its band grows by 6, the controls after it move.
    QTest::newRow("top2 with margins") << true << u"top2"_s << QRect(3, 23, 294, 5);
    // With margins top2 takes 3 + 5 + 3 = 11 rows below the 20 of top1. Its own box starts at 20 +
    // 3 = 23 and is 300 - 6 = 294 wide, and the left control begins at 31 with a height of 190 -
    // 31 = 159.
    QTest::newRow("left after a top band with margins") << true << u"left"_s << QRect(0, 31, 30, 159);
}

void ControlsTest::alignedControlsTakeTheirBandsInDockingOrder()
{
    QFETCH(bool, withMargins);
    QFETCH(QString, name);
    QFETCH(QRect, box);
    TControl container;
    container.resize(300, 200);
    aligned(&container, TControl::alTop, {50, 20}, u"top1"_s);
    aligned(&container, TControl::alLeft, {30, 50}, u"left"_s);
    aligned(&container, TControl::alBottom, {50, 10}, u"bottom"_s);
    aligned(&container, TControl::alClient, {10, 10}, u"client"_s);
    aligned(&container, TControl::alRight, {40, 50}, u"right"_s);
    TControl *top2 = aligned(&container, TControl::alTop, {50, 5}, u"top2"_s);
    // In the plain rows the setting is off, and top2 lies directly under top1 although it was
    // created last. The order among bands of the same side and the priority of the sides are thus
    // both covered by the one arrangement.
    top2->setAlignWithMargins(withMargins);
    auto *loose = new TControl(&container);
    loose->setGeometry(7, 8, 9, 10);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));

    QCOMPARE(container.findChild<TControl *>(name)->geometry(), box);
    QCOMPARE(loose->geometry(), QRect(7, 8, 9, 10)); // not aligned: left where it is
}

// The expected positions belong to the state after the third step. Resizing ends at a height of 20
// + 2 * 3 = 26; the margins end at 3 above and 3 below the 20 rows, also 26. A hidden or no longer
// aligned upper band gives up its room, so the lower one moves to 0.
void ControlsTest::changesAreLaidOutInOneBatchedPass_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("below"); // the top of the lower band afterwards
    QTest::newRow("band resized") << u"resize"_s << 26;
    QTest::newRow("band hidden") << u"hide"_s << 0;
    QTest::newRow("margins set") << u"margins"_s << 26;
    QTest::newRow("alignment dropped") << u"unalign"_s << 0;
}

void ControlsTest::changesAreLaidOutInOneBatchedPass()
{
    QFETCH(QString, change);
    QFETCH(int, below);
    TControl container;
    container.resize(200, 100);
    TControl *upper = aligned(&container, TControl::alTop, {50, 20}, u"upper"_s);
    TControl *lower = aligned(&container, TControl::alTop, {50, 10}, u"lower"_s);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    QCOMPARE(lower->y(), 20);
    // The pass counter is read only after the window is exposed and the first arrangement is
    // verified, so the passes of the start-up do not count. What matters is the difference of one
    // at the end.
    const AlignLayout *layout = AlignLayout::of(&container);
    const int before = layout->passes();

    // Several changes in a row: nothing moves until the event loop runs the one pass.
    for (int step = 1; step <= 3; ++step) {
        if (change == u"resize"_s)
            upper->resize(upper->width(), 20 + 2 * step);
        else if (change == u"hide"_s)
            upper->setVisible(step != 2);
        else if (change == u"margins"_s) {
            upper->margins()->setTop(step);
            upper->setAlignWithMargins(true);
        } else
            upper->setAlign(step == 3 ? TControl::alNone : TControl::alTop);
    }
    // The loop leaves the band visible, because step 3 shows it again after step 2 has hidden it.
    // This last hide makes the final state differ from the initial one, so that there is a move to
    // wait for.
    if (change == u"hide"_s)
        upper->hide();
    // No events have been processed since the changes, so the lower band must still be at its old
    // place. QTRY_COMPARE then runs the event loop until the pass has happened, and the counter
    // shows that all the changes shared it.
    QCOMPARE(lower->y(), 20);
    QTRY_COMPARE(lower->y(), below);
    QCOMPARE(layout->passes(), before + 1);
}

// 150 buttons of the widest a widget may be add up far past int: the toolbar keeps them in order
// from its grip, never wrapped to the left, and asks for the widest size.
void ControlsTest::manyWideControlsStayInToolbarOrder()
{
    // QWIDGETSIZE_MAX is 16777215, and 150 times that is 2516582250, more than the 2147483647 an
    // int can hold. The buttons get x = 0, 1, 2 and so on, so that the order by position is also
    // the order of creation in which findChildren returns them.
    TToolBar bar;
    for (int i = 0; i < 150; ++i)
        (new TToolBarButton(&bar))->setGeometry(i, 2, QWIDGETSIZE_MAX, 29);
    bar.loaded();
    int x = TToolBar::GripWidth;
    for (const TToolBarButton *button : bar.findChildren<TToolBarButton *>()) {
        QVERIFY2(button->x() >= x, qPrintable(u"a button at %1 after one at %2"_s.arg(button->x()).arg(x)));
        x = button->x();
    }
    // After the loop x holds the position of the last button. It must be limited to the widest
    // widget size, not merely be free of a wrap to negative values.
    QCOMPARE(x, QWIDGETSIZE_MAX);
    QCOMPARE(bar.sizeHint().width(), QWIDGETSIZE_MAX);
}

// Follows a height from the controls through the toolbar to the strip. The two buttons are 29
// high, with 2 pixels above and below, so the toolbar is 33; one more pixel above and below gives
// a strip of 35. With margins of 3 the strip lies at (3, 3) and is 400 - 6 = 394 wide.
void ControlsTest::dockStripTakesTheHeightOfItsToolbarRow()
{
    TControl page;
    page.resize(400, 200);
    auto *dock = new TDockPanel(&page);
    dock->resize(100, 48);
    dock->setAlign(TControl::alTop);
    dock->setAlignWithMargins(true);
    auto *bar = new TToolBar(dock);
    bar->move(3, 1);
    for (int w : {29, 24}) {
        auto *button = new TToolBarButton(bar);
        button->setGeometry(100, 2, w, 29); // arranged by x, in creation order for equal x
    }
    bar->loaded();
    dock->loaded();
    QCOMPARE(bar->sizeHint(), QSize(TToolBar::GripWidth + 29 + 24 + TToolBar::RightHandleWidth, 2 + 29 + 2));
    QCOMPARE(bar->size(), bar->sizeHint());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(dock->geometry(), QRect(3, 3, 394, 1 + 33 + 1));

    // A taller control makes the row and the strip taller.
    bar->findChild<TToolBarButton *>()->resize(29, 40);
    // The toolbar is arranged by an explicit call, while the strip follows through the event loop,
    // hence the waiting comparison. The row is now 2 + 40 + 2 = 44 high and the strip 46.
    bar->arrangeControls();
    QTRY_COMPARE(dock->height(), 1 + (2 + 40 + 2) + 1);

    dock->setLockHeight(true);
    bar->hide();
    // Delivers any layout request that hiding the toolbar has posted. Without it the height would
    // be compared before the strip had a chance to react, and the check of the lock would prove
    // nothing.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dock->height(), 46); // locked: it keeps its height
    dock->setLockHeight(false);
    // Unlocking must make up for the change that was held back: with its only toolbar hidden, the
    // strip shrinks to its minimum size setting.
    QTRY_COMPARE(dock->height(), dock->minimumSizeSetting());
}

// --- floating toolbar ---

void ControlsTest::draggingTheGripOffTheStripFloatsTheToolbar_data()
{
    QTest::addColumn<bool>("allowFloating");
    QTest::newRow("AllowFloating") << true;
    QTest::newRow("floating not allowed") << false;
}

// Plays the drag event by event instead of calling dragGrip, because the state is checked between
// the steps: still docked after 5 pixels, floating as soon as the mouse is off the strip and
// before the button is released.
void ControlsTest::draggingTheGripOffTheStripFloatsTheToolbar()
{
    QFETCH(bool, allowFloating);
    DockedToolBar f;
    f.bar->setAllowFloating(allowFloating);
    int clicks = 0;
    f.button->OnClick.setHandler([&](QObject *) { ++clicks; });
    QVERIFY(f.host.show());
    const QRect docked = f.bar->geometry();
    const QSize strip = f.dock->size();

    const QPoint target = f.belowTheStrip();
    QTest::mousePress(f.bar, Qt::LeftButton, {}, f.grip);
    QTest::mouseMove(f.bar, f.grip + QPoint(5, 0));
    QVERIFY(!f.bar->isFloating()); // moving on the strip floats nothing
    QTest::mouseMove(f.bar, f.barPointAt(target));
    QCOMPARE(f.bar->isFloating(), allowFloating);
    // Without permission the toolbar must come through the whole drag unchanged, with the same
    // parent and geometry. The test ends here for that row, since the rest needs a floating
    // window.
    if (!allowFloating) {
        QTest::mouseRelease(f.bar, Qt::LeftButton, {}, f.barPointAt(target));
        QCOMPARE(f.bar->parentWidget(), f.dock);
        QCOMPARE(f.bar->geometry(), docked);
        return;
    }
    // A top-level tool window of its own, with the grabbed point of the grip under the mouse.
    FloatingToolWindow *window = f.bar->floatingWindow();
    QCOMPARE(f.bar->window(), window);
    QVERIFY(window->isWindow());
    QVERIFY(window->windowFlags().testFlag(Qt::Tool));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(f.bar->mapToGlobal(f.grip), target);
    // It follows the mouse, and a release off the strip leaves it floating.
    QTest::mouseMove(f.bar, f.barPointAt(target + QPoint(30, 10)));
    // The point of the grip that was pressed stays under the mouse for the whole drag. The release
    // point is converted once more, because the toolbar has moved since the previous event.
    QCOMPARE(f.bar->mapToGlobal(f.grip), target + QPoint(30, 10));
    QTest::mouseRelease(f.bar, Qt::LeftButton, {}, f.barPointAt(target + QPoint(30, 10)));
    QVERIFY(f.bar->isFloating());
    QCOMPARE(window->size(), QSize(f.bar->width(), FloatingToolWindow::CaptionHeight + f.bar->height()));
    QCOMPARE(f.dock->size(), strip); // the strip keeps the toolbar's room

    // Its controls go with it, keep the window's font and still work.
    QCOMPARE(f.button->window(), window);
    // Qt does not by default hand a font down to a separate top-level window, so the larger font
    // set in DockedToolBar has to be carried over to the tool window on purpose. Losing it would
    // show here as the default font.
    QCOMPARE(f.box->font(), f.host.window.font());
    QTest::mouseClick(f.button, Qt::LeftButton, {}, {5, 5});
    QCOMPARE(clicks, 1);
    QTest::mouseClick(f.box, Qt::LeftButton, {}, f.box->captionRect().center());
    QVERIFY(f.box->checked());
}

void ControlsTest::floatingToolbarDocksAgainWhereItWas_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("grip dragged back onto the strip") << u"grip"_s;
    QTest::newRow("caption dragged back onto the strip") << u"caption"_s;
    QTest::newRow("close button") << u"close button"_s;
    QTest::newRow("window closed") << u"close"_s;
}

// Floats the toolbar and brings it back in one of four ways. Whichever is used, it must regain its
// old parent and exact geometry, also for the two drags that let go at x = 200 on the strip and
// not at the place where the toolbar was.
void ControlsTest::floatingToolbarDocksAgainWhereItWas()
{
    QFETCH(QString, how);
    DockedToolBar f;
    QVERIFY(f.host.show());
    const QRect docked = f.bar->geometry();
    f.dragGrip(f.belowTheStrip());
    // A QPointer turns null when its object is destroyed, which lets the last check see the end of
    // the window without touching a dangling pointer.
    QPointer<FloatingToolWindow> window = f.bar->floatingWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QPoint onStrip = f.dock->mapToGlobal(QPoint(200, 17));
    if (how == u"grip"_s) {
        f.dragGrip(onStrip);
    } else if (how == u"caption"_s) {
        const QPoint caption(f.bar->width() / 2, 5);
        QTest::mousePress(window, Qt::LeftButton, {}, caption);
        // These events go to the tool window and use its coordinates. The target is converted
        // separately for move and release, because the window follows the mouse and its local
        // coordinates shift with it.
        QTest::mouseMove(window, window->mapFromGlobal(onStrip));
        QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(onStrip));
    } else if (how == u"close button"_s) {
        QTest::mouseClick(window, Qt::LeftButton, {}, window->closeButtonRect().center());
    } else {
        window->close();
    }
    QVERIFY(!f.bar->isFloating());
    QCOMPARE(f.bar->parentWidget(), f.dock);
    QCOMPARE(f.bar->geometry(), docked);
    QVERIFY(f.bar->isVisible());
    // Waits with the event loop running, since the window need not be gone yet when the docking
    // call returns.
    QTRY_VERIFY(!window); // the tool window goes
}

// --- toolbar button ---

void ControlsTest::buttonClickRaisesOnClickOnce()
{
    Host host;
    auto *button = new TToolBarButton(&host.window);
    QList<QObject *> senders;
    // The handler keeps the senders and does not just count, so the test can tell both how often
    // OnClick was raised and that the button itself was passed. The right-button click at the end
    // must leave the list at one entry.
    button->OnClick.setHandler([&](QObject *sender) { senders.append(sender); });
    QVERIFY(host.show());

    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QVERIFY(senders.isEmpty()); // the release raises it, not the press
    QTest::mouseRelease(button, Qt::LeftButton, {}, {6, 6});
    QCOMPARE(senders, QList<QObject *>{button});

    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(senders.size(), 1);
}

void ControlsTest::buttonReleaseOutsideRaisesNothing()
{
    Host host;
    auto *button = new TToolBarButton(&host.window);
    int clicks = 0;
    button->OnClick.setHandler([&](QObject *) { ++clicks; });
    QVERIFY(host.show());

    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(button, {40, 5});
    // While the mouse is held outside, the button already looks released. This shows the user that
    // letting go there will do nothing, which the click counter then confirms.
    QCOMPARE(button->look(), TToolBarButton::Look::Flat);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {40, 5});
    QCOMPARE(clicks, 0);

    // The next click is a click of its own, not spoilt by the one released outside.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void ControlsTest::disabledButtonIgnoresMouse()
{
    Host host;
    auto *button = new TToolBarButton(&host.window);
    int clicks = 0;
    button->OnClick.setHandler([&](QObject *) { ++clicks; });
    // Property names are case-sensitive, and Qt's own property is called enabled. The capitalized
    // name has to be a declared property of the control: otherwise setProperty would only store a
    // dynamic value, the button would stay enabled and the click would count.
    button->setProperty("Enabled", false);
    QVERIFY(host.show());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 0);
    QCOMPARE(button->look(), TToolBarButton::Look::Flat);

    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

// The last row covers the fallback: a disabled button without a picture for that state goes on
// showing its ordinary picture.
void ControlsTest::buttonShowsPictureForItsState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hasDisabledPicture");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("enabled") << true << true << QColor(Qt::red);
    QTest::newRow("disabled, with PictureDisabled") << false << true << QColor(Qt::darkGray);
    QTest::newRow("disabled, without PictureDisabled") << false << false << QColor(Qt::red);
}

void ControlsTest::buttonShowsPictureForItsState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hasDisabledPicture);
    QFETCH(QColor, expected);

    TToolBarButton button;
    button.resize(29, 29);
    button.setPicture(filled({21, 21}, Qt::white, Qt::red));
    if (hasDisabledPicture)
        button.setPictureDisabled(filled({21, 21}, Qt::white, Qt::darkGray));
    button.setEnabled(enabled);

    // A picture of 21 pixels in a button of 29 leaves 8, so it is centred at 4. The probe at the
    // centre of that box falls into the coloured block made by filled(), not into the white
    // background around it.
    const QRect picture = button.pictureRect();
    QCOMPARE(picture, QRect(4, 4, 21, 21));
    QCOMPARE(pixel(grabOf(&button), picture.center()), expected);
}

void ControlsTest::pressedButtonTakesDownColours()
{
    Host host;
    auto *button = new TToolBarButton(&host.window);
    button->resize(24, 29);
    QVERIFY(host.show());
    const TButtonAppearance *a = TToolBarStyler::defaults().buttonAppearance();

    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QImage image = grabOf(button);
    QCOMPARE(pixel(image, {0, 0}), a->borderDownColor());
    QCOMPARE(pixel(image, {2, 2}), a->colorDown());

    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
    // After a release inside, the button may still count as being under the mouse and be painted
    // accordingly. The Leave event is sent by hand to bring it back to the flat look; sendEvent
    // delivers it at once, so an event on the stack is enough.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    // Flat: the background shows through.
    QCOMPARE(pixel(grabOf(button), {2, 2}), button->palette().color(QPalette::Window));
}

void ControlsTest::bitmapBackgroundBecomesTransparent_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<int>("alpha");

    // This format has no alpha channel, so the transparent background has to be derived from the
    // picture's own pixels. White is the background to be removed here, and the red block must
    // stay opaque.
    const QImage rgb = filled({16, 16}, Qt::white, Qt::red, QImage::Format_RGB888);
    QTest::newRow("24-bit bitmap, background") << rgb << QPoint(0, 0) << 0;
    QTest::newRow("24-bit bitmap, body") << rgb << QPoint(8, 8) << 255;

    QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8);
    QTest::newRow("palette bitmap, background") << indexed << QPoint(15, 0) << 0;

    // Own alpha: the bottom-left pixel is transparent, so white elsewhere stays opaque.
    QImage alpha(16, 16, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    alpha.setPixelColor(8, 8, Qt::white);
    QTest::newRow("picture with alpha, white body") << alpha << QPoint(8, 8) << 255;
    QTest::newRow("picture with alpha, background") << alpha << QPoint(0, 0) << 0;
}

// An alpha of 0 means that the toolbar shows through at the probed point, 255 that the picture
// covers it. The rows pair background with body, so that neither making everything transparent nor
// leaving the picture alone would pass both.
void ControlsTest::bitmapBackgroundBecomesTransparent()
{
    QFETCH(QImage, picture);
    QFETCH(QPoint, probe);
    QFETCH(int, alpha);
    QCOMPARE(TToolBarButton::withTransparency(picture).pixelColor(probe).alpha(), alpha);
}

// --- separator ---

void ControlsTest::separatorDrawsEtchedLineInItsMiddle()
{
    // In a control of 10 x 23 the dark line is one pixel wide at x = 4, and 3 free pixels at both
    // ends leave 23 - 6 = 17 rows, 3 to 19. The white column right beside it at x = 5 gives the
    // etched look. Rows 2 and 20 are probed as the nearest ones that must stay free.
    TToolBarSeparator separator;
    separator.resize(10, 23);
    separator.setLineColor(QColor(0x808080));
    const QImage image = grabOf(&separator);
    const QRect line = separator.lineRect();
    QCOMPARE(line, QRect(4, 3, 1, 17));
    QCOMPARE(pixel(image, {4, 11}), QColor(0x808080));
    QCOMPARE(pixel(image, {5, 11}), QColor(Qt::white));
    QVERIFY(pixel(image, {4, 2}) != QColor(0x808080));  // 3 px free at the top
    QVERIFY(pixel(image, {4, 20}) != QColor(0x808080)); // and at the bottom
    QCOMPARE(pixel(image, {4, 19}), QColor(0x808080));
}

// --- device pixels ---

namespace {
// An image at a density, painted through a painter moved as a child widget's is in its window.
struct DenseCanvas
{
    QImage image;
    QPainter painter;
    // The image has 180 x 120 device pixels at any scale, which is 60 x 40 logical units at scale
    // 3 and more at the lower ones, so the boxes drawn by the tests fit. The density is set before
    // the painter begins, because the painter takes its scaling from it; the shift is then in
    // logical units.
    DenseCanvas(qreal scale, QPoint origin) : image(QSize(60, 40) * 3, QImage::Format_ARGB32)
    {
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        painter.begin(&image);
        painter.translate(origin);
    }
};

int roundedEdge(qreal v)
{
    return int(std::floor(v + 0.5));
}
} // namespace

void ControlsTest::snappedFramesLieOnWholeDevicePixels_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("origin");
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        QTest::addRow("%g at the origin", scale) << scale << QPoint();
        QTest::addRow("%g moved by 3,5", scale) << scale << QPoint(3, 5);
    }
}

// A box's device pixels lie between its logical edges rounded, halves up, as a child widget's
// do; its frame is round(scale) device pixels on each edge, and boxes side by side share edges.
void ControlsTest::snappedFramesLieOnWholeDevicePixels()
{
    // Worked example for scale 1.5 and origin (3, 5): the left edge is (3 + 2) * 1.5 = 7.5,
    // rounded to 8, and the right edge 16 * 1.5 = 24. The top is 8 * 1.5 = 12 and the bottom 15 *
    // 1.5 = 22.5, rounded to 23. The box is then 16 x 11 device pixels at (8, 12), and its frame
    // is 2 pixels wide.
    QFETCH(qreal, scale);
    QFETCH(QPoint, origin);
    DenseCanvas canvas(scale, origin);
    const PixelSnap snap(&canvas.painter);
    const int line = std::max(1, roundedEdge(scale));
    QCOMPARE(snap.lineWidth(), line);
    const QRect logical(2, 3, 11, 7);
    const QRect box = snap.toDevice(logical);
    QCOMPARE(box.left(), roundedEdge((origin.x() + 2) * scale));
    QCOMPARE(box.top(), roundedEdge((origin.y() + 3) * scale));
    // Left plus width is compared instead of right(), because QRect::right() is the last column
    // inside and one less than the edge. Rounding the edges rather than the width is what lets
    // neighbouring boxes meet without a gap or an overlap, as the next comparison of two such
    // boxes shows.
    QCOMPARE(box.left() + box.width(), roundedEdge((origin.x() + 13) * scale));
    QCOMPARE(box.top() + box.height(), roundedEdge((origin.y() + 10) * scale));
    QCOMPARE(snap.toDevice(QRect(2, 3, 5, 7)).right() + 1, snap.toDevice(QRect(7, 3, 6, 7)).left());
    snap.frame(box, Qt::black);
    canvas.painter.end();

    const QImage &image = canvas.image;
    const auto black = [&image](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
    // Scans from two pixels outside the box to two outside on the other side, so a frame that is
    // too wide or shifted shows up as well. With a box from 8 to 23 and a line of 2, the middle
    // row must be black at 8, 9, 22 and 23 only, the top row from 8 to 23, and the row above it
    // nowhere.
    for (int x = box.left() - 2; x <= box.right() + 2; ++x) {
        const bool inside = x >= box.left() && x <= box.right();
        const bool onSide = inside && (x < box.left() + line || x > box.right() - line);
        QVERIFY2(black(x, box.center().y()) == onSide, qPrintable(QString::number(x)));
        QVERIFY2(black(x, box.top()) == inside, qPrintable(QString::number(x)));
        QVERIFY2(!black(x, box.top() - 1), qPrintable(QString::number(x)));
    }
    for (int y = box.top() - 2; y <= box.bottom() + 2; ++y) {
        const bool inside = y >= box.top() && y <= box.bottom();
        const bool onEdge = inside && (y < box.top() + line || y > box.bottom() - line);
        QVERIFY2(black(box.center().x(), y) == onEdge, qPrintable(QString::number(y)));
    }
}

void ControlsTest::roundedCornersLeaveOutOnlyPixelsOutsideTheFrame_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("leftOut"); // device pixels left out at each corner
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("1.5") << 1.5 << 3;
    QTest::newRow("2") << 2.0 << 6;
}

// The fill of a box with rounded corners of radius 3 keeps every pixel the frame's outer edge
// touches: at scale 1 only the corner pixel itself is left to what lies under the box.
void ControlsTest::roundedCornersLeaveOutOnlyPixelsOutsideTheFrame()
{
    QFETCH(qreal, scale);
    QFETCH(int, leftOut);
    DenseCanvas canvas(scale, QPoint(1, 1));
    const PixelSnap snap(&canvas.painter);
    const QRect box = snap.toDevice(QRect(0, 0, 30, 20));
    const QRegion face = snap.rounded(box, 3);
    const QRegion out = QRegion(box) - face;
    int area = 0;
    // The rectangles of a QRegion do not overlap, so their areas add up to the number of pixels
    // left out. The sum covers four corners: at scale 2 that is 4 * 6 = 24 pixels.
    for (const QRect &r : out)
        area += r.width() * r.height();
    QCOMPARE(area, 4 * leftOut);
    for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        QVERIFY(!face.contains(corner));
    // Besides the corners, the middles of the top and left edges are probed. They must belong to
    // the face, so a fill that is merely shrunk all round would not pass.
    QVERIFY(face.contains(QPoint(box.center().x(), box.top())));
    QVERIFY(face.contains(QPoint(box.left(), box.center().y())));
}

// --- check box ---

void ControlsTest::checkBoxTogglesThenRaisesOnClickOnce_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse click") << false;
    QTest::newRow("space bar") << true;
}

void ControlsTest::checkBoxTogglesThenRaisesOnClickOnce()
{
    QFETCH(bool, byKeyboard);
    Host host;
    auto *box = new TStyledCheckBox(&host.window);
    box->setCaption(u"Vorschauzeile anzeigen?"_s);
    QList<bool> seen; // Checked as the handler finds it
    // The handler notes the checked state at the moment of the call. Seeing true after the first
    // action shows that the box toggles before it raises OnClick, and the length of the list shows
    // that it is raised once per action. A failing QCOMPARE in here returns only from the lambda,
    // but still marks the test as failed.
    box->OnClick.setHandler([&](QObject *sender) {
        QCOMPARE(sender, box);
        seen.append(box->checked());
    });
    QVERIFY(host.show());
    box->setFocus();

    const auto act = [&] {
        if (byKeyboard)
            QTest::keyClick(box, Qt::Key_Space);
        else
            QTest::mouseClick(box, Qt::LeftButton, {}, box->captionRect().center());
    };
    act();
    QCOMPARE(seen, QList<bool>{true});
    act();
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // comma and see three macro arguments.
    QCOMPARE(seen, (QList<bool>{true, false}));
    QVERIFY(!box->checked());
}

void ControlsTest::settingCheckedFromCodeRaisesNothing()
{
    TStyledCheckBox box;
    int clicks = 0;
    box.OnClick.setHandler([&](QObject *) { ++clicks; });
    box.setChecked(true);
    // The second change goes through the property system and the first through the setter, so both
    // ways in are shown to be silent. The final comparison proves that the property write took
    // effect and was not just ignored.
    box.setProperty("Checked", false);
    QCOMPARE(clicks, 0);
    QCOMPARE(box.checked(), false);
}

// A window shows no focus cue until a key is pressed in it; from then on the control with the
// focus shows it, again each time the window is activated. Probed on what the screen shows.
void ControlsTest::checkBoxShowsItsFocusCueOnceTheKeyboardIsUsed()
{
    Host host;
    Host other;
    auto *box = new TStyledCheckBox(&host.window);
    auto *otherBox = new TStyledCheckBox(&other.window);
    for (TStyledCheckBox *b : {box, otherBox})
        b->setCaption(u"Vorschauzeile anzeigen?"_s);
    QVERIFY(other.show());
    QVERIFY(host.show());
    otherBox->setFocus();
    box->setFocus();
    host.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    // Dots of the frame down the left edge of the caption's text.
    const auto cueDots = [](TStyledCheckBox *b) {
        QWidget *w = b->window();
        const QImage shot = w->windowHandle()->screen()->grabWindow(w->winId()).toImage();
        const QRect r = b->focusRect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            n += isDark(pixel(shot, b->mapTo(w, QPoint(r.left(), y)))) ? 1 : 0;
        return n;
    };

    QVERIFY(box->hasFocus());
    QVERIFY(box->focusRect().left() > box->boxRect().right());
    QCoreApplication::processEvents();
    QCOMPARE(cueDots(box), 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->captionRect().center());
    QTest::keyClick(box, Qt::Key_Control);
    QCoreApplication::processEvents();
    QCOMPARE(cueDots(box), 0); // neither a click nor a modifier alone is keyboard use

    QTest::keyClick(box, Qt::Key_Down); // the box does nothing with it
    // Down does not change the box, but it is an ordinary key and switches the cue on for this
    // window. The repaint comes later, so the check waits for it, while the earlier checks for
    // zero process the pending events first.
    QTRY_VERIFY(cueDots(box) > 2);

    other.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other.window));
    QTRY_COMPARE(cueDots(box), 0);
    // The other box has the focus in its own window and still shows no cue, so the switch is kept
    // per window and not for the whole application.
    QVERIFY(otherBox->hasFocus());
    QCOMPARE(cueDots(otherBox), 0); // the key was pressed in the other window

    host.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    QTRY_VERIFY(cueDots(box) > 2);
}

// --- status bar ---

void ControlsTest::lastPanelReachesBarEnd_data()
{
    QTest::addColumn<int>("newWidth");
    QTest::newRow("wider") << 1000;
    QTest::newRow("narrower than the panels' widths") << 420;
}

void ControlsTest::lastPanelReachesBarEnd()
{
    QFETCH(int, newWidth);
    TStyledStatusBar bar;
    bar.panels()->addPanel()->setWidth(350);
    bar.panels()->addPanel()->setWidth(100);
    bar.resize(701, 19);
    const TPanelAppearance *light = TStatusBarStyler::defaults().panelAppearanceLight();
    // The bar is 19 pixels high with rows 0 to 18, so row 9 lies 9/18 of the way down, half-way
    // between the two gradient colours. Callers compare with a tolerance of 6 per probe to allow
    // for rounding in the gradient.
    const QColor middle = mix(light->color(), light->colorTo(), 9 / 18.0);

    const auto check = [&] {
        const int w = bar.width();
        QCOMPARE(bar.panelRect(0), QRect(0, 0, 350, 19));
        // This QRect constructor takes the last pixels inside, not a size. At a width of 701 the
        // last panel runs from 350 to 699 and column 700 is the border. At 420, less than the 350
        // + 100 the panels ask for, it is cut to end at 418.
        QCOMPARE(bar.panelRect(1), QRect(QPoint(350, 0), QPoint(w - 2, 18)));
        const QImage image = grabOf(&bar);
        QVERIFY(near(pixel(image, {w - 2, 9}), middle, 6));
        QCOMPARE(pixel(image, {w - 1, 9}), TStatusBarStyler::defaults().borderColor());
        // Panel 1 starts with its light separator.
        QCOMPARE(pixel(image, {350, 9}), QColor(Qt::white));
        QCOMPARE(pixel(image, {351, 9}), QColor(Qt::white));
        QVERIFY(near(pixel(image, {352, 9}), middle, 6));
    };
    // The same checks run before and after the resize, so positions or an image kept from the old
    // width would be noticed in the second run.
    check();
    bar.resize(newWidth, 19);
    check();
}

// The first three rows hold characters that have a meaning in markup but do not form any, and they
// must appear as written even in a markup panel. The last row gives real markup to a text panel,
// where the tags themselves are to be seen.
void ControlsTest::panelTextShowsMarkupButPlainTextVerbatim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TStatusPanel::TPanelStyle>("style");
    QTest::addColumn<QString>("shown");
    QTest::newRow("less-than sign") << u"a < b"_s << TStatusPanel::psHTML << u"a < b"_s;
    QTest::newRow("unclosed tag-like text") << u"a <b"_s << TStatusPanel::psHTML << u"a <b"_s;
    QTest::newRow("ampersand") << u"Tom & Jerry"_s << TStatusPanel::psHTML << u"Tom & Jerry"_s;
    QTest::newRow("mark-up") << u"x <b>fett</b>"_s << TStatusPanel::psHTML << u"x fett"_s;
    QTest::newRow("mark-up in a text panel") << u"<b>fett</b>"_s << TStatusPanel::psText << u"<b>fett</b>"_s;
}

void ControlsTest::panelTextShowsMarkupButPlainTextVerbatim()
{
    QFETCH(QString, text);
    QFETCH(TStatusPanel::TPanelStyle, style);
    QFETCH(QString, shown);

    TStyledStatusBar bar;
    bar.resize(450, 19);
    TStatusPanel *panel = bar.panels()->addPanel();
    panel->setWidth(450);
    panel->setStyle(style);
    const QRect textBox = bar.panelTextRect(0);
    QCOMPARE(textBox.topLeft(), QPoint(4, 3));
    // The empty panel must have no dark pixels in its text box. Only then do the dark pixels found
    // after setText prove that the text was painted, and not a frame or a separator.
    QCOMPARE(darkPixels(grabOf(&bar), textBox), 0);

    panel->setText(text);
    QCOMPARE(bar.shownText(0), shown);
    QVERIFY(darkPixels(grabOf(&bar), textBox) > 0);
}

void ControlsTest::panelTextIsCutAtPanelEnd()
{
    TStyledStatusBar bar;
    bar.resize(300, 19);
    bar.panels()->addPanel()->setWidth(60);
    bar.panels()->addPanel()->setWidth(100);
    bar.panels()->item(0)->setText(u"Programm: Norvik.Sendra Plus und noch viel mehr"_s);
    const QImage image = grabOf(&bar);
    QVERIFY(darkPixels(image, bar.panelTextRect(0)) > 0);
    // The text is far wider than 60 pixels. The neighbouring panel has no text of its own, so a
    // dark pixel there could only have run over from the first one.
    QCOMPARE(darkPixels(image, bar.panelRect(1)), 0);
}

// 150 panels of the widest a widget may be add up far past int: no panel's box wraps to the left
// of the bar, those past its end are empty, and the bar asks for the widest size.
void ControlsTest::manyWidePanelsStayInsideTheBar()
{
    TStyledStatusBar bar;
    bar.resize(300, 19);
    for (int i = 0; i < 150; ++i)
        bar.panels()->addPanel()->setWidth(QWIDGETSIZE_MAX);
    for (int i = 0; i < 150; ++i) {
        const QRect r = bar.panelRect(i);
        QVERIFY2(r.left() >= 0 && (r.isEmpty() || r.right() < bar.width()),
                 qPrintable(u"panel %1 at %2 to %3"_s.arg(i).arg(r.left()).arg(r.right())));
    }
    // The bar is 300 wide and its last column is the border, so the first panel is cut to 299
    // pixels and nothing is left for the others.
    QCOMPARE(bar.panelRect(0), QRect(0, 0, 299, 19));
    QVERIFY(bar.panelRect(149).isEmpty());
    QCOMPARE(bar.sizeHint().width(), QWIDGETSIZE_MAX);
    // The image itself is not looked at. The call makes the bar paint with panels of extreme
    // widths, most of them empty.
    grabOf(&bar);
}

void ControlsTest::panelDocumentIsRebuiltOnlyWhenItsInputsChange()
{
    TStyledStatusBar bar;
    bar.resize(300, 19);
    TStatusPanel *panel = bar.panels()->addPanel();
    panel->setWidth(150);
    bar.panels()->addPanel()->setText(u"Zwei"_s);
    panel->setText(u"Eins"_s);
    const QRect textBox = bar.panelTextRect(0);
    QVERIFY(darkPixels(grabOf(&bar), textBox) > 0);
    int builds = bar.documentBuilds();
    // One document for each of the two panels, built when first needed. Setting the text and the
    // width of the panels before the first paint has cost no further builds.
    QCOMPARE(builds, 2);

    // Paints with nothing new, and changes the documents do not depend on, build nothing.
    grabOf(&bar);
    bar.resize(400, 19);
    panel->setWidth(120);
    grabOf(&bar);
    QCOMPARE(bar.documentBuilds(), builds);

    // A new text shows at the next paint.
    panel->setText(QString());
    QCOMPARE(darkPixels(grabOf(&bar), bar.panelTextRect(0)), 0);
    QCOMPARE(bar.documentBuilds(), ++builds);
    panel->setText(u"Drei"_s);
    // Asking for the shown text already builds the new document, and the paint after it has to use
    // the same one. Together they add one to the counter, not two.
    QCOMPARE(bar.shownText(0), u"Drei"_s);
    QVERIFY(darkPixels(grabOf(&bar), bar.panelTextRect(0)) > 0);
    QCOMPARE(bar.documentBuilds(), ++builds);

    // The link colour and the tooltip font reach every panel.
    bar.setUrlColor(Qt::red);
    grabOf(&bar);
    // The colour and the font are inputs of both documents, so each of these changes adds two.
    // Counted from the start the number goes 2, 3, 4, 6, 8.
    QCOMPARE(bar.documentBuilds(), builds += 2);
    const QFont tipFont = QApplication::font("QTipLabel");
    QFont bigger = tipFont;
    bigger.setPointSize(tipFont.pointSize() + 4);
    QApplication::setFont(bigger, "QTipLabel");
    grabOf(&bar);
    // The application font is restored before the comparison, because a failing QCOMPARE leaves
    // the function at once and the larger tooltip font would then stay in force for the tests that
    // follow.
    QApplication::setFont(tipFont, "QTipLabel");
    QCOMPARE(bar.documentBuilds(), builds += 2);
}

void ControlsTest::panelMarkupLoadsNoFileImageOrStyleSheet_data()
{
    // %1: a folder holding red.png, a red picture, and red.css, a style sheet that paints red.
    QTest::addColumn<QString>("markup");
    QTest::newRow("image by path") << u"<img src=\"%1/red.png\">"_s;
    QTest::newRow("image by file address") << u"x <img src=\"file://%1/red.png\"> y"_s;
    QTest::newRow("image of a given size") << u"<img src=\"%1/red.png\" width=\"60\" height=\"10\">"_s;
    QTest::newRow("background image")
        << u"<span style=\"background-image: url(%1/red.png)\">xxxxxxxxxxxx</span>"_s;
    QTest::newRow("linked style sheet")
        << u"<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1/red.css\"></head>"
           "<body>xxxxxxxxxxxx</body></html>"_s;
}

void ControlsTest::panelMarkupLoadsNoFileImageOrStyleSheet()
{
    QFETCH(QString, markup);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage red(64, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath(u"red.png"_s)));
    QFile css(dir.filePath(u"red.css"_s));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("body { color: #ff0000; background-color: #ff0000; }");
    // Closing flushes the style sheet to disk. Without it the ordinary document below could find
    // an empty file and the comparison case would fail.
    css.close();
    const QString text = markup.arg(dir.path());

    // An ordinary document would load the file and paint red: the case is a real one.
    QTextDocument ordinary;
    // Without the default margin the content starts at the top left corner of the small sheet,
    // which keeps the picture or the coloured text inside the 200 x 40 pixels that are counted.
    ordinary.setDocumentMargin(0);
    ordinary.setHtml(text);
    QImage sheet(200, 40, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The painter lives in a block of its own, so painting has ended before the pixels are
        // read.
        QPainter p(&sheet);
        ordinary.drawContents(&p);
    }
    QVERIFY(redPixels(sheet) > 20);

    TStyledStatusBar bar;
    bar.resize(300, 19);
    TStatusPanel *panel = bar.panels()->addPanel();
    panel->setWidth(300);
    panel->setText(text);
    QCOMPARE(redPixels(grabOf(&bar)), 0);
}

void ControlsTest::verbatimTextShowsInAMarkupPanelAsInAPlainOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ordinary") << u"Programm: Norvik.Sendra Plus"_s;
    QTest::newRow("tags") << u"Modul <b>fett</b> <i>kursiv"_s;
    QTest::newRow("entities") << u"Programm: &amp; &lt;b&gt; &#65; &nbsp;"_s;
    QTest::newRow("entity for less-than alone") << u"&lt;"_s;
    QTest::newRow("blanks and tabs kept") << u"  <u>a</u>   b\tc  "_s;
    QTest::newRow("image tag") << u"<img src=\"bild.png\">"_s;
    QTest::newRow("huge font") << u"<span style=\"font-size:200pt\">Riesig</span>"_s;
    QTest::newRow("quotes") << u"<p title=\"'\">\"x\"</p>"_s;
    QTest::newRow("empty") << QString();
}

void ControlsTest::verbatimTextShowsInAMarkupPanelAsInAPlainOne()
{
    QFETCH(QString, text);
    const QString written = TStatusPanel::verbatim(text);
    // Text that Qt does not take for rich text must come back from verbatim() unchanged. Other
    // text may be rewritten, and is then judged by what the panel shows.
    if (!Qt::mightBeRichText(text))
        QCOMPARE(written, text);

    TStyledStatusBar markup, plain;
    for (TStyledStatusBar *bar : {&markup, &plain}) {
        bar->resize(400, 19);
        bar->panels()->addPanel()->setWidth(400);
    }
    markup.panels()->item(0)->setText(written);
    plain.panels()->item(0)->setStyle(TStatusPanel::psText);
    plain.panels()->item(0)->setText(text);
    QCOMPARE(markup.shownText(0), text);
    QCOMPARE(plain.shownText(0), text);
    // Comparing the whole images is stricter than comparing the shown text: spacing, font and
    // position must agree as well, so a tag or blank that took effect would make a difference.
    QCOMPARE(grabOf(&markup), grabOf(&plain));
}

// --- smooth label ---

void ControlsTest::labelTextShadesFromTopColourToBottomColour()
{
    TSmoothLabel label;
    label.resize(300, 60);
    label.caption()->setText(u"IIII"_s);
    label.caption()->font()->setSize(30);
    label.caption()->setColorStart(QColor(0xA0A0A4));
    label.caption()->setColorEnd(QColor(0x004040));
    const QRect box = label.textRect();
    QCOMPARE(box.left(), 0);
    QVERIFY(qAbs(box.center().y() - label.rect().center().y()) <= 1);

    const QImage image = grabOf(&label);
    // The top right corner is far away from the short text at the left and serves as the
    // background colour that ink is told apart from.
    const QColor background = pixel(image, {299, 0});
    // The first column of ink, its topmost and bottommost fully covered pixels.
    for (int x = 0; x < 40; ++x) {
        int top = -1, bottom = -1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (near(pixel(image, {x, y}), background, 40))
                continue;
            if (top < 0)
                top = y;
            bottom = y;
        }
        // Columns without ink, or with less than about 10 rows of it, are passed over. The letters
        // are upright strokes, so a column through one of them gives a long run whose top and
        // bottom show the two ends of the shading.
        if (top < 0 || bottom - top < 10)
            continue;
        // The samples are taken one pixel further in from the left, top and bottom of the stroke,
        // because its outermost pixels are blended with the background by antialiasing and would
        // distort the colours.
        const QColor upper = pixel(image, {x + 1, top + 1});
        const QColor lower = pixel(image, {x + 1, bottom - 1});
        QVERIFY2(upper.lightness() > lower.lightness() + 40, "the text darkens from top to bottom");
        const auto distance = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        };
        const QColor start = label.caption()->colorStart();
        const QColor end = label.caption()->colorEnd();
        QVERIFY(distance(upper, start) < distance(lower, start));
        QVERIFY(distance(lower, end) < distance(upper, end));
        // One stroke is enough, so the test ends here. Falling out of the loop means that no
        // suitable column was found among the first 40, which counts as a failure and not as a
        // pass.
        return;
    }
    QFAIL("no ink found at the left edge");
}

void ControlsTest::transparentLabelPaintsNoFill_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("transparent") << true << QColor(Qt::red);
    QTest::newRow("opaque") << false << QColor(Qt::white);
}

void ControlsTest::transparentLabelPaintsNoFill()
{
    QFETCH(bool, transparent);
    QFETCH(QColor, expected);
    QWidget parent;
    parent.resize(200, 40);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Qt::red);
    parent.setPalette(pal);
    auto *label = new TSmoothLabel(&parent);
    label->setGeometry(0, 0, 200, 40);
    label->caption()->setText(u"Ab"_s);
    label->fill()->setColor(Qt::white);
    label->fill()->setColorTo(Qt::white);
    label->setTransparent(transparent);
    // The point lies well to the right of the two letters, so it shows either the white fill of
    // the label or the red of the parent behind it.
    QCOMPARE(pixel(grabOf(&parent), {150, 20}), expected);
}

// --- pager ---

void ControlsTest::captionTextIsCentredButNeverLeftOf100_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("centred");
    QTest::newRow("window width") << 709 << u"Fendrik"_s << true;
    QTest::newRow("maximized") << 1200 << u"Fendrik"_s << true;
    // In a strip of 200 pixels any centred text would start left of 100, so the minimum applies
    // here too, although the text is short.
    QTest::newRow("narrow strip") << 200 << u"Fendrik"_s << false;
    QTest::newRow("long text")
        << 709
        << u"Fendrik - Arbeiten mit Talvor Komponenten, ein Beispielprogramm mit einem langen Titel, der kaum in die Leiste passt"_s
        << false;
}

void ControlsTest::captionTextIsCentredButNeverLeftOf100()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(bool, centred);

    QWidget window;
    auto *pager = new TToolBarPager(&window);
    pager->setGeometry(0, 0, width, 585);
    pager->caption()->setCaption(text);

    const QRect r = pager->captionTextRect();
    // The sum left + right + 1 is twice the centre of the box, which avoids halves. A text 50 wide
    // in a strip of 709 starts at 329 and ends at 378; the sum is 708 and the difference of 1 is
    // what the integer division leaves.
    QVERIFY(r.left() >= TToolBarPager::CaptionTextMinLeft);
    if (centred)
        QVERIFY(qAbs(r.left() + r.right() + 1 - width) <= 1);
    else
        QCOMPARE(r.left(), TToolBarPager::CaptionTextMinLeft);
    QVERIFY(qAbs(r.center().y() - pager->captionRect().center().y()) <= 1);

    // The ink starts where the box says: the first blue pixel of the strip.
    const QImage image = grabOf(pager);
    const QRect clip = pager->captionTextClipRect();
    int firstInk = -1;
    // Goes column by column from the left and stops at the first one with a clearly blue pixel. If
    // there is none, firstInk stays at -1 and the check after the loop fails. Up to 3 pixels are
    // allowed for the blank space in front of the first letter.
    for (int x = clip.left(); x <= clip.right() && firstInk < 0; ++x) {
        for (int y = clip.top(); y <= clip.bottom(); ++y) {
            const QColor c = pixel(image, {x, y});
            if (c.blue() > c.red() + 60) {
                firstInk = x;
                break;
            }
        }
    }
    QVERIFY(firstInk >= r.left());
    QVERIFY(firstInk <= r.left() + 3);
}

void ControlsTest::tabsAreMeasuredAgainOnlyWhenTheirInputsChange()
{
    TToolBarPager pager;
    pager.resize(400, 120);
    auto *first = new TPagerPage(&pager);
    first->setCaption(u"Eins"_s);
    auto *second = new TPagerPage(&pager);
    second->setCaption(u"Zwei"_s);
    pager.loaded();
    const QRect area = pager.tabAreaRect();
    const QRect one = pager.tabRect(0);
    QCOMPARE(one.left(), area.left());
    QCOMPARE(pager.tabRect(1).left(), one.right() + 1);
    grabOf(&pager);
    // Taken after the first paint, when the tabs have been measured. Another paint and a hit test
    // must be served from the stored measurements; the longer caption then costs exactly one new
    // measurement, although several rectangles are asked for.
    int measures = pager.tabMeasures();
    grabOf(&pager);
    QCOMPARE(pager.tabAt(pager.tabRect(1).center()), 1);
    QCOMPARE(pager.tabMeasures(), measures);

    // A longer caption widens its tab and pushes the next one on.
    first->setCaption(u"Eins und mehr"_s);
    QVERIFY(pager.tabRect(0).width() > one.width());
    QCOMPARE(pager.tabRect(1).left(), pager.tabRect(0).right() + 1);
    QCOMPARE(pager.tabMeasures(), ++measures);

    // The page margin moves the tabs; a narrower pager cuts them at the tab area's end.
    pager.setPageLeftMargin(10);
    QCOMPARE(pager.tabRect(0).left(), area.left() + 10);
    // The new width puts the end of the pager in the middle of the second tab, so that tab must be
    // cut to end with the tab area.
    pager.resize(pager.tabRect(1).center().x(), 120);
    QCOMPARE(pager.tabRect(1).right(), pager.tabAreaRect().right());

    // A bigger tab font from a styler widens the tabs.
    const int before = pager.tabRect(0).width();
    TToolBarStyler styler;
    styler.tabAppearance()->font()->setSize(14);
    pager.setToolBarStyler(&styler);
    QVERIFY(pager.tabRect(0).width() > before);

    // Pages that come and go take their tabs with them.
    delete first;
    // With the first page deleted, the former second one moves to index 0 and starts at the page
    // margin. An index without a page gives a null rectangle, and adding a page makes index 1
    // valid again.
    QCOMPARE(pager.tabRect(0).left(), area.left() + 10);
    QVERIFY(pager.tabRect(1).isNull());
    new TPagerPage(&pager);
    QVERIFY(!pager.tabRect(1).isNull());
}

void ControlsTest::captionButtonsActOnTheWindow_data()
{
    QTest::addColumn<TToolBarPager::TCaptionButton>("button");
    QTest::newRow("minimize") << TToolBarPager::cbMinimize;
    QTest::newRow("maximize") << TToolBarPager::cbMaximize;
    QTest::newRow("close") << TToolBarPager::cbClose;
}

void ControlsTest::captionButtonsActOnTheWindow()
{
    QFETCH(TToolBarPager::TCaptionButton, button);
    Host host({709, 588});
    auto *pager = new TToolBarPager(&host.window);
    pager->setGeometry(0, 0, 709, 585);
    QVERIFY(host.show());

    const QRect close = pager->captionButtonRect(TToolBarPager::cbClose);
    // The buttons are 16 pixels square and the last one ends 6 pixels before the right side: 709 -
    // 6 - 16 = 687. The others follow to the left in steps of 18, 16 for the button and 2 for the
    // gap, at 669 and 651.
    QCOMPARE(close, QRect(709 - 6 - 16, 4, 16, 16));
    QCOMPARE(pager->captionButtonRect(TToolBarPager::cbMaximize), close.translated(-18, 0));
    QCOMPARE(pager->captionButtonRect(TToolBarPager::cbMinimize), close.translated(-36, 0));
    QCOMPARE(pager->captionGlyph(TToolBarPager::cbMaximize), TToolBarPager::Glyph::Maximize);

    // A press on the button and a release beside it does nothing.
    const QRect r = pager->captionButtonRect(button);
    QTest::mousePress(pager, Qt::LeftButton, {}, r.center());
    // The centre of the button is at y = 11, so the release 20 pixels further down is clearly
    // outside it. As with the toolbar buttons, a press alone does not act.
    QTest::mouseRelease(pager, Qt::LeftButton, {}, r.center() + QPoint(0, 20));
    QVERIFY(host.window.isVisible());
    QCOMPARE(host.window.windowState(), Qt::WindowNoState);

    QTest::mouseClick(pager, Qt::LeftButton, {}, r.center());
    switch (button) {
    case TToolBarPager::cbMinimize:
        QTRY_VERIFY(host.window.isMinimized());
        break;
    case TToolBarPager::cbMaximize:
        QTRY_VERIFY(host.window.isMaximized());
        // While the window is maximized the same button offers the way back, so its glyph changes
        // and a second click must restore the window. The window state may change with a delay,
        // hence the waiting checks.
        QCOMPARE(pager->captionGlyph(TToolBarPager::cbMaximize), TToolBarPager::Glyph::Restore);
        QTest::mouseClick(pager, Qt::LeftButton, {}, pager->captionButtonRect(button).center());
        QTRY_VERIFY(!host.window.isMaximized());
        break;
    case TToolBarPager::cbClose:
        QTRY_VERIFY(!host.window.isVisible());
        break;
    }
}

void ControlsTest::draggingTheCaptionMovesTheWindow_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("moves");
    QTest::newRow("caption text") << u"text"_s << true;
    QTest::newRow("caption button") << u"button"_s << false;
    QTest::newRow("tab strip") << u"tabs"_s << false;
}

void ControlsTest::draggingTheCaptionMovesTheWindow()
{
    QFETCH(QString, where);
    QFETCH(bool, moves);
    Host host({709, 588});
    auto *pager = new TToolBarPager(&host.window);
    pager->setGeometry(0, 0, 709, 585);
    pager->caption()->setCaption(u"Fendrik"_s);
    host.window.move(50, 40);
    QVERIFY(host.show());
    // The position is read back after showing the window and not assumed to be (50, 40), because
    // the window system may place it differently.
    const QPoint start = host.window.pos();

    const QPoint from = where == u"text"_s     ? pager->captionTextRect().center()
                        : where == u"button"_s ? pager->captionButtonRect(TToolBarPager::cbMinimize).center()
                                               : QPoint(400, pager->tabStripRect().center().y());
    const QPoint delta(30, 20);
    QTest::mousePress(pager, Qt::LeftButton, {}, from);
    QTest::mouseMove(pager, from + delta);
    // The distance of 30 and 20 pixels also leaves the 16-pixel caption button, so in that row the
    // release lands outside it. The last check of the window state makes sure that the drag did
    // not minimize the window.
    QTest::mouseRelease(pager, Qt::LeftButton, {}, from + delta);
    if (moves)
        QTRY_COMPARE(host.window.pos(), start + delta);
    else
        QCOMPARE(host.window.pos(), start);
    QCOMPARE(host.window.windowState(), Qt::WindowNoState);
}

void ControlsTest::systemMenuEnablesEntriesForWindowState_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QList<bool>>("enabled"); // Restore, Move, Size, Minimize, Maximize, Close
    QTest::newRow("normal") << false << QList<bool>{false, true, true, true, true, true};
    QTest::newRow("maximized") << true << QList<bool>{true, false, false, true, false, true};
}

void ControlsTest::systemMenuEnablesEntriesForWindowState()
{
    QFETCH(bool, maximized);
    QFETCH(QList<bool>, enabled);
    Host host;
    auto *pager = new TToolBarPager(&host.window);
    pager->setGeometry(0, 0, 400, 200);
    QVERIFY(host.show());
    if (maximized) {
        host.window.showMaximized();
        QTRY_VERIFY(host.window.isMaximized());
    }

    SystemMenu *menu = pager->systemMenu();
    // Brings the entries in line with the present window state before they are examined, as the
    // menu is not opened in this test.
    menu->updateEntries();
    const QStringList texts{u"Wiederherstellen"_s, u"Verschieben"_s, u"Größe ändern"_s,
                            u"Minimieren"_s,       u"Maximieren"_s,  u"Schließen"_s};
    // The entry number is the index into both lists, so texts and the enabled column must keep the
    // order of SystemMenu::Entry.
    for (int e = 0; e < SystemMenu::EntryCount; ++e) {
        QCOMPARE(menu->entry(SystemMenu::Entry(e))->text(), texts.at(e));
        QCOMPARE(menu->entry(SystemMenu::Entry(e))->isEnabled(), enabled.at(e));
    }

    // Uses the entry that fits the state, Restore for a maximized window and Maximize for a normal
    // one, and expects the opposite state afterwards. Close comes last because it hides the
    // window.
    menu->entry(maximized ? SystemMenu::Restore : SystemMenu::Maximize)->trigger();
    QTRY_COMPARE(host.window.isMaximized(), !maximized);
    menu->entry(SystemMenu::Close)->trigger();
    QTRY_VERIFY(!host.window.isVisible());
}

void ControlsTest::systemMenuMoveFollowsTheMouseUntilAClick()
{
    Host host;
    auto *pager = new TToolBarPager(&host.window);
    pager->setGeometry(0, 0, 400, 200);
    host.window.move(60, 60);
    QVERIFY(host.show());
    const QPoint start = host.window.pos();
    const QPoint at(200, 100);
    // The cursor is placed before the entry is triggered, so that the move starts from a known
    // point. The mouse then goes 25 to the right and 15 down, and the window must have moved by
    // the same amount.
    QCursor::setPos(pager->mapToGlobal(at));

    // Where the window system cannot move the window, it follows the mouse until a click.
    pager->systemMenu()->entry(SystemMenu::Move)->trigger();
    QTest::mouseMove(pager, at + QPoint(25, 15));
    QTRY_COMPARE(host.window.pos(), start + QPoint(25, 15));
    // The window has moved under the cursor, so the local position is worked out from the cursor
    // again. After this click the window is released: another 40 pixels of mouse movement must
    // leave it where it was placed.
    QTest::mouseClick(pager, Qt::LeftButton, {}, pager->mapFromGlobal(QCursor::pos()));
    const QPoint placed = host.window.pos();
    QTest::mouseMove(pager, pager->mapFromGlobal(QCursor::pos()) + QPoint(40, 0));
    QCOMPARE(host.window.pos(), placed);
}

// Supplies a main function that creates a QApplication and runs the test class. The include after
// it brings in the meta-object code, which is needed here because the class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
