/*
 * Draws and runs a window's title bar, tab strip and page area as one widget. Rectangles are
 * computed on demand from the widget's size, the margins and the layout direction, and painting
 * and hit testing read the same ones, so they agree. The measured tabs are the cached part,
 * rebuilt inside tabs() when stale. Choosing a page goes through setActivePage and layoutPages,
 * which sets visibility and requests a layout pass that calls arrangeOwnChildren. Dragging the
 * caption and the menu's Move and Size share m_pressGlobal and m_windowStart, while m_tracking
 * decides which of them the mouse and key handlers serve.
 */
#include <zarvel/widgets/ttoolbarpager.h>

#include <zarvel/appearance/gradient.h>
#include <zarvel/appearance/pixelsnap.h>
#include <zarvel/form/alignlayout.h>
#include <zarvel/styling/ttoolbarstyler.h>
#include <zarvel/widgets/systemmenu.h>
#include <zarvel/widgets/tpagerpage.h>

#include <QAccessible>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace {
// 27 + 4 = 31. The tab strip covers rows 27 to 52, so a tab takes rows 31 to 52 and four rows of
// background stay above it.
constexpr int TabTop = TToolBarPager::CaptionHeight + 4;
constexpr int TabPadding = 12;
// The lower limit for both width and height in the Size mode, whether the mouse or the arrow keys
// change them.
constexpr int MinimumTrackedSize = 100;
} // namespace

TToolBarPager::TToolBarPager(QWidget *parent)
    : TControl(parent), m_caption(new TPagerCaption(this)), m_tabGroups(new TTabGroups(this)),
      m_tabSettings(new TTabSettings(this)), m_persistence(new TPersistence(this))
{
    connect(m_caption, &Zarvel::TSettings::changed, this, [this] { update(captionRect()); });
    connect(m_tabSettings, &Zarvel::TSettings::changed, this, [this] {
        layoutPages();
        update();
    });
    // Runs here for the window at construction; event() calls it again on ParentChange, when the
    // pager may have moved to another window.
    watchWindow();
    // The caption buttons take no focus; their commands are in the window menu, which Alt+Space
    // opens as a title bar's does.
    auto *menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this, &TToolBarPager::openSystemMenuFromKeyboard);
    // The tabs take no focus either: Ctrl+Page Down and Ctrl+Page Up turn the pages.
    for (const int step : {1, -1}) {
        const int key = step > 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
        auto *pageKey = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        connect(pageKey, &QShortcut::activated, this, [this, step] { turnPage(step); });
    }
}

void TToolBarPager::turnPage(int step)
{
    const QList<TPagerPage *> all = pages();
    if (all.size() < 2)
        return;
    const qsizetype n = all.size();
    // With no active page indexOf gives -1, which is taken as 0, so a forward step from there
    // lands on the second page.
    const qsizetype at = std::max<qsizetype>(all.indexOf(m_activePage.data()), 0);
    // The remainder of a negative number is negative in C++, hence the added n. With three pages,
    // stepping back from page 0: -1 % 3 is -1, plus 3 is 2, and 2 % 3 is 2, the last page.
    setActivePage(all.at(((at + step) % n + n) % n));
}

void TToolBarPager::openSystemMenuFromKeyboard()
{
    SystemMenu *menu = systemMenu();
    // bottomLeft() is the last row inside the caption, 26, so one more puts the menu on row 27,
    // just below it.
    menu->popup(mapToGlobal(captionRect().bottomLeft() + QPoint(0, 1)));
    // The keyboard starts on the first entry it may choose.
    for (QAction *action : menu->actions()) {
        if (action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            break;
        }
    }
}

TToolBarPager::~TToolBarPager() = default;

void TToolBarPager::setCaptionButtons(TCaptionButtons buttons)
{
    if (m_captionButtons == buttons)
        return;
    m_captionButtons = buttons;
    // The whole strip is repainted, since hiding one button shifts its neighbours and changes
    // where the caption text is cut off.
    update(captionRect());
}

// Null is accepted and leaves all pages hidden. The member is a QPointer, so it also turns null by
// itself when the active page is deleted.
void TToolBarPager::setActivePage(TPagerPage *page)
{
    if (m_activePage == page)
        return;
    m_activePage = page;
    layoutPages();
    update();
}

