// How the list looks under other palettes: the program's own scheme stays as it is, a list that
// follows the palette keeps its text readable on every background it draws, probed on grabs at
// the places the list's geometry gives.
#include "mainform.h"
#include "support/pixelprobe.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistappearance_p.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include <memory>

using Zarvel::contrastRatio;
using Zarvel::GroupListAppearance;
using Zarvel::GroupListGeometry;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListColumns;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;
using namespace probe;

namespace {
// Base, AlternateBase, Button and Mid are four different greys here, so a probe that finds one of
// them cannot mistake it for another. Setting a role without naming a colour group sets it for
// active, inactive and disabled alike, so the result does not hang on which window is active.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
    // Light blue on white text reads at 3.7:1 only: the list must not take it as it is.
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    return p;
}

// Base, AlternateBase and Button are all black, so here only Mid and Highlight tell one drawn part
// from another. The selection turns the contrast round: black text on a bright ground, where the
// other rows have white on black.
QPalette highContrastPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::AlternateBase, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Mid, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, Qt::yellow);
    return p;
}

QPalette lightPalette()
{
    // This constructor derives the remaining roles, Mid among them, from the one button colour.
    // The tests therefore read the expected colours back from the palette instead of repeating
    // numbers.
    QPalette p(QColor(0xEF, 0xEF, 0xEF));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The strongest ink in area against the background each line of it has at x = backgroundX:
// glyph stems reach the text's full colour, so this is the text's contrast.
qreal inkContrast(const QImage &image, const QRect &area, int backgroundX)
{
    // 1 is the ratio of two equal colours, so an area with no ink, or an empty one, yields 1 and
    // fails a contrast check instead of passing unnoticed.
    qreal best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // backgroundX must be clear of text on every line of the area. If it hit a glyph, the
        // plain background round the letters would be measured as the ink.
        const QColor background = pixel(image, QPoint(backgroundX, y));
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(pixel(image, QPoint(x, y)), background));
    }
    return best;
}
} // namespace

// The palette tests build their list with makeList, ask its geometry where a part lies and read
// the pixels there. Expected places thus move with the layout, while expected colours come from
// the palette under test.
class TestListAppearance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Qt Test calls the slot with the _data suffix first and then runs the test once for each row
    // it added, with cleanup after each run.
    void theProgramsListKeepsItsOwnSchemeUnderADarkPalette_data();
    void theProgramsListKeepsItsOwnSchemeUnderADarkPalette();
    void aListFollowingThePaletteDrawsInItsColours_data();
    void aListFollowingThePaletteDrawsInItsColours();
    void textReadsOnEveryBackgroundOfAListFollowingThePalette_data();
    void textReadsOnEveryBackgroundOfAListFollowingThePalette();
    void aNewPaletteShowsAtOnceAndTheOwnSchemeComesBack();
    void aLargerFontGrowsTheRowsOnlyOfAListFollowingThePalette();

private:
    // A list of every cell kind: text, progress at each level, a done box, a preview line.
    void makeList(const QPalette &palette);
    // The reference lives inside m_list, so it must not be kept past cleanup or another makeList.
    const GroupListGeometry &geo() const { return TGroupListPrivate::get(m_list.get())->geometry; }
    // Counts within the first group only, and the group's own line is not among them: row(0) is
    // "Hull", not "Hold".
    PGLItem row(int index) const { return m_list->groupAt(0)->rowAt(index); }
    QRect rowRect(PGLItem node) const { return geo().rowOf(node).rect; }
    QRect cell(int index, int column) const { return geo().cellRect(rowRect(row(index)), column); }
    // Paints the viewport afresh for the call, so it shows the right colours even if the list
    // never asked for a repaint. Use grabScreen where the repaint itself is being tested.
    QImage grab() const { return m_list->viewport()->grab().toImage(); }
    // What the screen shows: only what was repainted is new.
    QImage grabScreen() const
    {
        // The window's image also holds what surrounds the viewport, hence the offset.
        // QImage::copy counts in device pixels, so at a ratio of 2 an origin of (1, 25) becomes
        // (2, 50), and the size doubles too.
        const QImage whole = m_list->windowHandle()->screen()->grabWindow(m_list->winId()).toImage();
        const QPoint origin = m_list->viewport()->mapTo(m_list.get(), QPoint());
        return whole.copy(
            QRect(origin * whole.devicePixelRatio(), m_list->viewport()->size() * whole.devicePixelRatio()));
    }

    std::unique_ptr<TApplication> m_app;
    // Null outside a test that has called makeList, and the helpers above dereference it
    // unchecked. Declared after m_app, so it is destroyed first.
    std::unique_ptr<TGroupList> m_list;
};

