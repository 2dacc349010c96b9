/*
 * Draws a pager page as two stacked vertical gradients, then lays highlight lines, border and a
 * bottom shadow line over them, and passes caption changes on to the parent. The scheme is looked
 * up through the parent pager at each paint, so the page stores no styler of its own.
 */
#include <zarvel/widgets/tpagerpage.h>

#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/ttoolbarpager.h>

#include <QPainter>

TPagerPage::TPagerPage(QWidget *parent) : TControl(parent) {}

void TPagerPage::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    // The caption is the text of the pager's tab.
    if (auto *pager = qobject_cast<TToolBarPager *>(parentWidget()))
        pager->pageCaptionChanged();
    else if (parentWidget())
        parentWidget()->update();
}

const TToolBarStyler &TPagerPage::styler() const
{
    // A parent that is not a pager, or a pager without a styler, falls through to the shared
    // defaults.
    if (auto *pager = qobject_cast<TToolBarPager *>(parentWidget()); pager && pager->toolBarStyler())
        return *pager->toolBarStyler();
    return TToolBarStyler::defaults();
}

QRect TPagerPage::topBandRect() const
{
    return QRect(0, 0, width(), qMin(TopBandHeight, height()));
}

QRect TPagerPage::bodyRect() const
{
    // A page 100 px high gets a body of 78 px; one 15 px high is all band, and its body is empty.
    return QRect(0, TopBandHeight, width(), qMax(0, height() - TopBandHeight));
}

void TPagerPage::paintEvent(QPaintEvent *)
{
    const TPageAppearance *a = styler().pageAppearance();
    QPainter p(this);
    const PixelSnap snap(&p);
    const QRect page = snap.toDevice(rect());
    const int d = snap.lineWidth();
    const int left = page.left();
    const int top = page.top();
    const int right = page.left() + page.width(); // one past the last column
    const int bottom = page.top() + page.height();

    // Rounded top corners: the pixels nearest each top corner stay the pager's.
    const QRegion face = snap.steppedTopCorners(page);
    const QRect band = snap.toDevice(topBandRect());
    const QRect body = snap.toDevice(bodyRect());
    snap.gradient(face & band, band, a->color(), a->colorTo(), Qt::Vertical);
    snap.gradient(face & body, body, a->colorMirror(), a->colorMirrorTo(), Qt::Vertical);

    // Highlight lines just inside the frame: down both sides from 10 px and above the bottom edge.
    const int highlightTop = snap.deviceY(HighlightTop);
    const QColor highlight = a->highLightColor();
    snap.fill(QRect(left + d, highlightTop, d, bottom - d - highlightTop), highlight);
    snap.fill(QRect(right - 2 * d, highlightTop, d, bottom - d - highlightTop), highlight);
    snap.fill(QRect(left + d, bottom - 2 * d, right - left - 2 * d, d), highlight);

    const QColor border = a->borderColor();
    // The top line stops two line widths short of each side. With d = 1 and a page 100 wide it
    // covers columns 2 to 97; the blocks at (1, 1) and (98, 1) step down to the side lines, which
    // start at row 2.
    snap.fill(QRect(left + 2 * d, top, right - left - 4 * d, d), border);
    snap.fill(snap.block({left + d, top + d}), border);
    snap.fill(snap.block({right - 2 * d, top + d}), border);
    snap.fill(QRect(left, top + 2 * d, d, bottom - d - top - 2 * d), border);
    snap.fill(QRect(right - d, top + 2 * d, d, bottom - d - top - 2 * d), border);

    // The shadow takes the full width of the last line, which the highlights and side borders stop
    // short of.
    snap.fill(QRect(left, bottom - d, right - left, d), a->shadowColor());
}
