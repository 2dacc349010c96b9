// What the module list draws, probed on a grab of the real window after start-up at the
// places the list's own geometry gives.
#include "mainform.h"
#include "support/pixelprobe.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/listerror.h>
#include <zarvel/list/private/fittedtext_p.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/grouplistpainter_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <memory>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListPainter;
using Zarvel::GroupListSection;
using Zarvel::ListError;
using Zarvel::PGLItem;
using Zarvel::TextFitter;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListColumns;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;
using Zarvel::TPreviewSettings;

using namespace Qt::StringLiterals;

using namespace probe;

// Checks the module list by its pixels: each test shows a new form, renders it into m_image, asks
// the list's own geometry where something should be, and reads the image there. The image is a
// snapshot, so a test that changes the list calls refresh() and then grab() or grabScreen() before
// it probes again. Rectangles come in viewport or header coordinates, and the at() and atHeader()
// helpers turn them into image pixels. Qt Test runs init() and cleanup() around each data row, so
// a change made to the list ends with its row.
class TestListPainting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void progressBarsShowValueAsLengthAndLevelColour_data();
    void progressBarsShowValueAsLengthAndLevelColour();
    void progressTextIsBlueOnEveryBackground_data();
    void progressTextIsBlueOnEveryBackground();
    void doneBoxIsTickedOnlyForADoneFlagOfOne_data();
    void doneBoxIsTickedOnlyForADoneFlagOfOne();
    void cellsEndInGreyLinesAndRowsInAButtonFaceLine();
    void manyWideColumnsKeepTheirSectionsInOrder();
    void aMovedColumnKeepsItsTextAndItsType();
    void groupRowsShowButtonCaptionCountAndLine();
    void collapsedGroupKeepsItsRowAndCount();
    void groupFontChangesReachTheNextFrame();
    void selectionIsDrawnInHighlightWithoutKeyboardFocus();
    void focusCueShowsOnceAKeyIsPressedOnTheFocusedRowOrItsGroupRow();
    void headerShowsSixShadedSectionsAndTheSortTriangle_data();
    void headerShowsSixShadedSectionsAndTheSortTriangle();
    void narrowDoneColumnKeepsItsBoxAndTriangleInItsSection();
    void previewLineTakesColumnSixFromTheHeaderAndWidensRows();
    void invalidPreviewColumnLeavesThePreviewOff_data();
    void invalidPreviewColumnLeavesThePreviewOff();
    void paintedRowsStayFlatFromSixRowsToAMillion();
    void scrolledRowsLandWhereTheGeometrySays();
    void theScrollBarShowsWhatAPlainOneShowsAfterEveryChange();
    void aLongTextShowsTheSamePixelsAsItsFirstHundredCharacters_data();
    void aLongTextShowsTheSamePixelsAsItsFirstHundredCharacters();
    void aCutTextLeavesThePaddingAroundItsPlaceBlank_data();
    void aCutTextLeavesThePaddingAroundItsPlaceBlank();
    void aCutTextShowsAColumnFontChangedAfterItWasDrawn();
    void aKeptTextShowsThePixelsOfTheTextDrawnAnew_data();
    void aKeptTextShowsThePixelsOfTheTextDrawnAnew();
    void aFittedTextIsWholeOrABeginningPastTheWidthCutBetweenGraphemes_data();
    void aFittedTextIsWholeOrABeginningPastTheWidthCutBetweenGraphemes();
    void aLongModuleNameShowsInTheStatusBarAsItsFirstHundredCharacters_data();
    void aLongModuleNameShowsInTheStatusBarAsItsFirstHundredCharacters();

private:
    // Where a long text goes in aLongTextShowsTheSamePixelsAsItsFirstHundredCharacters.
    enum Place
    {
        // These values travel through the data tables as plain int and are compared with the
        // fetched int again. What each stands for is settled in the three switches of the test:
        // where the text is written, which area is read and which font measures it.
        TextCell,
        ProgressCell,
        GroupCaption,
        PreviewLine,
        HeaderCaption
    };

    // Looked up through m_list on each call and not kept, since init() puts a new list there for
    // each data row.
    const GroupListGeometry &geo() const { return TGroupListPrivate::get(m_list)->geometry; }
    // Group and index both count from 0, while the columns used with cell() count from 1.
    PGLItem row(int group, int index) const { return m_list->groupAt(group)->rowAt(index); }
    QRect rowRect(PGLItem node) const { return geo().rowOf(node).rect; }
    QRect cell(int group, int index, int column) const
    {
        // The column is the logical number, which stays with a column when it is moved on screen.
        // The text of column n sits at nodeTexts()[n - 1]: the progress cell is column 3 and its
        // text is at index 2.
        return geo().cellRect(rowRect(row(group, index)), column);
    }
    // Renders the whole form anew, so it also shows changes that have not reached the screen. A
    // test about what the list repaints by itself needs grabScreen() instead.
    void grab() { m_image = m_form->grab().toImage(); }
    // What the screen shows: only what was repainted is new, unlike grab(), which paints anew.
    void grabScreen() { m_image = m_form->windowHandle()->screen()->grabWindow(m_form->winId()).toImage(); }
    // The grabbed pixel at a point of the list's viewport.
    QColor at(QPoint viewportPoint) const
    {
        // The image holds device pixels while the geometry speaks of logical ones, hence the
        // multiplication: at a ratio of 2 the form point (10, 20) is read at pixel (20, 40).
        // Points outside the viewport work too as long as they lie on the form, which is how the
        // frame at x = -1 is probed.
        const QPoint p = m_list->viewport()->mapTo(m_form.get(), viewportPoint);
        return m_image.pixelColor((QPointF(p) * m_image.devicePixelRatio()).toPoint());
    }
    QColor at(int x, int y) const { return at(QPoint(x, y)); }
    // The grabbed pixel at a point of the header strip.
    QColor atHeader(int x, int y) const
    {
        // The header is a widget of its own with its own origin, so a header point passed to at()
        // would be read at the wrong place.
        const QPoint p = m_list->header()->mapTo(m_form.get(), QPoint(x, y));
        return m_image.pixelColor((QPointF(p) * m_image.devicePixelRatio()).toPoint());
    }
    int countHeaderPixels(const QRect &area, bool (*test)(const QColor &)) const
    {
        // The same count as countPixels(), in header coordinates.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(atHeader(x, y)) ? 1 : 0;
        return n;
    }
    int countPixels(const QRect &area, bool (*test)(const QColor &)) const
    {
        // Both bounds are inclusive because QRect::right() is left() + width() - 1. An empty
        // rectangle therefore counts 0. The test is a plain function pointer, so a lambda passed
        // here must not capture anything.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    // Asks for the active colour group by name, so the expected colour does not change when the
    // window or the list loses focus.
    QColor highlight() const { return m_list->palette().color(QPalette::Active, QPalette::Highlight); }

    // Declared before m_form and so destroyed after it; the application object outlives the forms
    // of all tests.
    std::unique_ptr<TApplication> m_app;
    std::unique_ptr<TForm1> m_form;
    // Borrowed from m_form, which owns it; null between tests.
    TGroupList *m_list = nullptr;
    QImage m_image;
};

void TestListPainting::initTestCase()
{
    // Made once for the whole run, in contrast to the form, which is new for each data row.
    m_app = std::make_unique<TApplication>();
    m_app->initialize();
    m_app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
}

void TestListPainting::init()
{
    m_form = std::make_unique<TForm1>();
    m_list = m_form->GroupList1;
    m_form->show();
    // A window that is not exposed in time fails here and leaves init() before the grab; Qt Test
    // then skips the test function, so no test reads an image of an earlier form.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    grab();
}