void TestListAppearance::initTestCase()
{
    m_app = std::make_unique<TApplication>();
    m_app->initialize();
    m_app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
}

void TestListAppearance::cleanup()
{
    // Qt Test runs this after a failed test too, so an early return out of a failed check leaves
    // no dark application palette to the next test. The list goes first and does not have to take
    // in the palette change.
    m_list.reset();
    QApplication::setPalette(QPalette());
}

void TestListAppearance::makeList(const QPalette &palette)
{
    m_list = std::make_unique<TGroupList>();
    m_list->setPalette(palette);
    m_list->setFollowPalette(true);
    // Column 0 stays without a caption, and a row's texts start at column 1. For the first row
    // that puts "Hull" in column 1, "65" in the progress column 2, "1" as a tick in column 3 and
    // "Holl" in column 4.
    TGroupListColumns *columns = m_list->columns();
    columns->append();
    columns->append()->setCaption(u"Name"_s);
    TGroupListColumn *progress = columns->append();
    progress->setCaption(u"Progress"_s);
    progress->setColumnType(TGroupListColumn::ctProgress);
    progress->setWidth(100);
    TGroupListColumn *done = columns->append();
    done->setCaption(u"Done"_s);
    done->setColumnType(TGroupListColumn::ctCheckBox);
    columns->append()->setCaption(u"Notes"_s);
    m_list->setGroupShowCount(true);
    m_list->setGroupItemHeight(34);
    // The selected row is probed for its Highlight colour, which must not depend on the list
    // having the focus.
    m_list->setHideSelection(false);
    TListGroup *group = m_list->addGroup(u"Hold"_s);
    // Each bar reaches under its centred text.
    m_list->addRow(group, {u"Hull"_s, u"65"_s, u"1"_s, u"Holl"_s});
    m_list->addRow(group, {u"Hill"_s, u"85"_s, u"0"_s, u"Hell"_s});
    m_list->addRow(group, {u"Hall"_s, u"95"_s, u"1"_s, u"Hilt"_s});
    m_list->addRow(group, {u"Hell"_s, u"100"_s, u"0"_s, u"Halt"_s});
    m_list->previewSettings()->setColumn(4);
    m_list->previewSettings()->setActive(true);
    m_list->selectNode(row(1));
    // The width has to leave free space right of the last column, where the row backgrounds are
    // probed, and the height has to show the group with all four rows, since a grab holds only
    // what is visible.
    m_list->resize(420, 420);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
}

void TestListAppearance::theProgramsListKeepsItsOwnSchemeUnderADarkPalette_data()
{
    QTest::addColumn<bool>("beforeTheForm");
    QTest::newRow("dark palette before the form loads") << true;
    QTest::newRow("dark palette while the form is shown") << false;
}

// Takes a reference picture under the default palette, then compares a second form pixel by pixel
// after the dark palette was set, either before that form was made or while it was already on
// screen.
void TestListAppearance::theProgramsListKeepsItsOwnSchemeUnderADarkPalette()
{
    QFETCH(bool, beforeTheForm);
    QImage plain;
    {
        // The block destroys this form before the palette changes, so the two forms never exist
        // side by side.
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        plain = form.GroupList1->grab().toImage();
    }
    if (beforeTheForm)
        QApplication::setPalette(darkPalette());
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (!beforeTheForm)
        QApplication::setPalette(darkPalette());
    QVERIFY(!form.GroupList1->followPalette());
    const QImage dark = form.GroupList1->grab().toImage();
    // Checked before the loop, which reads both images at the same coordinates and would run
    // outside the smaller one.
    QCOMPARE(dark.size(), plain.size());
    int differing = 0;
    for (int y = 0; y < dark.height(); ++y)
        for (int x = 0; x < dark.width(); ++x)
            differing += dark.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    QCOMPARE(differing, 0);
}

void TestListAppearance::aListFollowingThePaletteDrawsInItsColours_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("high contrast") << highContrastPalette();
}

