#include "tcontrol.h"

TControl::TControl(QWidget *parent) : QWidget(parent), m_margins(new TMargins(this))
{
    connect(m_margins, &TMargins::changed, this, &TControl::realignParent);
}

void TControl::setAlign(TAlign align)
{
    if (m_align == align)
        return;
    m_align = align;
    realignParent();
}

void TControl::setAlignWithMargins(bool on)
{
    if (m_alignWithMargins == on)
        return;
    m_alignWithMargins = on;
    realignParent();
}

void TControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    alignControls(this);
}

void TControl::realignParent()
{
    if (parentWidget() && m_align != alNone)
        alignControls(parentWidget());
}

void alignControls(QWidget *parent)
{
    QRect free = parent->contentsRect();
    const auto children = parent->findChildren<TControl *>(Qt::FindDirectChildrenOnly);
    auto place = [&](TControl *c, TControl::TAlign which) {
        const QMargins m = c->alignWithMargins() ? c->margins()->margins() : QMargins();
        const QRect outer = free;
        QRect r;
        switch (which) {
        case TControl::alTop:
            r = QRect(outer.left(), outer.top(), outer.width(), c->height() + m.top() + m.bottom());
            free.setTop(r.bottom() + 1);
            break;
        case TControl::alBottom:
            r = QRect(outer.left(), outer.bottom() + 1 - c->height() - m.top() - m.bottom(), outer.width(),
                      c->height() + m.top() + m.bottom());
            free.setBottom(r.top() - 1);
            break;
        case TControl::alLeft:
            r = QRect(outer.left(), outer.top(), c->width() + m.left() + m.right(), outer.height());
            free.setLeft(r.right() + 1);
            break;
        case TControl::alRight:
            r = QRect(outer.right() + 1 - c->width() - m.left() - m.right(), outer.top(),
                      c->width() + m.left() + m.right(), outer.height());
            free.setRight(r.left() - 1);
            break;
        case TControl::alClient:
            r = outer;
            break;
        case TControl::alNone:
            return;
        }
        c->setGeometry(r.marginsRemoved(m));
    };
    for (auto which :
         {TControl::alTop, TControl::alBottom, TControl::alLeft, TControl::alRight, TControl::alClient}) {
        for (TControl *c : children) {
            if (c->align() == which)
                place(c, which);
        }
    }
}
