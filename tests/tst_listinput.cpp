// What the module list does with the mouse and the keyboard, on the real form: clicks at points
// the list's geometry gives, the events it raises, the selection and the focus it leaves.
#include "support/listformfixture.h"
#include "support/pixelprobe.h"
#include <zarvel/list/private/grouplistheader_p.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>

#include <QScrollBar>
#include <QtTest>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListHeader;
using Zarvel::GroupListRow;
using Zarvel::PGLItem;
using Zarvel::TGLConstTexts;
using Zarvel::TGLTexts;
using Zarvel::TGroupListColumn;

using namespace Qt::StringLiterals;

namespace {
// Where on the rows a click lands.
enum class Region
{
    Cell,           // middle of "Module"
    CellStart,      // first pixel of "Gestartet", right after the line ending "Module"
    CellEndingLine, // the line ending "Gestartet"
    CheckBox,       // middle of the done box
    BesideBox,      // in the "Fertig?" cell right of the box
    RightOfLastColumn,
    PreviewLine,
    ExpandButton,
    AboveButton,   // in the button's strip above it
    BelowButton,   // in the button's strip below it
    StripEdge,     // 17 px in, level with the caption
    JustPastStrip, // 18 px in
    ThirtyIn,
    EmptyArea
};
} // namespace

// The data table of leftClickRaisesEventsByRegion has a column of this type, so Qt's meta-type
// system has to know it.
Q_DECLARE_METATYPE(Region)

class TestListInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftClickRaisesEventsByRegion_data();
    void leftClickRaisesEventsByRegion();
    void doneBoxTogglesOncePerClickAndTwiceOnADoubleClick();
    void doneBoxClickUnticksEveryTextDrawnTicked_data();
    void doneBoxClickUnticksEveryTextDrawnTicked();
    void rightClickSelectsAndFocusesSilently();
    void releaseScrollsAPartlyHiddenRowIntoFullView();
    void movedDoneColumnStillTogglesTextFourAndReportsColumnFive();
    void narrowDoneColumnHitsItsBoxOnlyWhereItIsDrawn();
    void draggingABorderResizesWithoutSorting();
    void keysMoveFocusAndToggleGroupsWithoutEvents_data();
    void keysMoveFocusAndToggleGroupsWithoutEvents();
    void pageKeysMoveOnRowsTallerThanTheView_data();
    void pageKeysMoveOnRowsTallerThanTheView();
    void keysFromAHiddenFocusedRowStartAtItsGroupRow_data();
    void keysFromAHiddenFocusedRowStartAtItsGroupRow();
    void oneKeyLookupFindsBySortColumnOnlyAfterASort();
    void statusBarAndNewFollowLeftClicksOnly();
    void returnRaisesWhatAClickOnTheFocusedNodeRaises_data();
    void returnRaisesWhatAClickOnTheFocusedNodeRaises();
    void returnNamesTheFirstShownColumnAndSkipsAHiddenRow();

private:
    QPoint pointIn(Region region) const;

    std::unique_ptr<ListFormFixture> f;
};

void TestListInput::init()
{
    // Qt Test calls init() before each test function and each of its data rows, so changed texts,
    // widths and column orders don't carry over. If show() fails here, the test function isn't
    // run.
    f = std::make_unique<ListFormFixture>();
    QVERIFY(f->show());
}

void TestListInput::cleanup()
{
    // cleanup() also runs after a failed test. Dropping the form here means the old one is gone
    // before init() builds the next.
    f.reset();
}

