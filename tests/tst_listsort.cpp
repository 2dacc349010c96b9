// Sorting the module list by header clicks on the real form: the orders per column type and
// locale, ties kept in both directions, groups in place, the 4-px rule and what follows a sort.
#include "support/listformfixture.h"
#include "support/pixelprobe.h"

#include <QLocale>
#include <QScrollBar>
#include <QtTest>

using Zarvel::PGLItem;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

// Drives a real list form through synthetic header clicks and compares the resulting row order,
// sort column, direction and painting with fixed expectations. Each test works on the one fixture
// held in f, which init builds and shows and cleanup destroys, so no sort carries over between
// data rows. Clicks go through clickSection when the middle of a section will do, and straight to
// the fixture's clickHeader when the exact pixel matters. The default locale is state of the whole
// process, so tests that change it rely on cleanup to put it back.
class TestListSort : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each data row, not just around each test function.
    void init();
    void cleanup();

    // QtTest finds the table of a test by the _data suffix, so the two names must be changed
    // together.
    void headerClicksOrderEveryGroupByTheColumnsType_data();
    void headerClicksOrderEveryGroupByTheColumnsType();
    void dateColumnsSortInEveryLocale_data();
    void dateColumnsSortInEveryLocale();
    void rowAtFollowsTheSortAndALaterRowWaitsForTheNextOne();
    void headerClicksNearASectionEdgeDoNotSort_data();
    void headerClicksNearASectionEdgeDoNotSort();
    void sortTriangleMovesAndTheFocusedRowIsScrolledIntoView();

private:
    // Captions of the groups, then each group's rows, then sort column and direction.
    QString describe() const
    {
        // The four texts are filled in by one arg call, then %5 and %6 by one call each. The later
        // calls take the lowest place marker left, so the column must come before the direction.
        const QString direction = f->list->sortOrder() == Qt::AscendingOrder ? u"up"_s : u"down"_s;
        return u"%1, %2 | %3 | %4 | %5 %6"_s
            .arg(f->list->groupAt(0)->caption(), f->list->groupAt(1)->caption(), f->order(0), f->order(1))
            .arg(f->list->sortColumn())
            .arg(direction);
    }
    // The middle of a section keeps the click clear of the edge zones where a click does not sort.
    void clickSection(int column) { f->clickHeader(f->geo().sectionRect(column).center().x()); }

    std::unique_ptr<ListFormFixture> f;
};

void TestListSort::init()
{
    f = std::make_unique<ListFormFixture>();
    QVERIFY(f->show());
}

void TestListSort::cleanup()
{
    f.reset();
    QLocale::setDefault(QLocale::system());
}

void TestListSort::headerClicksOrderEveryGroupByTheColumnsType_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<int>>("clicks"); // header sections clicked, by column
    QTest::addColumn<QString>("expected");

    const QString groups = u"Norvik.Glavo 2009, Norvik.Sendra Plus | "_s;
    const QString startOrder =
        u"Adressbuch Projektmodul Firmenmodul | Adressbuch Aufgabenmodul Firmenmodul"_s;
    QTest::newRow("start date, German format: ties keep their order")
        << u"de_DE"_s << QList<int>{2}
        << groups + u"Firmenmodul Adressbuch Projektmodul | Adressbuch Aufgabenmodul Firmenmodul | 2 up"_s;
    // Adressbuch and Projektmodul share a start date, so they stay in that order in both
    // directions. Merely reversing the ascending result would give Projektmodul Adressbuch
    // Firmenmodul and fail here.
    QTest::newRow("start date flipped: ties still in their order")
        << u"de_DE"_s << QList<int>{2, 2}
        << groups + u"Adressbuch Projektmodul Firmenmodul | Adressbuch Aufgabenmodul Firmenmodul | 2 down"_s;
    // Compared as text, "100" would come before "70".
    QTest::newRow("progress as numbers: 100 after 70")
        << u"C"_s << QList<int>{3}
        << groups + u"Projektmodul Adressbuch Firmenmodul | Adressbuch Aufgabenmodul Firmenmodul | 3 up"_s;
    QTest::newRow("progress flipped")
        << u"C"_s << QList<int>{3, 3}
        << groups + u"Firmenmodul Adressbuch Projektmodul | Firmenmodul Aufgabenmodul Adressbuch | 3 down"_s;
    // The second click on column 3 turns the order to descending, and the click on column 1 takes
    // that over. A direction reset to ascending would put Adressbuch first.
    QTest::newRow("another column keeps the direction")
        << u"C"_s << QList<int>{3, 3, 1}
        << groups + u"Projektmodul Firmenmodul Adressbuch | Firmenmodul Aufgabenmodul Adressbuch | 1 down"_s;
    // The expected order equals the start order, so only the "5 up" at the end shows that a sort
    // took place.
    QTest::newRow("done flags as text: equal ones keep their order")
        << u"C"_s << QList<int>{5}
        << groups + u"Adressbuch Projektmodul Firmenmodul | Adressbuch Aufgabenmodul Firmenmodul | 5 up"_s;
    QTest::newRow("done flags flipped")
        << u"C"_s << QList<int>{5, 5}
        << groups + u"Firmenmodul Adressbuch Projektmodul | Firmenmodul Adressbuch Aufgabenmodul | 5 down"_s;
    QTest::newRow("finish date, all equal in the first group")
        << u"de_DE"_s << QList<int>{4, 4} << groups + startOrder + u" | 4 down"_s;
}

