// The window at the density QT_SCALE_FACTOR sets (the test's entry runs it at 1 and above): the
// same layout in logical pixels, thin lines on whole device pixels, every frame line of the
// controls present once, round(scale) device pixels wide, on its element's edge, toolbar pictures
// drawn from their variants for that density.
#include "mainform.h"
#include "support/pixelprobe.h"
#include <zarvel/core/focusvisibility.h>
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/grouplistheader_p.h>
#include <zarvel/list/private/grouplistpainter_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/widgets/tdockpanel.h>
#include <zarvel/widgets/tpagerpage.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>
#include <zarvel/widgets/ttoolbarpager.h>
#include <zarvel/widgets/ttoolbarseparator.h>

#include <QScopeGuard>
#include <QtTest>

#include <climits>
#include <cmath>

#include <memory>
#include <utility>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListPainter;
using Zarvel::GroupListRow;
using Zarvel::GroupListSection;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListPrivate;

using namespace Qt::StringLiterals;

// One form is shown and grabbed once in initTestCase, and most tests then read device pixels out
// of that picture. Positions start as logical rectangles of the widgets or of the list's geometry,
// go through deviceRect() to device pixels, and end in checkLine(), runs() or a direct colour
// comparison. The tests that set the focus take a picture of their own, since the shared one was
// made before.
class HighDensityTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_form, so that member destruction too takes the form down before the
    // application.
    std::unique_ptr<TApplication> m_app;
    std::unique_ptr<TForm1> m_form;
    // The grabbed form, indexed in device pixels: a logical point has to pass through device() or
    // edge() before it is looked up here.
    QImage m_image;
    // Device pixels per logical pixel; it holds 1 until initTestCase has read the form's real
    // value, so the helpers below mean nothing before that.
    qreal m_ratio = 1;

    // Rounds each coordinate to the nearest device pixel. It suits single probe points; rectangles
    // go through edge(), which fixes both of their sides.
    QPoint device(QPoint logical) const { return (QPointF(logical) * m_ratio).toPoint(); }
    QColor at(QPoint devicePixel) const { return m_image.pixelColor(devicePixel); }

    // A logical edge on the device: the nearest device pixel edge, halves upwards, as the widget
    // system places a widget's own pixels.
    int edge(int logical) const { return int(std::floor(logical * m_ratio + 0.5)); }
    // The device pixels of a rectangle of w (its own coordinates).
    QRect deviceRect(const QWidget *w, const QRect &local) const
    {
        // The offset is taken to the form before any rounding, so that the position is rounded
        // once. Rounding each nested widget's offset and adding the results could drift by a
        // pixel. w has to be a descendant of the form.
        const QRect r(w->mapTo(m_form.get(), local.topLeft()), local.size());
        const int left = edge(r.left());
        const int top = edge(r.top());
        // The size is the distance between two rounded edges, not a rounded size, so neighbours
        // share their edge without gap or overlap. The same logical width can therefore differ by
        // a pixel: at 1.5 a width of 1 covers 1 device pixel from logical 1 (2 to 3) but 2 from
        // logical 2 (3 to 5).
        return QRect(left, top, edge(r.left() + r.width()) - left, edge(r.top() + r.height()) - top);
    }
    QRect deviceRect(const QWidget *w) const { return deviceRect(w, w->rect()); }
    // Device pixels of a line one logical pixel wide.
    int line() const { return std::max(1, int(std::floor(m_ratio + 0.5))); }

    // Text for failure messages: the colour names along a walk, separated by spaces. A position
    // outside the picture gives a dash, so callers may start beyond the form's border.
    QString colours(QPoint from, QPoint step, int count) const
    {
        QStringList seen;
        for (int i = 0; i < count; ++i) {
            const QPoint p = from + step * i;
            seen.append(m_image.rect().contains(p) ? at(p).name() : u"-"_s);
        }
        return seen.join(u' ');
    }

    // A line on an element's edge: from the outermost pixel `outer` inward, exactly `width` pixels
    // of `colour`, and neither the pixel outside the element nor the one inside the line in that
    // colour; the inside one is `inside` when given.
    void checkLine(const QString &what, QPoint outer, QPoint inward, int width, const QColor &colour,
                   const QColor &inside = QColor())
    {
        // Built before the checks, because each of them reports the same walk: three pixels
        // outside, the line, three inside. For a width of 2 that is eight names, with the line at
        // the fourth and fifth.
        const QString report =
            what + u" from the outside in: "_s + colours(outer - inward * 3, inward, width + 6);
        // A line that is too thin or shifted inwards fails here. A failing QVERIFY2 returns from
        // this helper alone; the calling test goes on and is still recorded as failed.
        for (int i = 0; i < width; ++i)
            QVERIFY2(at(outer + inward * i).rgb() == colour.rgb(), qPrintable(report));
        // The first pixel past the line: were it in the line's colour too, the line would be
        // thicker than width.
        const QColor in = at(outer + inward * width);
        QVERIFY2(in.rgb() != colour.rgb(), qPrintable(report));
        // Left out, the argument is an invalid QColor, and the inner pixel then merely has to
        // differ from the line.
        if (inside.isValid())
            QVERIFY2(probe::near(in, inside, 2), qPrintable(report));
        // An element flush with the form's border has no pixel outside it in the picture, so there
        // is nothing to compare.
        if (m_image.rect().contains(outer - inward))
            QVERIFY2(at(outer - inward).rgb() != colour.rgb(), qPrintable(report));
    }

    // The runs of `colour` along a line of pixels: (first index, length) each.
    QList<std::pair<int, int>> runs(QPoint from, QPoint step, int count, const QColor &colour) const
    {
        QList<std::pair<int, int>> found;
        for (int i = 0; i < count; ++i) {
            // Exact comparison, so a blended pixel ends a run. There is no bounds check: the whole
            // walk has to lie in the picture.
            if (at(from + step * i).rgb() != colour.rgb())
                continue;
            // The last run grows while it ends right before i; otherwise a new one starts. With
            // the colour at indices 1, 2 and 4 the result is (1, 2) and (4, 1).
            if (!found.isEmpty() && found.last().first + found.last().second == i)
                ++found.last().second;
            else
                found.append({i, 1});
        }
        return found;
    }

    // Walks across a line from `from` (a form point, logical) in steps of one device pixel: the
    // pixels before it keep the colour found 3 device pixels before it, then comes an unbroken run
    // of the line's colour, and the two pixels after it agree. A line cut through a device pixel
    // leaves a blend at its edge; a seam beside it shows as a third colour.
    void checkWholeDevicePixels(const char *what, QPoint from, QPoint step, int logicalSpan, QColor line)
    {
        // Three pixels ahead of the expected line, so that index 0 gives the background colour and
        // the line should begin near index 3.
        const QPoint start = device(from) - step * 3;
        QStringList seen;
        // Three pixels before, the line itself and five after: a span of 2 at a ratio of 1.5 reads
        // 8 + 3 = 11 pixels. The spare ones leave room for a line rounded up and the two pixels
        // compared behind it.
        for (int i = 0; i < 8 + int(logicalSpan * m_ratio); ++i)
            seen.append(at(start + step * i).name());
        const QString report = QLatin1StringView(what) + u": "_s + seen.join(u' ');
        int i = 0;
        // Everything ahead of the line has to match the first pixel. A blended edge pixel is
        // neither background nor the line's exact colour, so it fails here.
        while (i < seen.size() && seen.at(i) != line.name()) {
            QVERIFY2(probe::near(QColor(seen.at(i)), QColor(seen.at(0)), 3), qPrintable(report));
            ++i;
        }
        const int first = i;
        while (i < seen.size() && seen.at(i) == line.name())
            ++i;
        const int covered = i - first;
        // Two pixels have to be left after the run. That also catches a line that was not found,
        // since i has then reached the end of the list.
        QVERIFY2(i + 1 < seen.size() && probe::near(QColor(seen.at(i)), QColor(seen.at(i + 1)), 3),
                 qPrintable(report));
        // Rounding down and rounding up are both accepted: a span of 1 at 1.5 may cover 1 or 2
        // pixels, while at 2 it has to be exactly 2.
        QVERIFY2(covered >= int(logicalSpan * m_ratio) && covered <= int(std::ceil(logicalSpan * m_ratio)),
                 qPrintable(report));
    }

    // A box of one-line edges: the frame's colour on each edge, line() pixels deep, at the middle
    // of each side and on the four corner pixels, nothing of it outside.
    void checkSquareFrame(const QString &what, const QRect &box, const QColor &colour)
    {
        // The box has to be square in device pixels. Callers build it from one side length used
        // twice, because the width and height that deviceRect() gives may round differently.
        QCOMPARE(box.width(), box.height());
        // The depth line() follows the rounded ratio: 1 pixel at 1.25, 2 at 1.5, 3 at 2.5.
        checkLine(what + u" left"_s, {box.left(), box.center().y()}, {1, 0}, line(), colour);
        // QRect's right() and bottom() are the last pixels inside the rectangle, so they serve as
        // the outermost pixel without a correction.
        checkLine(what + u" right"_s, {box.right(), box.center().y()}, {-1, 0}, line(), colour);
        checkLine(what + u" top"_s, {box.center().x(), box.top()}, {0, 1}, line(), colour);
        checkLine(what + u" bottom"_s, {box.center().x(), box.bottom()}, {0, -1}, line(), colour);
        // The four checks above cross the sides at their middles and would not notice a corner
        // left unpainted.
        for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            QVERIFY2(
                at(corner).rgb() == colour.rgb(),
                qPrintable(what +
                           u" corner %1,%2 is %3"_s.arg(corner.x()).arg(corner.y()).arg(at(corner).name())));
    }

    // The module rows of the list in view, in viewport coordinates.
    QList<GroupListRow> moduleRows() const
    {
        // A reference to the list's live geometry, so the rows follow its current scroll position
        // and expanded groups.
        const GroupListGeometry &geo = TGroupListPrivate::get(m_form->GroupList1)->geometry;
        QList<GroupListRow> rows;
        const auto [first, last] = geo.rowsInView();
        // last is itself a row in view, hence the inclusive bound.
        for (int i = first; i <= last; ++i) {
            if (!geo.row(i).node->isGroup)
                rows.append(geo.row(i));
        }
        return rows;
    }