// Module regions on "Projektmodul" (first group), group regions on the first group's row.
QPoint TestListInput::pointIn(Region region) const
{
    // The geometry is read anew on each call, so the point follows a preview line switched on or a
    // column moved before it. Change the list first, then ask for the point.
    const GroupListGeometry &geo = f->geo();
    PGLItem row = f->row(0, 1);
    const QRect group = f->rectOf(f->groupRow(0));
    const QRect button = geo.expandButtonRect(group);
    // The three points given by a fixed x share this height, the middle of the caption, so they
    // differ in their distance from the left edge alone.
    const int captionY = geo.captionRect(group, *f->list->groupAt(0)).center().y();
    switch (region) {
    case Region::Cell:
        return f->cell(row, 1).center();
    case Region::CellStart:
        return {f->cell(row, 2).left(), f->cell(row, 2).center().y()};
    case Region::CellEndingLine:
        // QRect::right() is the last pixel inside the rectangle, so this is still in the cell, on
        // the line that closes it. CellStart is the pixel at the other end.
        return {f->cell(row, 2).right(), f->cell(row, 2).center().y()};
    case Region::CheckBox:
        return geo.checkBoxRect(f->cell(row, 5)).center();
    case Region::BesideBox: {
        const QRect box = geo.checkBoxRect(f->cell(row, 5));
        return {box.right() + 3, box.center().y()};
    }
    case Region::RightOfLastColumn:
        // Sections come in the order shown, so the last one is the rightmost column even after
        // columns were moved.
        return {geo.sections().last().rect.right() + 10, f->rectOf(row).center().y()};
    case Region::PreviewLine:
        // Gives a usable point while the preview line is active, so the data row for it switches
        // the preview on.
        return geo.previewRect(f->rectOf(row)).center();
    case Region::ExpandButton:
        return button.center();
    case Region::AboveButton:
        return {button.center().x(), (group.top() + button.top()) / 2};
    case Region::BelowButton:
        // Taking 2 off before halving puts the point one pixel above the midpoint: with a button
        // ending at 20 and a row ending at 30 it is 24, not 25.
        return {button.center().x(), (button.bottom() + group.bottom() - 2) / 2};
    case Region::StripEdge:
        return {17, captionY};
    case Region::JustPastStrip:
        return {18, captionY};
    case Region::ThirtyIn:
        return {30, captionY};
    case Region::EmptyArea:
        // Ten pixels past the content's height, so no row lies under the point as long as the list
        // isn't scrolled.
        return {100, int(geo.contentHeight()) + 10};
    }
    // The switch has no default, so a compiler can warn about a region without a case. This null
    // point is just for values outside the enum.
    return {};
}

void TestListInput::leftClickRaisesEventsByRegion_data()
{
    // The values streamed into each row below must follow the order and the types of these
    // columns. An empty events text means that the click raised nothing.
    QTest::addColumn<Region>("region");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("after"); // first group expanded?, Projektmodul's done text

    // At start-up the second group's "Adressbuch" is selected and focused.
    const QString startState = u"selected=Adressbuch focused=Adressbuch"_s;
    const QString onRow = u"selected=Projektmodul focused=Projektmodul"_s;
    const QString onGroup = u"selected=Norvik.Glavo 2009 focused=Norvik.Glavo 2009"_s;
    // An event reads "item", the row's first text, then the column number. Column numbers start at
    // 1 while texts start at 0, so column 1 shows text 0.
    QTest::newRow("a cell") << Region::Cell << false << u"item Projektmodul 1"_s << onRow << u"expanded 0"_s;
    QTest::newRow("a cell's first pixel")
        << Region::CellStart << false << u"item Projektmodul 2"_s << onRow << u"expanded 0"_s;
    QTest::newRow("a cell's ending line")
        << Region::CellEndingLine << false << QString() << onRow << u"expanded 0"_s;
    // The one region that changes the done text: column 5 shows text 4, which goes from 0 to 1.
    // The event is the same as for a click beside the box.
    QTest::newRow("the check box") << Region::CheckBox << false << u"item Projektmodul 5"_s << onRow
                                   << u"expanded 1"_s;
    QTest::newRow("beside the box") << Region::BesideBox << false << u"item Projektmodul 5"_s << onRow
                                    << u"expanded 0"_s;
    // The row still takes the selection and the focus, but with no column under the mouse there is
    // no number to report.
    QTest::newRow("right of the last column")
        << Region::RightOfLastColumn << false << QString() << onRow << u"expanded 0"_s;
    QTest::newRow("the preview line is column 6")
        << Region::PreviewLine << true << u"item Projektmodul 6"_s << onRow << u"expanded 0"_s;
    // The button changes the expansion and nothing else: selection and focus stay on "Adressbuch"
    // in the other group.
    QTest::newRow("the expand button")
        << Region::ExpandButton << false << QString() << startState << u"collapsed 0"_s;
    // Around the button the strip acts as part of the group row, which gets selected and focused,
    // but it raises no group event.
    QTest::newRow("the strip above the button")
        << Region::AboveButton << false << QString() << onGroup << u"expanded 0"_s;
    QTest::newRow("the strip below the button")
        << Region::BelowButton << false << QString() << onGroup << u"expanded 0"_s;
    // Together with the next row this pins the strip's width: x = 17 is its last silent pixel, x =
    // 18 the first that raises the group event.
    QTest::newRow("17 px in") << Region::StripEdge << false << QString() << onGroup << u"expanded 0"_s;
    QTest::newRow("18 px in") << Region::JustPastStrip << false << u"group Norvik.Glavo 2009"_s << onGroup
                              << u"expanded 0"_s;
    QTest::newRow("30 px in") << Region::ThirtyIn << false << u"group Norvik.Glavo 2009"_s << onGroup
                              << u"expanded 0"_s;
    // A click below the rows clears the selection but leaves the focus on its node, so the two can
    // differ afterwards.
    QTest::newRow("the empty area") << Region::EmptyArea << false << QString()
                                    << u"selected=none focused=Adressbuch"_s << u"expanded 0"_s;
}

