#include <zarvel/form/tcontrol.h>

#include <zarvel/form/alignlayout.h>

#include <QResizeEvent>

TControl::TControl(QWidget *parent) : QWidget(parent), m_margins(new TMargins(this))
{
    new AlignLayout(this);
    connect(m_margins, &TMargins::changed, this, [this] {
        if (m_alignWithMargins)
            realignParent();
    });
}

void TControl::setAlign(TAlign align)
{
    if (m_align == align)
        return;
    m_align = align;
    if (AlignLayout *l = AlignLayout::of(parentWidget()))
        l->controlAligned(this);
}

void TControl::setAlignWithMargins(bool on)
{
    if (m_alignWithMargins == on)
        return;
    m_alignWithMargins = on;
    realignParent();
}

QSize TControl::sizeHint() const
{
    return QSize();
}

bool TControl::event(QEvent *event)
{
    // The old parent's layout lets go of a child that leaves by itself; the new one takes it in.
    if (event->type() == QEvent::ParentChange && m_align != alNone) {
        if (AlignLayout *l = AlignLayout::of(parentWidget()))
            l->controlAligned(this);
    }
    // The free children stood as the other direction placed them.
    if (event->type() == QEvent::LayoutDirectionChange) {
        if (AlignLayout *l = AlignLayout::of(this))
            l->mirrorFreeControls();
    }
    return QWidget::event(event);
}

void TControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A band keeps the height it is given and a side its width: when code changes that, the
    // neighbours move. (The first size a widget reports has no old size; its parent lays out
    // when it shows anyway.)
    const QSize old = event->oldSize();
    if (!old.isValid())
        return;
    const bool band = m_align == alTop || m_align == alBottom;
    const bool side = m_align == alLeft || m_align == alRight;
    if ((band && old.height() != height()) || (side && old.width() != width()))
        realignParent();
}

void TControl::realignParent()
{
    if (m_align == alNone)
        return;
    if (AlignLayout *l = AlignLayout::of(parentWidget()))
        l->requestPass();
}
