#include "tdockpanel.h"

#include "ttoolbar.h"
#include "ttoolbarstyler.h"

#include <QChildEvent>
#include <QPainter>

TDockPanel::TDockPanel(QWidget *parent) : TControl(parent), m_persistence(new TPersistence(this))
{
    resize(100, 35);
}

void TDockPanel::setLockHeight(bool on)
{
    if (m_lockHeight == on)
        return;
    m_lockHeight = on;
    adjustHeight();
}

void TDockPanel::setMinimumSizeSetting(int size)
{
    if (m_minimumSize == size)
        return;
    m_minimumSize = size;
    adjustHeight();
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
    const auto bars = findChildren<TToolBar *>(Qt::FindDirectChildrenOnly);
    for (const TToolBar *bar : bars) {
        if (!bar->isHidden())
            bottom = qMax(bottom, bar->geometry().bottom() + 1 + 1);
    }
    return qMax(m_minimumSize, bottom);
}

void TDockPanel::adjustHeight()
{
    if (m_lockHeight)
        return;
    const int h = rowHeight();
    if (h == height())
        return;
    resize(width(), h);
    if (align() != alNone && parentWidget())
        alignControls(parentWidget());
}

void TDockPanel::loaded()
{
    adjustHeight();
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
}

bool TDockPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (qobject_cast<TToolBar *>(watched) && parentWidget())
            adjustHeight();
        break;
    default:
        break;
    }
    return TControl::eventFilter(watched, event);
}
