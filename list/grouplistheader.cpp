/*
 * Turns mouse and key input on the header strip into column resizing, moving and sorting, and
 * draws the cues for them. A left press picks a mode, moves advance it and the release carries it
 * out, with the column and the press point remembered in between. Mouse positions are turned into
 * the viewport's x first, because the list's geometry places sections there, and nearly every hit
 * test and rectangle comes from that geometry. The keyboard works on a remembered logical column,
 * resolved to a section again at each use, and reports its changes to the list's notifier.
 */
#include "grouplistheader_p.h"

#include "grouplistgeometry_p.h"
#include "grouplistpainter_p.h"
#include "tgrouplist_p.h"
#include <zarvel/list/tgrouplist.h>

#include <zarvel/core/focusvisibility.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace Zarvel {

namespace {
// Narrowest a dragged border leaves a column, so its border can still be grabbed.
constexpr int MinimumDragWidth = 8;
} // namespace

GroupListHeader::GroupListHeader(TGroupList &list) : QWidget(&list), m_list(list)
{
    // Moves have to arrive with no button down too, or the split cursor over a border would not
    // show before a press.
    setMouseTracking(true);
    // Qt then skips clearing the background, so painting has to cover the whole strip itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab only: a click sorts or drags and leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    // Before the rows, as it stands above them.
    QWidget::setTabOrder(this, &list);
    // Right to left the sections hang from the viewport's right end, which moves with the
    // scroll bar's coming and going.
    m_viewport = list.viewport();
    m_viewport->installEventFilter(this);
}

bool GroupListHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Asks nothing of the list: the viewport still moves while the list is being destroyed.
    if (watched == m_viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        isRightToLeft())
        update();
    return QWidget::eventFilter(watched, event);
}

// The inverse of the headerOffset() shift used when painting: with an offset of 17, widget x 100
// is viewport x 83.
int GroupListHeader::viewportX(QPoint p) const
{
    return p.x() - TGroupListPrivate::get(&m_list)->geometry.headerOffset();
}

void GroupListHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    GroupListPainter(m_list, painter).paintHeader();
    // The cue goes over the finished sections, and the focus frame after it, on top of both.
    if (m_mode == Mode::Moving)
        paintMoveCue(painter);
    if (FocusVisibility::showsCue(this)) {
        const GroupListGeometry &geometry = TGroupListPrivate::get(&m_list)->geometry;
        // Sections are in the viewport's x.
        const QRect section = geometry.sectionRect(focusedColumn()).translated(geometry.headerOffset(), 0);
        // Inside the section's lines, clear of the border a drag grabs.
        FocusVisibility::drawFrame(painter, section.adjusted(1, 1, -2, -2), QColor(Qt::black));
    }
}

// Falls back in steps: the remembered column if it is shown, else the sorted column, else the
// first section, and -1 only when there are no sections. A remembered column that gets hidden
// therefore leaves the keyboard a place to work from.
int GroupListHeader::focusedSection() const
{
    const QList<GroupListSection> &sections = TGroupListPrivate::get(&m_list)->geometry.sections();
    int sorted = -1;
    for (int i = 0; i < sections.size(); ++i) {
        if (sections.at(i).column == m_focusColumn)
            return i;
        if (sections.at(i).column == m_list.sortColumn())
            sorted = i;
    }
    if (sorted >= 0)
        return sorted;
    return sections.isEmpty() ? -1 : 0;
}

int GroupListHeader::focusedColumn() const
{
    const int section = focusedSection();
    return section < 0 ? -1 : TGroupListPrivate::get(&m_list)->geometry.sections().at(section).column;
}

void GroupListHeader::setFocusedColumn(int column)
{
    if (m_focusColumn == column)
        return;
    m_focusColumn = column;
    update();
    if (hasFocus())
        announceFocus();
}

void GroupListHeader::focusSection(int section)
{
    const QList<GroupListSection> &sections = TGroupListPrivate::get(&m_list)->geometry.sections();
    // std::clamp needs its lower bound not above its upper one, which an empty list would break
    // with 0 and -1.
    if (sections.isEmpty())
        return;
    // Stepping past an end stays there: with four sections, a request for 4 gives 3.
    setFocusedColumn(sections.at(std::clamp(section, 0, int(sections.size()) - 1)).column);
}

