// The module list right to left, as the program shows it under -reverse: every place mirrored,
// drawn there and hit there.
#include "support/listformfixture.h"
#include "support/pixelprobe.h"
#include <zarvel/list/private/grouplistpainter_p.h>

#include <QApplication>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListPainter;
using Zarvel::GroupListSection;
using Zarvel::PGLItem;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;
using namespace probe;

// Builds the program's form in a chosen layout direction and takes the places of its parts from
// the list's geometry; pixels, clicks and drags are then checked at those same rectangles. One
// test measures a left-to-right form first and expects its mirror image, while the others run
// right to left alone. showForm() sets the application's direction and hands over the form, which
// the tests keep in f. at() and atHeader() read m_image, so a grab must be stored there first.
// cleanup() drops the form and restores the direction between data rows.
class TestListRightToLeft : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void everyPlaceIsTheMirrorOfItsPlaceLeftToRight_data();
    void everyPlaceIsTheMirrorOfItsPlaceLeftToRight();
    void barsBoxesLinesAndTextsAreDrawnMirrored();
    void clicksHitWhatIsDrawnThere_data();
    void clicksHitWhatIsDrawnThere();
    void aBorderDraggedLeftWidensItsColumn();

private:
    // The program's window right to left, as -reverse starts it.
    static std::unique_ptr<ListFormFixture> showForm(Qt::LayoutDirection direction)
    {
        // Set before the form exists, so that it is built and laid out in this direction. The
        // setting is global to the process and stays until cleanup().
        QApplication::setLayoutDirection(direction);
        auto fixture = std::make_unique<ListFormFixture>();
        // Null when the form could not be shown, so callers verify the result before using it. The
        // move is needed because a conditional expression does not move from a local by itself.
        return fixture->show() ? std::move(fixture) : nullptr;
    }
    QColor at(QPoint viewportPoint) const
    {
        // The grab covers the whole form, so a viewport point is translated to form coordinates
        // before the pixel is looked up.
        const QPoint p = f->list->viewport()->mapTo(f->form.get(), viewportPoint);
        return pixel(m_image, p);
    }
    QColor atHeader(QPoint headerPoint) const
    {
        return pixel(m_image, f->list->header()->mapTo(f->form.get(), headerPoint));
    }
    // Header x of a viewport x.
    int headerX(int viewportX) const { return viewportX + f->geo().headerOffset(); }

    std::unique_ptr<ListFormFixture> f;
    // Grab of the whole form; changes made to the list after it was taken do not show in it.
    QImage m_image;
};

void TestListRightToLeft::cleanup()
{
    // The form goes before the direction is set back, so it is not laid out anew while being torn
    // down. This also runs after a failed check, which leaves the test function early.
    f.reset();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestListRightToLeft::everyPlaceIsTheMirrorOfItsPlaceLeftToRight_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("six columns") << false;
    // The rows are taller than the view: the scroll bar stands left of them.
    QTest::newRow("preview line, scroll bar") << true;
}

// Collects the same list of rectangles from both forms and compares them index by index, which
// needs sections() to give the columns in the same order in either direction.
void TestListRightToLeft::everyPlaceIsTheMirrorOfItsPlaceLeftToRight()
{
    QFETCH(bool, preview);
    // Every place the geometry gives, for one row of each kind, in viewport coordinates.
    const auto places = [](const ListFormFixture &form) {
        const GroupListGeometry &geo = form.geo();
        QList<QRect> all;
        const TListGroup &group = *form.list->groupAt(0);
        const QRect groupRow = form.rectOf(form.groupRow(0));
        all << geo.expandButtonRect(groupRow) << geo.captionRect(groupRow, group)
            << geo.captionClipRect(groupRow, group) << geo.countRect(groupRow, group);
        const QRect row = form.rectOf(form.row(0, 0));
        all << geo.previewTextRect(row);
        for (const GroupListSection &s : geo.sections()) {
            const QRect cell = geo.cellRect(row, s.column);
            all << s.rect << geo.fullSortIndicatorRect(s.rect) << geo.sortIndicatorRect(s.rect)
                << geo.headerCaptionRect(s.rect, true) << geo.headerCaptionRect(s.rect, false) << cell
                << geo.cellTextRect(cell) << geo.cellEndLine(cell) << geo.fullCheckBoxRect(cell)
                << geo.checkBoxRect(cell) << geo.progressBarRect(cell, 70);
        }
        return all;
    };
    std::unique_ptr<ListFormFixture> ltr = showForm(Qt::LeftToRight);
    QVERIFY(ltr);
    ltr->list->previewSettings()->setActive(preview);
    // Waits for the scroll bar to settle, because it takes width from the viewport and the
    // rectangles depend on that width.
    QTRY_COMPARE(ltr->list->verticalScrollBar()->isVisible(), preview);
    const QList<QRect> leftToRight = places(*ltr);
    // The rectangles are copies, so the first form can go before the direction is switched for the
    // second.
    ltr.reset();

    f = showForm(Qt::RightToLeft);
    QVERIFY(f);
    QVERIFY(f->list->isRightToLeft());
    f->list->previewSettings()->setActive(preview);
    QTRY_COMPARE(f->list->verticalScrollBar()->isVisible(), preview);
    const QList<QRect> rightToLeft = places(*f);
    const int width = f->list->viewport()->width();
    QCOMPARE(rightToLeft.size(), leftToRight.size());
    for (qsizetype i = 0; i < leftToRight.size(); ++i) {
        const QRect &l = leftToRight.at(i);
        // Reflects across the viewport's width: at width 300 a rectangle at left 10, 50 wide,
        // moves to 300 - 10 - 50 = 240. A null rectangle stays as it is, since reflecting it would
        // give it a left of 300 and the comparison would fail.
        const QRect mirrored =
            l.isNull() ? l : QRect(width - l.left() - l.width(), l.top(), l.width(), l.height());
        QCOMPARE(rightToLeft.at(i), mirrored);
    }
    // Sections stand over their cells on screen, past the scroll bar at the left.
    for (const GroupListSection &s : f->geo().sections()) {
        // Header and viewport have different origins here, so both points are mapped to the list
        // before their x is compared.
        const QPoint inHeader = f->list->header()->mapTo(f->list, QPoint(headerX(s.rect.left()), 0));
        const QPoint inRows = f->list->viewport()->mapTo(f->list, QPoint(s.rect.left(), 0));
        QCOMPARE(inHeader.x(), inRows.x());
    }
    if (preview)
        QVERIFY(f->list->verticalScrollBar()->geometry().right() < f->list->viewport()->geometry().left());
}