void TToolBarPager::setPageLeftMargin(int margin)
{
    if (m_pageLeftMargin == margin)
        return;
    // The margin enters both pageRect() and tabAreaRect(). The tabs need no explicit reset,
    // because tabs() compares the area and measures again when it differs.
    m_pageLeftMargin = margin;
    layoutPages();
    update();
}

void TToolBarPager::setPageRightMargin(int margin)
{
    if (m_pageRightMargin == margin)
        return;
    m_pageRightMargin = margin;
    layoutPages();
    update();
}

void TToolBarPager::setToolBarStyler(TToolBarStyler *styler)
{
    // The pages paint in the same colours.
    m_styler.set(styler, this, [this] {
        update();
        for (TPagerPage *page : pages())
            page->update();
    });
}

const TToolBarStyler &TToolBarPager::styler() const
{
    return m_styler.scheme();
}

QFont TToolBarPager::captionFont() const
{
    return styler().pagerCaption()->font()->font();
}

QFont TToolBarPager::tabFont() const
{
    return styler().tabAppearance()->font()->font();
}

QList<TPagerPage *> TToolBarPager::pages() const
{
    // The order of the direct children is the tab order. tabs() adds one entry per page in this
    // order, which is what lets a tab index be used as a page index.
    return findChildren<TPagerPage *>(Qt::FindDirectChildrenOnly);
}

QRect TToolBarPager::visual(const QRect &logical) const
{
    // Left to right this returns the rectangle unchanged. Right to left it mirrors it: in a width
    // of 400, columns 10 to 29 become 370 to 389. Mirroring twice gives the first rectangle back,
    // and callers use that to turn a shown rectangle into a logical one.
    return QStyle::visualRect(layoutDirection(), rect(), logical);
}

QRect TToolBarPager::captionRect() const
{
    return QRect(0, 0, width(), CaptionHeight);
}

QRect TToolBarPager::captionTextRect() const
{
    const QFontMetrics fm(captionFont());
    const int w = fm.horizontalAdvance(m_caption->caption());
    const int h = fm.height();
    // In a width of 400, a text of 120 starts at (400 - 120) / 2 = 140. A text of 300 would start
    // at 50, so it is held at 100 and runs on to the clip edge.
    const int x = qMax(CaptionTextMinLeft, (width() - w) / 2);
    return visual(QRect(x, (CaptionHeight - h) / 2, w, h));
}

QRect TToolBarPager::captionTextClipRect() const
{
    int right = width() - 2;
    for (TCaptionButton b : {cbMinimize, cbMaximize, cbClose}) {
        // captionButtonRect() answers in shown coordinates; visual() turns that back, so the limit
        // can be worked out from the left and the result mirrored once at the end.
        const QRect r = visual(captionButtonRect(b));
        if (!r.isEmpty()) {
            // With all three buttons in a width of 400, minimize starts at 342, so the text may
            // show up to column 339 and the two gap columns 340 and 341 stay free. Without buttons
            // the limit is width() - 2, inside the frame.
            right = qMin(right, r.left() - 1 - CaptionButtonGap);
        }
    }
    return visual(QRect(QPoint(1, 1), QPoint(right, CaptionHeight - 2)));
}

QRect TToolBarPager::captionButtonRect(TCaptionButton button) const
{
    if (!m_captionButtons.testFlag(button))
        return QRect();
    // From the right: close, maximize, minimize, each present one taking its place.
    int right = width() - CloseButtonRight;
    // In a width of 400 close takes columns 378 to 393, maximize 360 to 375 and minimize 342 to
    // 357. A button that is switched off is skipped before its place is used up, so without
    // maximize, minimize moves to 360.
    for (TCaptionButton b : {cbClose, cbMaximize, cbMinimize}) {
        if (!m_captionButtons.testFlag(b))
            continue;
        const QRect r(right - CaptionButtonSize, CaptionButtonTop, CaptionButtonSize, CaptionButtonSize);
        if (b == button)
            return visual(r);
        right = r.left() - CaptionButtonGap;
    }
    return QRect();
}

TToolBarPager::TCaptionButton TToolBarPager::captionButtonAt(const QPoint &pos) const
{
    for (TCaptionButton b : {cbMinimize, cbMaximize, cbClose}) {
        // A hidden button has an empty rectangle, which contains no point, so it needs no check of
        // its own.
        if (captionButtonRect(b).contains(pos))
            return b;
    }
    return TCaptionButton(0);
}

