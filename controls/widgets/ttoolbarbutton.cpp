/*
 * Turns mouse, keyboard and shortcut input on a picture button into one command: every route ends
 * in click(), which raises OnClick only while the button is enabled. The mouse handlers feed three
 * flags through setState(), look() reduces them to flat, hot or down, and paintEvent() draws from
 * that. Each picture setter prepares its derived images at once, so painting neither converts
 * pixels nor reads files. Colours come from the parent toolbar's styler, and changes of focus and
 * enabled state are reported back to that toolbar, which keeps the tab stop.
 */
#include <zarvel/widgets/ttoolbarbutton.h>

#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/core/focusvisibility.h>
#include <zarvel/form/formreader.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/ttoolbar.h>

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

TToolBarButton::TToolBarButton(QWidget *parent) : TControl(parent), m_font(new TFont(this))
{
    registerEvent(QStringLiteral("OnClick"), &OnClick);
    setAttribute(Qt::WA_Hover);
    resize(29, 29);
}

QImage TToolBarButton::withTransparency(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    // One unpremultiplied 32-bit value per pixel is what the QRgb cast and the exact colour
    // comparison below rely on.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    if (qAlpha(key) != 255)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Every exact match is cleared, also inside the drawing, while a pixel even one shade
            // off stays. Zero is fully transparent.
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return image;
}

QImage TToolBarButton::highDensityVariant(const QImage &picture)
{
    const QFileInfo source(FormReader::pictureSource(picture));
    if (source.fileName().isEmpty())
        return {};
    QImage variant(source.dir().filePath(source.completeBaseName() + QStringLiteral("@2x.png")));
    // A 16 by 16 picture accepts a variant of exactly 32 by 32, since the variant is drawn into
    // the rectangle computed from the base picture.
    if (variant.isNull() || variant.size() != picture.size() * 2)
        return {};
    variant.setDevicePixelRatio(2);
    return variant.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TToolBarButton::setPicture(const QImage &picture)
{
    // The source file counts as well: the same pixels from another file have other variants.
    if (m_picture == picture && FormReader::pictureSource(m_picture) == FormReader::pictureSource(picture))
        return;
    m_picture = picture;
    // Painting reads only the derived images, so both must be renewed whenever the picture
    // changes. A null picture leaves both null.
    m_shown = withTransparency(picture);
    m_dense = highDensityVariant(picture);
    update();
}

void TToolBarButton::setPictureDisabled(const QImage &picture)
{
    if (m_pictureDisabled == picture &&
        FormReader::pictureSource(m_pictureDisabled) == FormReader::pictureSource(picture))
        return;
    m_pictureDisabled = picture;
    m_shownDisabled = withTransparency(picture);
    m_denseDisabled = highDensityVariant(picture);
    update();
}

QString TToolBarButton::shortCut() const
{
    return m_shortcut ? m_shortcut->key().toString(QKeySequence::PortableText) : QString();
}

void TToolBarButton::setShortCut(const QString &keys)
{
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (m_shortcut && m_shortcut->key() == sequence)
        return;
    // The shortcut object is created once, as a child of the button, and afterwards only gets new
    // keys, so click() stays connected exactly once.
    if (!m_shortcut) {
        // A shortcut of a disabled widget does not fire; click() checks again all the same.
        m_shortcut = new QShortcut(this);
        connect(m_shortcut, &QShortcut::activated, this, &TToolBarButton::click);
    }
    m_shortcut->setKey(sequence);
}

void TToolBarButton::click()
{
    if (isEnabled())
        OnClick.raise(this);
}

const QImage &TToolBarButton::shownPicture() const
{
    return !isEnabled() && !m_shownDisabled.isNull() ? m_shownDisabled : m_shown;
}

const QImage &TToolBarButton::shownDensePicture() const
{
    // Tests the plain disabled picture, exactly as shownPicture() does, so both always belong to
    // the same state. If that picture has no variant, the result is null and paintEvent() draws
    // the plain one instead of the enabled variant.
    return !isEnabled() && !m_shownDisabled.isNull() ? m_denseDisabled : m_dense;
}

QRect TToolBarButton::pictureRect() const
{
    const QSize size = shownPicture().size();
    // A 16 by 16 picture in a 29 by 29 button starts at (6, 6), because 13 / 2 rounds down. A
    // picture larger than the button gets a negative offset and is cut at the edges.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

TToolBarButton::Look TToolBarButton::look() const
{
    if (!isEnabled())
        return Look::Flat;
    if (m_pressedInside)
        return Look::Down;
    // While the button is held and the mouse wandered off, the button stays flat.
    return m_hot && !m_pressed ? Look::Hot : Look::Flat;
}

TToolBar *TToolBarButton::toolBar() const
{
    return qobject_cast<TToolBar *>(parentWidget());
}

const TToolBarStyler &TToolBarButton::styler() const
{
    // With a parent that is no toolbar, or a toolbar without a styler, the shared defaults apply.
    if (auto *bar = toolBar(); bar && bar->toolBarStyler())
        return *bar->toolBarStyler();
    return TToolBarStyler::defaults();
}

void TToolBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const TButtonAppearance *a = styler().buttonAppearance();
    const Look l = look();
    const PixelSnap snap(&p);
    if (l != Look::Flat) {
        const QRect box = snap.toDevice(rect());
        snap.fill(box, l == Look::Down ? a->colorDown() : a->colorHot());
        snap.frame(box, l == Look::Down ? a->borderDownColor() : a->borderHotColor());
    }
    const QImage &dense = shownDensePicture();
    if (devicePixelRatioF() > 1 && !dense.isNull()) {
        // At twice the density each pixel of the variant is one device pixel; at densities in
        // between it is scaled down smoothly, which keeps its fine lines instead of enlarging
        // the coarse picture.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(pictureRect()), dense);
    } else {
        p.drawImage(pictureRect().topLeft(), shownPicture());
    }
    if (FocusVisibility::showsCue(this))
        // Black on the toolbar's own light face, whatever the desktop's palette says.
        snap.dottedFrame(snap.toDevice(focusRect()), Qt::black);
}

QRect TToolBarButton::focusRect() const
{
    // Inside the hot frame, clear of the picture where the button leaves room.
    return rect().adjusted(2, 2, -2, -2);
}

void TToolBarButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down clicks once, and the Enter key of the number pad arrives with
        // KeypadModifier. Combinations such as Ctrl+Return are passed on.
        if (!event->isAutoRepeat() &&
            (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)) {
            click();
            return;
        }
        break;
    default:
        break;
    }
    // Arrows and Esc go on to the toolbar.
    TControl::keyPressEvent(event);
}

