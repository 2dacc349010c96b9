/*
 * Draws a row of text panels and lets the keyboard walk along them. Painting, repaint requests and
 * the focus cue take their geometry from panelRect(), so they agree on where a panel is, mirrored
 * or not. Each panel's text becomes a document on first use, cached by panel index and rebuilt
 * after its panel, the link colour or the tooltip font changes. Separately, font and window events
 * lead to fitHeightToText(), which grows the bar for a taller font and later shrinks it back.
 */
#include <zarvel/widgets/tstyledstatusbar.h>

#include "tstatuspaneldocument_p.h"
#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/core/focusvisibility.h>
#include <zarvel/styling/tstatusbarstyler.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

TStyledStatusBar::TStyledStatusBar(QWidget *parent) : TControl(parent), m_panels(new TStatusPanels(this))
{
    // The cache grows only in panelDocument(), so it can be shorter than the list of panels; a
    // panel not drawn or read yet may have no slot to reset.
    connect(m_panels, &TStatusPanels::panelChanged, this, [this](int index) {
        if (index >= 0 && index < int(m_documents.size()))
            m_documents[index].reset();
        update(panelRect(index));
        // Assistive tools read a panel's text as its name; tell them it may have changed.
        QAccessibleEvent nameChange(m_panels->item(index), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChange);
    });
    connect(m_panels, &TStatusPanels::layoutChanged, this, qOverload<>(&QWidget::update));
    setFocusPolicy(Qt::TabFocus);
    resize(200, 19);
}

// Defaulted here because the header only forward-declares QTextDocument, and destroying the cached
// documents needs the complete type.
TStyledStatusBar::~TStyledStatusBar() = default;

void TStyledStatusBar::setUrlColor(const QColor &color)
{
    if (m_urlColor == color)
        return;
    m_urlColor = color;
    // The link colour is written into each document's style sheet when it is built, so a repaint
    // alone would keep the old colour.
    dropDocuments();
    update();
}

void TStyledStatusBar::dropDocuments()
{
    for (auto &doc : m_documents)
        doc.reset();
}

void TStyledStatusBar::setStyler(TStatusBarStyler *styler)
{
    m_styler.set(styler, this);
}

const TStatusBarStyler &TStyledStatusBar::scheme() const
{
    return m_styler.scheme();
}

// With widths 50, 80 and 60 on a bar 200 wide, end is 199: the panels start at 0, 50 and 130, and
// the last is 69 wide instead of 60. Right to left the first starts at 150 and the last at 1,
// leaving column 0 to the frame line.
QRect TStyledStatusBar::panelRect(int index) const
{
    const int count = m_panels->count();
    if (index < 0 || index >= count)
        return QRect();
    // Summed wide: many wide panels add up past int. A panel beyond the bar's end is empty there.
    const qint64 end = width() - 1; // the right frame line closes the bar; the last panel runs up to it
    qint64 left = 0;
    for (int i = 0; i < index; ++i)
        left += m_panels->item(i)->width();
    left = qMin(left, end);
    const qint64 right = index == count - 1 ? end : qMin(end, left + m_panels->item(index)->width());
    // Right to left the panels run from the right edge, the left frame line closing the last.
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(int(left), 0, int(qMax<qint64>(0, right - left)), height()));
}

QRect TStyledStatusBar::panelTextRect(int index) const
{
    const QRect panel = panelRect(index);
    // Only an index out of range gives a null rectangle; a panel squeezed to no width still has
    // the bar's height and goes on to get an empty text box.
    if (panel.isNull())
        return QRect();
    // The text margin is on the leading side, so right to left it comes off the right end and the
    // box starts at the panel's left edge.
    if (isRightToLeft())
        return QRect(panel.left(), TextTop, qMax(0, panel.width() - TextLeft),
                     qMax(0, height() - TextTop - 1));
    const int left = panel.left() + TextLeft;
    return QRect(left, TextTop, qMax(0, panel.right() + 1 - left), qMax(0, height() - TextTop - 1));
}