TToolBarPager::Glyph TToolBarPager::captionGlyph(TCaptionButton button) const
{
    switch (button) {
    case cbMinimize:
        return Glyph::Minimize;
    case cbMaximize:
        return window()->isMaximized() ? Glyph::Restore : Glyph::Maximize;
    case cbClose:
        break;
    }
    return Glyph::Close;
}

QList<TToolBarPager::TCaptionButton> TToolBarPager::shownCaptionButtons() const
{
    QList<TCaptionButton> shown;
    // The position in this list is also the child index that eventFilter() reports to assistive
    // tools, so a change of order must be matched by the accessible tree.
    for (TCaptionButton b : {cbMinimize, cbMaximize, cbClose}) {
        if (m_captionButtons.testFlag(b))
            shown.append(b);
    }
    return shown;
}

QString TToolBarPager::captionButtonName(TCaptionButton button) const
{
    // Choosing by glyph rather than by button makes the name follow the window state together with
    // the picture.
    switch (captionGlyph(button)) {
    case Glyph::Minimize:
        return m_minimizeName;
    case Glyph::Maximize:
        return m_maximizeName;
    case Glyph::Restore:
        return m_restoreName;
    case Glyph::Close:
        break;
    }
    return m_closeName;
}

QRect TToolBarPager::tabStripRect() const
{
    return QRect(0, CaptionHeight, width(), TabStripHeight);
}

QRect TToolBarPager::tabAreaRect() const
{
    const int left = m_tabSettings->startMargin() + m_pageLeftMargin + PageInset;
    // One past the last column, hence right - 1 below. With start and end margins of 10, page
    // margins of 0 and a width of 400, left is 14 and right is 386, so the area covers columns 14
    // to 385.
    const int right = width() - PageInset - m_tabSettings->endMargin() - m_pageRightMargin;
    const QRect strip = tabStripRect();
    return visual(QRect(QPoint(left, strip.top()), QPoint(right - 1, strip.bottom())));
}

// Returns a reference to the cached list, which a later call may refill, so use it at once and do
// not keep it.
const QList<TToolBarPager::Tab> &TToolBarPager::tabs() const
{
    // Font and area are cheap to compare and change in many ways (styler, size, margins), so they
    // are checked here; pages and captions tell the pager when they change.
    const QFont font = tabFont();
    const QRect area = tabAreaRect();
    if (m_tabsValid && m_tabsFont == font && m_tabsArea == area)
        return m_tabs;
    ++m_tabMeasures;
    m_tabs.clear();
    const QFontMetrics fm(font);
    // Tabs run from the leading edge: laid out left to right, then mirrored as a whole.
    const QRect logical = visual(area);
    int x = logical.left();
    for (const TPagerPage *page : pages()) {
        // The padding goes on both sides: a caption 40 wide gives a tab of 64, and the next tab
        // starts 64 further on without a gap.
        const int w = fm.horizontalAdvance(page->caption()) + 2 * TabPadding;
        // The intersection cuts off a tab that crosses the end of the area. One that lies wholly
        // beyond it gets an empty rectangle, keeps its index, is not painted and cannot be hit.
        m_tabs.append({page, page->caption(),
                       visual(QRect(QPoint(x, TabTop), QPoint(x + w - 1, logical.bottom())) & logical)});
        x += w;
    }
    m_tabsValid = true;
    m_tabsFont = font;
    m_tabsArea = area;
    return m_tabs;
}

QRect TToolBarPager::tabRect(int index) const
{
    const QList<Tab> &all = tabs();
    return index >= 0 && index < all.size() ? all.at(index).rect : QRect();
}

int TToolBarPager::tabAt(const QPoint &pos) const
{
    const QList<Tab> &all = tabs();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).rect.contains(pos))
            return i;
    }
    return -1;
}

void TToolBarPager::pageCaptionChanged()
{
    // The font and the area are the same after a caption change, so the comparison in tabs() would
    // not notice it; the flag forces a new measurement.
    m_tabsValid = false;
    update();
}

