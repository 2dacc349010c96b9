#include <zarvel/widgets/ttoolbar.h>

#include <zarvel/appearance/colors.h>
#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/core/focusvisibility.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/floatingtoolwindow.h>
#include <zarvel/widgets/ttoolbarbutton.h>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

#include <algorithm>

TToolBar::TToolBar(QWidget *parent)
    : TControl(parent), m_captionFont(new TFont(this)), m_hotAnimation(new QVariantAnimation(this))
{
    m_hotAnimation->setDuration(150);
    // Each tick stores the blend that frameColor() reads, so m_hot also holds the state of a blend
    // that is cut short.
    connect(m_hotAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_hot = v.toReal();
        update();
    });
    // Its size follows its controls.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(100, 33);
}

void TToolBar::setAllowFloating(bool on)
{
    if (m_allowFloating == on)
        return;
    m_allowFloating = on;
    // Taking the permission away brings a floating bar home at once; a docked one stays as it is.
    if (!on)
        dock();
}

void TToolBar::setToolBarStyler(TToolBarStyler *styler)
{
    m_styler.set(styler, this);
}

const TToolBarStyler &TToolBar::styler() const
{
    return m_styler.scheme();
}

QRect TToolBar::gripRect() const
{
    return QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, GripWidth, height()));
}

QRect TToolBar::rightHandleRect() const
{
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(width() - RightHandleWidth, 0, RightHandleWidth, height()));
}

QColor TToolBar::frameColor() const
{
    return mixColors(styler().borderColor(), styler().borderColorHot(), m_hot);
}

namespace {
// Where a control stands counted from the toolbar's leading edge, as it was placed under dir:
// the order of the controls, whichever way they show.
qint64 logicalX(const QWidget *w, Qt::LayoutDirection dir)
{
    return dir == Qt::RightToLeft ? -(qint64(w->x()) + w->width()) : w->x();
}

QWidgetList shownControls(const QWidget *bar)
{
    auto controls = bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // isHidden() rather than isVisible(): children of a bar that is not on screen yet are not
    // visible, but not hidden either, and must still get their places.
    controls.erase(std::remove_if(controls.begin(), controls.end(), [](QWidget *w) { return w->isHidden(); }),
                   controls.end());
    return controls;
}
} // namespace

void TToolBar::arrangeControls(Qt::LayoutDirection placedUnder)
{
    auto controls = shownControls(this);
    std::stable_sort(controls.begin(), controls.end(), [placedUnder](QWidget *a, QWidget *b) {
        return logicalX(a, placedUnder) < logicalX(b, placedUnder);
    });
    resize(sizeHint());
    // Summed wide: many wide controls add up past int. Those past the widest a widget can be
    // stand at that place.
    const bool rtl = isRightToLeft();
    qint64 x = GripWidth;
    for (QWidget *w : std::as_const(controls)) {
        const qint64 left = rtl ? width() - x - w->width() : x;
        w->move(int(qBound<qint64>(-qint64(QWIDGETSIZE_MAX), left, QWIDGETSIZE_MAX)), w->y());
        x += w->width();
    }
    updateGeometry();
}

QSize TToolBar::sizeHint() const
{
    // Two 29 x 29 buttons at y 2 give a width of 9 + 14 + 58 = 81 and a height of 31 + 2 = 33.
    // With no control shown the result is 23 x 2.
    qint64 width = GripWidth + RightHandleWidth;
    int bottom = 0;
    for (const QWidget *w : shownControls(this)) {
        width += w->width();
        bottom = qMax(bottom, w->geometry().bottom() + 1);
    }
    return QSize(int(qMin<qint64>(width, QWIDGETSIZE_MAX)), bottom + ControlMargin);
}

void TToolBar::loaded()
{
    // The form places the controls from the left.
    arrangeControls(Qt::LeftToRight);
    updateTabStop();
}

