#include <zarvel/widgets/tdockpanel.h>

#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/ttoolbar.h>

#include <QChildEvent>
#include <QPainter>

TDockPanel::TDockPanel(QWidget *parent) : TControl(parent), m_persistence(new TPersistence(this))
{
    resize(100, 35);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TDockPanel::setLockHeight(bool on)
{
    if (m_lockHeight == on)
        return;
    m_lockHeight = on;
    // A locked strip keeps the height it is given.
    setSizePolicy(QSizePolicy::Preferred, on ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    toolBarsChanged();
}

void TDockPanel::setMinimumSizeSetting(int size)
{
    if (m_minimumSize == size)
        return;
    m_minimumSize = size;
    toolBarsChanged();
}

void TDockPanel::setToolBarStyler(TToolBarStyler *styler)
{
    m_styler.set(styler, this);
}

const TToolBarStyler &TDockPanel::styler() const
{
    return m_styler.scheme();
}

int TDockPanel::rowHeight() const
{
    int bottom = 0;
    const auto bars = findChildren<TToolBar *>();
    for (const TToolBar *bar : bars) {
        // A floating toolbar is a child of its tool window, which is a child of this strip.
        if (bar->isFloating() && bar->homeDock() == this)
            bottom = qMax(bottom, bar->dockedGeometry().bottom() + 1 + 1);
        else if (bar->parentWidget() == this && !bar->isHidden())
            bottom = qMax(bottom, bar->geometry().bottom() + 1 + 1);
    }
    return qMax(m_minimumSize, bottom);
}

QSize TDockPanel::sizeHint() const
{
    int right = 0;
    const auto bars = findChildren<TToolBar *>(Qt::FindDirectChildrenOnly);
    for (const TToolBar *bar : bars) {
        if (!bar->isHidden())
            right = qMax(right, bar->geometry().right() + 1);
    }
    return QSize(right, m_lockHeight ? height() : rowHeight());
}

void TDockPanel::toolBarsChanged()
{
    if (m_lockHeight)
        return;
    // Aligned, the parent's layout takes the new height in its next pass; otherwise nobody
    // else sizes the strip.
    if (align() == alNone)
        resize(width(), rowHeight());
    else
        updateGeometry();
}

void TDockPanel::loaded()
{
    toolBarsChanged();
}

void TDockPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    styler().dockColor()->paint(&p, rect());
}

void TDockPanel::childEvent(QChildEvent *event)
{
    TControl::childEvent(event);
    // A child is only a QWidget while it is being added; watch every child widget and pick the
    // toolbars when they move or resize.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    if (event->removed() && qobject_cast<TToolBar *>(event->child()))
        toolBarsChanged();
}

bool TDockPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (qobject_cast<TToolBar *>(watched))
            toolBarsChanged();
        break;
    default:
        break;
    }
    return TControl::eventFilter(watched, event);
}