void TestListPainting::cleanup()
{
    // Destroys the list along with the form, so m_list is cleared right after and cannot point at
    // a dead widget.
    m_form.reset();
    m_list = nullptr;
}

void TestListPainting::progressBarsShowValueAsLengthAndLevelColour_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("progress"); // replaces the start-up text when given
    QTest::addColumn<int>("length");
    QTest::addColumn<QColor>("color"); // at the bar's middle

    const QColor green(0x00FF00), yellow(0xFFFF00), orange(0xFFA953), red(0xFF0000);
    // The expected lengths are 95 * value / 100 to the nearest pixel, with halves going to the
    // even number: 70 gives 66.5 and so 66, 30 gives 28.5 and so 28, but 90 gives 85.5 and so 86.
    // A null text keeps the value the form starts with.
    QTest::newRow("Adressbuch 70") << 0 << 0 << QString() << 66 << yellow;
    QTest::newRow("Projektmodul 60") << 0 << 1 << QString() << 57 << green;
    QTest::newRow("Firmenmodul 100") << 0 << 2 << QString() << 95 << red;
    QTest::newRow("Adressbuch 30, selected") << 1 << 0 << QString() << 28 << green;
    QTest::newRow("Aufgabenmodul 70") << 1 << 1 << QString() << 66 << yellow;
    QTest::newRow("Firmenmodul 100, second group") << 1 << 2 << QString() << 95 << red;
    // Together with the rows for 70 and 100, the next four pin both sides of each change of
    // colour: 69 and 70, 89 and 90, 99 and 100.
    QTest::newRow("69 is the last green") << 0 << 0 << u"69"_s << 66 << green;
    QTest::newRow("89 is the last yellow") << 0 << 0 << u"89"_s << 85 << yellow;
    QTest::newRow("90 is orange") << 0 << 0 << u"90"_s << 86 << orange;
    QTest::newRow("99 is orange") << 0 << 0 << u"99"_s << 94 << orange;
    // The value is limited before the length is worked out; unlimited, 150 would give 142 px and
    // run out of the cell.
    QTest::newRow("above 100 fills the cell") << 0 << 0 << u"150"_s << 95 << red;
    // An invalid colour tells the test that there is no bar whose colour could be probed, so just
    // the length of 0 is checked.
    QTest::newRow("0 has no bar") << 0 << 0 << u"0"_s << 0 << QColor();
    QTest::newRow("negative has no bar") << 0 << 0 << u"-5"_s << 0 << QColor();
    QTest::newRow("no number has no bar") << 0 << 0 << u"viel"_s << 0 << QColor();
}

void TestListPainting::progressBarsShowValueAsLengthAndLevelColour()
{
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QString, progress);
    QFETCH(int, length);
    QFETCH(QColor, color);

    // isNull() and not isEmpty(): a null text means that the start-up value is to be kept, so an
    // empty text could still be given as a value of its own.
    if (!progress.isNull()) {
        m_list->nodeTexts(row(group, index))[2] = progress;
        m_list->refresh();
        grab();
    }
    const QRect c = cell(group, index, 3);
    // The rectangle for 100 serves for each value, because a shorter bar starts at the same left
    // edge; it gives the starting point and the line to measure on.
    const QRect full = geo().progressBarRect(c, 100);
    // Measured along the bar's second line, above the centred text.
    const int y = full.top() + 1;
    // The background is sampled and not assumed, since the selected row has the highlight colour
    // there. The point lies one pixel inside the line that ends the cell.
    const QColor background = at(c.right() - 1, y);
    int measured = 0;
    // Walks right from the bar's start until a pixel matches the background. Without a bar the
    // first pixel matches already and the length is 0. The bound at c.right() keeps the walk from
    // reading the cell's ending line as part of the bar.
    while (full.left() + measured < c.right() && !near(at(full.left() + measured, y), background, 8))
        ++measured;
    QCOMPARE(measured, length);
    if (color.isValid()) {
        // Three pixels in from the left, so that the shortest coloured bar of the table, 28 px,
        // still covers the point and the centred text stays out of it.
        const QColor middle = at(full.left() + 3, full.center().y());
        QVERIFY2(near(middle, color, 12), qPrintable(middle.name()));
    }
}

void TestListPainting::progressTextIsBlueOnEveryBackground_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("progress");

    // The three backgrounds a progress text can stand on here: the bar, the highlight of the
    // selected row and the bare cell.
    QTest::newRow("100% over a full bar") << 0 << 2 << QString();
    QTest::newRow("30% in the selected row") << 1 << 0 << QString();
    QTest::newRow("0% without a bar") << 0 << 0 << u"0"_s;
}

void TestListPainting::progressTextIsBlueOnEveryBackground()
{
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QString, progress);

    const QRect c = cell(group, index, 3);
    // 29 by 11 px around the cell's middle, 14 to each side and 5 up and down, where a centred
    // text of a few characters must leave ink.
    const QRect centre(c.center().x() - 14, c.center().y() - 5, 29, 11);
    // Three columns that stop one pixel before the cell's ending line. Blue found here would mean
    // that the text is not centred or runs through the whole cell.
    const QRect rightEnd(c.right() - 4, c.top() + 2, 3, c.height() - 4);
    if (!progress.isNull()) {
        QCOMPARE(countPixels(centre, isBlueInk) > 3, true); // the start-up text, before the change
        m_list->nodeTexts(row(group, index))[2] = progress;
        m_list->refresh();
        grab();
    }
    QVERIFY(countPixels(centre, isBlueInk) > 3);
    QCOMPARE(countPixels(rightEnd, isBlueInk), 0);
}

void TestListPainting::doneBoxIsTickedOnlyForADoneFlagOfOne_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("done"); // replaces the start-up text when given
    QTest::addColumn<bool>("ticked");

    QTest::newRow("Adressbuch") << 0 << 0 << QString() << false;
    QTest::newRow("Projektmodul") << 0 << 1 << QString() << false;
    QTest::newRow("Firmenmodul") << 0 << 2 << QString() << true;
    QTest::newRow("Adressbuch, selected") << 1 << 0 << QString() << false;
    QTest::newRow("Aufgabenmodul") << 1 << 1 << QString() << false;
    QTest::newRow("Firmenmodul, second group") << 1 << 2 << QString() << true;
    // The rows with a text of their own change the state the form started with in both directions:
    // 1 ticks an unticked box, 2 and a word untick a ticked one. So a flag that is merely not 0 is
    // not enough.
    QTest::newRow("1 written later") << 0 << 0 << u"1"_s << true;
    QTest::newRow("2 is not done") << 0 << 2 << u"2"_s << false;
    QTest::newRow("no number is not done") << 0 << 2 << u"ja"_s << false;
}

void TestListPainting::doneBoxIsTickedOnlyForADoneFlagOfOne()
{
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QString, done);
    QFETCH(bool, ticked);

    if (!done.isNull()) {
        // Index 4 is the text of column 5, whose cell is probed below.
        m_list->nodeTexts(row(group, index))[4] = done;
        m_list->refresh();
        grab();
    }
    const QRect c = cell(group, index, 5);
    const QRect box = geo().checkBoxRect(c);
    // The box is 15 px square, starts less than 4 px from the cell's left edge and is centred in
    // height. Its left edge must be dark whether it is ticked or not, and leaving out 3 px on each
    // side keeps a 9 by 9 px inside, where dark pixels can come from the tick alone.
    QCOMPARE(box.size(), QSize(15, 15));
    QCOMPARE(box.left() - c.left() < 4, true);
    QCOMPARE(box.center().y(), c.center().y());
    QVERIFY(isDark(at(box.left(), box.center().y()))); // the frame
    QCOMPARE(countPixels(box.adjusted(3, 3, -3, -3), isDark) > 4, ticked);
}