void TestListInput::leftClickRaisesEventsByRegion()
{
    QFETCH(Region, region);
    QFETCH(bool, preview);
    QFETCH(QString, events);
    QFETCH(QString, state);
    QFETCH(QString, after);

    // Has to come before pointIn(), because the preview line makes the rows taller and moves the
    // points.
    f->list->previewSettings()->setActive(preview);
    // Without this the list could already hold the keyboard focus, and the check after the click
    // would prove nothing.
    f->list->clearFocus();
    QVERIFY(!f->list->hasFocus());
    f->click(pointIn(region));

    QVERIFY(f->list->hasFocus());
    QCOMPARE(f->events.join(u", "_s), events);
    QCOMPARE(f->state(), state);
    const QString expanded = f->list->groupAt(0)->isExpanded() ? u"expanded"_s : u"collapsed"_s;
    // Text 4 is read for the clicks on the group too, which shows that they leave the row's done
    // text alone.
    QCOMPARE(expanded + u' ' + f->list->nodeTexts(f->row(0, 1)).at(4), after);
}

void TestListInput::doneBoxTogglesOncePerClickAndTwiceOnADoubleClick()
{
    const QPoint box = pointIn(Region::CheckBox);
    // This is a live view of the row's texts, not a copy: it is fetched once, before the clicks,
    // and still shows 1 and then 0 as they change the text.
    const TGLConstTexts texts = std::as_const(*f->list).nodeTexts(f->row(0, 1));

    f->click(box);
    QCOMPARE(texts.at(4), u"1"_s);
    f->click(box);
    QCOMPARE(texts.at(4), u"0"_s);
    QCOMPARE(f->events.size(), 2);

    // A double click toggles twice, 0 to 1 and back to 0, so the text alone can't show that
    // anything happened. The two further events, four in total, do.
    f->doubleClick(box);
    QCOMPARE(texts.at(4), u"0"_s);
    QCOMPARE(f->events, QStringList(4, u"item Projektmodul 5"_s));
}

void TestListInput::doneBoxClickUnticksEveryTextDrawnTicked_data()
{
    // The text put into the row before the click; "clicked" is the text expected after it.
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("1") << u"1"_s << u"0"_s;
    // Leading zeros, surrounding spaces and a plus sign don't matter: these texts count as ticked
    // like a plain "1", so the click writes "0".
    QTest::newRow("01") << u"01"_s << u"0"_s;
    QTest::newRow(" 1 ") << u" 1 "_s << u"0"_s;
    QTest::newRow("+1") << u"+1"_s << u"0"_s;
    // Neither another number nor a 1 with a letter behind it counts as ticked, so the click ticks
    // the box and writes "1".
    QTest::newRow("2") << u"2"_s << u"1"_s;
    QTest::newRow("1x") << u"1x"_s << u"1"_s;
}

void TestListInput::doneBoxClickUnticksEveryTextDrawnTicked()
{
    QFETCH(QString, done);
    QFETCH(QString, clicked);
    TGLTexts texts = f->list->nodeTexts(f->row(0, 1));
    // Writes straight into the list's own texts, so there is nothing to store back before the
    // click.
    texts[4] = done;
    // Ties isTicked() to the click: a text it calls ticked must become "0", and one it doesn't
    // must become "1". If the two used different rules, a click could seem to do nothing.
    QCOMPARE(TGroupListColumn::isTicked(done), clicked == u"0"_s);
    f->click(pointIn(Region::CheckBox));
    QCOMPARE(texts.at(4), clicked);
}

void TestListInput::rightClickSelectsAndFocusesSilently()
{
    // The same point toggles the done text on a left click. The right button moves selection and
    // focus but leaves the text at 0.
    f->click(pointIn(Region::CheckBox), Qt::RightButton);
    QCOMPARE(f->state(), u"selected=Projektmodul focused=Projektmodul"_s);
    QCOMPARE(f->list->nodeTexts(f->row(0, 1)).at(4), u"0"_s);

    f->click(pointIn(Region::ThirtyIn), Qt::RightButton);
    QCOMPARE(f->state(), u"selected=Norvik.Glavo 2009 focused=Norvik.Glavo 2009"_s);
    // Covers both clicks. With the left button they would have raised an item event and a group
    // event.
    QVERIFY(f->events.isEmpty());
}

