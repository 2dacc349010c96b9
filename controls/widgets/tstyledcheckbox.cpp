#include <zarvel/widgets/tstyledcheckbox.h>

#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/core/focusvisibility.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TStyledCheckBox::TStyledCheckBox(QWidget *parent) : TControl(parent)
{
    registerEvent(QStringLiteral("OnClick"), &OnClick);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(150, 20);
    FocusVisibility::instance(); // watches the key presses that switch the cue on
}

void TStyledCheckBox::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

void TStyledCheckBox::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    update();
    // The state names what changed, not its new value; assistive tools then query the control for
    // that.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TStyledCheckBox::setAlignment(TAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    update();
}

QRect TStyledCheckBox::boxRect() const
{
    const int x = boxOnLeft() ? 0 : width() - BoxSize;
    return QRect(x, (height() - BoxSize) / 2, BoxSize, BoxSize);
}

QRect TStyledCheckBox::captionRect() const
{
    const QRect box = boxRect();
    if (boxOnLeft())
        return QRect(box.right() + 1 + Spacing, 0, qMax(0, width() - box.width() - Spacing), height());
    return QRect(0, 0, qMax(0, box.left() - Spacing), height());
}

int TStyledCheckBox::captionFlags() const
{
    return Qt::AlignVCenter | Qt::TextSingleLine | (boxOnLeft() ? Qt::AlignLeft : Qt::AlignRight);
}

bool TStyledCheckBox::boxOnLeft() const
{
    // Right to left mirrors the control: a box before its caption stands right of it.
    return (m_alignment == taLeftJustify) != isRightToLeft();
}

QRect TStyledCheckBox::focusRect() const
{
    // One pixel clear of the text on every side: the text's box reaches down to its descenders.
    return fontMetrics().boundingRect(captionRect(), captionFlags(), m_caption).adjusted(-1, -1, 1, 1) &
           rect();
}

void TStyledCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = boxRect();
    option.state |= m_checked ? QStyle::State_On : QStyle::State_Off;
    if (m_pressed)
        option.state |= QStyle::State_Sunken;
    option.state &= ~QStyle::State_HasFocus;
    // The window keeps one fixed scheme whatever the desktop's palette: the box is white with a
    // black tick, the caption black (grey while disabled) on the toolbar's light face.
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::WindowText, Qt::black);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, this);

    const QColor text = isEnabled() ? QColor(Qt::black) : QColor(DisabledTextColor);
    p.setPen(text);
    // The place mirrors, not the text: it takes its direction from its letters, so a German
    // caption keeps its question mark at its end.
    p.setLayoutDirection(Qt::LayoutDirectionAuto);
    p.drawText(captionRect(), captionFlags(), m_caption);
    const PixelSnap snap(&p);
    if (FocusVisibility::showsCue(this))
        snap.dottedFrame(snap.toDevice(focusRect()), text);
}

void TStyledCheckBox::toggle()
{
    setChecked(!m_checked);
    OnClick.raise(this);
}

void TStyledCheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    update();
}

void TStyledCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    // Letting go outside the control cancels the click; the flag is already cleared by then.
    if (rect().contains(event->position().toPoint()))
        toggle();
}

void TStyledCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_pressed = true;
        update();
        return;
    }
    if (m_returnIsTab && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNextChild();
        return;
    }
    TControl::keyPressEvent(event);
}

void TStyledCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    // A held space bar may send repeated releases as well as presses. Only the real release may
    // toggle, or holding the key would flip the state again and again.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        TControl::keyReleaseEvent(event);
        return;
    }
    if (!m_pressed)
        return;
    m_pressed = false;
    update();
    toggle();
}

void TStyledCheckBox::focusOutEvent(QFocusEvent *event)
{
    TControl::focusOutEvent(event);
    // A space bar held while the focus leaves no longer counts.
    m_pressed = false;
    update();
}