void TestListPainting::cellsEndInGreyLinesAndRowsInAButtonFaceLine()
{
    // The second row of the first group is not selected at start-up, so its cells show the list's
    // plain colour and the lines stand out from it.
    const QRect r = rowRect(row(0, 1));
    for (const GroupListSection &s : geo().sections()) {
        const QRect c = geo().cellRect(r, s.column);
        // The line is the cell's last pixel column, c.right(), and the pixel before it is
        // background again, so the line is exactly one pixel wide towards the text.
        QCOMPARE(at(c.right(), c.top() + 1), QColor(GroupListPainter::GridLineColor));
        QCOMPARE(at(c.right() - 1, c.top() + 1), m_list->color());
    }
    // The first pixel column after the last section. Beyond it there are no cells and so no
    // vertical lines, but the line under the row goes on, which the probe at strip + 20 checks.
    const int strip = geo().sections().last().rect.right() + 1;
    QCOMPARE(at(strip + 1, r.top() + 1), m_list->color());
    for (int x : {3, strip + 20})
        QCOMPARE(at(x, r.bottom()), m_list->palette().color(QPalette::Active, QPalette::Button));
    // The list's own 1-px grey frame around header and rows.
    QCOMPARE(atHeader(-1, 10), QColor(0xA0A0A0));
    // x = -1 lies just left of the viewport, on the frame; the header was probed in the same way
    // above.
    QCOMPARE(at(-1, r.center().y()), QColor(0xA0A0A0));
}

// 150 columns of the widest a widget may be add up far past int: the sections stay in screen
// order, end at that width, and the list still paints.
void TestListPainting::manyWideColumnsKeepTheirSectionsInOrder()
{
    // Taken before the columns are added, to show at the end that the sections already there have
    // not moved.
    const qsizetype shown = geo().sections().size();
    const int first = geo().sectionAt(10);
    // QWIDGETSIZE_MAX is 16777215, so 150 such columns come to 2516582250 px, more than the
    // 2147483647 an int can hold. A plain sum would turn negative and put later sections left of
    // earlier ones.
    for (int i = 0; i < 150; ++i)
        m_list->columns()->append()->setWidth(QWIDGETSIZE_MAX);
    m_list->refresh();
    const QList<GroupListSection> &sections = geo().sections();
    QCOMPARE(sections.size(), shown + 150);
    int left = 0;
    for (const GroupListSection &s : sections) {
        // Equal left edges are allowed: sections past the limit all start at the limit itself.
        QVERIFY2(s.rect.left() >= left, qPrintable(u"column %1 at %2"_s.arg(s.column).arg(s.rect.left())));
        QVERIFY(s.rect.right() + 1 <= QWIDGETSIZE_MAX);
        left = s.rect.left();
    }
    // The last section starts at the limit and, by the check in the loop, also ends there, so it
    // has no width left. It is still in the list, which is why the count above includes it.
    QCOMPARE(sections.last().rect.left(), QWIDGETSIZE_MAX);
    grab();
    QCOMPARE(geo().sectionAt(10), first);
}

void TestListPainting::aMovedColumnKeepsItsTextAndItsType()
{
    TGroupListColumns *columns = m_list->columns();
    // moveColumn() takes places on screen, so both logical numbers go through visualIndex() first.
    // Column 5 goes to the place column 1 holds at that moment.
    columns->moveColumn(columns->visualIndex(5), columns->visualIndex(1)); // "Fertig?" first on screen
    m_list->refresh();
    grab();

    // Column 5 now comes first and column 1 after it: x = 10 falls in the former and x = 60 in the
    // latter. The logical numbers have not changed, so cell() still finds each column's text and
    // type by the old number.
    QCOMPARE(geo().sections().first().column, 5);
    QCOMPARE(geo().sectionAt(10), 5);
    QCOMPARE(geo().sectionAt(60), 1);
    const QRect done = cell(0, 2, 5);
    QCOMPARE(done.left(), 0);
    // The third row is ticked at start-up; the tick must have moved along with the column to the
    // left edge.
    QVERIFY(countPixels(geo().checkBoxRect(done).adjusted(3, 3, -3, -3), isDark) > 4);
    QVERIFY(countPixels(geo().cellTextRect(cell(0, 2, 1)), isDark) > 10); // the name, moved right
}

void TestListPainting::groupRowsShowButtonCaptionCountAndLine()
{
    for (int g = 0; g < 2; ++g) {
        const TListGroup &group = *m_list->groupAt(g);
        const QRect r = rowRect(group.node());
        QCOMPARE(r.height(), 34);
        const QRect button = geo().expandButtonRect(r);
        QCOMPARE(button.size(), QSize(13, 13));
        QVERIFY(button.right() - r.left() < GroupListGeometry::ExpandStripWidth);
        // The probe that follows, 3 px below the button's top in its middle column, tells minus
        // from plus: the upright stroke of a plus would pass there. The test of the collapsed
        // group reads the same point and expects it dark.
        QVERIFY(countPixels(button, isDark) > 0);
        // A minus: nothing above or below the bar's middle.
        QVERIFY(!isDark(at(button.center().x(), button.top() + 3)));

        const QRect caption = geo().captionRect(r, group);
        const QRect count = geo().countRect(r, group);
        // The number of rows in the group, three in each of the two at start-up.
        QCOMPARE(geo().countText(group), u"3"_s);
        // Count and caption share the baseline, 7 px above the row's lower edge.
        QCOMPARE(count.top() + QFontMetrics(m_list->groupCountFont()->font()).ascent(),
                 caption.top() + QFontMetrics(m_list->groupFont()->font()).ascent());
        QCOMPARE(r.bottom() - caption.bottom(), 7);
        QVERIFY(count.right() > r.right() - 8);
        QVERIFY(countPixels(count, isDark) > 3);
        // The tolerance of 60 lets in the softened edges of the glyphs, whose pixels are mixtures
        // of the caption colour and the background.
        QVERIFY(countPixels(caption, [](const QColor &c) { return near(c, QColor(0x3768B9), 60); }) > 10);
        // Nothing between the caption's text and the count.
        QCOMPARE(countPixels(QRect(count.left() - 60, count.top(), 50, count.height()), isDark), 0);

        // The line under a group row is two pixels thick, at bottom() and bottom() - 1, and is
        // probed near the left edge, inside and at the right end, since it runs under the whole
        // row.
        for (int x : {5, 300, r.right() - 1}) {
            QCOMPARE(at(x, r.bottom()), QColor(GroupListPainter::GroupLineColor));
            QCOMPARE(at(x, r.bottom() - 1), QColor(GroupListPainter::GroupLineColor));
            QVERIFY(at(x, r.bottom() - 2) != QColor(GroupListPainter::GroupLineColor));
        }
    }
}

void TestListPainting::collapsedGroupKeepsItsRowAndCount()
{
    TListGroup *first = m_list->groupAt(0);
    m_list->setGroupExpanded(first, false);
    m_list->refresh();
    grab();

    // A row of a collapsed group has no place, which the geometry tells by an invalid rectangle.
    // cell() and rowRect() are of no use for such a row.
    QVERIFY(!geo().rowOf(first->rowAt(0)).isValid());
    const QRect firstRow = rowRect(first->node());
    const QRect secondRow = rowRect(m_list->groupAt(1)->node());
    // With its rows hidden the first group takes up just its own row, so the next group row
    // follows without a gap.
    QCOMPARE(secondRow.top(), firstRow.bottom() + 1);
    QVERIFY(countPixels(geo().countRect(firstRow, *first), isDark) > 3);
    const QRect button = geo().expandButtonRect(firstRow);
    QVERIFY(isDark(at(button.center().x(), button.top() + 3))); // a plus now
    // Two group rows and the three rows of the second group; expanded, the same table paints 8.
    QCOMPARE(m_list->paintedRowCount(), 5);
}