// Reads every pixel from one grab, taken after sorting by the name column so that the triangle is
// in the picture and the rows stand in name order.
void TestListRightToLeft::barsBoxesLinesAndTextsAreDrawnMirrored()
{
    f = showForm(Qt::RightToLeft);
    QVERIFY(f);
    f->list->sortByColumn(1);
    m_image = f->form->grab().toImage();
    const GroupListGeometry &geo = f->geo();

    // "Adressbuch" of the first group at 70: a yellow bar from the cell's right end.
    PGLItem adressbuch = f->row(0, 0);
    QCOMPARE(f->name(adressbuch), u"Adressbuch"_s);
    const QRect progress = f->cell(adressbuch, 3);
    const int y = f->geo().progressBarRect(progress, 70).center().y();
    // With the value 70 the bar fills the right part of the cell: 4 px in from the right is
    // yellow, and 4 px in from the left lies in the unfilled 30 percent.
    QVERIFY2(near(at({progress.right() - 4, y}), QColor(0xFFFF00), 60),
             qPrintable(at({progress.right() - 4, y}).name()));
    QCOMPARE(at({progress.left() + 4, y}), QColor(Qt::white));
    // Its ending line is its left pixel column, in cells and in the header.
    QCOMPARE(at({progress.left(), y}), QColor(GroupListPainter::GridLineColor));
    const QRect section = geo.sectionRect(3);
    QCOMPARE(atHeader({headerX(section.left()), 10}), QColor(GroupListPainter::HeaderLineColor));

    // The name ends at the cell's right end; its left part stays blank.
    const QRect name = f->cell(adressbuch, 1);
    // Counts the dark pixels of a viewport area. QRect's right() and bottom() are the last pixels
    // inside, hence the inclusive loops.
    const auto inkIn = [this](const QRect &area) {
        int n = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int yy = area.top(); yy <= area.bottom(); ++yy)
                n += isDark(at({x, yy})) ? 1 : 0;
        return n;
    };
    // The strip runs from right - 40 to right - 3, which keeps the cell's edge out of the count.
    QVERIFY(inkIn(QRect(name.right() - 40, name.top() + 2, 38, name.height() - 4)) > 10);
    QCOMPARE(inkIn(QRect(name.left() + 2, name.top() + 2, 60, name.height() - 4)), 0);

    // "Firmenmodul", sorted second, is done: its box's tick stands in the mirrored box.
    PGLItem firmenmodul = f->row(0, 1);
    QCOMPARE(f->name(firmenmodul), u"Firmenmodul"_s);
    const QRect box = geo.fullCheckBoxRect(f->cell(firmenmodul, 5));
    QCOMPARE(box.right(), f->cell(firmenmodul, 5).right() - 2);
    // Shrunk by 3 px on each side so that the box's outline cannot be counted as its tick.
    QVERIFY(inkIn(box.adjusted(3, 3, -3, -3)) > 5);

    // The group row: the button at the right end, the count "3" at the left.
    const QRect groupRow = f->rectOf(f->groupRow(0));
    const QRect button = geo.expandButtonRect(groupRow);
    QCOMPARE(button.right(), groupRow.right() - 2);
    QCOMPARE(at({button.center().x(), button.center().y()}), QColor(Qt::black));
    const QRect count = geo.countRect(groupRow, *f->list->groupAt(0));
    QVERIFY(count.left() < 10);
    QVERIFY(inkIn(count) > 3);

    // The sort triangle at its section's left end.
    const QRect triangle = geo.fullSortIndicatorRect(geo.sectionRect(1));
    QVERIFY(triangle.left() < geo.sectionRect(1).left() + 10);
    int triangleInk = 0;
    // Counted apart from inkIn(), which reads viewport points: the triangle is in the header, so
    // its x goes through headerX() first.
    for (int x = triangle.left(); x <= triangle.right(); ++x)
        for (int yy = triangle.top(); yy <= triangle.bottom(); ++yy)
            triangleInk += isDark(atHeader({headerX(x), yy})) ? 1 : 0;
    QVERIFY(triangleInk > 5);
}