void GroupListHeader::announceFocus()
{
    if (GroupListNotifier *notifier = TGroupListPrivate::get(&m_list)->listener())
        notifier->headerFocusMoved();
}

void GroupListHeader::announceColumn(int column, bool moved)
{
    // Without a listener the announcement is simply dropped.
    if (GroupListNotifier *notifier = TGroupListPrivate::get(&m_list)->listener())
        notifier->headerColumnChanged(column, moved);
}

void GroupListHeader::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The section entered is the one shown as focused from now on, even when columns move.
    m_focusColumn = focusedColumn();
    update();
    announceFocus();
}

void GroupListHeader::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void GroupListHeader::keyPressEvent(QKeyEvent *event)
{
    const int section = focusedSection();
    const int column = focusedColumn();
    // Arrows and Enter on the number pad carry this modifier and should count as plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (section < 0 || (modifiers != Qt::NoModifier && key != Qt::Key_Left && key != Qt::Key_Right)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QList<GroupListSection> &sections = TGroupListPrivate::get(&m_list)->geometry.sections();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = key == Qt::Key_Left ? -1 : 1;
        if (modifiers == Qt::NoModifier) {
            focusSection(section + step);
        } else if (modifiers == Qt::ControlModifier) {
            TGroupListColumn *c = m_list.columns()->item(column);
            const int width = c->width();
            c->setWidth(std::max(width + step * KeyWidthStep, MinimumDragWidth));
            // The width is read back, so a column already at the minimum, or one that refuses the
            // change, announces nothing.
            if (c->width() != width)
                announceColumn(column, false);
        } else if (modifiers == Qt::ShiftModifier) {
            const int to = section + step;
            if (to >= 0 && to < sections.size()) {
                // A section's position leaves out columns that are not shown, so the neighbour's
                // visual index is looked up rather than using its position.
                m_list.moveColumn(column, m_list.visualIndex(sections.at(to).column));
                announceColumn(column, true);
            }
        } else {
            QWidget::keyPressEvent(event);
        }
        return;
    }
    case Qt::Key_Home:
        focusSection(0);
        return;
    case Qt::Key_End:
        focusSection(int(sections.size()) - 1);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_list.sortByColumn(column);
        return;
    case Qt::Key_Down:
        m_list.setFocus(Qt::TabFocusReason);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

// Past either end the outermost section there is the target, so a column can be dropped beyond the
// strip's sections; -1 only with no sections.
int GroupListHeader::dropTarget(int x) const
{
    const GroupListGeometry &geometry = TGroupListPrivate::get(&m_list)->geometry;
    const int column = geometry.sectionAt(x);
    if (column >= 0 || geometry.sections().isEmpty())
        return column;
    const QRect first = geometry.sections().first().rect;
    const bool beforeFirst = m_list.isRightToLeft() ? x > first.right() : x < first.left();
    return beforeFirst ? geometry.sections().first().column : geometry.sections().last().column;
}

// The dragged section follows the mouse, shaded; a bar marks the edge where it would land.
void GroupListHeader::paintMoveCue(QPainter &painter)
{
    const GroupListGeometry &geometry = TGroupListPrivate::get(&m_list)->geometry;
    // The shift must not outlast the cue: the focus frame drawn afterwards adds the offset itself.
    painter.save();
    painter.translate(geometry.headerOffset(), 0);
    paintMoveCueInViewportX(painter);
    painter.restore();
}

void GroupListHeader::paintMoveCueInViewportX(QPainter &painter)
{
    const GroupListGeometry &geometry = TGroupListPrivate::get(&m_list)->geometry;
    const QRect from = geometry.sectionRect(m_column);
    const QColor cue = GroupListAppearance(m_list).moveCue;
    QColor shade = cue;
    shade.setAlpha(90);
    // Keeps the grip point under the mouse: a section at 100 pressed at 120 and dragged to 150 is
    // shaded from 130.
    painter.fillRect(from.translated(m_dragX - m_pressPos.x(), 0), shade);

    const int target = dropTarget(m_dragX);
    if (target < 0 || target == m_column)
        return;
    const QRect to = geometry.sectionRect(target);
    // The far edge of a section after the moved one, its near edge before it; mirrored right to left.
    const bool after = m_list.visualIndex(target) > m_list.visualIndex(m_column);
    // The bar is 2 pixels wide and stays inside the target: for a section from 100 to 149, its far
    // edge left to right starts at 148, its near edge at 100.
    const int x = after != m_list.isRightToLeft() ? to.right() - 1 : to.left();
    painter.fillRect(QRect(x, 0, 2, height()), cue);
}