void TestListPainting::groupFontChangesReachTheNextFrame()
{
    const TListGroup &group = *m_list->groupAt(0);
    const QRect r = rowRect(group.node());
    // Copies of the rectangle and the ink count from before the change; the geometry answers with
    // the new fonts once they are set and the list is refreshed.
    const QRect before = geo().captionRect(r, group);
    const int inkBefore = countPixels(before, isDark);

    m_list->groupFont()->setSize(12);
    m_list->groupCountFont()->setStyle(TFont::fsBold);
    m_list->refresh();
    grab();
    const QRect after = geo().captionRect(r, group);
    QVERIFY(after.height() > before.height());
    // The larger caption grows upwards: it keeps its 7 px above the row's lower edge, measured
    // against the row rectangle taken before the change.
    QCOMPARE(r.bottom() - after.bottom(), 7);
    QVERIFY(countPixels(after, isDark) > inkBefore);
    QVERIFY(geo().groupFonts().count.bold());
}

void TestListPainting::selectionIsDrawnInHighlightWithoutKeyboardFocus()
{
    m_list->clearFocus();
    QVERIFY(!m_list->hasFocus());
    m_list->refresh();
    grab();
    // 20 px right of the last column there is no text, box or line, so a single pixel shows the
    // row's background.
    const int strip = geo().sections().last().rect.right() + 20; // right of the last column
    const QColor background = m_list->color();
    // The highlight must fill the cells as well as the strip beyond them, while an ordinary row
    // and the selected row's own group row stay in the list's colour.
    QCOMPARE(at(strip, rowRect(row(1, 0)).center().y()), highlight());
    QCOMPARE(at(cell(1, 0, 1).right() - 5, cell(1, 0, 1).center().y()), highlight());
    QCOMPARE(at(strip, rowRect(row(0, 0)).center().y()), background);
    QCOMPARE(at(strip, rowRect(m_list->groupAt(1)->node()).center().y()), background);

    // A selected group row: highlight, caption in white.
    PGLItem group = m_list->groupAt(0)->node();
    m_list->selectNode(group);
    m_list->refresh();
    grab();
    const QRect r = rowRect(group);
    QCOMPARE(at(strip, r.top() + 4), highlight());
    // Pixels lighter than 240 can only be the caption's text here, because the background around
    // it is the highlight. The caption's usual blue would not reach that lightness.
    QVERIFY(countPixels(geo().captionRect(r, *m_list->groupAt(0)),
                        [](const QColor &c) { return c.lightness() > 240; }) > 10);
    // The row selected before must have lost its highlight: one node is selected at a time.
    QCOMPARE(at(strip, rowRect(row(1, 0)).center().y()), background);
}

void TestListPainting::focusCueShowsOnceAKeyIsPressedOnTheFocusedRowOrItsGroupRow()
{
    // Dots of the focus frame down a row's left edge, just inside the row.
    const auto frameDots = [this](PGLItem node, const QColor &ink) {
        // Reads the screen, since the point is that the list repaints itself when the cue comes or
        // goes; a fresh rendering would show the cue even if that repaint were left out.
        grabScreen();
        const QRect r = rowRect(node);
        // Counts pixels of exactly the ink colour in the column just inside the left edge. The
        // range leaves out the corners and the lines at the bottom: a row of 20 px gives 14 lines
        // to look at, a group row of 34 px gives 28, hence the different limits of 4 and 8 below.
        int n = 0;
        for (int y = r.top() + 2; y < r.bottom() - 3; ++y)
            n += at(r.left() + 1, y) == ink ? 1 : 0;
        return n;
    };
    // On the selected row the dots are in the highlight's text colour; the group row probed later
    // is not selected, and there they are black.
    const QColor highlightText = m_list->palette().color(QPalette::Active, QPalette::HighlightedText);
    PGLItem projekt = row(0, 1);
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cell(0, 1, 1).center());
    QCOMPARE(m_list->focusedNode(), projekt);
    QVERIFY(m_list->hasFocus());
    QCoreApplication::processEvents();
    QCOMPARE(frameDots(projekt, highlightText), 0); // a mouse user sees the selection only
    QTest::keyClick(m_list, Qt::Key_Shift);
    QCoreApplication::processEvents();
    QCOMPARE(frameDots(projekt, highlightText), 0); // a modifier alone is no keyboard use

    QTest::keyClick(m_list, Qt::Key_Space); // changes nothing else: the row stays selected
    // Waits, because the key press leads to a repaint that reaches the screen later through the
    // event loop.
    QTRY_VERIFY(frameDots(projekt, highlightText) > 4);

    // Collapsed by its button, the group hides the focused row; the group row shows the cue.
    PGLItem group = m_list->groupAt(0)->node();
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                      geo().expandButtonRect(rowRect(group)).center());
    // Collapsing hides the focused row but does not move the focus; only the cue is drawn
    // elsewhere, on the row of its group.
    QCOMPARE(m_list->focusedNode(), projekt);
    QTRY_VERIFY(frameDots(group, Qt::black) > 8);

    m_list->clearFocus();
    QTRY_COMPARE(frameDots(group, Qt::black), 0);
}

void TestListPainting::headerShowsSixShadedSectionsAndTheSortTriangle_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("ascending points up") << int(Qt::AscendingOrder);
    QTest::newRow("descending points down") << int(Qt::DescendingOrder);
}

void TestListPainting::headerShowsSixShadedSectionsAndTheSortTriangle()
{
    QFETCH(int, order);

    // The sections come in screen order and hold logical numbers, so the list compared below
    // checks both the count and the order.
    QList<int> columns;
    for (const GroupListSection &s : geo().sections()) {
        columns.append(s.column);
        QCOMPARE(s.rect.height(), 20);
        QCOMPARE(atHeader(s.rect.right(), 10), QColor(GroupListPainter::HeaderLineColor));
    }
    QCOMPARE(columns, QList<int>({1, 2, 3, 4, 5, 6}));
    // The last pixel column of the sixth section: the six widths add up to 580.
    QCOMPARE(geo().sections().last().rect.right(), 579);
    // Shaded from white to the button face (the form's style); no triangle before a sort.
    const QRect module = geo().sectionRect(1);
    // Two points of one column, at the top and near the bottom of the 20-px header, stand for the
    // two ends of the shading. 5 px from the left they are clear of the line at the section's
    // right edge.
    QVERIFY(near(atHeader(module.left() + 5, 0), Qt::white, 3));
    QVERIFY(near(atHeader(module.left() + 5, 18), m_list->palette().color(QPalette::Button), 3));
    const QRect triangle = geo().sortIndicatorRect(geo().sectionRect(3));
    // The place is known before anything is sorted and must be free of dark pixels then, so that
    // dark ones found later belong to the triangle and not to the caption.
    QCOMPARE(countHeaderPixels(triangle, isDark), 0);

    m_list->sort(3, Qt::SortOrder(order));
    m_list->refresh();
    grab();
    const bool up = order == Qt::AscendingOrder;
    QVERIFY(triangle.right() < geo().sectionRect(3).right() - 2);
    // The base of the triangle is its widest line, so its lower left corner is dark when it points
    // up and its upper left corner when it points down. The middle is dark both ways.
    QCOMPARE(isDark(atHeader(triangle.left(), triangle.bottom())), up);
    QCOMPARE(isDark(atHeader(triangle.left(), triangle.top())), !up);
    QVERIFY(isDark(atHeader(triangle.center().x(), triangle.center().y())));
}