QRect TToolBarPager::pageRect() const
{
    const int left = PageInset + m_pageLeftMargin;
    const int top = CaptionHeight + TabStripHeight;
    // At 400 by 300 with no margins the page starts at (4, 53) and is 392 by 242. The lower bound
    // of 0 keeps a very small pager from producing negative sizes.
    return visual(QRect(left, top, qMax(0, width() - 2 * PageInset - m_pageLeftMargin - m_pageRightMargin),
                        qMax(0, height() - top - PageBottomInset)));
}

void TToolBarPager::layoutPages()
{
    // Visibility changes at once, but the geometry waits for the layout pass, where
    // arrangeOwnChildren() places the active page. Without an AlignLayout only the visibility
    // changes.
    for (TPagerPage *page : pages())
        page->setVisible(page == m_activePage);
    if (AlignLayout *l = AlignLayout::of(this))
        l->requestPass();
}

QRect TToolBarPager::arrangeOwnChildren(const QRect &)
{
    // The area offered is ignored: the page rectangle follows from the pager's own size and
    // margins, and is returned even when there is no active page.
    const QRect r = pageRect();
    if (m_activePage)
        m_activePage->setGeometry(r);
    return r;
}

QSize TToolBarPager::sizeHint() const
{
    // Room for the caption text where it may start, the caption buttons, and the two strips.
    int buttons = CloseButtonRight;
    for (TCaptionButton b : {cbMinimize, cbMaximize, cbClose}) {
        // Three buttons give 6 + 3 * 18 = 60, so with a caption 120 wide the hint is 100 + 120 +
        // 60 = 280 by 27 + 26 + 5 = 58.
        if (m_captionButtons.testFlag(b))
            buttons += CaptionButtonSize + CaptionButtonGap;
    }
    const int text = QFontMetrics(captionFont()).horizontalAdvance(m_caption->caption());
    return QSize(CaptionTextMinLeft + text + buttons, CaptionHeight + TabStripHeight + PageBottomInset);
}

void TToolBarPager::loaded()
{
    // The member is set directly because layoutPages() follows in either case. It is needed even
    // when a page was already chosen, since pages added after that choice have not been hidden
    // yet.
    if (!m_activePage) {
        const auto all = pages();
        if (!all.isEmpty())
            m_activePage = all.first();
    }
    layoutPages();
}

void TToolBarPager::toggleMaximized()
{
    QWidget *w = window();
    if (w->isMaximized())
        w->showNormal();
    else
        w->showMaximized();
}

SystemMenu *TToolBarPager::systemMenu()
{
    if (!m_systemMenu) {
        m_systemMenu = new SystemMenu(window(), this);
        // The entries are chosen by the keyboard as often as by the mouse: the program's own
        // mode answers both, where a window system's move would follow the pointer only.
        connect(m_systemMenu, &SystemMenu::moveRequested, this, [this] { startTracking(Tracking::Move); });
        connect(m_systemMenu, &SystemMenu::sizeRequested, this, [this] { startTracking(Tracking::Size); });
    }
    return m_systemMenu;
}

void TToolBarPager::clickCaptionButton(TCaptionButton button)
{
    // The value 0, meaning no button, matches no case and does nothing.
    switch (button) {
    case cbClose:
        window()->close();
        break;
    case cbMinimize:
        window()->showMinimized();
        break;
    case cbMaximize:
        toggleMaximized();
        break;
    }
}

void TToolBarPager::watchWindow()
{
    QWidget *w = window();
    if (m_watchedWindow == w)
        return;
    // The filter sits on one window at a time. The QPointer is null if the old window has been
    // destroyed, and then there is nothing to take it off.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    w->installEventFilter(this);
}

bool TToolBarPager::event(QEvent *event)
{
    // While Move or Size holds the keyboard, Tab and the window's shortcuts wait too.
    if (m_tracking != Tracking::None &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        if (event->type() == QEvent::KeyPress)
            keyPressEvent(static_cast<QKeyEvent *>(event));
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ParentChange)
        watchWindow();
    // A page came or went: its tab with it.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        m_tabsValid = false;
    if (event->type() == QEvent::LayoutDirectionChange) {
        // With equal margins on both sides the tab area is the same rectangle after mirroring, so
        // comparing areas would keep the tabs at their old places.
        m_tabsValid = false;
        if (AlignLayout *l = AlignLayout::of(this))
            l->requestPass();
        update();
    }
    return TControl::event(event);
}

