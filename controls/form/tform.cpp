#include <zarvel/form/tform.h>

#include <zarvel/core/componentregistry.h>
#include <zarvel/core/focusvisibility.h>
#include <zarvel/core/tapplication.h>
#include <zarvel/form/alignlayout.h>
#include <zarvel/form/formreader.h>
#include <zarvel/form/windowplacement.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window), m_color(palette().color(QPalette::Button)), m_font(new TFont(this))
{
    new AlignLayout(this);
    registerEvent(QStringLiteral("OnCreate"), &OnCreate);
    connect(m_font, &TFont::changed, this, &TForm::applyFont);
    applyFont();
    // Application wide, so F6 works in a toolbar floating in a window of its own as well; a
    // modal box blocks it. Enabled only while one of the form's windows is active, so that two
    // forms' keys never clash.
    for (const bool forward : {true, false}) {
        auto *shortcut =
            new QShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
        shortcut->setContext(Qt::ApplicationShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [this, forward] { focusNextRegion(forward); });
        m_regionKeys.append(shortcut);
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm::updateRegionKeys);
}

void TForm::updateRegionKeys()
{
    // The active window is this form or one it owns (a floating toolbar's).
    bool mine = false;
    for (const QWidget *w = QApplication::activeWindow(); w && !mine; w = w->parentWidget())
        mine = w == this;
    for (QShortcut *shortcut : std::as_const(m_regionKeys))
        shortcut->setEnabled(mine);
}

QWidgetList TForm::focusRegionWidgets() const
{
    QWidgetList regions;
    for (const QString &name : m_focusRegions) {
        auto *w = findChild<QWidget *>(name);
        if (w && w->isVisible())
            regions.append(w);
    }
    return regions;
}

namespace {
bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
}

// The region itself when it takes Tab, else its first tab stop in its window's tab order.
QWidget *focusTarget(QWidget *region)
{
    if (takesTab(region))
        return region;
    for (QWidget *w = region->nextInFocusChain(); w && w != region; w = w->nextInFocusChain()) {
        if (region->isAncestorOf(w) && takesTab(w))
            return w;
    }
    return nullptr;
}
} // namespace

bool TForm::focusNextRegion(bool forward)
{
    const QWidgetList regions = focusRegionWidgets();
    const qsizetype n = regions.size();
    if (n == 0)
        return false;
    QWidget *focus = QApplication::focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < n && focus; ++i) {
        if (regions.at(i) == focus || regions.at(i)->isAncestorOf(focus))
            current = i;
    }
    // Outside every region, F6 starts at the first (Shift+F6 at the last).
    if (current < 0)
        current = forward ? n - 1 : 0;
    for (qsizetype step = 1; step <= n; ++step) {
        QWidget *region = regions.at(((current + (forward ? step : -step)) % n + n) % n);
        QWidget *target = focusTarget(region);
        if (!target)
            continue;
        if (target->window() != QApplication::activeWindow())
            target->activateWindow();
        // A key moved the focus here, so the window it lands in shows the cue.
        FocusVisibility::setShown(target, true);
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

TForm::~TForm() = default;

void TForm::setBorderStyle(TBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    setWindowFlag(Qt::FramelessWindowHint, style == bsNone);
}

void TForm::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TForm::loadFromResource(const QString &path)
{
    FormReader reader(this);
    reader.readFile(path);
    OnCreate.raise(this);
}

void TForm::loadFromResource(const QByteArray &resource, const QString &baseDir)
{
    FormReader reader(this);
    reader.read(resource, baseDir);
    OnCreate.raise(this);
}

void TForm::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed || isMaximized() || isMinimized())
        return;
    m_placed = true;
    if (m_position == poDesktopCenter || m_position == poScreenCenter || m_position == poMainFormCenter) {
        QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect area =
                m_position == poDesktopCenter ? s->availableVirtualGeometry() : s->availableGeometry();
            fitInto(area);
            move(WindowPlacement::centredInside(frameSize(), area));
        }
    }
}

void TForm::fitInto(const QRect &area)
{
    const QSize loss = (frameSize() - area.size()).expandedTo(QSize(0, 0));
    if (loss.width() > 0 || loss.height() > 0)
        shrinkBy(loss);
}

void TForm::shrinkBy(QSize loss)
{
    resize((size() - loss).expandedTo(QSize(1, 1)));
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Closing the main form ends the program.
    if (auto *app = TApplication::instance(); app && app->mainForm() == this)
        app->terminate();
}

void TForm::applyFont()
{
    setFont(m_font->font());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_font->color());
    setPalette(p);
}