// Places to click, named rather than given as points: the data function runs before there is a
// form whose geometry could supply coordinates.
enum class Spot
{
    Cell,
    CheckBox,
    ExpandButton,
    StripEdge,
    JustPastStrip,
    Section,
    PastTheLastSection
};
// Lets Spot be a column of the test data; it has to stand at namespace scope, ahead of its first
// use there.
Q_DECLARE_METATYPE(Spot)

void TestListRightToLeft::clicksHitWhatIsDrawnThere_data()
{
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("after"); // first group expanded?, Projektmodul's done text, sort column

    QTest::newRow("a cell") << Spot::Cell << u"item Projektmodul 2"_s << u"expanded 0 -1"_s;
    // The event names column 5, while the changed text is number 4 of the row, because column 0
    // has no text of its own.
    QTest::newRow("the check box") << Spot::CheckBox << u"item Projektmodul 5"_s << u"expanded 1 -1"_s;
    QTest::newRow("the expand button") << Spot::ExpandButton << QString() << u"collapsed 0 -1"_s;
    // This row and the next pin the strip's edge: the 18 pixels from right - 17 to right raise no
    // group event, and the pixel before them does.
    QTest::newRow("17 px in from the right") << Spot::StripEdge << QString() << u"expanded 0 -1"_s;
    QTest::newRow("18 px in from the right")
        << Spot::JustPastStrip << u"group Norvik.Glavo 2009"_s << u"expanded 0 -1"_s;
    QTest::newRow("a header section") << Spot::Section << QString() << u"expanded 0 4"_s;
    QTest::newRow("the header left of the last section sorts by it")
        << Spot::PastTheLastSection << QString() << u"expanded 0 6"_s;
}

// Clicks one spot on a fresh form, then compares the events raised and the state left behind, so a
// click that hits two things at once is noticed too.
void TestListRightToLeft::clicksHitWhatIsDrawnThere()
{
    QFETCH(Spot, spot);
    QFETCH(QString, events);
    QFETCH(QString, after);
    f = showForm(Qt::RightToLeft);
    QVERIFY(f);
    const GroupListGeometry &geo = f->geo();
    PGLItem projekt = f->row(0, 1);
    const QRect group = f->rectOf(f->groupRow(0));
    // The caption's middle serves both strip clicks, so they differ in x alone.
    const int captionY = geo.captionRect(group, *f->list->groupAt(0)).center().y();
    switch (spot) {
    case Spot::Cell:
        f->click(f->cell(projekt, 2).center());
        break;
    case Spot::CheckBox:
        f->click(geo.checkBoxRect(f->cell(projekt, 5)).center());
        break;
    case Spot::ExpandButton:
        f->click(geo.expandButtonRect(group).center());
        break;
    case Spot::StripEdge:
        f->click({group.right() - 17, captionY});
        break;
    case Spot::JustPastStrip:
        f->click({group.right() - 18, captionY});
        break;
    case Spot::Section:
        f->clickHeader(headerX(geo.sectionRect(4).center().x()));
        break;
    case Spot::PastTheLastSection:
        // Right to left, the last section is the leftmost one, so 20 px further left is header
        // with no section under it.
        f->clickHeader(headerX(geo.sections().last().rect.left() - 20));
        break;
    }
    QCOMPARE(f->events.join(u", "_s), events);
    const QString expanded = f->list->groupAt(0)->isExpanded() ? u"expanded"_s : u"collapsed"_s;
    // The two-string arg() fills %1 and %2 in one pass and leaves %3 for the sort column, which is
    // -1 while unsorted.
    QCOMPARE(u"%1 %2 %3"_s.arg(expanded, f->list->nodeTexts(projekt).at(4)).arg(f->list->sortColumn()),
             after);
}

void TestListRightToLeft::aBorderDraggedLeftWidensItsColumn()
{
    f = showForm(Qt::RightToLeft);
    QVERIFY(f);
    // Column 2's border is its section's left edge.
    const int border = headerX(f->geo().sectionRect(2).left());
    // Moves the border 20 px to the left, away from the section's fixed right edge, so the column
    // must grow rather than shrink.
    f->dragHeader(border, border - 20);
    QCOMPARE(f->list->columns()->item(2)->width(), 100);
    // Pressing and releasing on the border must not count as a click that sorts.
    QCOMPARE(f->list->sortColumn(), -1);
}

QTEST_MAIN(TestListRightToLeft)
#include "tst_listrighttoleft.moc"