void TestListInput::releaseScrollsAPartlyHiddenRowIntoFullView()
{
    f->list->previewSettings()->setActive(true); // 60-px rows: more than the view holds
    // The scroll range may follow the new row height later, from the event loop, so this waits for
    // it instead of checking once.
    QTRY_VERIFY(f->list->verticalScrollBar()->maximum() > 0);
    const QRect area = f->geo().rowArea();
    // The row that covers the last pixel line of the row area. It is held by value, so its
    // rectangle keeps the place from before the scrolling.
    const GroupListRow cut = f->geo().rowAt(area.bottom());
    // A group row would not do, since the click below needs a column to report.
    QVERIFY(cut.isValid() && !f->list->isGroup(cut.node));
    QVERIFY(cut.rect.bottom() > area.bottom());

    const QPoint p(f->geo().cellRect(cut.rect, 1).center().x(), area.bottom() - 2);
    // Taken before the click, since the release moves the rows and the point would then lie
    // elsewhere on the row. The number isn't fixed because the point may fall on the preview line,
    // which is column 6.
    const int column = f->geo().columnAt(cut, p);
    QVERIFY(column >= 1);
    f->click(p);
    QCOMPARE(f->list->focusedNode(), cut.node);
    // The list scrolls just far enough: the row's last pixel now meets the last pixel of the row
    // area.
    QCOMPARE(f->rectOf(cut.node).bottom(), area.bottom());
    QCOMPARE(f->events, QStringList{u"item %1 %2"_s.arg(f->name(cut.node)).arg(column)});
}

void TestListInput::movedDoneColumnStillTogglesTextFourAndReportsColumnFive()
{
    // movingColumn() belongs to the private header class, hence the cast. It isn't checked at run
    // time, so the list's header must be of that class.
    auto *header = static_cast<GroupListHeader *>(f->list->header());
    // Both rectangles are taken before the drag, while the columns are still in their first order.
    const QRect done = f->geo().sectionRect(5);
    const QRect module = f->geo().sectionRect(1);
    QWidget *headerWidget = f->list->header();

    // While the section is dragged a cue shows where it lands.
    QTest::mousePress(headerWidget, Qt::LeftButton, {}, done.center());
    QTest::mouseMove(headerWidget, done.center() - QPoint(40, 0));
    QTest::mouseMove(headerWidget, module.center());
    // Gives the number of the dragged column, not its position, and -1 when no drag is under way,
    // as checked after the release.
    QCOMPARE(header->movingColumn(), 5);
    // The picture has to be taken before the release, while the drag is still on.
    const QImage during = probe::grabOf(headerWidget);
    const QColor highlight = f->list->palette().color(QPalette::Highlight);
    // The cue is at the left edge of "Module", where the dragged section will begin once it is
    // dropped.
    QCOMPARE(probe::pixel(during, {module.left(), 10}), highlight);
    QTest::mouseRelease(headerWidget, Qt::LeftButton, {}, module.center());

    QCOMPARE(header->movingColumn(), -1);
    QCOMPARE(f->geo().sections().first().column, 5);
    // visualIndex() counts shown positions from 1, so the first section, at index 0 in sections(),
    // has visual index 1.
    QCOMPARE(f->list->visualIndex(5), 1);
    QCOMPARE(f->list->sortColumn(), -1); // moving is no click
    QCOMPARE(f->order(0), u"Adressbuch Projektmodul Firmenmodul"_s);

    // pointIn() finds the box at its new place. The move changes neither the text behind the
    // column, still 4, nor the number in the event, still 5.
    f->click(pointIn(Region::CheckBox));
    QCOMPARE(f->list->nodeTexts(f->row(0, 1)).at(4), u"1"_s);
    QCOMPARE(f->events, QStringList{u"item Projektmodul 5"_s});
}