// The box (15 px) and the triangle (9 px, 4 px from the right) of a 10-px column would reach
// into their neighbours.
void TestListPainting::narrowDoneColumnKeepsItsBoxAndTriangleInItsSection()
{
    m_list->columns()->item(5)->setWidth(10);
    m_list->sort(5, Qt::AscendingOrder);
    m_list->refresh();
    grab();

    const QRect section = geo().sectionRect(5);
    const QRect triangle = geo().sortIndicatorRect(section);
    // What may be drawn is the full triangle cut to the section without its last pixel column,
    // which holds the line that ends it.
    QCOMPARE(triangle, geo().fullSortIndicatorRect(section) & section.adjusted(0, 0, -1, 0));
    QVERIFY(triangle.width() < 9);
    QVERIFY(countHeaderPixels(triangle, isDark) > 4);
    const QRect previous = geo().sectionRect(4);
    const int y = triangle.bottom(); // the base: the triangle's widest line
    QCOMPARE(atHeader(previous.right(), y), QColor(GroupListPainter::HeaderLineColor));
    QVERIFY(!isDark(atHeader(previous.right() - 1, y)));
    QCOMPARE(atHeader(section.right(), y), QColor(GroupListPainter::HeaderLineColor));

    // "Firmenmodul" is done (last after the sort): its ticked box is cut at the cell's ending
    // line; the next cell, emptied, keeps the row's background.
    PGLItem firmen = row(0, 2);
    // Makes sure that the sort left this module third in its group, as the checks below rest on
    // its tick.
    QCOMPARE(m_list->nodeTexts(firmen).at(0), u"Firmenmodul"_s);
    // Index 5 is the text of column 6, right of the narrow one. Without a text there, anything but
    // white in that cell must have come from the box.
    m_list->nodeTexts(firmen)[5].clear();
    m_list->refresh();
    grab();
    const QRect done = geo().cellRect(rowRect(firmen), 5);
    const QRect box = geo().checkBoxRect(done);
    // Of the 10 px of the column the box keeps 7: it starts 2 px in and covers columns 2 to 8, and
    // column 9 is the ending line. Uncut, its 15 px would go on to column 16, 7 px into the next
    // cell.
    QCOMPARE(box, QRect(done.left() + 2, box.top(), done.width() - 3, 15));
    QVERIFY(isDark(at(box.left(), box.center().y()))); // its frame
    // No margin at the right, in contrast to the other tests of the tick: the cut box has no frame
    // on that side, so each pixel up to the cut belongs to its inside.
    QVERIFY(countPixels(box.adjusted(2, 3, 0, -3), isDark) > 4);
    QCOMPARE(at(done.right(), box.center().y()), QColor(GroupListPainter::GridLineColor));
    const QRect next = geo().cellRect(rowRect(firmen), 6);
    QCOMPARE(next.left(), done.right() + 1);
    QCOMPARE(countPixels(QRect(next.left(), box.top(), 8, box.height()),
                         [](const QColor &c) { return c != QColor(Qt::white); }),
             0);
}

void TestListPainting::previewLineTakesColumnSixFromTheHeaderAndWidensRows()
{
    // At start-up the whole table fits. The bar appears once the rows are higher, and its
    // appearance is the sign that the new layout has been carried out.
    QVERIFY(!m_list->verticalScrollBar()->isVisible());
    m_list->previewSettings()->setActive(true);
    QTRY_VERIFY(m_list->verticalScrollBar()->isVisible());
    grab();

    QList<int> columns;
    for (const GroupListSection &s : geo().sections())
        columns.append(s.column);
    QCOMPARE(columns, QList<int>({1, 2, 3, 4, 5}));
    // The last pixel of the 580-px header held the line of column 6 before; now that the column's
    // text is shown under the rows, nothing is drawn there.
    QVERIFY(!near(atHeader(579, 10), QColor(GroupListPainter::HeaderLineColor), 3));
    QCOMPARE(rowRect(row(0, 0)).height(), 60);
    QCOMPARE(rowRect(m_list->groupAt(0)->node()).height(), 34);
    // Six rows of 60 px and two group rows of 34 px: 360 + 68 = 428. Group rows have no preview
    // and keep their height.
    QCOMPARE(geo().contentHeight(), 428);

    // The description under the cells, blue; in the selected row in the highlight-text colour.
    const QRect preview = geo().previewTextRect(rowRect(row(0, 0)));
    // The first 20 px are the cells as they are without a preview; its text starts right below
    // them.
    QCOMPARE(preview.top(), rowRect(row(0, 0)).top() + 20);
    QVERIFY(countPixels(preview, isBlueInk) > 20);
    QVERIFY(countPixels(geo().cellTextRect(cell(0, 0, 1)), isDark) > 10);
    const QRect selected = geo().previewTextRect(rowRect(row(1, 0)));
    QCOMPARE(countPixels(selected, isBlueInk), 0);
    QVERIFY(countPixels(selected, [](const QColor &c) { return c.lightness() > 240; }) > 20);

    m_list->previewSettings()->setActive(false);
    QTRY_VERIFY(!m_list->verticalScrollBar()->isVisible());
    QCOMPARE(geo().sections().size(), 6);
    QCOMPARE(rowRect(row(0, 0)).height(), 20);
    // Switching the preview changes where the sixth text is drawn, not whether the row has it: all
    // six are still there.
    QCOMPARE(m_list->nodeTexts(row(0, 0)).size(), 6);
}

void TestListPainting::invalidPreviewColumnLeavesThePreviewOff_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("activeFirst");
    // Columns count from 1 to 6, so 7 is the first number beyond them.
    QTest::newRow("7 is past the last column") << 7 << false;
    QTest::newRow("-1 is before the first") << -1 << false;
    QTest::newRow("moving the column out while on") << 7 << true;
}

void TestListPainting::invalidPreviewColumnLeavesThePreviewOff()
{
    QFETCH(int, column);
    QFETCH(bool, activeFirst);

    TPreviewSettings *preview = m_list->previewSettings();
    QString message;
    // Either of the two calls may throw; the test asks only that the error comes by the end of the
    // pair. If none does, the message stays empty and the comparison below fails.
    try {
        if (activeFirst) {
            preview->checkedSetActive(true);
            preview->checkedSetColumn(column);
        } else {
            preview->checkedSetColumn(column);
            preview->checkedSetActive(true);
        }
    } catch (const ListError &e) {
        message = e.message();
    }
    QCOMPARE(message, u"Invalid Preview Column"_s);
    // Holds for the preview that was on before as well: an invalid column switches it off and does
    // not leave it on with the old one.
    QVERIFY(!preview->active());
    QCOMPARE(geo().sections().size(), 6);
    QCOMPARE(rowRect(row(0, 0)).height(), 20);
}

void TestListPainting::paintedRowsStayFlatFromSixRowsToAMillion()
{
    m_list->refresh();
    // Two group rows and six rows under them.
    QCOMPARE(m_list->paintedRowCount(), 8); // the start-up table, all of it

    // Replaces the whole table by one group with the given number of rows, inside one
    // beginUpdate() and endUpdate() pair, and returns how many rows the list painted for it.
    const auto fill = [this](int rows) {
        m_list->beginUpdate();
        m_list->clear();
        TListGroup *group = m_list->addGroup(u"Gruppe"_s);
        const QString name = u"Modul"_s;
        for (int i = 0; i < rows; ++i)
            m_list->addRow(group) << name;
        m_list->endUpdate();
        return m_list->paintedRowCount();
    };
    // As many whole rows of 20 px as fit, plus one that may be cut at the top and one at the
    // bottom. An area of 290 px gives 14 + 2 = 16.
    const int inView = geo().rowArea().height() / 20 + 2;
    const int thousand = fill(1000);
    QVERIFY(thousand > 8 && thousand <= inView);
    // The same window over a thousand times as many rows must paint the same number. With the
    // group row the content is 20000034 px high, so work that grew with the rows would show here.
    QCOMPARE(fill(1'000'000), thousand);

    QScrollBar *bar = m_list->verticalScrollBar();
    // The scroll range counts pixels: at its maximum the end of the content meets the lower edge
    // of the row area.
    QCOMPARE(bar->maximum(), geo().contentHeight() - geo().rowArea().height());
    // The 7 extra pixels take the view off the exact middle, where the edge need not coincide with
    // the start of a row.
    bar->setValue(bar->maximum() / 2 + 7);
    m_list->refresh();
    QVERIFY(m_list->paintedRowCount() <= inView);
    // Two ways to find the first row in view, by a point and by the range of rows, must agree
    // after scrolling.
    QCOMPARE(geo().rowAt(geo().rowArea().top()).index, geo().rowsInView().first);
}