void TestListAppearance::aListFollowingThePaletteDrawsInItsColours()
{
    QFETCH(QPalette, palette);
    makeList(palette);
    const QImage image = grab();
    const QRect group = rowRect(m_list->groupAt(0)->node());
    const QRect plain = rowRect(row(0));
    const QRect selected = rowRect(row(1));
    // Right of the last column: the row's own background.
    const int x = plain.right() - 5;
    QCOMPARE(pixel(image, {x, plain.top() + 5}).rgb(), palette.color(QPalette::Base).rgb());
    QCOMPARE(pixel(image, {x, group.top() + 5}).rgb(), palette.color(QPalette::AlternateBase).rgb());
    // The selection's background has to be the palette's Highlight unaltered, so if the palette's
    // own text colour is too weak on it, the text is what must change.
    QCOMPARE(pixel(image, {x, selected.top() + 5}).rgb(), palette.color(QPalette::Highlight).rgb());
    // QRect::bottom() is the last line inside the rectangle, so the separators belong to the row
    // above them: a row at top 34 and 20 high has its line at 53.
    QCOMPARE(pixel(image, {x, group.bottom()}).rgb(), palette.color(QPalette::Mid).rgb());
    QCOMPARE(pixel(image, {x, plain.bottom()}).rgb(), palette.color(QPalette::Button).rgb());
    const QRect name = cell(0, 1);
    QCOMPARE(pixel(image, geo().cellEndLine(name).center()).rgb(), palette.color(QPalette::Button).rgb());
    // The frame round the list.
    QCOMPARE(pixel(m_list->grab().toImage(), {0, m_list->height() / 2}).rgb(),
             palette.color(QPalette::Mid).rgb());

    // The bars keep their level's hue: more red than green at the full level, the reverse below 70.
    const QColor low = pixel(image, geo().progressBarRect(cell(0, 2), 65).center() + QPoint(-20, 0));
    // The probes must miss the centred text. A bar at 65 has its middle left of the cell's middle
    // already, while at 100 the two coincide, so this one steps further aside.
    const QColor full = pixel(image, geo().progressBarRect(cell(3, 2), 100).center() + QPoint(-30, 0));
    QVERIFY2(low.green() > low.red(), qPrintable(low.name()));
    QVERIFY2(full.red() > full.green(), qPrintable(full.name()));

    // The done box is the style's, the same size as the geometry's, ticked or not.
    const QRect box = geo().fullCheckBoxRect(cell(0, 3));
    QCOMPARE(box.width(), m_list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_list.get()));
    // Row 3 is unticked and, like row 0, not selected, so both boxes stand on the same background
    // and only the tick can differ. Row 1 is unticked too, but its selection colour could show as
    // a difference.
    const QRect unticked = geo().fullCheckBoxRect(cell(3, 3));
    int differing = 0;
    for (int dy = 0; dy < box.height(); ++dy)
        for (int dx = 0; dx < box.width(); ++dx)
            differing += pixel(image, box.topLeft() + QPoint(dx, dy)) !=
                                 pixel(image, unticked.topLeft() + QPoint(dx, dy))
                             ? 1
                             : 0;
    // Asks for more than four pixels, so that one or two stray ones do not pass for a tick.
    QVERIFY(differing > 4);
}

void TestListAppearance::textReadsOnEveryBackgroundOfAListFollowingThePalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("high contrast") << highContrastPalette();
}

