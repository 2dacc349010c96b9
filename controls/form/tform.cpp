#include "tform.h"

#include "alignlayout.h"
#include "componentregistry.h"
#include "formreader.h"
#include "tapplication.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window), m_color(palette().color(QPalette::Button)), m_font(new TFont(this))
{
    new AlignLayout(this);
    registerEvent(QStringLiteral("OnCreate"), &OnCreate);
    connect(m_font, &TFont::changed, this, &TForm::applyFont);
    applyFont();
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
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    }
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