void TestListPainting::scrolledRowsLandWhereTheGeometrySays()
{
    m_list->previewSettings()->setActive(true);
    QScrollBar *bar = m_list->verticalScrollBar();
    // Waits for the higher rows to be laid out, so that the moves below have some way to go. The
    // events handled next let the screen catch up before the first move.
    QTRY_VERIFY(bar->maximum() > 40);
    QCoreApplication::processEvents();
    // What the screen shows: pixels moved by the scroll plus the strip painted anew, unlike
    // grab(), which paints everything again.
    const auto screen = [this] {
        return m_form->windowHandle()->screen()->grabWindow(m_form->winId()).toImage();
    };
    // Counted from the top these are the positions 37, 17 and 77, the last limited by the bar's
    // maximum. They go both ways and none is a multiple of the row height, so rows are cut at the
    // edges.
    for (int step : {37, -20, 60}) {
        bar->setValue(bar->value() + step);
        QCoreApplication::processEvents();
        m_image = screen();
        for (int g = 0; g < 2; ++g) {
            for (int i = 0; i < 3; ++i) {
                const QRect c = cell(g, i, 3);
                const QRect bar100 = geo().progressBarRect(c, 100);
                const QPoint middle(bar100.left() + 3, bar100.center().y());
                // A cell partly out of view has no pixel to read at some of its points, so only
                // cells wholly inside the row area are compared.
                if (!geo().rowArea().contains(c))
                    continue;
                const int percent = m_list->nodeTexts(row(g, i)).at(2).toInt();
                // The expected colour comes from the row's own value, so a row whose pixels were
                // moved to the wrong place shows up wherever its neighbour has another level.
                QVERIFY2(near(at(middle), GroupListPainter::progressColors(percent).bar, 12),
                         qPrintable(u"group %1 row %2 after %3 px"_s.arg(g).arg(i).arg(step)));
            }
        }
    }
}

// The list keeps its scroll bar's last picture for the frames that follow: after each move of
// the thumb, a change of range and a disabled list it shows what a plain scroll bar in that
// state shows, never a picture kept from before.
void TestListPainting::theScrollBarShowsWhatAPlainOneShowsAfterEveryChange()
{
    m_list->previewSettings()->setActive(true);
    QScrollBar *bar = m_list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 40);
    // A child of the list, so that it takes the list's palette and state as the list's own does.
    QScrollBar plain(Qt::Vertical, m_list);
    plain.show();
    const auto compare = [&](const char *step) {
        // Sized each time: the list may lay its bar out after the range has grown.
        plain.resize(bar->size());
        // The value is set after the range, because a scroll bar limits a new value to the range
        // it has at that moment.
        plain.setRange(bar->minimum(), bar->maximum());
        plain.setPageStep(bar->pageStep());
        plain.setSingleStep(bar->singleStep());
        plain.setValue(bar->value());
        QCoreApplication::processEvents();
        // The second round compares a frame that may come from the kept picture, the first one the
        // frame right after the change.
        for (int frame = 0; frame < 2; ++frame) {
            const QImage shown = bar->grab().toImage();
            const QImage expected = plain.grab().toImage();
            QCOMPARE(shown.size(), expected.size());
            QVERIFY2(shown == expected, step);
        }
    };
    compare("top");
    // Across the range, by the ends too, where the thumb meets the arrow buttons, and back.
    QList<int> values = {1, bar->maximum() - 1, bar->maximum(), 0};
    // Each step is inserted before the four values already there, so the walk down comes first in
    // rising order. With a maximum of 110 the list is 0, 10, 20 up to 100, then 1, 109, 110 and 0.
    // The lower limit of 1 keeps the loop moving when the maximum is below 11.
    for (int value = 0; value < bar->maximum(); value += std::max(1, bar->maximum() / 11))
        values.insert(values.size() - 4, value);
    for (const int value : values) {
        bar->setValue(value);
        compare(qPrintable(u"at %1"_s.arg(value)));
    }
    m_list->previewSettings()->setActive(false);
    // The plain bar still has the range copied by the last comparison, so it serves as the measure
    // of the old one.
    QTRY_VERIFY(bar->maximum() < plain.maximum());
    compare("a shorter range");
    m_list->setEnabled(false);
    compare("disabled");
}

namespace {
// words repeated up to size characters.
QString repeated(const QString &words, qsizetype size)
{
    // Appends whole copies until the size is reached and then cuts off the surplus, so the text
    // has exactly size UTF-16 units and may end within a word. The words must not be empty, or the
    // loop would not end.
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += words;
    text.truncate(size);
    return text;
}
} // namespace

void TestListPainting::aLongTextShowsTheSamePixelsAsItsFirstHundredCharacters_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("words");

    // Umlauts keep a text in Latin-1 storage; the dash takes it to UTF-16.
    const QString latin1 = u"Größe über Maßstäbe, "_s;
    const QString wide = u"Grüße – Straßenbau "_s;
    QTest::newRow("text cell, Latin-1") << int(TextCell) << latin1;
    QTest::newRow("text cell, UTF-16") << int(TextCell) << wide;
    // No number: shown as it is, from its beginning since it cannot fit.
    QTest::newRow("progress cell, Latin-1") << int(ProgressCell) << latin1;
    QTest::newRow("group caption, Latin-1") << int(GroupCaption) << latin1;
    QTest::newRow("group caption, UTF-16") << int(GroupCaption) << wide;
    QTest::newRow("preview line, Latin-1") << int(PreviewLine) << latin1;
    QTest::newRow("preview line, UTF-16") << int(PreviewLine) << wide;
    QTest::newRow("header caption") << int(HeaderCaption) << wide;
}