QSize TStyledStatusBar::sizeHint() const
{
    qint64 width = 1; // the right frame line
    for (int i = 0; i < m_panels->count(); ++i)
        width += m_panels->item(i)->width();
    return QSize(int(qMin<qint64>(width, QWIDGETSIZE_MAX)),
                 TextTop + QFontMetrics(QApplication::font("QTipLabel")).height() + 1);
}

const QTextDocument &TStyledStatusBar::panelDocument(int index) const
{
    if (int(m_documents.size()) < m_panels->count())
        m_documents.resize(m_panels->count());
    // The application's tooltip font can change without telling this bar, so it is compared.
    const QFont font = QApplication::font("QTipLabel");
    std::unique_ptr<QTextDocument> &doc = m_documents[index];
    // The reference handed out stays good while the vector grows, since only the pointers move,
    // but ends when this panel's document is replaced or reset.
    if (doc && doc->defaultFont() == font)
        return *doc;
    // paintEvent() casts the cached document back to this type, so nothing else may be stored in
    // m_documents.
    auto made = std::make_unique<TStatusPanelDocument>();
    ++m_documentBuilds;
    // Margin, font and style sheet must be set before the text: a default style sheet has no
    // effect on mark-up already read.
    made->setDocumentMargin(0);
    made->setDefaultFont(font);
    made->setDefaultStyleSheet(u"a { color: %1; }"_s.arg(m_urlColor.name()));
    const TStatusPanel *panel = m_panels->item(index);
    made->setPanelText(panel->text(),
                       panel->style() == TStatusPanel::psHTML && Qt::mightBeRichText(panel->text()));
    doc = std::move(made);
    return *doc;
}

QString TStyledStatusBar::shownText(int index) const
{
    // Guards panelDocument(), which indexes the cache unchecked.
    if (!m_panels->item(index))
        return QString();
    return panelDocument(index).toPlainText();
}

bool TStyledStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::ApplicationFontChange)
        fitHeightToText();
    return TControl::eventFilter(watched, event);
}

bool TStyledStatusBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Polish:
        // The panel font follows the application's, which tells only the windows when it
        // changes (a form with a font of its own passes nothing on).
        if (m_watchedWindow != window()) {
            if (m_watchedWindow)
                m_watchedWindow->removeEventFilter(this);
            m_watchedWindow = window();
            // When the bar is itself the window, its own event() already sees the font change, so
            // no filter is needed.
            if (m_watchedWindow != this)
                m_watchedWindow->installEventFilter(this);
        }
        fitHeightToText();
        break;
    case QEvent::Show:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        fitHeightToText();
        break;
    default:
        break;
    }
    return TControl::event(event);
}

// Say the bar is 19 high and the font needs 25: 19 is remembered and the bar becomes 25. If the
// need drops to 22, it shrinks to 22 and still remembers 19; at 16 it returns to 19 and forgets.
void TStyledStatusBar::fitHeightToText()
{
    const int needed = sizeHint().height();
    if (needed > height()) {
        // Remembered only at the first growth; a second one would otherwise record the grown
        // height as the bar's own.
        if (m_ownHeight < 0)
            m_ownHeight = height();
        resize(width(), needed);
    } else if (m_ownHeight >= 0 && height() != std::max(needed, m_ownHeight)) {
        resize(width(), std::max(needed, m_ownHeight));
        // The height is read back because resize() is bound by the widget's minimum and maximum
        // size.
        if (height() == m_ownHeight)
            m_ownHeight = -1;
    }
}