void TestListSort::headerClicksOrderEveryGroupByTheColumnsType()
{
    QFETCH(QString, locale);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, expected);

    // The rows were filled in by init under the previous default, so the locale changes beneath a
    // list that already has its content.
    QLocale::setDefault(QLocale(locale));
    for (int column : clicks)
        clickSection(column);
    QCOMPARE(describe(), expected);
    QVERIFY(f->events.isEmpty());
}

void TestListSort::dateColumnsSortInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("startDates"); // of the first group's rows; empty: as at start-up
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QString>("expected"); // both groups' rows after the sort

    // Dates that order otherwise day first and month first: 5 June 2008, 12 January 2009 and
    // 1 December 2008, which month first would be 6 May 2008, 1 December 2009, 12 January 2008.
    const QStringList dayFirst{u"05.06.2008"_s, u"12.01.2009"_s, u"01.12.2008"_s};
    // C names the month in its short format, en_US puts it first with slashes, Hungarian puts
    // the year first with dots; de_DE and tr_TR read the data's form themselves.
    for (const char *locale : {"de_DE", "C", "C.UTF-8", "en_US", "tr_TR", "hu_HU"}) {
        const QString name = QString::fromLatin1(locale);
        QTest::addRow("%s, start-up content, ascending", locale)
            << name << QStringList() << Qt::AscendingOrder
            << u"Firmenmodul Adressbuch Projektmodul | Adressbuch Aufgabenmodul Firmenmodul"_s;
        QTest::addRow("%s, start-up content, descending", locale)
            << name << QStringList() << Qt::DescendingOrder
            << u"Adressbuch Projektmodul Firmenmodul | Adressbuch Aufgabenmodul Firmenmodul"_s;
        // Adressbuch gets 5 June 2008, Projektmodul 12 January 2009 and Firmenmodul 1 December
        // 2008. Read month first, or compared as plain text, they would give Firmenmodul
        // Adressbuch Projektmodul instead, so either mistake shows.
        QTest::addRow("%s, day before month, ascending", locale)
            << name << dayFirst << Qt::AscendingOrder
            << u"Adressbuch Firmenmodul Projektmodul | Adressbuch Aufgabenmodul Firmenmodul"_s;
        QTest::addRow("%s, day before month, descending", locale)
            << name << dayFirst << Qt::DescendingOrder
            << u"Projektmodul Firmenmodul Adressbuch | Adressbuch Aufgabenmodul Firmenmodul"_s;
    }
}

void TestListSort::dateColumnsSortInEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, startDates);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QString, expected);

    QLocale::setDefault(QLocale(locale));
    // Texts count from 0 and lack the group column, so list column 2 is text 1. The rows are still
    // in their start order here, which ties each date to a known module. An empty list leaves the
    // dates alone.
    for (int i = 0; i < startDates.size(); ++i)
        f->list->nodeTexts(f->row(0, i))[1] = startDates.at(i);
    clickSection(2);
    // The first click on a column sorts upwards, and only a second one on the same column turns
    // it.
    if (order == Qt::DescendingOrder)
        clickSection(2);
    QCOMPARE(f->list->sortOrder(), order);
    QCOMPARE(f->order(0) + u" | "_s + f->order(1), expected);
}

