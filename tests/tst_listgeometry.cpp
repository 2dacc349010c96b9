// The list's geometry where its sums leave int: billions of pixels of rows, reached by the
// thumb, the keys and the mouse, and painted where the geometry says. Few rows stand for many:
// each fixture's rows are as tall as needed to reach the total that many rows of the usual
// heights would reach, which is all the arithmetic sees.
#include "support/listformfixture.h"
#include "support/pixelprobe.h"
#include <zarvel/list/private/grouplistpainter_p.h>

#include <QAccessible>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>
#include <QWindow>

#include <climits>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListPainter;
using Zarvel::GroupListRow;
using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;
using namespace probe;

namespace {
struct Shape
{
    int groups;
    int rowsPerGroup;
    int groupHeight;
    int itemHeight;
    int previewHeight; // -1: preview line off

    int rowHeight() const { return itemHeight + std::max(previewHeight, 0); }
    qint64 contentHeight() const
    {
        return qint64(groups) * groupHeight + qint64(groups) * rowsPerGroup * rowHeight();
    }
};

enum class Setting
{
    ItemHeight,
    GroupItemHeight,
    PreviewHeight
};

void sendMouse(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, w->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

QRect thumbRect(const QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}
} // namespace

Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(Setting)

class TestListGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void heightsAreClampedWhereTheyAreSet_data();
    void heightsAreClampedWhereTheyAreSet();
    void contentHeightAddsUpAndTheThumbTracks_data() { fixtures(); }
    void contentHeightAddsUpAndTheThumbTracks();
    void lastRowsAreReachedAndDrawnWhereTheGeometrySays_data() { fixtures(); }
    void lastRowsAreReachedAndDrawnWhereTheGeometrySays();

private:
    static void fixtures();
    void build(const Shape &shape);
    QScrollBar *bar() const { return f->list->verticalScrollBar(); }
    const GroupListGeometry &geo() const { return f->geo(); }
    PGLItem lastRow() const
    {
        const TListGroup *g = f->list->groupAt(f->list->groupCount() - 1);
        return g->rowAt(g->rowCount() - 1);
    }
    void key(Qt::Key k) { QTest::keyClick(f->list, k); }
    void dragThumbToTheEnd();
    // Empty when node's row is on screen where the geometry puts it: its first line, its last
    // lines and the lines of its neighbours, wherever they are in view. The screen holds the
    // pixels scrolled and the strips painted anew, as a user sees them.
    QString drawnMismatch(PGLItem node) const;

    std::unique_ptr<ListFormFixture> f;
};

void TestListGeometry::init()
{
    f = std::make_unique<ListFormFixture>();
    QVERIFY(f->show());
}

void TestListGeometry::cleanup()
{
    f.reset();
}

void TestListGeometry::fixtures()
{
    QTest::addColumn<Shape>("shape");

    // 3000 rows of a million pixels each: three billion pixels in 3000 rows.
    QTest::newRow("3000 rows of 1 000 000 px") << Shape{2, 1500, 34, 1'000'000, -1};
    // As tall as 4e7 rows of 20 + 40 px with the preview line on.
    QTest::newRow("preview line on, 4e7 rows' height") << Shape{2, 20'000, 34, 20, 59'980};
    // As tall as 1e8 rows in 100 000 groups with the preview line on.
    QTest::newRow("100 000 groups, 1e8 rows' height") << Shape{100'000, 10, 34, 20, 5'980};
    // 4.4e9 px: 32 bits would wrap this to a positive height.
    QTest::newRow("preview and rows at the height bound") << Shape{2, 1100, 34, 1'000'000, 1'000'000};
    // Group rows alone past int, each group with one short row.
    QTest::newRow("3000 groups of 1 000 000 px") << Shape{3000, 1, 1'000'000, 20, -1};
}

void TestListGeometry::build(const Shape &shape)
{
    TGroupList *list = f->list;
    list->beginUpdate();
    list->clear();
    list->setGroupItemHeight(shape.groupHeight);
    list->setItemHeight(shape.itemHeight);
    list->previewSettings()->setHeight(std::max(shape.previewHeight, 0));
    list->previewSettings()->setActive(shape.previewHeight >= 0);
    for (int g = 0; g < shape.groups; ++g) {
        TListGroup *group = list->addGroup(u"G%1"_s.arg(g));
        for (int r = 0; r < shape.rowsPerGroup; ++r)
            list->addRow(group);
    }
    list->endUpdate();
    list->setFocus();
}