// A 10-px "Fertig?" cell shows 7 px of the 15-px box; the rest would lie in "Beschreibung".
void TestListInput::narrowDoneColumnHitsItsBoxOnlyWhereItIsDrawn()
{
    f->list->columns()->item(5)->setWidth(10);
    PGLItem projekt = f->row(0, 1);
    const QRect cell = f->cell(projekt, 5);
    const QRect box = f->geo().checkBoxRect(cell);
    // The box is cut off before the line that ends the cell. With the cell's pixels numbered 0 to
    // 9, the visible part ends at 8.
    QCOMPARE(box.right(), cell.right() - 1);
    const QRect whole = f->geo().fullCheckBoxRect(cell);
    // Reads the text afresh on each call, so it can be compared before and after a click.
    const auto done = [&] { return f->list->nodeTexts(projekt).at(4); };

    // With the same numbering this is pixel 12, in the cell of column 6. The click must go to that
    // column and leave the done text at 0.
    f->click({cell.right() + 3, box.center().y()}); // inside the whole box, in the next cell
    QCOMPARE(done(), u"0"_s);
    QVERIFY(whole.contains(cell.right() + 3, box.center().y()));
    f->click({box.right(), box.center().y()});
    QCOMPARE(done(), u"1"_s);
    // The events stand in the order of the clicks. The extra parentheses are needed because the
    // macro would otherwise split its arguments at the comma inside the braces.
    QCOMPARE(f->events, (QStringList{u"item Projektmodul 6"_s, u"item Projektmodul 5"_s}));
}

void TestListInput::draggingABorderResizesWithoutSorting()
{
    QWidget *header = f->list->header();
    // One past the last pixel of column 1, which makes it the first pixel of column 2.
    const int border = f->geo().sectionRect(1).right() + 1;
    QTest::mouseMove(header, QPoint(border, 10));
    QTRY_COMPARE(header->cursor().shape(), Qt::SplitHCursor);
    // Fifty pixels from the border the cursor must change back, so the split cursor isn't left
    // standing over the rest of the section.
    QTest::mouseMove(header, QPoint(border - 50, 10));
    QTRY_COMPARE(header->cursor().shape(), Qt::ArrowCursor);

    f->dragHeader(border, border + 40);
    // The width grows by the distance dragged: 200 + 40 = 240. Column 2 therefore begins at 240,
    // as the next check shows.
    QCOMPARE(f->list->columns()->item(1)->width(), 240);
    QCOMPARE(f->geo().sectionRect(2).left(), 240);
    QCOMPARE(f->list->sortColumn(), -1);
    // The cell follows its column; the text mapping and the event argument do not change.
    f->click(f->cell(f->row(0, 1), 2).center());
    QCOMPARE(f->events, QStringList{u"item Projektmodul 2"_s});
}

void TestListInput::keysMoveFocusAndToggleGroupsWithoutEvents_data()
{
    // The keys are pressed one after another, starting with the focus on "Adressbuch", the first
    // row of the second group.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("expected"); // state, then each group expanded (+) or collapsed (-)

    using K = QList<int>;
    QTest::newRow("Down selects the next row")
        << K{Qt::Key_Down} << u"selected=Aufgabenmodul focused=Aufgabenmodul ++"_s;
    // The group row lies just above the first row. The keyboard focuses it without selecting it,
    // unlike a click on its caption, and the old selection goes.
    QTest::newRow("Up onto a group row selects nothing")
        << K{Qt::Key_Up} << u"selected=none focused=Norvik.Sendra Plus ++"_s;
    QTest::newRow("Left on an expanded group only collapses it")
        << K{Qt::Key_Up, Qt::Key_Left} << u"selected=none focused=Norvik.Sendra Plus +-"_s;
    // Up reaches the group row, the first Left collapses it, and the second Left finds it
    // collapsed and goes to the node above, the last row of the first group.
    QTest::newRow("Left on a collapsed group moves up")
        << K{Qt::Key_Up, Qt::Key_Left, Qt::Key_Left} << u"selected=Firmenmodul focused=Firmenmodul +-"_s;
    QTest::newRow("Right on a collapsed group only expands it")
        << K{Qt::Key_Up, Qt::Key_Left, Qt::Key_Right} << u"selected=none focused=Norvik.Sendra Plus ++"_s;
    QTest::newRow("Space toggles a group")
        << K{Qt::Key_Up, Qt::Key_Space} << u"selected=none focused=Norvik.Sendra Plus +-"_s;
    // Two Ups pass the group row and reach the last row of the first group, which the move has
    // already selected. Space leaves it so.
    QTest::newRow("Space selects a module row")
        << K{Qt::Key_Up, Qt::Key_Up, Qt::Key_Space} << u"selected=Firmenmodul focused=Firmenmodul ++"_s;
    QTest::newRow("Home") << K{Qt::Key_Home} << u"selected=none focused=Norvik.Glavo 2009 ++"_s;
    QTest::newRow("End") << K{Qt::Key_End} << u"selected=Firmenmodul focused=Firmenmodul ++"_s;
    // Page moves stop at the ends: the whole list fits on one page, so a single key press gets to
    // the first node.
    QTest::newRow("Page Up in a short list reaches the top")
        << K{Qt::Key_PageUp} << u"selected=none focused=Norvik.Glavo 2009 ++"_s;
    QTest::newRow("Page Down in a short list reaches the end")
        << K{Qt::Key_PageDown} << u"selected=Firmenmodul focused=Firmenmodul ++"_s;
    // Home and Left collapse the first group, so the node after its group row is the second
    // group's row, not "Adressbuch".
    QTest::newRow("moves skip the rows of a collapsed group")
        << K{Qt::Key_Home, Qt::Key_Left, Qt::Key_Down} << u"selected=none focused=Norvik.Sendra Plus -+"_s;
    QTest::newRow("Esc does nothing") << K{Qt::Key_Escape} << u"selected=Adressbuch focused=Adressbuch ++"_s;
}