bool TToolBarPager::eventFilter(QObject *watched, QEvent *event)
{
    // Move and Size end where the window loses the keyboard or goes away: nothing else would
    // end them, and a pointer move later would still move the window.
    if (watched == m_watchedWindow && m_tracking != Tracking::None &&
        (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide ||
         event->type() == QEvent::WindowStateChange))
        stopTracking();
    // The maximize button shows the restore glyph while the window is maximized, and is
    // named after it; the accessible tree lists the shown caption buttons first.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange) {
        update(captionRect());
        // With the maximize button hidden the index is -1 and no name change is announced.
        if (const int index = int(shownCaptionButtons().indexOf(cbMaximize)); index >= 0) {
            QAccessibleEvent nameChange(this, QAccessible::NameChanged);
            nameChange.setChild(index);
            QAccessible::updateAccessibility(&nameChange);
        }
    }
    // The events are only observed here; the window still receives them.
    return TControl::eventFilter(watched, event);
}

// --- painting ---

void TToolBarPager::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Right to left the places mirror, not the texts: each keeps the direction of its letters.
    p.setLayoutDirection(Qt::LayoutDirectionAuto);
    const TGradientColors *back = styler().tabAppearance()->backGround();
    // Fills everything below the caption, the tab strip and the surroundings of the page alike, so
    // it has to come before the tabs.
    drawGradient(&p, QRect(0, CaptionHeight, width(), height() - CaptionHeight), back->color(),
                 back->colorTo(), Qt::Vertical);
    paintCaption(p);
    paintTabs(p);
}

void TToolBarPager::paintCaption(QPainter &p) const
{
    const TPagerCaptionAppearance *a = styler().pagerCaption();
    const PixelSnap snap(&p);
    const QRect strip = snap.toDevice(captionRect());
    // Both gradients meet at this one device row, which leaves neither a gap nor an overlap under
    // fractional scaling. At a scale of 1 the upper part has 27 / 2 = 13 rows and the lower one
    // 14.
    const int split = snap.deviceY(captionRect().top() + captionRect().height() / 2);
    snap.gradient(QRect(strip.left(), strip.top(), strip.width(), split - strip.top()), a->color(),
                  a->colorTo(), Qt::Vertical);
    snap.gradient(QRect(strip.left(), split, strip.width(), strip.top() + strip.height() - split),
                  a->colorMirror(), a->colorMirrorTo(), Qt::Vertical);
    // Drawn after the gradients, which cover the full strip and would paint over it.
    snap.frame(strip, a->borderColor());

    // The saved state confines the text clip to the text; the buttons painted afterwards lie
    // outside that clip and would vanish.
    p.save();
    p.setClipRect(captionTextClipRect());
    p.setFont(captionFont());
    p.setPen(a->textColor());
    p.drawText(captionTextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               m_caption->caption());
    p.restore();

    for (TCaptionButton b : {cbMinimize, cbMaximize, cbClose}) {
        const QRect r = captionButtonRect(b);
        if (!r.isEmpty())
            paintGlyph(p, r, captionGlyph(b));
    }
}

void TToolBarPager::paintGlyph(QPainter &p, const QRect &r, Glyph glyph) const
{
    const QColor color = styler().pagerCaption()->textColor();
    const int x = r.left();
    const int y = r.top();
    const PixelSnap snap(&p);
    // A window outline: a frame of one line, its top two lines thick.
    const auto outline = [&snap](const QRect &logical) {
        const QRect box = snap.toDevice(logical);
        return snap.frameRegion(box) + snap.edge(box, Qt::TopEdge, 2);
    };
    switch (glyph) {
    case Glyph::Minimize: {
        const QRect bar = snap.toDevice(QRect(x + 4, y + 11, 8, 2));
        // The height is taken from the line width rather than from the scaled rectangle, so the
        // bar matches the two-line tops of the other window glyphs.
        snap.fill(QRect(bar.left(), bar.top(), bar.width(), snap.lineWidth(2)), color);
        break;
    }
    case Glyph::Maximize:
        snap.fill(outline(QRect(x + 3, y + 3, 10, 10)), color);
        break;
    case Glyph::Restore: {
        // The front window hides the back one where they overlap.
        const QRect front(x + 2, y + 6, 9, 8);
        // The whole front rectangle is cut out, not just its outline, so no line of the back
        // window shows through the front one's interior.
        snap.fill(outline(QRect(x + 5, y + 3, 9, 8)) - snap.toDevice(front), color);
        snap.fill(outline(front), color);
        break;
    }
    case Glyph::Close:
        // Smoothing is wanted for the diagonals only; restoring the painter keeps it away from
        // what is drawn next.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(color, 2));
        p.drawLine(QPointF(x + 4, y + 4), QPointF(x + 12, y + 12));
        p.drawLine(QPointF(x + 12, y + 4), QPointF(x + 4, y + 12));
        p.restore();
        break;
    }
}