namespace {
// In the order the controls show from the leading edge.
template <typename T> QList<T *> byX(QList<T *> list, Qt::LayoutDirection dir)
{
    std::stable_sort(list.begin(), list.end(), [dir](const QWidget *a, const QWidget *b) {
        return logicalX(a, dir) < logicalX(b, dir);
    });
    return list;
}
} // namespace

QList<TToolBarButton *> TToolBar::keyboardButtons() const
{
    QList<TToolBarButton *> buttons = findChildren<TToolBarButton *>(Qt::FindDirectChildrenOnly);
    buttons.removeIf([](const TToolBarButton *b) { return b->isHidden() || !b->isEnabled(); });
    return byX(buttons, layoutDirection());
}

TToolBarButton *TToolBar::tabStopButton() const
{
    return m_tabStop;
}

void TToolBar::updateTabStop()
{
    if (m_orderingTabs)
        return;
    m_orderingTabs = true;
    const QList<TToolBarButton *> usable = keyboardButtons();
    if (!m_tabStop || !usable.contains(m_tabStop))
        m_tabStop = usable.isEmpty() ? nullptr : usable.first();
    const QList<TToolBarButton *> buttons =
        byX(findChildren<TToolBarButton *>(Qt::FindDirectChildrenOnly), layoutDirection());
    for (TToolBarButton *b : buttons)
        b->setFocusPolicy(b == m_tabStop ? Qt::TabFocus : Qt::NoFocus);

    // The other controls keep stops of their own, before the buttons' one. (Qt orders only
    // widgets that take the focus, so the stop's button is placed each time it changes.)
    QWidgetList order;
    for (QWidget *w : byX(findChildren<QWidget *>(Qt::FindDirectChildrenOnly), layoutDirection())) {
        if (!qobject_cast<TToolBarButton *>(w) && (w->focusPolicy() & Qt::TabFocus))
            order.append(w);
    }
    if (m_tabStop)
        order.append(m_tabStop);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    m_orderingTabs = false;
}

void TToolBar::buttonFocused(TToolBarButton *button)
{
    if (m_tabStop == button)
        return;
    m_tabStop = button;
    updateTabStop();
}

void TToolBar::moveButtonFocus(TToolBarButton *button, int step)
{
    const QList<TToolBarButton *> usable = keyboardButtons();
    if (usable.isEmpty())
        return;
    const qsizetype n = usable.size();
    const qsizetype from = usable.indexOf(button);
    // % keeps the sign of its left side, hence the + n: among 4 buttons, -1 from index 0 gives (-1
    // + 4) % 4 = 3, and +1 from index 3 gives 0. A button not in the list enters at the first or
    // last one, depending on the direction.
    const qsizetype to = from < 0 ? (step > 0 ? 0 : n - 1) : ((from + step) % n + n) % n;
    usable.at(to)->setFocus(Qt::OtherFocusReason);
}

void TToolBar::keyPressEvent(QKeyEvent *event)
{
    // Keys a control of the toolbar leaves alone come here.
    QWidget *focus = QApplication::focusWidget();
    auto *button = qobject_cast<TToolBarButton *>(focus);
    if (button && button->parentWidget() != this)
        button = nullptr;
    const QList<TToolBarButton *> usable = keyboardButtons();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!button)
            break;
        {
            // Left and right go the way the buttons show; up and down keep the order.
            const bool back = event->key() == Qt::Key_Up ||
                              (event->key() == Qt::Key_Left && !isRightToLeft()) ||
                              (event->key() == Qt::Key_Right && isRightToLeft());
            moveButtonFocus(button, back ? -1 : 1);
            return;
        }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!button || usable.isEmpty())
            break;
        (event->key() == Qt::Key_Home ? usable.first() : usable.last())->setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_Escape:
        if (!m_focusOnEscape || !m_focusOnEscape->isVisible() || !m_focusOnEscape->isEnabled())
            break;
        // From a floating toolbar the focus goes back to the main window.
        if (m_focusOnEscape->window() != window())
            m_focusOnEscape->activateWindow();
        FocusVisibility::setShown(m_focusOnEscape, true);
        m_focusOnEscape->setFocus(Qt::OtherFocusReason);
        return;
    default:
        break;
    }
    TControl::keyPressEvent(event);
}

