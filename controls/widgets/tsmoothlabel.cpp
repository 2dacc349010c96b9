/*
 * Draws its caption as a glyph outline filled with a vertical gradient, over an optional gradient
 * box. A change in the caption or fill settings schedules a repaint, which places the text by the
 * same textRect() that callers can query.
 */
#include <zarvel/widgets/tsmoothlabel.h>

#include <zarvel/appearance/pixelsnap.h>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

TSmoothLabel::TSmoothLabel(QWidget *parent)
    : TControl(parent), m_caption(new TLabelCaption(this)), m_fill(new TLabelFill(this))
{
    connect(m_caption, &Zarvel::TSettings::changed, this, qOverload<>(&QWidget::update));
    connect(m_fill, &Zarvel::TSettings::changed, this, qOverload<>(&QWidget::update));
}

void TSmoothLabel::setTransparent(bool on)
{
    if (m_transparent == on)
        return;
    m_transparent = on;
    update();
}

QRect TSmoothLabel::textRect() const
{
    const QFontMetrics fm(m_caption->font()->font());
    const QSize size(fm.horizontalAdvance(m_caption->text()), fm.height());
    // The layout direction takes part, so a left-aligned caption sits at the right in a
    // right-to-left layout.
    return QStyle::alignedRect(layoutDirection(), m_caption->alignment(), size, rect());
}

void TSmoothLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_transparent) {
        const PixelSnap snap(&p);
        const QRect box = snap.toDevice(rect());
        snap.gradient(box, m_fill->color(), m_fill->colorTo(), Qt::Vertical);
        if (m_fill->borderColor().alpha() > 0)
            snap.frame(box, m_fill->borderColor());
    }
    const QString text = m_caption->text();
    if (text.isEmpty())
        return;
    const QFont font = m_caption->font()->font();
    const QRect box = textRect();
    QPainterPath path;
    // addText() expects the baseline, not the top of the line, hence the added ascent.
    path.addText(box.left(), box.top() + QFontMetrics(font).ascent(), font, text);
    // QRect::bottom() is the last row inside the box, so + 1 makes the gradient span the full line
    // height.
    QLinearGradient gradient(0, box.top(), 0, box.bottom() + 1);
    gradient.setColorAt(0, m_caption->colorStart());
    gradient.setColorAt(1, m_caption->colorEnd());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawPath(path);
}