void TToolBarPager::paintTabs(QPainter &p) const
{
    const TTabAppearance *a = styler().tabAppearance();
    const PixelSnap snap(&p);
    const int d = snap.lineWidth();
    p.save();
    snap.clip(snap.toDevice(tabAreaRect()));
    p.setFont(tabFont());
    for (const Tab &tab : tabs()) {
        const QRect &r = tab.rect;
        if (r.isEmpty())
            continue;
        const bool selected = tab.page == m_activePage;
        if (selected) {
            // Rounded top corners, open towards the page below.
            const QRect box = snap.toDevice(r);
            const int right = box.left() + box.width();
            snap.gradient(snap.steppedTopCorners(box), box, a->colorSelected(), a->colorSelectedTo(),
                          Qt::Vertical);
            // The top line stops two lines short of each side, one block steps down at each
            // corner, and the sides start two lines lower. For a 64 wide box at 0 with d = 1: the
            // top spans columns 2 to 61, the blocks sit at (1, 1) and (62, 1), the sides are
            // columns 0 and 63. There is no bottom line.
            QRegion frame(QRect(box.left() + 2 * d, box.top(), box.width() - 4 * d, d));
            frame += snap.block({box.left() + d, box.top() + d});
            frame += snap.block({right - 2 * d, box.top() + d});
            frame += QRect(box.left(), box.top() + 2 * d, d, box.height() - 2 * d);
            frame += QRect(right - d, box.top() + 2 * d, d, box.height() - 2 * d);
            snap.fill(frame, a->borderColorSelected());
        }
        // An unselected tab is just its text on the background, in black whatever the styler says.
        p.setPen(selected ? a->textColorSelected() : QColor(Qt::black));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, tab.caption);
    }
    p.restore();
}

// --- mouse ---

void TToolBarPager::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // During Move or Size a press of whichever button only ends the mode; it does not also act on
    // what lies under the pointer.
    if (m_tracking != Tracking::None) {
        stopTracking();
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (captionRect().contains(pos) && !captionButtonAt(pos))
            systemMenu()->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (const TCaptionButton b = captionButtonAt(pos)) {
        // The press is only remembered. The action waits for the release, so sliding off the
        // button before letting go cancels it.
        m_pressedButton = b;
        return;
    }
    if (captionRect().contains(pos)) {
        m_dragArmed = m_canMove;
        m_systemMoveTried = false;
        m_pressGlobal = event->globalPosition().toPoint();
        // pos() includes the window frame and size() does not, which is just what move() and
        // resize() expect. Taking geometry() instead would shift a framed window by its frame.
        m_windowStart = QRect(window()->pos(), window()->size());
        return;
    }
    // The tab holds a const pointer meant for comparison, so the page to activate is fetched from
    // pages() by the same index.
    if (const int tab = tabAt(pos); tab >= 0)
        setActivePage(pages().at(tab));
}

void TToolBarPager::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    QWidget *w = window();
    if (m_tracking != Tracking::None) {
        const QPoint delta = global - m_pressGlobal;
        if (m_tracking == Tracking::Move)
            w->move(m_windowStart.topLeft() + delta);
        else
            w->resize(qMax(MinimumTrackedSize, m_windowStart.width() + delta.x()),
                      qMax(MinimumTrackedSize, m_windowStart.height() + delta.y()));
        return;
    }
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton) || w->isMaximized())
        return;
    // Asked once per press. If the window system declines, the rest of this drag is done by the
    // move() below without asking again.
    if (!m_systemMoveTried) {
        m_systemMoveTried = true;
        // The window system moves the window itself where it can; then the drag is its business.
        if (QWindow *handle = w->windowHandle(); handle && handle->startSystemMove()) {
            m_dragArmed = false;
            return;
        }
    }
    w->move(m_windowStart.topLeft() + (global - m_pressGlobal));
}