void TestListSort::rowAtFollowsTheSortAndALaterRowWaitsForTheNextOne()
{
    TListGroup *first = f->list->groupAt(0);
    // The node is taken before the sort and must go on naming the same row once its place has
    // changed from 1 to 0.
    PGLItem projekt = f->row(0, 1);
    clickSection(3);
    QCOMPARE(first->rowAt(0), projekt);
    QCOMPARE(first->indexOfRow(projekt), 0);
    QCOMPARE(first->rowTextsAt(0).at(0), u"Projektmodul"_s);
    QCOMPARE(f->geo().rowOf(projekt).index, 1); // drawn right under its group row

    f->list->addRow(first) << u"Zeiterfassung"_s << u"01.01.2009"_s << u"10"_s << u"01.12.2009"_s << u"0"_s
                           << u"Erfassung von Zeiten"_s;
    // Its progress of 10 is the lowest in the group, yet the new row stays at the end because
    // adding does not sort.
    QCOMPARE(f->order(0), u"Projektmodul Adressbuch Firmenmodul Zeiterfassung"_s);
    // Column 3 is already sorted upwards, so one click would turn it downwards and the second
    // brings it back.
    clickSection(3);
    clickSection(3);
    QCOMPARE(f->order(0), u"Zeiterfassung Projektmodul Adressbuch Firmenmodul"_s);
    QCOMPARE(first->indexOfRow(projekt), 1);
}

void TestListSort::headerClicksNearASectionEdgeDoNotSort_data()
{
    QTest::addColumn<int>("from");   // 0: left edge of "Fortschritt", 1: its right edge, 2: the end
    QTest::addColumn<int>("offset"); // from that edge, in px
    QTest::addColumn<int>("sorted"); // the sort column after the click

    QTest::newRow("4 px right of a left edge") << 0 << 4 << -1;
    QTest::newRow("5 px right of a left edge") << 0 << 5 << 3;
    QTest::newRow("4 px left of a right edge") << 1 << -4 << -1;
    QTest::newRow("5 px left of a right edge") << 1 << -5 << 3;
    // The edge is the first pixel after the section, so -1 hits the section's own last pixel.
    QTest::newRow("on a border line") << 1 << -1 << -1;
    QTest::newRow("4 px right of the last section") << 2 << 4 << -1;
    QTest::newRow("5 px right of the last section sorts by the last column") << 2 << 5 << 6;
}

void TestListSort::headerClicksNearASectionEdgeDoNotSort()
{
    QFETCH(int, from);
    QFETCH(int, offset);
    QFETCH(int, sorted);

    const QRect progress = f->geo().sectionRect(3);
    // QRect::right() is the last pixel inside, hence the + 1. With a section from 200 to 279 the
    // right edge is 280: a click at 276 is ignored and one at 275 sorts.
    const int edges[] = {progress.left(), progress.right() + 1, f->geo().sections().last().rect.right() + 1};
    f->clickHeader(edges[from] + offset);
    QCOMPARE(f->list->sortColumn(), sorted);
}

void TestListSort::sortTriangleMovesAndTheFocusedRowIsScrolledIntoView()
{
    const auto triangleInk = [this](int column) {
        // The header is grabbed anew on each call, so the count reflects the latest click.
        const QImage image = probe::grabOf(f->list->header());
        return probe::darkPixels(image, f->geo().sortIndicatorRect(f->geo().sectionRect(column)));
    };
    clickSection(3);
    QVERIFY(triangleInk(3) > 5);
    QCOMPARE(triangleInk(1), 0);
    clickSection(1);
    QVERIFY(triangleInk(1) > 5);
    QCOMPARE(triangleInk(3), 0);

    // 60-px rows: the last row lies below the view until the sort shows it.
    f->list->previewSettings()->setActive(true);
    // The scroll range may only be updated once events are processed, so this waits before any
    // geometry is read.
    QTRY_VERIFY(f->list->verticalScrollBar()->maximum() > 0);
    PGLItem last = f->row(1, 2);
    f->list->setFocusedNode(last);
    // Focusing alone must leave the row out of view, or the last check would prove nothing about
    // the sort.
    QVERIFY(f->rectOf(last).bottom() > f->geo().rowArea().bottom());
    // This turns column 1 downwards, which moves the focused Firmenmodul row to the top of its
    // group, so its rectangle has to be asked for again.
    clickSection(1);
    QVERIFY(f->geo().rowArea().contains(f->rectOf(last)));
}

QTEST_MAIN(TestListSort)
#include "tst_listsort.moc"
