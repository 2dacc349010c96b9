#include <zarvel/widgets/floatingtoolwindow.h>

#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/ttoolbar.h>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using namespace Qt::StringLiterals;

FloatingToolWindow::FloatingToolWindow(TToolBar *bar, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_bar(bar), m_menu(new QMenu(this))
{
    QAction *dock = m_menu->addAction(u"Andocken"_s, this, [this] {
        if (m_bar)
            m_bar->dock();
    });
    m_menu->setDefaultAction(dock);
    // Alt+Space opens this window's menu, as a title bar's. Not a shortcut: the main window's
    // own Alt+Space stays active while its tool window is, and two would make it ambiguous.
    qApp->installEventFilter(this);
    // The toolbar's controls keep the window's font and palette out here too.
    setAttribute(Qt::WA_WindowPropagation);
    // Assistive tools and the window system name the window after its toolbar.
    setWindowTitle(bar->accessibleName());
    bar->setParent(this);
    bar->move(0, CaptionHeight);
    bar->show();
    bar->installEventFilter(this);
    // A toolbar deleted while it floats takes its window with it.
    connect(bar, &QObject::destroyed, this, &QObject::deleteLater);
    fitToolBar();
}

TToolBar *FloatingToolWindow::toolBar() const
{
    return m_bar;
}

QRect FloatingToolWindow::captionRect() const
{
    return QRect(0, 0, width(), CaptionHeight);
}

QRect FloatingToolWindow::closeButtonRect() const
{
    // The gap is (14 - 10) / 2 = 2, so in a window 100 wide the button starts at (88, 2).
    const int gap = (CaptionHeight - CloseButtonSize) / 2;
    return QRect(width() - gap - CloseButtonSize, gap, CloseButtonSize, CloseButtonSize);
}

void FloatingToolWindow::moveToolBarTo(const QPoint &global)
{
    // The toolbar sits below the caption: for global (200, 100) the window goes to (200, 86).
    move(global - QPoint(0, CaptionHeight));
}

void FloatingToolWindow::fitToolBar()
{
    if (m_bar)
        resize(m_bar->width(), CaptionHeight + m_bar->height());
}

bool FloatingToolWindow::systemPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(u"wayland"_s);
}

void FloatingToolWindow::showWindowMenu(const QPoint &global)
{
    m_menu->popup(global);
    // Ready for Return, as a window menu opened from the keyboard is.
    m_menu->setActiveAction(m_menu->defaultAction());
}

void FloatingToolWindow::contextMenuEvent(QContextMenuEvent *event)
{
    if (!captionRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    showWindowMenu(event->globalPos());
}

bool FloatingToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
            if (event->type() == QEvent::KeyPress)
                showWindowMenu(mapToGlobal(captionRect().bottomLeft() + QPoint(0, 1)));
            event->accept();
            return true;
        }
    }
    if (watched == m_bar && event->type() == QEvent::Resize)
        fitToolBar();
    return QWidget::eventFilter(watched, event);
}

void FloatingToolWindow::paintEvent(QPaintEvent *)
{
    if (!m_bar)
        return;
    const TToolBarStyler &s = m_bar->toolBarStyler() ? *m_bar->toolBarStyler() : TToolBarStyler::defaults();
    const TPagerCaptionAppearance *a = s.pagerCaption();
    QPainter p(this);
    const PixelSnap snap(&p);
    const QRect caption = snap.toDevice(captionRect());
    snap.fill(caption, a->color());
    snap.frame(caption, s.borderColor());

    // The close glyph: a cross in the caption's text colour.
    const QRectF cross = QRectF(closeButtonRect()).adjusted(2, 2, -2, -2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(a->textColor(), 1.5));
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

void FloatingToolWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (closeButtonRect().contains(pos)) {
        m_closePressed = true;
    } else if (captionRect().contains(pos)) {
        // A program's own move goes nowhere there: the window system follows the mouse.
        if (systemPlacesWindows() && windowHandle() && windowHandle()->startSystemMove())
            return;
        m_dragging = true;
        m_pressOffset = pos;
    }
}

void FloatingToolWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_pressOffset);
}

void FloatingToolWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Closing needs both press and release on the button, so sliding off it cancels.
    const bool close = m_closePressed && closeButtonRect().contains(event->position().toPoint());
    const bool dragged = m_dragging;
    m_closePressed = false;
    m_dragging = false;
    if (close)
        this->close();
    else if (dragged && m_bar)
        m_bar->dockIfOverHome(event->globalPosition().toPoint());
}

void FloatingToolWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_bar)
        m_bar->dock();
}