void TToolBarPager::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tracking != Tracking::None) {
        stopTracking();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The state is cleared before the click is carried out, since that may close, minimize or
    // resize the window.
    const TCaptionButton pressed = m_pressedButton;
    m_pressedButton = TCaptionButton(0);
    m_dragArmed = false;
    if (pressed && captionButtonAt(event->position().toPoint()) == pressed)
        clickCaptionButton(pressed);
}

void TToolBarPager::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || m_tracking != Tracking::None) {
        // Qt sends a double click in place of the second press, so it is passed on as a press: a
        // right double click still opens the menu, and one during Move or Size still ends the
        // mode.
        mousePressEvent(event);
        return;
    }
    if (const TCaptionButton b = captionButtonAt(pos)) {
        // The second click of a double click on a button counts as a click of its own.
        m_pressedButton = b;
        return;
    }
    if (captionRect().contains(pos))
        toggleMaximized();
}

void TToolBarPager::startTracking(Tracking tracking)
{
    // Refuses to start twice, which would overwrite the place Esc goes back to, and refuses for a
    // hidden, maximized, minimized or full-screen window.
    if (m_tracking != Tracking::None || !window()->isVisible() ||
        (window()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    // ParentChange reaches only the widget that is reparented, so if an ancestor was moved the
    // window may have changed unnoticed. The mode relies on the filter to end it, so the filter is
    // brought up to date first.
    watchWindow();
    m_tracking = tracking;
    m_pressGlobal = QCursor::pos();
    m_windowStart = QRect(window()->pos(), window()->size());
    // Kept apart from m_windowStart, which stepTracking() moves along with each key step.
    m_trackingStart = m_windowStart;
    // Without mouse tracking, moves would arrive only while a button is held, and in this mode
    // none is.
    setMouseTracking(true);
    setCursor(tracking == Tracking::Move ? Qt::SizeAllCursor : Qt::SizeFDiagCursor);
    grabMouse();
    grabKeyboard();
}

void TToolBarPager::stopTracking()
{
    // The mode can end by key, mouse or window event, and a second call does nothing. The state is
    // cleared before the grabs are released, so events caused by the release already find the mode
    // off.
    if (m_tracking == Tracking::None)
        return;
    m_tracking = Tracking::None;
    releaseKeyboard();
    releaseMouse();
    setMouseTracking(false);
    unsetCursor();
}

void TToolBarPager::stepTracking(int dx, int dy, int step)
{
    QWidget *w = window();
    if (m_tracking == Tracking::Move)
        w->move(w->pos() + QPoint(dx, dy) * step);
    else
        w->resize(std::max(MinimumTrackedSize, w->width() + dx * step),
                  std::max(MinimumTrackedSize, w->height() + dy * step));
    // The mouse goes on from here, not from where it was when the mode began.
    m_pressGlobal = QCursor::pos();
    m_windowStart = QRect(w->pos(), w->size());
}

void TToolBarPager::keyPressEvent(QKeyEvent *event)
{
    if (m_tracking == Tracking::None) {
        // Outside the mode keys take the base class's normal path.
        TControl::keyPressEvent(event);
        return;
    }
    const int step = event->modifiers() & Qt::ShiftModifier ? 1 : KeyStep;
    switch (event->key()) {
    case Qt::Key_Left:
        stepTracking(-1, 0, step);
        break;
    case Qt::Key_Right:
        stepTracking(1, 0, step);
        break;
    case Qt::Key_Up:
        stepTracking(0, -1, step);
        break;
    case Qt::Key_Down:
        stepTracking(0, 1, step);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        stopTracking();
        break;
    case Qt::Key_Escape:
        // Ending the mode leaves m_trackingStart untouched, so the saved place and size can still
        // be put back afterwards.
        stopTracking();
        window()->move(m_trackingStart.topLeft());
        window()->resize(m_trackingStart.size());
        break;
    default:
        // Other keys wait, as in a window manager's move: the mode holds the keyboard.
        break;
    }
}