void TStyledStatusBar::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const TStatusBarStyler &s = scheme();
    const PixelSnap snap(&p);
    const QRect bar = snap.toDevice(rect());
    const QRect inner = snap.inset(bar);
    // The panels end where the right frame line begins.
    const bool rtl = isRightToLeft();
    const QRect panels =
        rtl ? QRect(QPoint(inner.left(), bar.top()), bar.bottomRight())
            : QRect(bar.left(), bar.top(), inner.left() + inner.width() - bar.left(), bar.height());
    for (int i = 0; i < m_panels->count(); ++i) {
        const QRect panel = snap.toDevice(panelRect(i)) & panels;
        // The event's rectangle is in widget coordinates, so it is compared with panelRect(), not
        // with the device rectangle.
        if (panel.isEmpty() || !event->rect().intersects(panelRect(i)))
            continue;
        const TPanelAppearance *a = m_panels->item(i)->appearanceStyle() == TStatusPanel::psDark
                                        ? s.panelAppearanceDark()
                                        : s.panelAppearanceLight();
        snap.gradient(panel, a->color(), a->colorTo(), Qt::Vertical);
        if (i > 0) {
            const int line = snap.lineWidth(SeparatorWidth);
            snap.fill(
                QRect(rtl ? panel.right() + 1 - line : panel.left(), inner.top(), line, inner.height()) &
                    panel,
                Qt::white);
        }

        const QRect textBox = panelTextRect(i);
        // A text longer than the panel is drawn from a copy cut to what can show.
        const QTextDocument &doc =
            static_cast<const TStatusPanelDocument &>(panelDocument(i)).shownIn(textBox.size());
        p.save();
        // Clipped before the translation, because textBox is in the bar's coordinates.
        p.setClipRect(textBox);
        p.translate(textBox.topLeft());
        // Right to left a text stands at its panel's right end.
        if (rtl)
            p.translate(qMax(0.0, textBox.width() - doc.idealWidth()), 0);
        QAbstractTextDocumentLayout::PaintContext context;
        // Text colour is supplied at drawing time, so unlike the link colour it can change without
        // rebuilding documents.
        context.palette.setColor(QPalette::Text, a->textColor());
        context.clip = QRectF(0, 0, textBox.width(), textBox.height());
        doc.documentLayout()->draw(&p, context);
        p.restore();
    }
    // Drawn after the panels, whose backgrounds extend under the frame's other lines.
    snap.frame(bar, s.borderColor());
    if (FocusVisibility::showsCue(this))
        snap.dottedFrame(snap.inset(snap.toDevice(panelRect(focusedPanel())) & panels), Qt::black);
}

int TStyledStatusBar::focusedPanel() const
{
    // The stored index is clamped on each read, so it need not be corrected when the number of
    // panels changes.
    return m_panels->count() > 0 ? std::clamp(m_focusedPanel, 0, m_panels->count() - 1) : -1;
}

void TStyledStatusBar::setFocusedPanel(int index)
{
    if (m_panels->count() == 0)
        return;
    // Moving past either end stops there: Left on the first panel asks for -1, gets 0 and returns
    // below without repainting or announcing.
    index = std::clamp(index, 0, m_panels->count() - 1);
    if (index == focusedPanel())
        return;
    // The old panel must be invalidated before m_focusedPanel changes, since focusedPanel() reads
    // it.
    update(panelRect(focusedPanel()));
    m_focusedPanel = index;
    update(panelRect(index));
    announceFocusedPanel();
}

void TStyledStatusBar::announceFocusedPanel()
{
    const int index = focusedPanel();
    if (index < 0 || !hasFocus())
        return;
    QAccessibleEvent focus(m_panels->item(index), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void TStyledStatusBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Left and right go the way the panels show.
    case Qt::Key_Left:
        setFocusedPanel(focusedPanel() + (isRightToLeft() ? 1 : -1));
        break;
    case Qt::Key_Right:
        setFocusedPanel(focusedPanel() + (isRightToLeft() ? -1 : 1));
        break;
    case Qt::Key_Home:
        setFocusedPanel(0);
        break;
    case Qt::Key_End:
        // Without panels this passes -1, and setFocusedPanel() returns before clamping to an empty
        // range.
        setFocusedPanel(m_panels->count() - 1);
        break;
    default:
        TControl::keyPressEvent(event);
        return;
    }
}

void TStyledStatusBar::focusInEvent(QFocusEvent *event)
{
    TControl::focusInEvent(event);
    update();
    announceFocusedPanel();
}

void TStyledStatusBar::focusOutEvent(QFocusEvent *event)
{
    TControl::focusOutEvent(event);
    update();
}
