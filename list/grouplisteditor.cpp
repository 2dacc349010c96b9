/*
 * Edits one cell of the list at a time through a line edit or spin box laid over the viewport.
 * open() checks the cell, remembers its row, column and old text, and puts this object as event
 * filter on the widget, its children and the viewport. Keys and lost focus then arrive in
 * eventFilter(), which ends the edit through commit() or cancel(), while a paint of the viewport
 * calls place() to follow the cell. Both endings run close(), which clears the editor's state
 * before edited() is emitted, so a receiver finds no editor open.
 */
#include "grouplisteditor_p.h"

#include "sortkeys_p.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tlistgroup.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace Zarvel {

using namespace Qt::StringLiterals;

GroupListEditor::GroupListEditor(TGroupList *list) : QObject(list), m_list(list) {}

GroupListEditor::~GroupListEditor()
{
    // Gone without a commit: nothing is written or told.
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    if (m_widget) {
        // The filters go before the widget does: deleting a widget that has the focus can send it
        // a FocusOut, which eventFilter() would answer with a commit.
        for (QWidget *child : m_widget->findChildren<QWidget *>())
            child->removeEventFilter(this);
        m_widget->removeEventFilter(this);
        delete m_widget;
    }
}

void GroupListEditor::setColumnEditable(int column, bool editable)
{
    // One bit per column in 32 bits: a shift by a negative number or by 32 and more is undefined,
    // so such columns are ignored and stay read-only.
    if (column < 0 || column >= 32)
        return;
    const quint32 bit = quint32(1) << column;
    m_editable = editable ? m_editable | bit : m_editable & ~bit;
}

bool GroupListEditor::isColumnEditable(int column) const
{
    const TGroupListColumn *item = m_list->columns()->item(column);
    // The range is tested before the shift. A check box column takes no editor even when its bit
    // is set.
    return column >= 0 && column < 32 && (m_editable >> column & 1) && item &&
           item->columnType() != TGroupListColumn::ctCheckBox;
}

QRect GroupListEditor::cellRect(PGLItem row, int column) const
{
    if (column != 0)
        return m_list->visualRect(row, column);
    // A row's group caption, where column 0 shows nothing: over the row's first shown cell.
    const QRect own = m_list->visualRect(row, 0);
    if (!own.isEmpty())
        return own;
    const std::vector<int> order = shownColumns(row);
    // With no data column shown the empty rectangle makes open() refuse the caption too.
    return order.empty() ? QRect() : m_list->visualRect(row, order.front());
}

// Sorts the columns by dropping each into the slot of its visual position, -1 marking slots left
// empty. With logical 1, 2 and 3 at visual 2, 0 and 1 the slots read 2, 3, 1 and that is the
// result. Column 0 is left out; nextColumn() adds it itself.
std::vector<int> GroupListEditor::shownColumns(PGLItem row) const
{
    const int count = m_list->columns()->count();
    std::vector<int> byVisual(size_t(std::max(count, 0)), -1);
    for (int logical = 1; logical < count; ++logical) {
        const int visual = m_list->visualIndex(logical);
        if (visual >= 0 && visual < count && !m_list->visualRect(row, logical).isEmpty())
            byVisual[size_t(visual)] = logical;
    }
    std::vector<int> shown;
    for (const int logical : byVisual) {
        if (logical >= 0)
            shown.push_back(logical);
    }
    return shown;
}

QString GroupListEditor::dateText(QStringView text)
{
    // The reader's number holds year, month and day as decimal digits: 20240307 gives day 7, month
    // 3 and year 2024, written 07.03.2024. A negative number means no date was read.
    const int date = ShortDateReader().read(text.trimmed());
    if (date < 0)
        return QString();
    const auto digits = [](int value, int width) {
        return QString::number(value).rightJustified(width, u'0');
    };
    return digits(date % 100, 2) + u'.' + digits(date / 100 % 100, 2) + u'.' + digits(date / 10000, 4);
}

bool GroupListEditor::open(PGLItem row, int column)
{
    // A refused commit leaves m_widget set, and then the new cell is not opened: the text the user
    // typed must not be lost.
    if (m_widget)
        commit();
    if (m_widget || !row || m_list->isGroup(row) || !isColumnEditable(column))
        return false;
    // Scrolled first, so that the rectangle asked for next is the one the editor will stand in.
    m_list->scrollTo(row);
    if (cellRect(row, column).isEmpty())
        return false;
    const TGroupListColumn *item = m_list->columns()->item(column);
    m_row = row;
    m_column = column;
    // Column 0 is the caption of the row's group; data column n is text n - 1. A row with too few
    // texts starts from an empty string.
    m_old = column == 0 ? m_list->groupOfNode(row)->caption() : m_list->nodeTexts(row).value(column - 1);
    QWidget *viewport = m_list->viewport();
    if (item->columnType() == TGroupListColumn::ctProgress) {
        auto *spin = new QSpinBox(viewport);
        // The range comes before the value: a spin box starts with 0 to 99 and would cut 100 to
        // 99. Text that is no number opens as 0, and 250 as 100.
        spin->setRange(0, 100);
        spin->setValue(m_old.trimmed().toInt());
        spin->setFrame(false);
        spin->selectAll();
        m_widget = spin;
    } else {
        auto *line = new QLineEdit(m_old, viewport);
        line->setFrame(false);
        line->selectAll();
        m_widget = line;
    }
    m_widget->setObjectName(u"cellEditor"_s);
    m_widget->setFont(item->font()->font());
    m_widget->installEventFilter(this);
    // Within a spin box the keys go to its line edit.
    for (QWidget *child : m_widget->findChildren<QWidget *>())
        child->installEventFilter(this);
    m_viewport = viewport;
    viewport->installEventFilter(this);
    place();
    m_widget->show();
    m_widget->setFocus(Qt::OtherFocusReason);
    // Told last, when the editor is already placed, shown and focused, so a receiver can reach it.
    Q_EMIT m_list->editStarted(row, column);
    return true;
}