void TestListGeometry::dragThumbToTheEnd()
{
    QScrollBar *b = bar();
    const QPoint from = thumbRect(b).center();
    const QPoint beyond(from.x(), b->height() + 40);
    sendMouse(b, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        sendMouse(b, QEvent::MouseMove, from + (beyond - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(b, QEvent::MouseButtonRelease, beyond, Qt::LeftButton, Qt::NoButton);
}

QString TestListGeometry::drawnMismatch(PGLItem node) const
{
    const TGroupList *list = f->list;
    QCoreApplication::processEvents();
    const QImage screen = f->form->windowHandle()->screen()->grabWindow(f->form->winId()).toImage();
    const QRect area = geo().rowArea();
    const int x = area.right(); // right of the last column and of the focus frame
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor buttonFace = list->palette().color(QPalette::Active, QPalette::Button);
    const auto fill = [&](PGLItem n) { return list->isSelected(n) ? highlight : list->color(); };
    const auto line = [&](PGLItem n) {
        return list->isGroup(n) ? QColor(GroupListPainter::GroupLineColor) : buttonFace;
    };

    QStringList wrong;
    const auto expect = [&](int y, const QColor &colour, const QString &what) {
        if (y < area.top() || y > area.bottom())
            return;
        const QPoint p = list->viewport()->mapTo(f->form.get(), QPoint(x, y));
        const QColor seen = screen.pixelColor((QPointF(p) * screen.devicePixelRatio()).toPoint());
        if (!near(seen, colour))
            wrong << u"%1 at y %2 is %3, not %4"_s.arg(what).arg(y).arg(seen.name(), colour.name());
    };
    const GroupListRow row = geo().rowOf(node);
    if (!row.isValid())
        return u"row not shown"_s;
    const QRect r = row.rect;
    expect(r.top(), fill(node), u"first line"_s);
    if (list->isGroup(node)) {
        expect(r.bottom() - GroupListGeometry::GroupLineWidth, fill(node), u"above the group line"_s);
        expect(r.bottom() - 1, line(node), u"group line"_s);
    } else {
        expect(r.bottom() - 1, fill(node), u"above the bottom line"_s);
    }
    expect(r.bottom(), line(node), u"last line"_s);
    const GroupListRow above = geo().row(row.index - 1);
    if (above.isValid())
        expect(r.top() - 1, line(above.node), u"the last line of the row above"_s);
    const GroupListRow below = geo().row(row.index + 1);
    if (below.isValid())
        expect(r.bottom() + 1, fill(below.node), u"the first line of the row below"_s);
    if (above.isValid() && geo().rowAt(r.top() - 1).node != above.node)
        wrong << u"the row at y %1 is not the row above"_s.arg(r.top() - 1);
    if (geo().rowAt(r.top()).node != node || geo().rowAt(r.bottom()).node != node)
        wrong << u"the rows at y %1 and %2 are not this one"_s.arg(r.top()).arg(r.bottom());
    return wrong.join(u"; "_s);
}

void TestListGeometry::heightsAreClampedWhereTheyAreSet_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");

    // Rows are 1 to 1 000 000 px high, the preview band 0 to 1 000 000 px.
    QTest::newRow("row height 0") << Setting::ItemHeight << 0 << 1;
    QTest::newRow("row height at the bound") << Setting::ItemHeight << 1'000'000 << 1'000'000;
    QTest::newRow("row height past the bound") << Setting::ItemHeight << 1'000'001 << 1'000'000;
    QTest::newRow("group height negative") << Setting::GroupItemHeight << -34 << 1;
    QTest::newRow("group height INT_MAX") << Setting::GroupItemHeight << INT_MAX << 1'000'000;
    QTest::newRow("preview height negative") << Setting::PreviewHeight << -1 << 0;
    QTest::newRow("preview height INT_MAX") << Setting::PreviewHeight << INT_MAX << 1'000'000;
}

void TestListGeometry::heightsAreClampedWhereTheyAreSet()
{
    QFETCH(Setting, setting);
    QFETCH(int, value);
    QFETCH(int, stored);

    TGroupList *list = f->list;
    switch (setting) {
    case Setting::ItemHeight:
        list->setItemHeight(value);
        QCOMPARE(list->itemHeight(), stored);
        break;
    case Setting::GroupItemHeight:
        list->setGroupItemHeight(value);
        QCOMPARE(list->groupItemHeight(), stored);
        break;
    case Setting::PreviewHeight:
        list->previewSettings()->setActive(true);
        list->previewSettings()->setHeight(value);
        QCOMPARE(list->previewSettings()->height(), stored);
        QCOMPARE(f->rectOf(f->row(0, 0)).height(), list->itemHeight() + stored);
        break;
    }
}

void TestListGeometry::contentHeightAddsUpAndTheThumbTracks()
{
    QFETCH(Shape, shape);
    build(shape);

    QCOMPARE(geo().contentHeight(), shape.contentHeight());
    QTRY_VERIFY(bar()->isVisible());
    QVERIFY(bar()->maximum() > 0);

    // The thumb half way down shows the rows half way down.
    bar()->setValue(bar()->maximum() / 2);
    const GroupListRow top = geo().rowAt(0);
    QVERIFY(top.isValid());
    const double share = double(top.index) / geo().shownRowCount();
    QVERIFY2(qAbs(share - 0.5) < 0.01,
             qPrintable(u"row %1 of %2"_s.arg(top.index).arg(geo().shownRowCount())));
    QVERIFY(top.rect.top() <= 0 && top.rect.bottom() >= 0);
    QCOMPARE(geo().rowOf(top.node).rect, top.rect);

    QCOMPARE(drawnMismatch(top.node), QString());

    // One step of the arrows moves the rows by one cell's height, to within one unit of the bar,
    // and the pixels on screen move with them.
    bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const int moved = top.rect.top() - geo().rowOf(top.node).rect.top();
    const qint64 pixelsPerUnit = shape.contentHeight() / bar()->maximum() + 1;
    QVERIFY2(moved > 0 && qAbs(moved - shape.itemHeight) <= pixelsPerUnit,
             qPrintable(QString::number(moved)));
    QCOMPARE(drawnMismatch(geo().rowAt(0).node), QString());
}

void TestListGeometry::lastRowsAreReachedAndDrawnWhereTheGeometrySays()
{
    QFETCH(Shape, shape);
    build(shape);
    TGroupList *list = f->list;
    const QRect area = geo().rowArea();
    QTRY_VERIFY(bar()->isVisible());

    // Dragging the thumb to the end shows the last row's last line at the bottom of the view.
    PGLItem last = lastRow();
    list->selectNode(last);
    dragThumbToTheEnd();
    QCOMPARE(bar()->value(), bar()->maximum());
    QCOMPARE(f->rectOf(last).bottom(), area.bottom());
    QCOMPARE(geo().rowAt(area.bottom()).node, last);
    QCOMPARE(drawnMismatch(last), QString());

    // Assistive tools see the last row on screen and the first far off it.
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    QVERIFY(table);
    const QRect screenArea(list->viewport()->mapToGlobal(area.topLeft()), area.size());
    QAccessibleInterface *lastCell = table->cellAt(geo().rowOf(last).index, 0);
    QAccessibleInterface *firstCell = table->cellAt(0, 0);
    QVERIFY(lastCell && firstCell);
    QVERIFY(!lastCell->state().offscreen);
    QCOMPARE(lastCell->rect().top(), screenArea.top() + f->rectOf(last).top());
    QVERIFY(firstCell->state().offscreen);
    QVERIFY(!firstCell->rect().intersects(screenArea));

    // Home and End show the first and the last row.
    key(Qt::Key_Home);
    QCOMPARE(list->focusedNode(), list->groupAt(0)->node());
    QCOMPARE(bar()->value(), 0);
    QCOMPARE(f->rectOf(list->focusedNode()).top(), area.top());
    key(Qt::Key_End);
    QCOMPARE(list->focusedNode(), last);
    const QRect shown = f->rectOf(last);
    // A row taller than the view shows its top.
    QCOMPARE(shown.height() > area.height() ? shown.top() : shown.bottom(),
             shown.height() > area.height() ? area.top() : area.bottom());
    QCOMPARE(drawnMismatch(last), QString());

    // Across the last group's row: the row above it, then back down onto it.
    const TListGroup *lastGroup = list->groupAt(list->groupCount() - 1);
    PGLItem groupRow = lastGroup->node();
    const TListGroup *groupBefore = list->groupAt(list->groupCount() - 2);
    PGLItem rowAbove = groupBefore->rowAt(groupBefore->rowCount() - 1);
    list->setFocusedNode(lastGroup->rowAt(0));
    key(Qt::Key_Up);
    QCOMPARE(list->focusedNode(), groupRow);
    QCOMPARE(drawnMismatch(groupRow), QString());
    key(Qt::Key_Up);
    QCOMPARE(list->focusedNode(), rowAbove);
    QCOMPARE(drawnMismatch(rowAbove), QString());
    key(Qt::Key_Down);
    QCOMPARE(list->focusedNode(), groupRow);
    QCOMPARE(drawnMismatch(groupRow), QString());

    // A click lands on the row the geometry puts under it.
    const QRect groupRect = f->rectOf(groupRow) & area;
    f->events.clear();
    f->click(QPoint(100, groupRect.center().y()));
    QCOMPARE(f->events, QStringList{u"group %1"_s.arg(lastGroup->caption())});

    // Page Up from a focused row far below the view moves from that row, not from the view.
    bar()->setValue(0);
    key(Qt::Key_PageUp);
    const int index = geo().rowOf(list->focusedNode()).index;
    const int from = geo().rowOf(groupRow).index;
    const int pageRows = area.height() / std::min(shape.groupHeight, shape.rowHeight()) + 1;
    QVERIFY2(index <= from && index >= from - pageRows, qPrintable(u"row %1 from %2"_s.arg(index).arg(from)));
    QVERIFY(area.intersects(f->rectOf(list->focusedNode())));
}

QTEST_MAIN(TestListGeometry)
#include "tst_listgeometry.moc"