private slots:
    // QtTest runs this once before the tests, and skips them when it fails, so they can rely on a
    // shown form, its ratio and its picture.
    void initTestCase()
    {
        m_app = std::make_unique<TApplication>();
        m_app->initialize();
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // Read after the window is exposed, since the ratio belongs to the screen the window is
        // on.
        m_ratio = m_form->devicePixelRatioF();
        bool ok = false;
        // ok stays false when the variable is unset or not a number, so a run without a chosen
        // scale stops here instead of testing an arbitrary density.
        const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        QVERIFY2(ok && asked >= 1, "run with QT_SCALE_FACTOR set, 1 or above");
        // The variable multiplies the screen's own density. On a screen that is not at 1 the two
        // differ, and the expectations would be for another scale than the one asked for.
        QCOMPARE(m_ratio, asked);
        m_image = m_form->grab().toImage();
        // Ensures that one pixel of the picture is one device pixel, which the index arithmetic of
        // the helpers takes for granted.
        QCOMPARE(m_image.devicePixelRatio(), m_ratio);
    }

    // Widgets have to go before the application object, so the order is the reverse of
    // initTestCase.
    void cleanupTestCase()
    {
        m_form.reset();
        m_app.reset();
    }

    void windowKeepsItsLayoutInLogicalPixels()
    {
        // The ratio does not enter any of these expectations: the same numbers have to hold at
        // every scale the test is run with.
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
        // The probe points lie well along each side, 200 down and 300 across, away from the
        // corners where two frame lines meet.
        checkWholeDevicePixels("left frame line", topLeft + QPoint(0, 200), {1, 0}, 1, frame);
        checkWholeDevicePixels("top frame line", topLeft + QPoint(300, 0), {0, 1}, 1, frame);

        const GroupListRow group = TGroupListPrivate::get(list)->geometry.rowOf(list->groupAt(0)->node());
        // QRect's bottom() is the last row inside, so the line's first row is bottom() - width +
        // 1: with a bottom of 40 and a width of 2 it starts at 39.
        const QPoint lineTop = list->viewport()->mapTo(
            m_form.get(),
            QPoint(group.rect.center().x(), group.rect.bottom() - GroupListGeometry::GroupLineWidth + 1));
        checkWholeDevicePixels("group line", lineTop, {0, 1}, GroupListGeometry::GroupLineWidth,
                               QColor(0x7BA4E0));
    }

    void captionStripIsFramedByOneLineOnEachEdge()
    {
        TToolBarPager *pager = m_form->ToolBarPager1;
        const QRect strip = deviceRect(pager, pager->captionRect());
        const QColor frame(0xAECAF0);
        const QColor fill(0x9D9D85);
        const int y = strip.center().y();
        const int x = strip.left() + strip.width() / 10; // left of the title
        // Passing the fill as well pins the pixel behind the line, so a second line or a blended
        // seam between frame and fill fails too.
        checkLine(u"caption left"_s, {strip.left(), y}, {1, 0}, line(), frame, fill);
        checkLine(u"caption right"_s, {strip.right(), y}, {-1, 0}, line(), frame, fill);
        checkLine(u"caption top"_s, {x, strip.top()}, {0, 1}, line(), frame, fill);
        checkLine(u"caption bottom"_s, {x, strip.bottom()}, {0, -1}, line(), frame, fill);
    }

    void selectedTabIsFramedInBlack()
    {
        TToolBarPager *pager = m_form->ToolBarPager1;
        // Takes the first tab to be the selected one, as the form starts.
        const QRect tab = deviceRect(pager, pager->tabRect(0));
        const QColor black(Qt::black);
        checkLine(u"tab left"_s, {tab.left(), tab.center().y()}, {1, 0}, line(), black);
        checkLine(u"tab right"_s, {tab.right(), tab.center().y()}, {-1, 0}, line(), black);
        checkLine(u"tab top"_s, {tab.center().x(), tab.top()}, {0, 1}, line(), black);
        // The face fills the frame and nothing beside it: left and right of the middle row agree.
        const int y = tab.center().y();
        // left() + line() and right() - line() are the first pixels inside the two frame lines,
        // one from each side.
        QVERIFY2(at({tab.left() + line(), y}).rgb() == at({tab.right() - line(), y}).rgb(),
                 qPrintable(colours({tab.left() - 2, y}, {1, 0}, tab.width() + 4)));
    }

    void pageAndStatusBarFramesLieOnTheirEdges()
    {
        const QRect page = deviceRect(m_form->ToolBarPager11);
        const QColor black(Qt::black);
        const QColor highlight(0x928A76);
        // A row 300 logical pixels below the page's top, used for both sides.
        const int mid = edge(m_form->ToolBarPager11->mapTo(m_form.get(), QPoint(0, 300)).y());
        checkLine(u"page top"_s, {page.center().x(), page.top()}, {0, 1}, line(), black, QColor(0xE8E6D2));
        checkLine(u"page left"_s, {page.left(), mid}, {1, 0}, line(), black, highlight);
        checkLine(u"page right"_s, {page.right(), mid}, {-1, 0}, line(), black, highlight);
        // The highlight lines: one line wide, right inside the frame.
        const QList<std::pair<int, int>> inner{{line(), line()}};
        // Walking inwards from the frame, the first line() pixels are black and the next line()
        // are the highlight. At a line of 2 pixels the single run in the 8 read is (2, 2); a gap
        // or a thicker line gives another list.
        QVERIFY2(runs({page.left(), mid}, {1, 0}, 4 * line(), highlight) == inner,
                 qPrintable(colours({page.left(), mid}, {1, 0}, 4 * line())));
        QVERIFY2(runs({page.right(), mid}, {-1, 0}, 4 * line(), highlight) == inner,
                 qPrintable(colours({page.right(), mid}, {-1, 0}, 4 * line())));

        TStyledStatusBar *bar = m_form->StatusBar1;
        const QRect status = deviceRect(bar);
        const QColor frame(0xC0C0A8);
        // The top and bottom lines are probed at the middle of the first panel, away from the
        // separator at the start of the second.
        const int x = deviceRect(bar, bar->panelRect(0)).center().x();
        checkLine(u"status top"_s, {x, status.top()}, {0, 1}, line(), frame);
        checkLine(u"status left"_s, {status.left(), status.center().y()}, {1, 0}, line(), frame);
        checkLine(u"status right"_s, {status.right(), status.center().y()}, {-1, 0}, line(), frame);
        // The panels' face may end in the frame's colour: only the outside tells the line here.
        const QString bottomSeen = colours({x, status.bottom() + 2}, {0, -1}, line() + 4);
        // Spelled out instead of calling checkLine(), which would also demand that the pixel above
        // the line differs.
        for (int i = 0; i < line(); ++i)
            QVERIFY2(at({x, status.bottom() - i}).rgb() == frame.rgb(), qPrintable(bottomSeen));
        QVERIFY2(at({x, status.bottom() + 1}).rgb() != frame.rgb(), qPrintable(bottomSeen));
    }

    void statusSeparatorStandsInsidePanelOne()
    {
        TStyledStatusBar *bar = m_form->StatusBar1;
        const QRect status = deviceRect(bar);
        const int left = deviceRect(bar, bar->panelRect(1)).left();
        // The width is a multiple of the rounded line, not the rounded product: a separator of 2
        // at a ratio of 1.25 would be 2 device pixels here.
        const int width = TStyledStatusBar::SeparatorWidth * line();
        const QColor white(Qt::white);
        const QList<std::pair<int, int>> across =
            runs({left - 3, status.center().y()}, {1, 0}, width + 6, white);
        // The walk starts 3 pixels ahead of the panel, so index 3 is the panel's own first column.
        // A single run of exactly this width shows that the separator neither begins early nor has
        // a second part close by.
        QVERIFY2(across == (QList<std::pair<int, int>>{{3, width}}),
                 qPrintable(colours({left - 3, status.center().y()}, {1, 0}, width + 6)));
        // Down its middle: white from the top frame line to the bottom one, not through them.
        const QList<std::pair<int, int>> down = runs({left, status.top()}, {0, 1}, status.height(), white);
        // Indices count from the status bar's top. With a height of 30 and a line of 2 the run is
        // (2, 26), leaving both frame lines uncovered.
        QVERIFY2(down == (QList<std::pair<int, int>>{{line(), status.height() - 2 * line()}}),
                 qPrintable(colours({left, status.top()}, {0, 1}, status.height())));
    }

    void toolbarSeparatorsAreAShadowAndAWhiteLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << u"ToolBarSeparator1"_s;
        QTest::newRow("second") << u"ToolBarSeparator2"_s;
    }

    void toolbarSeparatorsAreAShadowAndAWhiteLine()
    {
        QFETCH(QString, name);
        // The data rows carry object names; a renamed separator gives a null pointer and stops at
        // the next check.
        auto *separator = m_form->findChild<TToolBarSeparator *>(name);
        QVERIFY(separator);
        const QRect lines = deviceRect(separator, separator->lineRect());
        const QColor white(Qt::white);
        const QPoint shadow(lines.left(), lines.center().y());
        checkLine(name + u" shadow"_s, shadow, {1, 0}, line(), separator->lineColor(), white);
        // The white line follows the shadow directly and is as thick. The walk covers three line
        // widths, so a white line that is too thick or repeated shows up.
        QVERIFY2(runs(shadow, {1, 0}, 3 * line(), white) == (QList<std::pair<int, int>>{{line(), line()}}),
                 qPrintable(colours(shadow, {1, 0}, 3 * line())));
        // From 3 px below the separator's top to 3 px above its bottom.
        const QRect box = deviceRect(separator);
        const QList<std::pair<int, int>> down =
            runs({shadow.x(), box.top()}, {0, 1}, box.height(), separator->lineColor());
        // The walk runs over the separator's full height while the run has to match lineRect()
        // alone, so shadow pixels above or below it fail.
        QVERIFY2(down == (QList<std::pair<int, int>>{{lines.top() - box.top(), lines.height()}}),
                 qPrintable(colours({shadow.x(), box.top()}, {0, 1}, box.height())));
    }

    void captionGlyphsAreWholeOutlines()
    {
        TToolBarPager *pager = m_form->ToolBarPager1;
        const QColor ink(0x0000FF);
        const QRect maximize = deviceRect(pager, pager->captionButtonRect(TToolBarPager::cbMaximize));
        const int w = maximize.width();
        const int h = maximize.height();
        const auto across = runs({maximize.left(), maximize.center().y()}, {1, 0}, w, ink);
        const QString acrossSeen = colours({maximize.left(), maximize.center().y()}, {1, 0}, w);
        // The middle row crosses the outline's two uprights. The size is tested first, and the
        // at(0) and at(1) further down rely on it, since a failure leaves the test here.
        QVERIFY2(across.size() == 2 && across.at(0).second == line() && across.at(1).second == line(),
                 qPrintable(acrossSeen));
        const auto down = runs({maximize.center().x(), maximize.top()}, {0, 1}, h, ink);
        const QString downSeen = colours({maximize.center().x(), maximize.top()}, {0, 1}, h);
        // Top to bottom the glyph has a bar of double thickness and then a single bottom line.
        QVERIFY2(down.size() == 2 && down.at(0).second == 2 * line() && down.at(1).second == line(),
                 qPrintable(downSeen));
        // The top bar is as wide as the outline, on each of its rows.
        for (int i = 0; i < 2 * line(); ++i) {
            // Runs hold indices relative to where the walk began, so the button's top is added to
            // get back to a row of the picture.
            const int y = maximize.top() + down.at(0).first + i;
            const auto bar = runs({maximize.left(), y}, {1, 0}, w, ink);
            // One past the right upright. With uprights at (4, 1) and (12, 1) this is 13, and each
            // row of the bar has to be the single run (4, 9).
            const int outlineEnd = across.at(1).first + across.at(1).second;
            QVERIFY2(bar.size() == 1 && bar.at(0).first == across.at(0).first &&
                         bar.at(0).first + bar.at(0).second == outlineEnd,
                     qPrintable(colours({maximize.left(), y}, {1, 0}, w)));
        }

        const QRect minimize = deviceRect(pager, pager->captionButtonRect(TToolBarPager::cbMinimize));
        // This glyph is one bar of double thickness, so the walk down its middle meets a single
        // run.
        const auto bar = runs({minimize.center().x(), minimize.top()}, {0, 1}, minimize.height(), ink);
        QVERIFY2(bar.size() == 1 && bar.at(0).second == 2 * line(),
                 qPrintable(colours({minimize.center().x(), minimize.top()}, {0, 1}, minimize.height())));
    }

    void toolbarCornersShowTheDockStrip()
    {
        const QRect bar = deviceRect(m_form->ToolBar1);
        // The dock strip shades from left to right: the pixel beyond the corner in its column.
        for (const auto &[corner, beyond] : {std::pair{bar.topLeft(), QPoint(0, -1)},
                                             {bar.topRight(), QPoint(0, -1)},
                                             {bar.bottomLeft(), QPoint(0, 1)},
                                             {bar.bottomRight(), QPoint(0, 1)}}) {
            // A corner pixel equal to its neighbour outside the bar means that the bar left it
            // unpainted, as a rounded corner does.
            QVERIFY2(at(corner).rgb() == at(corner + beyond).rgb(),
                     qPrintable(u"corner %1,%2 is %3, the dock strip %4"_s.arg(corner.x())
                                    .arg(corner.y())
                                    .arg(at(corner).name(), at(corner + beyond).name())));
        }
        // Along the straight edges the frame is whole: one line in the frame's colour.
        const QColor frame(0xAEB0B4);
        checkLine(u"toolbar top"_s, {bar.center().x(), bar.top()}, {0, 1}, line(), frame);
        checkLine(u"toolbar bottom"_s, {bar.center().x(), bar.bottom()}, {0, -1}, line(), frame);
    }

    void focusCueFramesTheCheckBoxCaptionClearOfItsInk()
    {
        TStyledCheckBox *box = m_form->chkVorschauaktiv;
        box->setFocus();
        FocusVisibility::setShown(box, true);
        QTRY_VERIFY(box->hasFocus());
        const auto restore = qScopeGuard([box] { FocusVisibility::setShown(box, false); });
        // A picture of its own: m_image was taken before the cue was shown and stays as it is.
        const QImage shot = m_form->grab().toImage();
        const QRect frame = deviceRect(box, box->focusRect());
        // The threshold counts partly covered edge pixels of the text as ink as well, as long as
        // they are dark enough.
        const auto dark = [&shot](int x, int y) { return shot.pixelColor(x, y).lightness() < 100; };
        // The dotted frame's top and bottom lines hold its dots alone: a dot, a gap, and nothing
        // of the text between its sides.
        for (const int y : {frame.top(), frame.bottom()}) {
            QString seen;
            int dots = 0;
            // Stops before the last line() columns, which belong to the frame's right side and
            // need not follow the rhythm of this row.
            for (int x = frame.left(); x <= frame.right() - line(); ++x) {
                // The row is cut into cells of line() pixels, alternately dot and gap. At a line
                // of 2, offsets 0 and 1 are a dot, 2 and 3 a gap, 4 and 5 a dot again.
                const bool onDot = (x - frame.left()) / line() % 2 == 0;
                seen += dark(x, y) ? u'#' : u'.';
                if (!onDot)
                    QVERIFY2(!dark(x, y), qPrintable(u"row %1: "_s.arg(y) + seen));
                dots += onDot && dark(x, y);
            }
            // The gaps alone would also be clear on a row without a cue, so at least one dark dot
            // pixel is required.
            QVERIFY2(dots > 0, qPrintable(u"row %1: "_s.arg(y) + seen));
        }
        // All of the caption's ink lies inside the frame.
        int inkRows = 0;
        // The range is the frame's interior, one line in from each side, so that the dots
        // themselves are not counted as caption ink.
        for (int y = frame.top() + line(); y < frame.bottom() - line() + 1; ++y) {
            bool ink = false;
            for (int x = frame.left() + line(); !ink && x < frame.right() - line() + 1; ++x)
                ink = dark(x, y);
            inkRows += ink;
        }
        QVERIFY(inkRows > 0);
        // Two lines' worth of rows under the frame have to be free of ink; a descender reaching
        // through the cue would show up here.
        for (int y = frame.bottom() + 1; y <= frame.bottom() + 2 * line(); ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x)
                QVERIFY2(!dark(x, y), qPrintable(u"ink below the cue at %1,%2"_s.arg(x).arg(y)));
        }
    }

    void listCheckBoxesAreSquaresWithFourEqualEdges()
    {
        TGroupList *list = m_form->GroupList1;
        const GroupListGeometry &geo = TGroupListPrivate::get(list)->geometry;
        int column = -1;
        // The last check box column wins. The test below asks for an index above 0, so neither
        // "none found" nor the first column is accepted.
        for (int c = 0; c < list->columns()->count(); ++c) {
            if (list->columns()->item(c)->columnType() == TGroupListColumn::ctCheckBox)
                column = c;
        }
        QVERIFY(column > 0);
        // The side is the rounded size, independent of position, whereas a width between rounded
        // edges changes with the place: for a side of 13 at 1.5 this gives 20, while edges from
        // logical 1 to 14 give 21 - 2 = 19.
        const int side = int(std::floor(GroupListGeometry::CheckBoxSize * m_ratio + 0.5));
        const QList<GroupListRow> rows = moduleRows();
        // Guards against an empty or nearly empty view, in which the loop below would prove
        // little.
        QVERIFY(rows.size() >= 6);
        for (const GroupListRow &row : rows) {
            const QRect placed =
                deviceRect(list->viewport(), geo.fullCheckBoxRect(geo.cellRect(row.rect, column)));
            // Only the top left corner of the placed rectangle is used; the size comes from side.
            checkSquareFrame(u"check box at y %1"_s.arg(placed.top()),
                             QRect(placed.topLeft(), QSize(side, side)), QColor(0x707070));
        }
    }

    void listExpandButtonsAreWholeSquaresWithACentredMinus()
    {
        TGroupList *list = m_form->GroupList1;
        const GroupListGeometry &geo = TGroupListPrivate::get(list)->geometry;
        const QColor frame(0x808080);
        for (int g = 0; g < list->groupCount(); ++g) {
            const QRect placed =
                deviceRect(list->viewport(), geo.expandButtonRect(geo.rowOf(list->groupAt(g)->node()).rect));
            // The side is the rounded logical one, or one more so that the minus can stand centred.
            const auto across = runs({placed.left(), placed.center().y()}, {1, 0}, placed.width() + 3, frame);
            // The middle row meets the left and the right frame line. The minus between them has
            // another colour and does not count. Reading 3 pixels beyond the placed width finds
            // the right line of a button that is one pixel larger.
            QVERIFY2(across.size() == 2, qPrintable(colours(placed.topLeft(), {1, 0}, placed.width() + 3)));
            // The end of the right line, counted from the placed left edge. It is the side
            // provided that the left line starts at index 0, which checkSquareFrame() then
            // verifies.
            const int side = across.at(1).first + across.at(1).second;
            const int rounded = int(std::floor(GroupListGeometry::ExpandButtonSize * m_ratio + 0.5));
            QVERIFY2(side == rounded || side == rounded + 1, qPrintable(QString::number(side)));
            const QRect button(placed.topLeft(), QSize(side, side));
            const QString what = u"expand button %1"_s.arg(g);
            checkSquareFrame(what, button, frame);

            const QColor black(Qt::black);
            const auto down = runs({button.center().x(), button.top()}, {0, 1}, side, black);
            // Centred means as many pixels above the minus as below it. A side of 13 with a line
            // of 2 leaves 11, which cannot be halved; a side of 14 leaves 6 and 6, hence the extra
            // pixel allowed above.
            QVERIFY2(down.size() == 1 && down.at(0).second == line() &&
                         down.at(0).first == side - down.at(0).first - line(),
                     qPrintable(what + u": "_s + colours({button.center().x(), button.top()}, {0, 1}, side)));
            const int y = button.top() + down.at(0).first;
            const auto bar = runs({button.left(), y}, {1, 0}, side, black);
            // Equal margins left and right; the length of the minus is left open.
            QVERIFY2(bar.size() == 1 && bar.at(0).first == side - bar.at(0).first - bar.at(0).second,
                     qPrintable(what + u": "_s + colours({button.left(), y}, {1, 0}, side)));
        }
    }

    void listCellAndHeaderLinesAreOneLineEach()
    {
        TGroupList *list = m_form->GroupList1;
        const GroupListGeometry &geo = TGroupListPrivate::get(list)->geometry;
        const QColor grid(GroupListPainter::GridLineColor);
        // The colour group is named so that the expectation does not depend on whether the window
        // is active while the test runs.
        const QColor rowLine = list->palette().color(QPalette::Active, QPalette::Button);
        for (const GroupListRow &row : moduleRows()) {
            for (const GroupListSection &section : geo.sections()) {
                const QRect cell = deviceRect(list->viewport(), geo.cellRect(row.rect, section.column));
                // The line belongs to the cell's own right edge, so it is looked for from the
                // cell's last pixel column inwards.
                checkLine(u"line of column %1 at y %2"_s.arg(section.column).arg(cell.top()),
                          {cell.right(), cell.top()}, {-1, 0}, line(), grid);
            }
            const QRect r = deviceRect(list->viewport(), row.rect);
            checkLine(u"row line at y %1"_s.arg(r.bottom()), {r.left() + r.width() / 3, r.bottom()}, {0, -1},
                      line(), rowLine);
        }
        // The header is a widget of its own: section rectangles are in its coordinates and are
        // mapped from it, not from the viewport as the cells are.
        const QWidget *header = TGroupListPrivate::get(list)->header;
        const QColor headerLine(GroupListPainter::HeaderLineColor);
        for (const GroupListSection &section : geo.sections()) {
            const QRect r = deviceRect(header, section.rect);
            checkLine(u"header line of column %1"_s.arg(section.column), {r.right(), r.top() + 2 * line()},
                      {-1, 0}, line(), headerLine);
        }
        const QRect strip = deviceRect(header, geo.headerRect());
        checkLine(u"header bottom"_s, {strip.left() + 50, strip.bottom()}, {0, -1}, line(), headerLine);
    }

    void listFocusCueIsDotsOfOneLineOnEveryEdge()
    {
        TGroupList *list = m_form->GroupList1;
        list->setFocus();
        FocusVisibility::setShown(list, true);
        QTRY_VERIFY(list->hasFocus());
        const auto restore = qScopeGuard([list] { FocusVisibility::setShown(list, false); });
        const GroupListRow row = TGroupListPrivate::get(list)->geometry.rowOf(list->focusedNode());
        // isValid() comes first because the node is read right after it. The row has to be a
        // selected module row, since the dots are looked for in the highlighted text colour.
        QVERIFY(row.isValid() && !row.node->isGroup && list->isSelected(row.node));
        // at() and runs() read m_image, so the shared picture itself is replaced to let the
        // helpers see the cue.
        m_image = m_form->grab().toImage();
        const auto regrab = qScopeGuard([this] { m_image = m_form->grab().toImage(); });
        // The cue stands one logical pixel inside the row on each side.
        const QRect frame = deviceRect(list->viewport(), row.rect.adjusted(1, 1, -1, -1));
        const QColor dot = list->palette().color(QPalette::Active, QPalette::HighlightedText);
        // Along each edge, away from the corners: dots of one line, two lines apart, one line
        // deep on the top and bottom edges (text may stand right inside the sides).
        struct Edge
        {
            const char *name;
            QPoint from, step, inward;
            int length;
        };
        const int l = line();
        // Each walk leaves out two line widths at both ends, where the dots of two sides meet, so
        // its length is the side less 4 * l.
        for (const Edge &e :
             {Edge{"top", frame.topLeft() + QPoint(2 * l, 0), {1, 0}, {0, 1}, frame.width() - 4 * l},
              Edge{"bottom", frame.bottomLeft() + QPoint(2 * l, 0), {1, 0}, {0, -1}, frame.width() - 4 * l},
              Edge{"left", frame.topLeft() + QPoint(0, 2 * l), {0, 1}, {1, 0}, frame.height() - 4 * l},
              Edge{"right", frame.topRight() + QPoint(0, 2 * l), {0, 1}, {-1, 0}, frame.height() - 4 * l}}) {
            const auto dots = runs(e.from, e.step, e.length, dot);
            const QString seen =
                QLatin1StringView(e.name) + u": "_s + colours(e.from, e.step, std::min(e.length, 24));
            QVERIFY2(dots.size() >= 2, qPrintable(seen));
            for (qsizetype i = 0; i < dots.size(); ++i) {
                // A dot touching either end of the walk may be cut by it and is then allowed to be
                // narrower than a line.
                const bool cut = dots.at(i).first == 0 || dots.at(i).first + dots.at(i).second == e.length;
                QVERIFY2(dots.at(i).second == l || (cut && dots.at(i).second < l), qPrintable(seen));
                // Measured from start to start: one line of dot plus two of gap. At a line of 2
                // the starts are 6 pixels apart, for example 2, 8, 14.
                if (i > 0)
                    QVERIFY2(dots.at(i).first - dots.at(i - 1).first == 3 * l, qPrintable(seen));
                if (e.step.x() == 0)
                    continue;
                const QPoint inner = e.from + e.step * dots.at(i).first + e.inward * l;
                // At the dot's first column, the pixel l - 1 deep still has its colour and the one
                // l deep does not, so the dot is exactly l deep.
                QVERIFY2(at(e.from + e.step * dots.at(i).first + e.inward * (l - 1)).rgb() == dot.rgb() &&
                             at(inner).rgb() != dot.rgb(),
                         qPrintable(seen + u" (depth)"_s));
            }
        }
    }

    void headerCaptionStaysCentredBesideTheSortTriangle_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("roomBeside"); // centred in the section it keeps clear of the triangle
        QTest::newRow("short") << u"Fertig"_s << true;
        QTest::newRow("nearly as wide as the section") << u"Fertigstellung"_s << false;
    }

    void headerCaptionStaysCentredBesideTheSortTriangle()
    {
        QFETCH(QString, caption);
        QFETCH(bool, roomBeside);
        // A list in a window of its own, so that sorting and column widths leave the shared form
        // alone.
        TGroupList list;
        list.columns()->append();
        TGroupListColumn *column = list.columns()->append();
        column->setCaption(caption);
        column->setWidth(90);
        list.addRow(list.addGroup(u"G"_s)) << u"a"_s;
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QWidget *header = TGroupListPrivate::get(&list)->header;
        const GroupListGeometry &geo = TGroupListPrivate::get(&list)->geometry;
        QRect section;
        // Picks the section of column 1, the one with the caption. If there is none the rectangle
        // stays empty and the next check stops the test.
        for (const GroupListSection &s : geo.sections())
            section = s.column == 1 ? s.rect : section;
        QVERIFY(!section.isEmpty());
        // The columns of the caption's ink, in device pixels of the header.
        const auto ink = [&] {
            // Each call grabs the header afresh, so the same lambda measures it before and after
            // sorting.
            const QImage shot = header->grab().toImage();
            const QRect r = QRect(QPointF(section.topLeft()).toPoint() * m_ratio,
                                  QSize(int(section.width() * m_ratio), int(section.height() * m_ratio)));
            // Start values that the first dark pixel replaces on both sides; without any dark
            // pixel the result is (INT_MAX, -1).
            int left = INT_MAX, right = -1;
            for (int y = r.top(); y < r.bottom(); ++y) {
                for (int x = r.left(); x < r.right(); ++x) {
                    if (shot.pixelColor(x, y).lightness() < 60) { // not the grey triangle
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            return std::pair{left, right};
        };
        // Has to be measured before sort(), which brings the triangle into the header.
        const auto unsorted = ink();
        list.sort(1, Qt::AscendingOrder);
        QCOMPARE(list.sortColumn(), 1);
        const auto sorted = ink();
        // Scaled to the header's device pixels, the unit in which ink() gives its columns.
        const int triangle = int(geo.fullSortIndicatorRect(section).left() * m_ratio);
        QVERIFY2(sorted.second < triangle,
                 qPrintable(u"ink to %1, triangle from %2"_s.arg(sorted.second).arg(triangle)));
        if (roomBeside) {
            // A caption that fits beside the triangle must not move by a single pixel when sorting
            // starts; the wide one has to give way to the left instead.
            QCOMPARE(sorted, unsorted);
        } else {
            QVERIFY(sorted.first < unsorted.first);
        }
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
        if (m_ratio == 1)
            QSKIP("the variants are for screens of a higher density");
        auto *b = m_form->findChild<TToolBarButton *>(button);
        QVERIFY(b);
        const QImage dense = QImage(u":/ui/pictures/"_s + variant).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!dense.isNull());
        // First that the button chose the expected file; what follows checks how that picture
        // reaches the screen. Both sides are converted to one format so that the comparison is
        // about pixels alone.
        QCOMPARE(b->shownDensePicture().convertToFormat(QImage::Format_ARGB32), dense);

        const QRect picture(b->mapTo(m_form.get(), b->pictureRect().topLeft()), b->pictureRect().size());
        // Kept unrounded: a box of 21 at 1.5 is 31.5 device pixels wide, and rounding it would
        // shift the mapping back to variant pixels.
        const QRectF onDevice(QPointF(picture.topLeft()) * m_ratio, QSizeF(picture.size()) * m_ratio);
        int checked = 0;
        if (qFuzzyCompare(m_ratio, 2.0)) {
            // At twice the density the variant is drawn pixel for pixel: exactly its colours.
            const QPoint origin = device(picture.topLeft());
            for (int v = 0; v < dense.height(); ++v) {
                for (int u = 0; u < dense.width(); ++u) {
                    // Translucent pixels mix with the button's face, so their colour on the screen
                    // is not the variant's.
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
                    // Maps the centre of the device pixel, hence the 0.5, back into the variant.
                    // With 42 variant pixels on 31.5 device pixels the scale is 1.33, and a pixel
                    // 10 from the left edge has its source at 10.5 * 1.33 = 14.
                    const QPointF source = (QPointF(x + 0.5, y + 0.5) - onDevice.topLeft()) * scale;
                    const qreal reach = scale / 2 + 0.5; // the device pixel's footprint and a margin
                    // For a source at 14 and a reach of 1.17 this covers variant columns 12 to 15.
                    // At the picture's border the part beyond the variant is cut off.
                    const QRect around = QRect(QPoint(int(source.x() - reach), int(source.y() - reach)),
                                               QPoint(int(source.x() + reach), int(source.y() + reach)))
                                             .intersected(dense.rect());
                    const QColor colour = dense.pixelColor(around.center());
                    bool uniform = colour.alpha() == 255 && around.width() > 1;
                    // uniform stands in both loop conditions, so the first pixel that is
                    // translucent or differs ends the search.
                    for (int v = around.top(); uniform && v <= around.bottom(); ++v)
                        for (int u = around.left(); uniform && u <= around.right(); ++u)
                            uniform = dense.pixelColor(u, v).alpha() == 255 &&
                                      probe::near(dense.pixelColor(u, v), colour, 4);
                    if (!uniform)
                        continue;
                    // Looser than the comparison inside the variant, to leave room for the
                    // rounding of scaling.
                    QVERIFY2(probe::near(at({x, y}), colour, 8),
                             qPrintable(u"device pixel %1,%2 is %3, the variant has %4"_s.arg(x).arg(y).arg(
                                 at({x, y}).name(), colour.name())));
                    ++checked;
                }
            }
        }
        // Pixels without a clear expectation were skipped, so a minimum count keeps the test from
        // passing with hardly anything compared. The picture without flat areas is held to it at
        // twice the density alone, where single opaque pixels count.
        if (flatAreas || qFuzzyCompare(m_ratio, 2.0))
            QVERIFY2(checked >= 20, qPrintable(QString::number(checked)));

        // Nothing of the picture spills out of its logical box: the variant is not drawn larger.
        const QColor face = at(device(picture.topLeft() + QPoint(-2, picture.height() / 2)));
        // topRight() is the last column inside the box, so the probe lies outside it, like the one
        // on the left. Both should show the button's face and therefore agree.
        const QColor faceRight = at(device(picture.topRight() + QPoint(3, picture.height() / 2)));
        QVERIFY2(probe::near(face, faceRight, 12), qPrintable(face.name() + u' ' + faceRight.name()));
    }
};

// Creates the application object and runs the private slots as tests, each with the rows of its
// _data slot where there is one.
QTEST_MAIN(HighDensityTest)
#include "tst_highdensity.moc"
