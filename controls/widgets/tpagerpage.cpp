/*
 * Paints a page as two gradients, a top band and a body, and then draws highlight, border and
 * shadow lines over them. The colours are looked up through the parent at each paint, so the page
 * keeps no styler of its own. The caption is not painted here; a new one is passed on to the
 * parent to show.
 */
#include <zarvel/widgets/tpagerpage.h>

#include <zarvel/appearance/gradient.h>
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
    // A parent that is no pager, or a pager without a styler, leads to the shared defaults, so
    // painting has a styler in either case.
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
    // Band and body meet without overlap: a height of 100 gives 22 and 78, a height of 15 gives 15
    // and an empty body.
    return QRect(0, TopBandHeight, width(), qMax(0, height() - TopBandHeight));
}

void TPagerPage::paintEvent(QPaintEvent *)
{
    const TPageAppearance *a = styler().pageAppearance();
    const int w = width();
    const int h = height();
    QPainter p(this);

    // Rounded top corners: the two pixels nearest each top corner stay the pager's.
    QRegion face(rect());
    for (const QRect &r :
         {QRect(0, 0, 2, 1), QRect(0, 1, 1, 1), QRect(w - 2, 0, 2, 1), QRect(w - 1, 1, 1, 1)})
        face -= r;
    p.setClipRegion(face);
    drawGradient(&p, topBandRect(), a->color(), a->colorTo(), Qt::Vertical);
    drawGradient(&p, bodyRect(), a->colorMirror(), a->colorMirrorTo(), Qt::Vertical);
    p.setClipping(false);

    // Highlight lines just inside the frame: down both sides from 10 px and above the bottom edge.
    p.setPen(a->highLightColor());
    p.drawLine(1, HighlightTop, 1, h - 2);
    p.drawLine(w - 2, HighlightTop, w - 2, h - 2);
    p.drawLine(1, h - 2, w - 2, h - 2);

    p.setPen(a->borderColor());
    p.drawLine(2, 0, w - 3, 0);
    p.drawPoint(1, 1);
    p.drawPoint(w - 2, 1);
    p.drawLine(0, 2, 0, h - 2);
    p.drawLine(w - 1, 2, w - 1, h - 2);

    p.setPen(a->shadowColor());
    // The shadow has the bottom row to itself, which is why the side borders stop at h - 2.
    p.drawLine(0, h - 1, w - 1, h - 1);
}