bool TToolBar::event(QEvent *event)
{
    if (event->type() == QEvent::ChildRemoved)
        updateTabStop();
    if (event->type() == QEvent::LayoutDirectionChange) {
        // The controls stand as the other direction placed them.
        arrangeControls(isRightToLeft() ? Qt::LeftToRight : Qt::RightToLeft);
        update();
    }
    return TControl::event(event);
}

void TToolBar::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const TToolBarStyler &s = styler();
    const PixelSnap snap(&p);
    const QRect bar = snap.toDevice(rect());
    // Outside the rounded frame the dock strip shows.
    const QRegion face = snap.rounded(bar, FrameRadius);
    const TGradientColors *color = s.color();
    snap.gradient(face, bar, color->color(), color->colorTo(), color->orientation());

    const QRect handle = snap.toDevice(rightHandleRect());
    snap.gradient(face & handle, handle, s.rightHandleColor(), s.rightHandleColorTo(), Qt::Vertical);

    // Grip: a column of small raised dots, only those in the painted area: a form may make the
    // bar far taller than any screen.
    const QRect grip = gripRect();
    const QRect shown = event->rect();
    int y = grip.top() + 5;
    if (shown.top() - 4 > y)
        y += (shown.top() - 4 - y) / 4 * 4;
    for (; y + 2 <= grip.bottom() - 4 && y <= shown.bottom() + 1; y += 4) {
        // Each dot is lit from the leading side.
        const int lit = isRightToLeft() ? grip.right() - 5 : grip.left() + 4;
        const int dark = isRightToLeft() ? grip.right() - 4 : grip.left() + 3;
        snap.fill(snap.block({snap.deviceX(lit), snap.deviceY(y + 1)}, 2), Qt::white);
        snap.fill(snap.block({snap.deviceX(dark), snap.deviceY(y)}, 2), s.rightHandleColorTo());
    }

    snap.roundedFrame(bar, FrameRadius, frameColor());
}

void TToolBar::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The right handle opens nothing in this library; a press on it is simply taken.
    if (rightHandleRect().contains(pos)) {
        event->accept();
    } else if (event->button() == Qt::LeftButton && gripRect().contains(pos) && m_allowFloating) {
        m_gripDrag = true;
        // Pressed at (4, 10) and dragged to (500, 300) on screen, the bar is asked to stand at
        // (496, 290).
        m_gripOffset = pos;
        event->accept();
    } else {
        event->ignore();
    }
}

void TToolBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_gripDrag) {
        event->ignore();
        return;
    }
    // The grabbed point of the grip stays under the mouse.
    const QPoint global = event->globalPosition().toPoint();
    if (isFloating() && FloatingToolWindow::systemPlacesWindows()) {
        if ((event->position().toPoint() - m_gripOffset).manhattanLength() >=
            QApplication::startDragDistance())
            dragHome();
    } else if (isFloating()) {
        m_floatingWindow->moveToolBarTo(global - m_gripOffset);
    } else if (parentWidget() && !homeRectOnScreen().contains(global)) {
        floatAt(global - m_gripOffset);
        // The press was in the main window; the rest of the drag must come here all the same.
        if (isFloating())
            grabMouse();
    }
}

void TToolBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_gripDrag || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The drag and the mouse grab end before docking changes the parent. A drag that never left
    // the strip docks nothing, since the bar is not floating.
    m_gripDrag = false;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    dockIfOverHome(event->globalPosition().toPoint());
}

bool TToolBar::isFloating() const
{
    return m_floatingWindow;
}