// Takes the widget's own x and converts it here; passing a viewport x would shift it twice.
void GroupListHeader::updateCursor(int x)
{
    if (TGroupListPrivate::get(&m_list)->geometry.borderAt(viewportX(QPoint(x, 0))) >= 0)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
}

void GroupListHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const GroupListGeometry &geometry = TGroupListPrivate::get(&m_list)->geometry;
    const QPoint p(viewportX(event->position().toPoint()), qRound(event->position().y()));
    m_pressPos = p;
    m_dragX = p.x();
    const int border = geometry.borderAt(p.x());
    // A border wins over the section beneath it, so a press there can neither sort nor move.
    if (border >= 0) {
        m_mode = Mode::Resizing;
        m_column = border;
        m_startWidth = m_list.columns()->item(border)->width();
        return;
    }
    m_mode = Mode::Pressed;
    // May be -1 beyond the sections: such a press cannot start a move, but its release can still
    // sort.
    m_column = geometry.sectionAt(p.x());
}

void GroupListHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p(viewportX(event->position().toPoint()), qRound(event->position().y()));
    switch (m_mode) {
    case Mode::None:
        updateCursor(event->position().toPoint().x());
        break;
    case Mode::Resizing: {
        // Right to left a border dragged leftwards widens its section.
        const int moved = m_list.isRightToLeft() ? m_pressPos.x() - p.x() : p.x() - m_pressPos.x();
        // Counted from the width at the press, not the last one, so overshooting loses nothing:
        // from 100, dragging 95 inwards gives 8, and returning to the start gives 100 again.
        m_list.columns()->item(m_column)->setWidth(std::max(m_startWidth + moved, MinimumDragWidth));
        break;
    }
    case Mode::Pressed:
        // Only sideways travel counts; until it reaches the drag distance the press remains a
        // click.
        if (m_column < 0 || std::abs(p.x() - m_pressPos.x()) < QApplication::startDragDistance())
            break;
        m_mode = Mode::Moving;
        [[fallthrough]];
    case Mode::Moving:
        m_dragX = p.x();
        update();
        break;
    }
}

void GroupListHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_mode == Mode::None)
        return;
    const Mode mode = m_mode;
    const int column = m_column;
    const QPoint p(viewportX(event->position().toPoint()), qRound(event->position().y()));
    // Reset before acting, so whatever the move or sort sets off finds no drag in progress.
    m_mode = Mode::None;
    m_column = -1;
    update();

    if (mode == Mode::Moving) {
        // The same function places the bar, so the column lands where the cue showed.
        const int target = dropTarget(p.x());
        if (target >= 0 && target != column)
            m_list.moveColumn(column, m_list.visualIndex(target));
    } else if (mode == Mode::Pressed && rect().contains(event->position().toPoint())) {
        // The release point alone picks the column, and close to a section edge it picks none.
        const int sortColumn = TGroupListPrivate::get(&m_list)->geometry.sortColumnAt(p.x());
        if (sortColumn >= 0)
            m_list.sortByColumn(sortColumn);
    }
    updateCursor(event->position().toPoint().x());
}

// The announcements belong with the header's keys, so the list's settings are kept by its header.
QString TGroupList::accessibleColumnWidthText() const
{
    return d->header->columnWidthText;
}

void TGroupList::setAccessibleColumnWidthText(const QString &text)
{
    if (d->header->columnWidthText == text)
        return;
    // Stored before the signal, so a slot reading the property gets the new text.
    d->header->columnWidthText = text;
    Q_EMIT accessibleColumnWidthTextChanged(text);
}

QString TGroupList::accessibleColumnPlaceText() const
{
    return d->header->columnPlaceText;
}

void TGroupList::setAccessibleColumnPlaceText(const QString &text)
{
    // Setting the same text again emits nothing.
    if (d->header->columnPlaceText == text)
        return;
    d->header->columnPlaceText = text;
    Q_EMIT accessibleColumnPlaceTextChanged(text);
}

} // namespace Zarvel