void TestListPainting::aLongTextShowsTheSamePixelsAsItsFirstHundredCharacters()
{
    QFETCH(int, place);
    QFETCH(QString, words);

    // Switched on before anything is measured: the scroll bar that comes with it narrows the rows,
    // and the area must be the same for both texts.
    if (place == PreviewLine) {
        m_list->previewSettings()->setActive(true);
        QTRY_VERIFY(m_list->verticalScrollBar()->isVisible());
    }
    const PGLItem module = row(0, 0);
    // Puts the text where the place keeps it and grabs at once, so the pixels read afterwards
    // belong to this text.
    const auto write = [&](const QString &text) {
        switch (place) {
        case TextCell:
            m_list->nodeTexts(module)[0] = text;
            break;
        case ProgressCell:
            m_list->nodeTexts(module)[2] = text;
            break;
        case GroupCaption:
            m_list->nodeTexts(m_list->groupAt(0)->node())[0] = text;
            break;
        case PreviewLine:
            m_list->nodeTexts(module)[5] = text; // column 6
            break;
        case HeaderCaption:
            m_list->columns()->item(1)->setCaption(text);
            break;
        }
        m_list->refresh();
        grab();
    };
    // Every pixel the text may colour, in viewport or header coordinates.
    const auto area = [&] {
        switch (place) {
        case TextCell:
            return geo().cellRect(rowRect(module), 1);
        case ProgressCell:
            return geo().cellRect(rowRect(module), 3);
        case GroupCaption: {
            const TListGroup *group = m_list->groupAt(0);
            return geo().captionClipRect(rowRect(group->node()), *group);
        }
        case PreviewLine:
            return geo().previewRect(rowRect(module));
        default:
            return geo().sectionRect(1);
        }
    };
    const auto pixel = [&](int x, int y) {
        return (place == HeaderCaption ? atHeader(x, y) : at(x, y)).rgb();
    };
    // Dark enough to be part of a glyph on a light background; used only to make sure that there
    // is text to compare.
    const auto isInk = [](QRgb c) { return qGray(c) < 160; };
    // The font the place draws in.
    const auto font = [&] {
        switch (place) {
        case TextCell:
            return m_list->columns()->item(1)->font()->font();
        case ProgressCell:
            return m_list->columns()->item(3)->font()->font();
        case GroupCaption:
            return geo().groupFonts().caption;
        case PreviewLine:
            return m_list->previewSettings()->font()->font();
        default:
            return m_list->columns()->item(1)->headerFont()->font();
        }
    };

    // 1048576 characters, far more than any of the places can show.
    const QString text = repeated(words, 1 << 20);
    write(text.left(100));
    const QRect r = area();
    QList<QRgb> cut;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            cut.append(pixel(x, y));
    // Two blank areas would be equal as well, so the short text must have left ink before its
    // pixels count as the model.
    QVERIFY(std::count_if(cut.begin(), cut.end(), isInk) > 40);
    // Where the hundred characters end inside the place (the caption elides the long text only),
    // the pixels are compared up to the end of their first ninety.
    const QFontMetrics metrics(font());
    const int right = metrics.horizontalAdvance(text.left(100)) > r.width()
                          ? r.right()
                          : r.left() + metrics.horizontalAdvance(text.left(90));
    // At least the whole place, or 150 px of it where it is wider, must be compared; a shorter
    // stretch would prove little.
    QVERIFY(right - r.left() >= std::min(r.width(), 150) - 1);
    write(text);
    // The saved pixels are found by their position in the area, so it must not have changed its
    // place or size.
    QCOMPARE(area(), r);
    int differing = 0;
    // The saved colours lie line by line. In an area 200 px wide, the pixel one line down and 5 px
    // in is number 1 * 200 + 5 = 205.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= right; ++x)
            differing += pixel(x, y) != cut[(y - r.top()) * r.width() + (x - r.left())] ? 1 : 0;
    QCOMPARE(differing, 0);
}

void TestListPainting::aCutTextLeavesThePaddingAroundItsPlaceBlank_data()
{
    QTest::addColumn<QString>("words");

    QTest::newRow("UTF-16") << u"Grüße – Straßenbau "_s;
    QTest::newRow("broad glyphs") << u"MWMW"_s;
}

// The ink of a preview text that runs on past its place is cut at the place, not at the band
// around it: the columns between them stay in the background, frame after frame.
void TestListPainting::aCutTextLeavesThePaddingAroundItsPlaceBlank()
{
    QFETCH(QString, words);

    m_list->previewSettings()->setActive(true);
    QTRY_VERIFY(m_list->verticalScrollBar()->isVisible());
    const PGLItem module = row(0, 0);
    m_list->nodeTexts(module)[5] = repeated(words, 1 << 20); // column 6
    m_list->refresh();
    // The second frame checks the text as it is drawn once it has been shown before.
    for (int frame = 0; frame < 2; ++frame) {
        grab();
        const QRect band = geo().previewRect(rowRect(module));
        const QRect text = geo().previewTextRect(rowRect(module));
        QVERIFY(countPixels(text, isBlueInk) > 40);
        const QColor background = m_list->color();
        for (int y = text.top(); y <= text.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                // The columns of the band on either side of the text's own rectangle. The row is
                // not selected, so they must have exactly the list's colour, without even the soft
                // edge of a glyph.
                if (x < text.left() || x > text.right())
                    QCOMPARE(at(x, y), background);
            }
        }
    }
}

// A cut text shown once and shown again in its column's new font gives the pixels of a list
// that never showed it before. The slanted face keeps the upright one's advances, so the text is
// cut where it was.
void TestListPainting::aCutTextShowsAColumnFontChangedAfterItWasDrawn()
{
    const QString text = repeated(u"Grüße – Straßenbau "_s, 1 << 20);
    // Gives either list the same text and, if asked, the slanted font, so that both end in the
    // same state and differ only in what they drew before.
    const auto apply = [&](TGroupList *list, bool changed) {
        list->nodeTexts(list->groupAt(0)->rowAt(0))[0] = text;
        if (changed)
            list->columns()->item(1)->font()->setStyle(TFont::fsItalic);
        list->refresh();
    };
    // This first drawing matters: it lets the list keep whatever it keeps of the text in the
    // upright font, which must not show up after the change.
    apply(m_list, false);
    grab();
    apply(m_list, true);
    grab();
    const QImage redrawn = m_image;

    // A second form that has drawn nothing yet. It gets the size, the text and the font before it
    // is shown, so its first frame is already the final one.
    TForm1 fresh;
    fresh.resize(m_form->size());
    apply(fresh.GroupList1, true);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    const QImage drawn = fresh.grab().toImage();
    QCOMPARE(drawn.size(), redrawn.size());

    // Taken from the first list and used for both images; the equal sizes checked above are what
    // allows it.
    const QRect band = cell(0, 0, 1);
    QVERIFY(countPixels(geo().cellTextRect(band), isDark) > 40);
    const QPoint origin = m_list->viewport()->mapTo(m_form.get(), QPoint(0, 0));
    const qreal ratio = redrawn.devicePixelRatio();
    int differing = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QPoint p = (QPointF(origin + QPoint(x, y)) * ratio).toPoint();
            differing += redrawn.pixel(p) != drawn.pixel(p) ? 1 : 0;
        }
    }
    QCOMPARE(differing, 0);
}

void TestListPainting::aKeptTextShowsThePixelsOfTheTextDrawnAnew_data()
{
    QTest::addColumn<int>("column"); // logical
    QTest::addColumn<QString>("text");

    QTest::newRow("name with umlauts") << 1 << u"Größenübersicht 4711"_s;
    QTest::newRow("beyond Latin-1") << 1 << u"Łódź Ελλάδα 東京"_s;
    QTest::newRow("combining marks") << 6 << u"Cafe\u0301 na\u0308ive"_s;
    QTest::newRow("wider than its cell") << 2 << u"Mittwoch, 17. Februar"_s;
    QTest::newRow("centred number") << 3 << u"0"_s;
    QTest::newRow("centred, trailing spaces") << 3 << u"ca. 5  "_s;
}