FloatingToolWindow *TToolBar::floatingWindow() const
{
    return m_floatingWindow;
}

QRect TToolBar::homeRectOnScreen() const
{
    // While floating, the strip is known only through m_home. Without a visible strip the empty
    // rectangle contains no point, so a release does not dock.
    QWidget *home = isFloating() ? m_home.data() : parentWidget();
    if (!home || !home->isVisible())
        return QRect();
    return QRect(home->mapToGlobal(QPoint(0, 0)), home->size());
}

void TToolBar::floatAt(const QPoint &global)
{
    if (isFloating() || !parentWidget() || !m_allowFloating)
        return;
    // Both must be recorded while the bar still sits in its strip; dock() puts it back from them.
    m_home = parentWidget();
    m_dockedGeometry = geometry();
    m_floatingWindow = new FloatingToolWindow(this, m_home);
    m_floatingWindow->moveToolBarTo(global);
    m_floatingWindow->show();
}

void TToolBar::dock()
{
    if (!isFloating())
        return;
    FloatingToolWindow *window = m_floatingWindow;
    // Cleared first, so isFloating() is already false for whatever the steps below set off, and a
    // nested dock() returns at once.
    m_floatingWindow = nullptr;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    m_gripDrag = false;
    removeEventFilter(window);
    if (m_home) {
        // setParent() hides the widget, hence the show() after the geometry is restored.
        setParent(m_home);
        setGeometry(m_dockedGeometry);
        show();
        // Moving to another window took the controls out of the tab order.
        updateTabStop();
    }
    window->hide();
    // Closing the window also leads here, so it may still be handling an event and must not be
    // deleted on the spot.
    window->deleteLater();
}

namespace {
// The drag carries nothing but its kind; the drop checks that it comes from this toolbar.
constexpr char DockDragType[] = "application/x-zarvel-toolbar";
} // namespace

void TToolBar::dragHome()
{
    m_gripDrag = false;
    if (!m_home)
        return;
    auto *drag = new QDrag(this);
    auto *kind = new QMimeData;
    kind->setData(QString::fromLatin1(DockDragType), QByteArray());
    drag->setMimeData(kind);
    drag->setPixmap(grab());
    drag->setHotSpot(m_gripOffset);
    QPointer<QWidget> home = m_home;
    const bool accepted = home->acceptDrops();
    home->setAcceptDrops(true);
    home->installEventFilter(this);
    m_droppedHome = false;
    drag->exec(Qt::MoveAction);
    if (home) {
        home->removeEventFilter(this);
        home->setAcceptDrops(accepted);
    }
    // Docked only now, with the drag over: its source is this toolbar.
    if (m_droppedHome)
        dock();
}

bool TToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_home && isFloating()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (drop->source() != this)
                break;
            drop->acceptProposedAction();
            if (event->type() == QEvent::Drop)
                m_droppedHome = true;
            return true;
        }
        default:
            break;
        }
    }
    return TControl::eventFilter(watched, event);
}

bool TToolBar::dockIfOverHome(const QPoint &global)
{
    if (!isFloating() || !homeRectOnScreen().contains(global))
        return false;
    dock();
    return true;
}

void TToolBar::blendTo(qreal hot)
{
    // The blend starts from where the last one stopped: leaving at 0.4 fades from 0.4 to 0 without
    // a jump, again over the full 150 ms.
    m_hotAnimation->stop();
    m_hotAnimation->setStartValue(m_hot);
    m_hotAnimation->setEndValue(hot);
    m_hotAnimation->start();
}

void TToolBar::enterEvent(QEnterEvent *event)
{
    TControl::enterEvent(event);
    // Moving on to a child button sends the toolbar no leave event, so the frame stays hot over
    // its buttons.
    blendTo(1);
}

void TToolBar::leaveEvent(QEvent *event)
{
    TControl::leaveEvent(event);
    blendTo(0);
}