void TestListInput::keysMoveFocusAndToggleGroupsWithoutEvents()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);

    f->list->setFocus();
    for (int key : keys)
        QTest::keyClick(f->list, Qt::Key(key));
    QString groups;
    for (int g = 0; g < 2; ++g)
        groups += f->list->groupAt(g)->isExpanded() ? u'+' : u'-';
    QCOMPARE(f->state() + u' ' + groups, expected);
    QVERIFY(f->events.isEmpty());
}

void TestListInput::returnRaisesWhatAClickOnTheFocusedNodeRaises_data()
{
    QTest::addColumn<QList<int>>("keys"); // before Return
    QTest::addColumn<int>("returnKey");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("state");

    using K = QList<int>;
    // No keys come first, so Return acts on the row focused at start-up and reports column 1, the
    // leftmost one.
    QTest::newRow("module row: its first cell") << K{} << int(Qt::Key_Return) << u"item Adressbuch 1"_s
                                                << u"selected=Adressbuch focused=Adressbuch"_s;
    // Up leaves the group focused but not selected. Return then selects it as well, since a click
    // on it would.
    QTest::newRow("group row, which a click selects")
        << K{Qt::Key_Up} << int(Qt::Key_Return) << u"group Norvik.Sendra Plus"_s
        << u"selected=Norvik.Sendra Plus focused=Norvik.Sendra Plus"_s;
    QTest::newRow("keypad Enter") << K{Qt::Key_Down} << int(Qt::Key_Enter) << u"item Aufgabenmodul 1"_s
                                  << u"selected=Aufgabenmodul focused=Aufgabenmodul"_s;
    QTest::newRow("a row above a collapsed group")
        << K{Qt::Key_Up, Qt::Key_Left, Qt::Key_Up} << int(Qt::Key_Return) << u"item Firmenmodul 1"_s
        << u"selected=Firmenmodul focused=Firmenmodul"_s;
}

// Keyboard moves raise nothing (as before); Return then raises the event a click on the focused
// node raises, once.
void TestListInput::returnRaisesWhatAClickOnTheFocusedNodeRaises()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, returnKey);
    QFETCH(QString, events);
    QFETCH(QString, state);

    f->list->setFocus();
    for (int key : keys)
        QTest::keyClick(f->list, Qt::Key(key));
    // Checked before Return is pressed, so the event compared below can't come from the moves.
    QVERIFY(f->events.isEmpty());
    // The keypad's Enter key arrives with the keypad modifier, and the list must not take it for a
    // different key because of that.
    QTest::keyClick(f->list, Qt::Key(returnKey),
                    returnKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // If Return raised two events, the joined text would hold a "|" and differ from the expected
    // one.
    QCOMPARE(f->events.join(u'|'), events);
    QCOMPARE(f->state(), state);
}

// Return reports the column shown first, and nothing while the focused row is hidden.
void TestListInput::returnNamesTheFirstShownColumnAndSkipsAHiddenRow()
{
    f->list->setFocus();
    // Puts column 5 at the first shown position, so Return has to name column 5 rather than column
    // 1.
    f->list->moveColumn(5, 1);
    QTest::keyClick(f->list, Qt::Key_Return);
    QCOMPARE(f->events, QStringList{u"item Adressbuch 5"_s});
    // Needed for the last check, which looks for an empty list of events.
    f->events.clear();
    // Hides the focused row by collapsing its group. Return then has no shown row to report.
    f->list->setGroupExpanded(f->list->groupAt(1), false);
    QTest::keyClick(f->list, Qt::Key_Return);
    QVERIFY(f->events.isEmpty());
}