QString GroupListEditor::editorText() const
{
    if (auto *spin = qobject_cast<QSpinBox *>(m_widget))
        return QString::number(spin->value());
    if (auto *line = qobject_cast<QLineEdit *>(m_widget))
        return line->text();
    // No known widget: the old text makes commit() see no change.
    return m_old;
}

bool GroupListEditor::commit()
{
    if (!m_widget)
        return true;
    QString text = editorText();
    const TGroupListColumn *item = m_list->columns()->item(m_column);
    // Empty text passes, so a date can be cleared. Others are put in the data's form before the
    // comparison below, so another spelling of the same date counts as no change if the old text
    // was in that form.
    if (item && item->sortType() == TGroupListColumn::stDate && !text.trimmed().isEmpty()) {
        text = dateText(text);
        if (text.isEmpty())
            return false;
    }
    // Copied because close() resets the row and the column.
    const PGLItem row = m_row;
    const int column = m_column;
    const QString old = m_old;
    close();
    if (text == old)
        return true;
    if (column == 0) {
        // Which group a row belongs to is its owner's to change.
        Q_EMIT m_list->edited(row, column, old, text);
        return true;
    }
    TGLTexts texts = m_list->nodeTexts(row);
    // Short rows are padded up to the column: for column 3 in a row with one text, two empty ones
    // are added and index 2 is then replaced.
    while (texts.size() < column)
        texts.append(QString());
    texts.replace(column - 1, text);
    // Only the row shows something new.
    m_list->viewport()->update(m_list->visualRect(row));
    Q_EMIT m_list->edited(row, column, old, text);
    return true;
}

void GroupListEditor::cancel()
{
    close();
}

void GroupListEditor::close()
{
    if (!m_widget || m_closing)
        return;
    m_closing = true;
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    QWidget *widget = m_widget;
    // Cleared before hide(), which can send a FocusOut at once: eventFilter() then finds no editor
    // and does not commit a second time.
    m_widget = nullptr;
    // Asked before hiding, since a hidden widget loses the focus.
    const bool hadFocus = widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget());
    widget->hide();
    // Not deleted at once: close() can run from the event filter while one of the widget's own
    // events is being delivered.
    widget->deleteLater();
    if (hadFocus)
        m_list->setFocus(Qt::OtherFocusReason);
    m_row = nullptr;
    m_column = -1;
    m_closing = false;
}

int GroupListEditor::nextColumn(PGLItem row, int column, bool forward) const
{
    // The editable cells in the header's order, then the group's caption.
    std::vector<int> cells;
    for (const int logical : shownColumns(row)) {
        if (isColumnEditable(logical))
            cells.push_back(logical);
    }
    if (isColumnEditable(0))
        cells.push_back(0);
    if (cells.empty())
        return -1;
    const auto at = std::find(cells.begin(), cells.end(), column);
    const int count = int(cells.size());
    // A column that is not among the cells enters at the near end: the first going forward, the
    // last going back.
    if (at == cells.end())
        return forward ? cells.front() : cells.back();
    const int index = int(at - cells.begin());
    // The added count keeps the remainder from going negative: from index 0 of 3 backward, -1 % 3
    // is -1, plus 3 is 2, the last cell. A single cell leads back to itself.
    return cells[size_t(((index + (forward ? 1 : -1)) % count + count) % count)];
}

void GroupListEditor::place()
{
    if (!m_widget)
        return;
    const QRect cell = cellRect(m_row, m_column);
    if (cell.isEmpty()) {
        m_widget->hide();
        return;
    }
    // Over the cell, less the line that ends it.
    const QRect rect = cell.adjusted(0, 0, -1, -1);
    // This runs in each paint of the viewport, and moving a child repaints its parent, so an
    // unchanged rectangle is left alone.
    if (m_widget->geometry() != rect)
        m_widget->setGeometry(rect);
    if (!m_widget->isVisible())
        m_widget->show();
}

bool GroupListEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        // The view paints after every scroll, resize and change of the columns.
        if (event->type() == QEvent::Paint)
            place();
        // The viewport is only watched; its events go on to the view.
        return false;
    }
    if (!m_widget)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commit();
            // Taken even when the commit is refused, so the key does not go on to the widget.
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const PGLItem row = m_row;
            // Worked out before commit(), which resets the row and column on closing. A refused
            // commit keeps the editor in its cell.
            const int next = nextColumn(row, m_column, key->key() == Qt::Key_Tab);
            if (commit() && next >= 0)
                open(row, next);
            return true;
        }
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut && watched == m_widget.data()) {
        // A click elsewhere commits; a date that reads as none is dropped.
        auto *focus = static_cast<QFocusEvent *>(event);
        // A popup such as the line edit's context menu takes the focus only for a while, and focus
        // within the widget's own children is no leaving either.
        if (focus->reason() != Qt::PopupFocusReason && !m_widget->isAncestorOf(QApplication::focusWidget()) &&
            !commit())
            cancel();
    }
    return false;
}

} // namespace Zarvel
