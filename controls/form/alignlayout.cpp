#include <zarvel/form/alignlayout.h>

#include <zarvel/form/tcontrol.h>

#include <algorithm>

namespace {
// The height of a band or the width of a side: the control's own unless it sizes itself.
int extent(const TControl *c, Qt::Orientation o)
{
    // With a Fixed policy and a hint of 20, a control now 35 high counts as 20. An invalid hint is
    // -1 in both directions and falls back to the current size.
    const QSizePolicy policy = c->sizePolicy();
    const QSize hint = c->sizeHint();
    if (o == Qt::Vertical)
        return policy.verticalPolicy() == QSizePolicy::Fixed && hint.height() >= 0 ? hint.height()
                                                                                   : c->height();
    return policy.horizontalPolicy() == QSizePolicy::Fixed && hint.width() >= 0 ? hint.width() : c->width();
}
} // namespace

AlignLayout::AlignLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    // The widget's own size is never bound to its children's.
    setSizeConstraint(SetNoConstraint);
}

AlignLayout::~AlignLayout()
{
    // The layout owns its items but not their widgets: deleting a QWidgetItem leaves the control
    // alive.
    qDeleteAll(m_items);
}

AlignLayout *AlignLayout::of(const QWidget *w)
{
    return w ? qobject_cast<AlignLayout *>(w->layout()) : nullptr;
}

void AlignLayout::controlAligned(TControl *control)
{
    // Compares what is wanted with what is held, so a repeated call changes no items. A control
    // going from alTop to alLeft stays where it is in the list, and only the pass is requested.
    const int at = indexOf(control);
    const bool aligned = control->align() != TControl::alNone && control->parentWidget() == parentWidget();
    if (aligned && at < 0) {
        // Creation order decides between controls aligned alike.
        const QObjectList &siblings = parentWidget()->children();
        const qsizetype order = siblings.indexOf(control);
        // With children A, B, C of which A and C are in the list, B has order 1; the first later
        // item is C, so B goes in before it. With no later sibling it is appended.
        const auto later = std::find_if(m_items.begin(), m_items.end(), [&](QLayoutItem *item) {
            return siblings.indexOf(item->widget()) > order;
        });
        m_items.insert(later, new QWidgetItem(control));
    } else if (!aligned && at >= 0) {
        delete m_items.takeAt(at);
    }
    requestPass();
}

void AlignLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int AlignLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *AlignLayout::itemAt(int index) const
{
    // value() gives nullptr outside the list, which is how Qt's loops over a layout find the end.
    return m_items.value(index);
}

QLayoutItem *AlignLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

QSize AlignLayout::sizeHint() const
{
    // A container keeps the size it is given; only the controls in it have natural sizes.
    return QSize();
}

namespace {
// The children a layout leaves where they are: neither aligned nor windows of their own.
QWidgetList freeControls(const QWidget *owner)
{
    QWidgetList list;
    for (QWidget *w : owner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto *c = qobject_cast<const TControl *>(w);
        if (!w->isWindow() && (!c || c->align() == TControl::alNone))
            list.append(w);
    }
    return list;
}

bool mirrorsFreeControls(const QWidget *owner)
{
    const auto *c = qobject_cast<const TControl *>(owner);
    return !c || c->mirrorsFreeChildren();
}
} // namespace

void AlignLayout::mirrorFreeControls()
{
    QWidget *owner = parentWidget();
    if (!owner || !mirrorsFreeControls(owner))
        return;
    const int w = owner->width();
    for (QWidget *c : freeControls(owner))
        c->move(w - c->x() - c->width(), c->y());
    m_freeWidth = w;
}

void AlignLayout::requestPass()
{
    // invalidate() alone would not do: setGeometry() would find the same rectangle and inputs and
    // return early.
    m_requested = true;
    invalidate();
}

QList<AlignLayout::Input> AlignLayout::inputs() const
{
    QList<Input> list;
    list.reserve(m_items.size());
    for (const QLayoutItem *item : m_items) {
        const auto *c = static_cast<const TControl *>(item->widget());
        const TControl::TAlign a = c->align();
        // The local variable hides the function of the same name, hence the "::". Client controls
        // count as 0, so a change of their size does not cause a pass.
        const int extent = a == TControl::alTop || a == TControl::alBottom   ? ::extent(c, Qt::Vertical)
                           : a == TControl::alLeft || a == TControl::alRight ? ::extent(c, Qt::Horizontal)
                                                                             : 0;
        list.append(
            {c, !item->isEmpty(), a, c->alignWithMargins() ? c->margins()->margins() : QMargins(), extent});
    }
    return list;
}

void AlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Qt comes here after every resize event and re-activation of this layout or one below it,
    // mostly with nothing changed.
    QList<Input> now = inputs();
    if (!m_requested && rect == m_lastRect && now == m_lastInputs)
        return;
    m_requested = false;
    m_lastRect = rect;
    m_lastInputs = std::move(now);
    ++m_passes;

    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    if (rtl && mirrorsFreeControls(parentWidget())) {
        if (m_freeWidth >= 0 && m_freeWidth != rect.width()) {
            const int dx = rect.width() - m_freeWidth;
            for (QWidget *c : freeControls(parentWidget()))
                c->move(c->x() + dx, c->y());
        }
        m_freeWidth = rect.width();
    }

    QRect free = rect;
    if (auto *owner = qobject_cast<TControl *>(parentWidget()))
        free = owner->arrangeOwnChildren(free);

    // Right to left mirrors the form as Qt's own layouts do: a left side docks on the right and
    // a left margin is kept on the right of its control.
    const auto place = [&](TControl *c, TControl::TAlign which) {
        QMargins m = c->alignWithMargins() ? c->margins()->margins() : QMargins();
        if (rtl) {
            m = QMargins(m.right(), m.top(), m.left(), m.bottom());
            if (which == TControl::alLeft)
                which = TControl::alRight;
            else if (which == TControl::alRight)
                which = TControl::alLeft;
        }
        const QRect outer = free;
        QRect r;
        switch (which) {
        case TControl::alTop:
            r = QRect(outer.left(), outer.top(), outer.width(),
                      extent(c, Qt::Vertical) + m.top() + m.bottom());
            free.setTop(r.bottom() + 1);
            break;
        case TControl::alBottom: {
            const int h = extent(c, Qt::Vertical) + m.top() + m.bottom();
            r = QRect(outer.left(), outer.bottom() + 1 - h, outer.width(), h);
            free.setBottom(r.top() - 1);
            break;
        }
        case TControl::alLeft:
            r = QRect(outer.left(), outer.top(), extent(c, Qt::Horizontal) + m.left() + m.right(),
                      outer.height());
            free.setLeft(r.right() + 1);
            break;
        case TControl::alRight: {
            const int w = extent(c, Qt::Horizontal) + m.left() + m.right();
            r = QRect(outer.right() + 1 - w, outer.top(), w, outer.height());
            free.setRight(r.left() - 1);
            break;
        }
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
        for (QLayoutItem *item : std::as_const(m_items)) {
            auto *c = static_cast<TControl *>(item->widget());
            if (!item->isEmpty() && c->align() == which)
                place(c, which);
        }
    }
}