void TToolBarButton::focusInEvent(QFocusEvent *event)
{
    TControl::focusInEvent(event);
    if (TToolBar *bar = toolBar())
        bar->buttonFocused(this);
    update();
}

void TToolBarButton::focusOutEvent(QFocusEvent *event)
{
    TControl::focusOutEvent(event);
    update();
}

void TToolBarButton::setState(bool hot, bool pressed, bool pressedInside)
{
    if (m_hot == hot && m_pressed == pressed && m_pressedInside == pressedInside)
        return;
    m_hot = hot;
    m_pressed = pressed;
    m_pressedInside = pressedInside;
    update();
}

void TToolBarButton::mousePressEvent(QMouseEvent *event)
{
    // Ignoring the event lets it travel on to the parent widget.
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    setState(true, true, true);
}

void TToolBarButton::mouseMoveEvent(QMouseEvent *event)
{
    // Only moves during a press matter here; Qt keeps sending them to the button while the mouse
    // is held, even from outside its rectangle.
    if (!m_pressed)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    setState(inside, true, inside);
}

void TToolBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // The pressed state is cleared before the click, so the button does not stay drawn as down
    // while an OnClick handler runs.
    setState(inside, false, false);
    if (inside)
        click();
}

void TToolBarButton::enterEvent(QEnterEvent *event)
{
    TControl::enterEvent(event);
    // Passing m_pressed as the third flag restores the down look when the mouse comes back with
    // the button still held.
    setState(true, m_pressed, m_pressed);
}

void TToolBarButton::leaveEvent(QEvent *event)
{
    TControl::leaveEvent(event);
    // m_pressed survives leaving, so a press can still end in a click if the mouse returns before
    // the release.
    setState(false, m_pressed, false);
}

void TToolBarButton::changeEvent(QEvent *event)
{
    TControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Disabling during a press also forgets the press, so the later release raises nothing,
        // even if the button has been enabled again by then.
        if (!isEnabled())
            setState(false, false, false);
        if (TToolBar *bar = toolBar())
            bar->updateTabStop();
        update();
    }
}