// Rows as tall as the view or taller (and the preview line below each): a page move still moves
// one row at least, down to the last row and back up to the first.
void TestListInput::pageKeysMoveOnRowsTallerThanTheView_data()
{
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<bool>("preview");
    // -1 stands for the height of the row area, which is known only once the form is shown.
    QTest::newRow("as tall as the view") << -1 << false;
    QTest::newRow("1000 px") << 1000 << false;
    QTest::newRow("1000 px with the preview line") << 1000 << true;
    QTest::newRow("1e6 px") << 1000000 << false;
}

void TestListInput::pageKeysMoveOnRowsTallerThanTheView()
{
    QFETCH(int, itemHeight);
    QFETCH(bool, preview);
    f->list->previewSettings()->setActive(preview);
    f->list->setItemHeight(itemHeight < 0 ? f->geo().rowArea().height() : itemHeight);
    f->list->setFocus();
    // Starts at the first group row, so the recorded path begins at the top.
    QTest::keyClick(f->list, Qt::Key_Home);
    QStringList down{f->name(f->list->focusedNode())};
    // The list has eight nodes, two group rows and six module rows, so seven moves reach the end
    // if each goes on by one. A move that stood still or skipped a row would change the joined
    // names.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(f->list, Qt::Key_PageDown);
        down << f->name(f->list->focusedNode());
    }
    QCOMPARE(down.join(u','),
             u"Norvik.Glavo 2009,Adressbuch,Projektmodul,Firmenmodul,Norvik.Sendra Plus,Adressbuch,"
             "Aufgabenmodul,Firmenmodul"_s);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(f->list, Qt::Key_PageUp);
    QCOMPARE(f->name(f->list->focusedNode()), u"Norvik.Glavo 2009"_s);
}

void TestListInput::keysFromAHiddenFocusedRowStartAtItsGroupRow_data()
{
    QTest::addColumn<int>("group"); // whose second row is focused, then collapsed by its button
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected"); // state, then each group expanded (+) or collapsed (-)

    // The focus is on the hidden "Projektmodul". The move counts from the group row above it, and
    // the next node shown is the second group's row.
    QTest::newRow("Down goes to the node after the group")
        << 0 << int(Qt::Key_Down) << u"selected=none focused=Norvik.Sendra Plus -+"_s;
    QTest::newRow("Right goes there too")
        << 0 << int(Qt::Key_Right) << u"selected=none focused=Norvik.Sendra Plus -+"_s;
    // Up ends on the group row itself, not on the node above it: going from the hidden row to its
    // group already is the move.
    QTest::newRow("Up goes to the group row")
        << 0 << int(Qt::Key_Up) << u"selected=none focused=Norvik.Glavo 2009 -+"_s;
    QTest::newRow("Left goes there too")
        << 0 << int(Qt::Key_Left) << u"selected=none focused=Norvik.Glavo 2009 -+"_s;
    // From the group row, the second group's row and its three rows fit on one page, so the move
    // ends on the last of them.
    QTest::newRow("Page Down counts from the group row")
        << 0 << int(Qt::Key_PageDown) << u"selected=Firmenmodul focused=Firmenmodul -+"_s;
    QTest::newRow("Page Up") << 0 << int(Qt::Key_PageUp) << u"selected=none focused=Norvik.Glavo 2009 -+"_s;
    QTest::newRow("End") << 0 << int(Qt::Key_End) << u"selected=Firmenmodul focused=Firmenmodul -+"_s;
    // The only key in this table that shows the hidden row again: the focus stays on it and its
    // group is expanded.
    QTest::newRow("Space opens the group and selects the row")
        << 0 << int(Qt::Key_Space) << u"selected=Projektmodul focused=Projektmodul ++"_s;
    // With the last group collapsed nothing comes after its group row, so that is where the focus
    // goes.
    QTest::newRow("Down below the last group stays on its group row")
        << 1 << int(Qt::Key_Down) << u"selected=none focused=Norvik.Sendra Plus +-"_s;
    QTest::newRow("Up in the last group")
        << 1 << int(Qt::Key_Up) << u"selected=none focused=Norvik.Sendra Plus +-"_s;
}

void TestListInput::keysFromAHiddenFocusedRowStartAtItsGroupRow()
{
    QFETCH(int, group);
    QFETCH(int, key);
    QFETCH(QString, expected);

    PGLItem hidden = f->row(group, 1);
    f->click(f->cell(hidden, 1).center());
    // The button is used because it collapses the group without moving the focus, which leaves the
    // focus on a row that isn't shown.
    f->click(f->geo().expandButtonRect(f->rectOf(f->groupRow(group))).center());
    QCOMPARE(f->list->focusedNode(), hidden);
    // A node that isn't shown has no row in the geometry, so rowOf() gives an invalid one. The
    // check after the key uses this to prove that the focus is visible again.
    QVERIFY(!f->geo().rowOf(hidden).isValid());
    // Drops the event of the click that focused the row. The last check is about the key alone.
    f->events.clear();

    QTest::keyClick(f->list, Qt::Key(key));
    QString groups;
    for (int g = 0; g < 2; ++g)
        groups += f->list->groupAt(g)->isExpanded() ? u'+' : u'-';
    QCOMPARE(f->state() + u' ' + groups, expected);
    QVERIFY(f->geo().rowOf(f->list->focusedNode()).isValid());
    QVERIFY(f->events.isEmpty());
}