// The list lays a text in view out once and draws it again from that layout frame after frame:
// drawn so, it gives the pixels the painter gives the text laid out anew in its place, in its
// cell's font, colour, alignment and clip, on the first frame and on the next.
void TestListPainting::aKeptTextShowsThePixelsOfTheTextDrawnAnew()
{
    QFETCH(int, column);
    QFETCH(QString, text);

    const PGLItem module = row(0, 0);
    const QRect c = cell(0, 0, column);
    const bool progress = m_list->columns()->item(column)->columnType() == TGroupListColumn::ctProgress;
    // A progress text is centred in the cell without its ending line, other texts stand in the
    // narrower text rectangle; the model has to be drawn in the same place to match pixel for
    // pixel.
    const QRect rect = progress ? c.adjusted(0, 0, -1, 0) : geo().cellTextRect(c);
    const int flags = (progress ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine;
    // The cell without a text, and the text drawn on it anew.
    m_list->nodeTexts(module)[column - 1] = QString();
    m_list->refresh();
    grab();
    // A copy of the frame with the cell empty, so background, lines and neighbours are the list's
    // own and just the text is added by hand.
    QImage expected = m_image;
    const QPoint origin = m_list->viewport()->mapTo(m_form.get(), QPoint(0, 0));
    {
        QPainter p(&expected);
        // Moves the painter's origin to the viewport's corner in the form, so that the clip and
        // the text can be given in the list's coordinates. It has to come before the clip, which
        // is read in the coordinates valid at that moment.
        p.translate(origin);
        p.setClipRect(c & geo().rowArea());
        p.setFont(m_list->columns()->item(column)->font()->font());
        p.setPen(progress ? QColor(GroupListPainter::ProgressTextColor)
                          : m_list->columns()->item(column)->font()->color());
        // A number gets its percent sign when drawn, other texts in that column do not. 0 is the
        // number used because it has no bar, so the emptied cell has the right background for it.
        p.drawText(rect, flags, progress && text == u"0"_s ? u"0%"_s : text);
    }
    m_list->nodeTexts(module)[column - 1] = text;
    m_list->refresh();
    const qreal ratio = m_image.devicePixelRatio();
    // The cell in device pixels. Comparing these one by one also covers the ones between logical
    // points when the ratio is above 1.
    const QRect device =
        QRectF(QPointF(c.translated(origin).topLeft()) * ratio, QSizeF(c.size()) * ratio).toRect();
    for (int frame = 0; frame < 2; ++frame) {
        grab();
        int differing = 0, ink = 0;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                differing += m_image.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
                // Progress texts are blue and the others dark, so both count as ink.
                ink += isDark(m_image.pixelColor(x, y)) || isBlueInk(m_image.pixelColor(x, y)) ? 1 : 0;
            }
        }
        QVERIFY(ink > 10);
        QCOMPARE(differing, 0);
    }
}

void TestListPainting::aFittedTextIsWholeOrABeginningPastTheWidthCutBetweenGraphemes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");

    const qsizetype mebi = 1 << 20;
    QTest::newRow("short") << u"Adressbuch"_s << 200 << true;
    // The separator takes the place of one character and is shown as a space, so the text stays on
    // one line.
    QTest::newRow("short, a line separator") << u"eins\u2028zwei"_s << 200 << true;
    // A short text is handed back whole even when it is wider than its place; cutting is for texts
    // that go on far beyond the width.
    QTest::newRow("longer than the width, narrow") << u"Adressbuch"_s << 20 << true;
    QTest::newRow("a mebibyte of Latin-1") << repeated(u"Maßstäbe "_s, mebi) << 200 << false;
    QTest::newRow("a mebibyte, line separators") << repeated(u"ab\u2029cd\u2028"_s, mebi) << 120 << false;
    QTest::newRow("surrogate pairs") << repeated(u"\U0001F680\U0001F469"_s, mebi) << 100 << false;
    QTest::newRow("stacked combining marks")
        << repeated(u"Z\u0351\u036B\u0343a\u0352\u0310l\u0300\u0301"_s, mebi) << 100 << false;
    QTest::newRow("right-to-left") << repeated(u"\u05DE\u05D5\u05D3 \u0645\u0648\u062F "_s, mebi) << 150
                                   << false;
    // 100000 characters without any width do not bring the text past 200 px, so the search has to
    // go on to its end and finds that all of it fits.
    QTest::newRow("zero width, then a word that fits")
        << QString(100'000, QChar(0x200B)) + u"Ende"_s << 200 << true;
    // Even with no room at all the result must reach past the width, so it is not empty.
    QTest::newRow("no width") << repeated(u"Maßstäbe "_s, mebi) << 0 << false;
}

void TestListPainting::aFittedTextIsWholeOrABeginningPastTheWidthCutBetweenGraphemes()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, whole);

    QString oneLine = text;
    // One character is replaced by one, so positions in this text and in the original stay the
    // same.
    oneLine.replace(QChar::LineSeparator, u' ').replace(QChar::ParagraphSeparator, u' ');
    const QFontMetrics metrics(m_list->font());
    const TextFitter fitter(metrics);
    QString buffer;
    const TextFitter::Fitted fitted = fitter.fit(text, width, buffer);
    QCOMPARE(fitted.whole, whole);
    if (whole) {
        QCOMPARE(fitted.text, oneLine);
        return;
    }
    // A bounded beginning of the text as it shows on one line, reaching past the width.
    QVERIFY(fitted.text.size() < 2000);
    QVERIFY(oneLine.startsWith(fitted.text));
    // Reaching past the width puts the cut outside the visible place, where nobody can see that
    // the text ends.
    QVERIFY(metrics.horizontalAdvance(fitted.text) > width);
    // Whether a cut is allowed depends on the characters after it, for instance a combining mark
    // that belongs to the last letter. So the finder gets 64 more than the result has; at the end
    // of its text any position would count as a boundary.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, oneLine.left(fitted.text.size() + 64));
    graphemes.setPosition(fitted.text.size());
    QVERIFY(graphemes.isAtBoundary());
}

void TestListPainting::aLongModuleNameShowsInTheStatusBarAsItsFirstHundredCharacters_data()
{
    QTest::addColumn<QString>("words");

    QTest::newRow("plain") << u"Größe über Maßstäbe, "_s;
    // A name the panel would read as mark-up goes in escaped, and is read as mark-up.
    QTest::newRow("escaped mark-up") << u"<b>Grüße</b> – Straßenbau "_s;
}

void TestListPainting::aLongModuleNameShowsInTheStatusBarAsItsFirstHundredCharacters()
{
    QFETCH(QString, words);

    TStyledStatusBar *bar = m_form->StatusBar1;
    const PGLItem module = row(0, 0);
    const QRect box = bar->panelTextRect(1);
    // The name reaches the status bar through a click on the module's row. The click goes to
    // column 2, away from the cell being written, and is repeated for each name so that the panel
    // takes up the new one.
    const auto clickWith = [&](const QString &name) {
        m_list->nodeTexts(module)[0] = name;
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cell(0, 0, 2).center());
        QCOMPARE(bar->shownText(1), u"Modul "_s + name); // all of it, as assistive tools read it
        grab();
    };
    const auto pixelAt = [&](int x, int y) {
        return pixel(m_image, bar->mapTo(m_form.get(), QPoint(x, y))).rgb();
    };
    const auto isInk = [](QRgb c) { return qGray(c) < 100; };

    const QString name = repeated(words, 1 << 20);
    clickWith(name.left(100));
    QList<QRgb> cut;
    // Starts one pixel left of the box, which stands for no ink yet, and ends at the rightmost ink
    // of the hundred characters.
    int inkRight = box.left() - 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            cut.append(pixelAt(x, y));
            if (isInk(cut.last()))
                inkRight = std::max(inkRight, x);
        }
    }
    QVERIFY(std::count_if(cut.begin(), cut.end(), isInk) > 40);
    // Up to a little before the hundred characters' last glyph where they end inside the panel.
    const int right = inkRight >= box.right() - 1 ? box.right() : inkRight - 8;
    QVERIFY(right - box.left() >= 150);
    clickWith(name);
    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= right; ++x)
            differing += pixelAt(x, y) != cut[(y - box.top()) * box.width() + (x - box.left())] ? 1 : 0;
    QCOMPARE(differing, 0);
}

// Qt's macro makes the application object before the test object and runs the slots. The moc
// output is included below because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_MAIN(TestListPainting)
#include "tst_listpainting.moc"