void TestListAppearance::textReadsOnEveryBackgroundOfAListFollowingThePalette()
{
    QFETCH(QPalette, palette);
    makeList(palette);
    const QImage image = grab();
    struct Place
    {
        const char *what;
        QRect area;
        // A column inside the same background as the text but free of ink, as inkContrast needs
        // it.
        int backgroundX;
    };
    QList<Place> places;
    // Row 1 is selected.
    for (int i = 0; i < 4; ++i) {
        // The inset of 2 keeps the cell's end line out of the area, where it would count as ink.
        // The names are four letters long, so the right end of the cell is free for the
        // background.
        const QRect name = cell(i, 1);
        places.append({"text", name.adjusted(2, 2, -2, -2), name.right() - 2});
        // The text over its bar, against the bar at the text's left end.
        const QRect progress = cell(i, 2);
        // Must stay within the bar at every level, or the cell's background beside it would count
        // as ink. In a cell 100 wide from x = 0 the centre is 49 and the area runs from 35 to 62,
        // which the bar at 65 still has to cover.
        const QRect text(progress.center().x() - 14, progress.top() + 3, 28, progress.height() - 6);
        places.append({"progress", text, geo().progressBarRect(progress, 100).left() + 1});
        const QRect preview = geo().previewTextRect(rowRect(row(i)));
        // Keeps just the first 40 pixels of the preview line, whatever its width, and takes the
        // background at 100, well past a four-letter text.
        places.append({"preview", preview.adjusted(0, 0, -preview.width() + 40, 0), preview.left() + 100});
    }
    const QRect group = rowRect(m_list->groupAt(0)->node());
    const TListGroup &g = *m_list->groupAt(0);
    places.append({"group caption", geo().captionRect(group, g), group.center().x()});
    places.append({"group count", geo().countRect(group, g), group.center().x()});
    for (const Place &place : places) {
        const qreal contrast = inkContrast(image, place.area, place.backgroundX);
        QVERIFY2(contrast >= GroupListAppearance::MinTextContrast,
                 qPrintable(u"%1 at %2,%3: %4:1"_s.arg(QString::fromLatin1(place.what))
                                .arg(place.area.x())
                                .arg(place.area.y())
                                .arg(contrast, 0, 'f', 2)));
    }
    // The header is a widget of its own and is missing from the viewport's grab. Section 1 is
    // probed because column 0 has no caption and so no ink.
    const QImage header = m_list->header()->grab().toImage();
    const QRect section = geo().sectionRect(1);
    QVERIFY(inkContrast(header, geo().headerCaptionRect(section, false), section.left() + 1) >=
            GroupListAppearance::MinTextContrast);
}

void TestListAppearance::aNewPaletteShowsAtOnceAndTheOwnSchemeComesBack()
{
    makeList(lightPalette());
    // Worked out once and used throughout, which holds because only colours change in this test
    // and the row stays where it is.
    const QPoint p(rowRect(row(0)).right() - 5, rowRect(row(0)).top() + 5);
    QTRY_COMPARE(pixel(grabScreen(), p), QColor(Qt::white));
    m_list->setPalette(darkPalette());
    QTRY_COMPARE(pixel(grabScreen(), p), darkPalette().color(QPalette::Base));
    m_list->setFollowPalette(false);
    QTRY_COMPARE(pixel(grabScreen(), p), m_list->color());
    // The frame's own grey is back as well. QColor ignores the alpha of a plain number, so
    // 0xA0A0A0 is opaque.
    QCOMPARE(pixel(m_list->grab().toImage(), {0, m_list->height() / 2}), QColor(0xA0A0A0));
    // Once the list no longer follows the palette, a new one must leave its row colour alone. Base
    // is black in this palette, so taking it over would show.
    m_list->setPalette(highContrastPalette());
    QTRY_COMPARE(pixel(grabScreen(), p), m_list->color());
}

void TestListAppearance::aLargerFontGrowsTheRowsOnlyOfAListFollowingThePalette()
{
    makeList(lightPalette());
    // Without the preview line the row's height comes from the row's text alone, which gives the
    // 20 below as a baseline.
    m_list->previewSettings()->setActive(false);
    QCOMPARE(rowRect(row(0)).height(), 20);
    QFont large = m_list->font();
    // A pixel size makes the font equally large whatever the screen's resolution.
    large.setPixelSize(30);
    m_list->setFont(large);
    const int text = QFontMetrics(large).height();
    QVERIFY(rowRect(row(0)).height() >= text + 4);
    const QRect group = rowRect(m_list->groupAt(0)->node());
    // The group height was set to 34, which a font of 30 pixels can outgrow. A caption centred in
    // too low a row would begin above the row's top.
    QVERIFY(geo().captionRect(group, *m_list->groupAt(0)).top() >= group.top());
    // The rows below moved with it, and the scroll range follows.
    QCOMPARE(rowRect(row(1)).top(), rowRect(row(0)).bottom() + 1);
    // Retried because the scroll bar may be brought up to date only once events are processed. The
    // cast is there because QCOMPARE wants both sides of one type.
    QTRY_COMPARE(m_list->verticalScrollBar()->maximum(), int(geo().scrollRange()));
    m_list->setFollowPalette(false);
    // The large font is still set here: the list's own scheme keeps its row height regardless of
    // it.
    QCOMPARE(rowRect(row(0)).height(), 20);
}

// Creates the QApplication before the test object, so widgets can be made in every slot. The moc
// include after it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestListAppearance)
#include "tst_listappearance.moc"