void TestListInput::oneKeyLookupFindsBySortColumnOnlyAfterASort()
{
    f->list->setFocus();
    QTest::keyClick(f->list, Qt::Key_P);
    QCOMPARE(f->state(), u"selected=Adressbuch focused=Adressbuch"_s); // no sort column yet

    // The lookup searches the sort column, so from here on letters match the text of column 1.
    f->list->sortByColumn(1);
    QCOMPARE(f->order(0), u"Adressbuch Firmenmodul Projektmodul"_s);
    QTest::keyClick(f->list, Qt::Key_P);
    QCOMPARE(f->state(), u"selected=Projektmodul focused=Projektmodul"_s);
    QTest::keyClick(f->list, 'f'); // case ignored: the first one, group by group
    QCOMPARE(f->list->focusedNode(), f->row(0, 1));
    // No text starts with Z yet, so the key must leave the focus where it is.
    QTest::keyClick(f->list, Qt::Key_Z);
    QCOMPARE(f->list->focusedNode(), f->row(0, 1));

    // A text written later is found; a collapsed group is passed over.
    f->list->nodeTexts(f->row(1, 2))[0] = u"Zeiterfassung"_s;
    // Finds the text just written although the list wasn't sorted again, so the lookup reads the
    // current texts.
    QTest::keyClick(f->list, Qt::Key_Z);
    QCOMPARE(f->state(), u"selected=Zeiterfassung focused=Zeiterfassung"_s);
    f->list->addRow(f->list->groupAt(0)) << u"Xaver"_s;
    QTest::keyClick(f->list, Qt::Key_X);
    QCOMPARE(f->list->focusedNode(), f->row(0, 3));
    // The first group also has an "Adressbuch". With that group collapsed, the search goes on to
    // the one in the second group.
    f->list->setGroupExpanded(f->list->groupAt(0), false);
    QVERIFY(f->list->lookUpRow(u'a'));
    QCOMPARE(f->list->focusedNode(), f->row(1, 0));
    QVERIFY(f->events.isEmpty());
}

void TestListInput::statusBarAndNewFollowLeftClicksOnly()
{
    // Replaces the form from init(), because this test shows it with another argument. Handles
    // must be fetched after this line, since the old form is destroyed with its nodes.
    f = std::make_unique<ListFormFixture>();
    QVERIFY(f->show(false));
    TForm1 &form = *f->form;
    // Reads the panel on each call, so the same helper serves before and after a click.
    const auto panel = [&form](int i) { return form.StatusBar1->panels()->item(i)->text(); };
    PGLItem aufgaben = f->row(1, 1);

    f->click(f->cell(aufgaben, 1).center());
    QCOMPARE(panel(0), u"Programm: Norvik.Sendra Plus"_s);
    QCOMPARE(panel(1), u"Modul Aufgabenmodul"_s);
    // The New button is off for a module row and on for a group row, as the click on the group
    // shows next.
    QVERIFY(!form.BtnNeu->isEnabled());

    f->click(pointIn(Region::ThirtyIn));
    QCOMPARE(panel(0), u"Programm: Norvik.Glavo 2009"_s);
    QCOMPARE(panel(1), QString());
    QVERIFY(form.BtnNeu->isEnabled());

    // A right click and keys move the focus, not the status bar.
    f->click(f->cell(aufgaben, 1).center(), Qt::RightButton);
    QTest::keyClick(f->list, Qt::Key_Down);
    // The right click focused "Aufgabenmodul" and Down went one row further, so both took effect.
    // The panels still name the group from the last left click.
    QCOMPARE(f->list->focusedNode(), f->row(1, 2));
    QCOMPARE(panel(0), u"Programm: Norvik.Glavo 2009"_s);
    QCOMPARE(panel(1), QString());
    QVERIFY(form.BtnNeu->isEnabled());
}

// The test class is declared in this .cpp, so its moc output has to be included below for the
// slots to be found.
QTEST_MAIN(TestListInput)
#include "tst_listinput.moc"
