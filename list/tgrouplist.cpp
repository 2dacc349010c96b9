#include <zarvel/list/tgrouplist.h>

#include "grouplistheader_p.h"
#include "grouplistpainter_p.h"
#include "grouplistscrollbar_p.h"
#include "listlogging_p.h"
#include "tgrouplist_p.h"
#include "tgrouplistcontent_p.h"
#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplistcontent.h>

#include <QMetaMethod>
#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

TGroupListPrivate::TGroupListPrivate(TGroupList &list)
    : q(&list), columns(new TGroupListColumns(&list)), groupFont(new TFont(&list)),
      groupCountFont(new TFont(&list)), lookUp(new TGroupListLookUp(&list)),
      previewSettings(new TPreviewSettings(columns, &list)), sortSettings(new TSortSettings(&list)),
      urlSettings(new TURLSettings(&list)),
      headerColor(list.palette().color(QPalette::Active, QPalette::Button)), headerColorTo(headerColor),
      geometry(list), header(nullptr)
{}

TGroupList::TGroupList(QWidget *parent)
    : QAbstractScrollArea(parent), d(std::make_unique<TGroupListPrivate>(*this))
{
    registerEvent(u"OnItemClick"_s, &OnItemClick);
    registerEvent(u"OnGroupClick"_s, &OnGroupClick);
    // The signals pass node handles under this name: queued connections and signal spies of a
    // program that never registered the list's classes find the type too.
    qRegisterMetaType<PGLItem>("PGLItem");

    d->groupFont->setStyle(TFont::fsBold);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
    // Under the frame, the frame's colour: at fractional device pixel ratios a device pixel
    // between the frame and the viewport is covered by neither and would show the page.
    framePalette.setColor(QPalette::Window, QColor(0xA0, 0xA0, 0xA0));
    setPalette(framePalette);
    setAutoFillBackground(true);
    setVerticalScrollBar(new GroupListScrollBar(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every pixel of the viewport is painted by the list itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    // The header sits above the viewport; the scroll bar starts below it, beside the rows.
    setViewportMargins(0, GroupListGeometry::HeaderHeight, 0, 0);
    auto *besideHeader = new QWidget(this);
    besideHeader->setFixedHeight(GroupListGeometry::HeaderHeight);
    addScrollBarWidget(besideHeader, Qt::AlignTop);
    d->header = new GroupListHeader(*this);
    layoutHeader();

    // Their fonts and widths make the cut texts: the kept layouts of the old ones go.
    connect(d->columns, &TGroupListColumns::changed, this, [this] {
        d->cutTexts.clear();
        invalidate(Columns);
    });
    connect(d->previewSettings, &TPreviewSettings::changed, this, [this] {
        d->cutTexts.clear();
        invalidate(Changes(Rows) | Columns);
    });
    connect(d->groupFont, &TFont::changed, this, [this] {
        d->geometry.invalidateFonts();
        invalidate();
    });
    connect(d->groupCountFont, &TFont::changed, this, [this] {
        d->geometry.invalidateFonts();
        invalidate();
    });
    connect(d->urlSettings, &TURLSettings::changed, this, [this] { invalidate(); });
}

TGroupList::~TGroupList()
{
    if (GroupListNotifier *notifier = d->notifier())
        notifier->listDestroyed();
}

// --- data ---

void TGroupListPrivate::checkNode(PGLItem node) const
{
    if (node && !nodes.isCurrent(node))
        throw ListError(u"Node used after Clear list"_s);
}

void TGroupListPrivate::checkGroup(const TListGroup *group) const
{
    if (group && !nodes.isCurrent(group->node()))
        throw ListError(u"Group used after Clear list"_s);
}

int TGroupListPrivate::checkBoxColumnOf(qsizetype index) const
{
    const TGroupListColumn *column = index + 1 < columns->count() ? columns->item(int(index) + 1) : nullptr;
    return column && column->columnType() == TGroupListColumn::ctCheckBox ? int(index) + 1 : -1;
}

namespace {
// How the done box of a row's text index is drawn now; no text is an empty box.
bool tickedText(PGLItem row, qsizetype index)
{
    return TGroupListColumn::isTicked(GroupListNodeStore::textOrEmpty(row, index).toString());
}
} // namespace

void TGroupListPrivate::replaceNodeText(PGLItem node, qsizetype index, QStringView text)
{
    const int checkColumn = node->isGroup ? -1 : checkBoxColumnOf(index);
    const bool wasTicked = checkColumn >= 0 && tickedText(node, index);
    nodes.replaceText(node, index, text);
    if (node->isGroup)
        return;
    rowTextWritten(node, index);
    if (checkColumn >= 0 && TGroupListColumn::isTicked(text) != wasTicked)
        Q_EMIT q->checkStateChanged(node, checkColumn, !wasTicked);
}

void TGroupListPrivate::setNodeTexts(PGLItem node, const QStringList &texts)
{
    if (node->isGroup) {
        nodes.setTexts(node, texts);
        return;
    }
    // The boxes whose reading the new texts change, told once all of them are written.
    QVarLengthArray<int, 4> flipped;
    for (int column = 1; column < columns->count(); ++column) {
        if (checkBoxColumnOf(column - 1) >= 0 &&
            tickedText(node, column - 1) != TGroupListColumn::isTicked(texts.value(column - 1)))
            flipped.append(column);
    }
    nodes.setTexts(node, texts);
    rowTextWritten(node, -1);
    for (int column : flipped)
        Q_EMIT q->checkStateChanged(node, column, tickedText(node, column - 1));
}

void TGroupListPrivate::rowTextWritten(PGLItem row, qsizetype index)
{
    lookupIndex.textWritten(row, index);
    sortKeys.textWritten(row, index);
    if (m_notifier)
        m_notifier->textWritten(row, index);
}

void TGroupList::clear()
{
    removeAll();
    Q_EMIT contentReset();
}

void TGroupList::removeAll()
{
    d->focused = nullptr;
    d->selected = nullptr;
#ifndef NDEBUG
    d->retiredGroups = std::move(d->groups);
    for (TListGroup *group : d->retiredGroups)
        group->m_rows = std::vector<PGLItem>();
#endif
    d->groups.clear();
    d->nodes.clear();
    d->shownRowCount = 0;
    // Both stay current while the list fills again, so the first key press or sort after a
    // refill does not read every row.
    d->lookupIndex.reset(d->sortColumn, {}, {0});
    d->sortKeys.clear();
    invalidate(Rows);
    accessibleReset();
}

void TGroupList::setContent(TGroupListContent &&content)
{
    TGroupListContentPrivate &taken = *content.d;
    removeAll();
    d->nodes.adopt(taken.nodes);
    d->groups = std::exchange(taken.groups, {});
    PGLItem firstRow = nullptr;
    int rowGroups = 0;
    for (const auto &group : d->groups) {
        group->m_list = this;
        d->shownRowCount += group->rowCount();
        if (group->rowCount() > 0) {
            ++rowGroups;
            if (!firstRow)
                firstRow = group->m_rows.front();
        }
    }
    // The keys were read as the rows came when content kept them for this column; otherwise the
    // next lookup reads them.
    if (taken.lookupIndex.isCurrentFor(d->sortColumn))
        d->lookupIndex = std::move(taken.lookupIndex);
    else
        d->lookupIndex.markStale();
    content.clear();
    if (!d->groups.empty())
        d->focused = d->groups.front()->node();
    invalidate(Rows);
    // As the fill would: one run when all rows are in one group, else a reset.
    if (d->notifier() && firstRow)
        d->rowsAdded(firstRow, d->shownRowCount, rowGroups > 1);
    Q_EMIT contentReset();
}

TListGroup *TGroupList::addGroup(const QString &caption)
{
    // Rows are added to the last group almost always: the one before is full now.
    // Groups of one list tend to be alike in size: the new one starts with room for as many rows
    // as the one before, so that filling many small groups does not grow each array step by step.
    size_t expectedRows = 0;
    if (!d->groups.empty()) {
        d->groups.back()->closeRows();
        expectedRows = std::min<size_t>(d->groups.back()->m_rows.size(), 4096);
    }
    PGLItem node = d->nodes.create();
    d->nodes.appendText(node, caption);
    TListGroup *group = d->groups.append(this, node);
    group->m_rows.reserve(expectedRows);
    const bool first = d->groups.size() == 1;
    if (first)
        d->focused = group->node();
    d->lookupIndex.groupAdded();
    d->sortKeys.groupAdded();
    invalidate(Rows);
    if (first)
        Q_EMIT currentChanged(group->node(), nullptr);
    return group;
}

bool TGroupListPrivate::isOwnGroup(const TListGroup *group) const
{
    checkGroup(group);
    return group && group->list() == q;
}

bool TGroupListPrivate::canAddTo(const TListGroup *group, const void *site) const
{
    if (isOwnGroup(group))
        return true;
    if (firstWarningFrom(site))
        qCWarning(lcZarvelList, "TGroupList::addRow: no group of this list; no row added");
    return false;
}

TGLTexts TGroupList::addRow(TListGroup *group)
{
    if (!d->canAddTo(group, ZARVEL_LIST_CALL_SITE))
        return TGLTexts(this, nullptr);
    // Room for one text per data column, so the caller's appends move no characters.
    return rowAdded(group, d->nodes.create(d->columns->count() - 1));
}

TGLTexts TGroupList::checkedAddRow(TListGroup *group)
{
    if (!d->isOwnGroup(group))
        throw ListError(u"Invalid group"_s);
    return rowAdded(group, d->nodes.create(d->columns->count() - 1));
}

TGLTexts TGroupList::addRow(TListGroup *group, std::span<const QStringView> texts)
{
    if (!d->canAddTo(group, ZARVEL_LIST_CALL_SITE))
        return TGLTexts(this, nullptr);
    TGLTexts added = rowAdded(group, d->nodes.create(texts));
    if (!texts.empty()) {
        d->lookupIndex.textWritten(added.m_node, -1);
        d->sortKeys.textWritten(added.m_node, -1);
    }
    return added;
}

TGLTexts TGroupList::rowAdded(TListGroup *group, PGLItem row)
{
    group->appendRow(row);
    if (group->isExpanded())
        ++d->shownRowCount;
    d->lookupIndex.rowAdded(row);
    d->sortKeys.rowAdded(row);
    invalidate(Rows);
    if (d->notifier())
        d->rowAdded(row);
    return TGLTexts(this, row);
}

int TGroupList::groupCount() const
{
    return int(d->groups.size());
}

TListGroup *TGroupListPrivate::groupAt(int index, const void *site) const
{
    if (index >= 0 && size_t(index) < groups.size())
        return groups[size_t(index)];
    if (firstWarningFrom(site))
        qCWarning(lcZarvelList, "TGroupList::groupAt(%d): index out of bounds, %d groups", index,
                  int(groups.size()));
    return nullptr;
}

const TListGroup *TGroupList::groupAt(int index) const
{
    return d->groupAt(index, ZARVEL_LIST_CALL_SITE);
}

TListGroup *TGroupList::groupAt(int index)
{
    return d->groupAt(index, ZARVEL_LIST_CALL_SITE);
}

const TListGroup *TGroupList::checkedGroupAt(int index) const
{
    if (index < 0 || index >= groupCount())
        throw ListError(u"Index out of bounds"_s);
    return d->groups[size_t(index)];
}

TListGroup *TGroupList::checkedGroupAt(int index)
{
    return const_cast<TListGroup *>(std::as_const(*this).checkedGroupAt(index));
}

TGLTexts TGroupListPrivate::nodeTexts(PGLItem node, const void *site) const
{
    checkNode(node);
    if (!node && firstWarningFrom(site))
        qCWarning(lcZarvelList, "TGroupList::nodeTexts: no node; the texts read as empty");
    return TGLTexts(q, node);
}

TGLTexts TGroupList::nodeTexts(PGLItem node)
{
    return d->nodeTexts(node, ZARVEL_LIST_CALL_SITE);
}

const TGLTexts TGroupList::nodeTexts(PGLItem node) const
{
    return d->nodeTexts(node, ZARVEL_LIST_CALL_SITE);
}

TGLTexts TGroupList::checkedNodeTexts(PGLItem node)
{
    d->checkNode(node);
    if (!node)
        throw ListError(u"Invalid node"_s);
    return TGLTexts(this, node);
}

const TGLTexts TGroupList::checkedNodeTexts(PGLItem node) const
{
    return const_cast<TGroupList *>(this)->checkedNodeTexts(node);
}

bool TGroupList::isGroup(PGLItem node) const
{
    d->checkNode(node);
    return node && node->isGroup;
}

const TListGroup *TGroupList::groupOfNode(PGLItem node) const
{
    d->checkNode(node);
    return node ? node->group : nullptr;
}

TListGroup *TGroupList::groupOfNode(PGLItem node)
{
    return const_cast<TListGroup *>(std::as_const(*this).groupOfNode(node));
}

// --- focus and selection ---

PGLItem TGroupList::focusedNode() const
{
    return d->focused;
}

void TGroupList::setFocusedNode(PGLItem node)
{
    d->checkNode(node);
    if (d->focused == node)
        return;
    const PGLItem previous = d->focused;
    d->focused = node;
    invalidate();
    accessibleFocusMoved();
    Q_EMIT currentChanged(node, previous);
}

PGLItem TGroupList::selectedNode() const
{
    return d->selected;
}

bool TGroupList::isSelected(PGLItem node) const
{
    return node && node == d->selected;
}

void TGroupList::selectNode(PGLItem node)
{
    d->checkNode(node);
    if (d->selected == node)
        return;
    const PGLItem previous = d->selected;
    d->selected = node;
    invalidate();
    accessibleSelectionMoved(previous);
    Q_EMIT selectionChanged();
}

void TGroupList::setGroupExpanded(TListGroup *group, bool expanded)
{
    d->checkGroup(group);
    if (!group || group->list() != this || group->m_expanded == expanded)
        return;
    group->m_expanded = expanded;
    const int delta = expanded ? group->rowCount() : -group->rowCount();
    d->shownRowCount += delta;
    d->geometry.groupRowsChanged(group->node()->index, delta);
    invalidate(RowsMoved);
    accessibleGroupToggled(group, group->rowCount());
    if (expanded)
        Q_EMIT this->expanded(group);
    else
        Q_EMIT collapsed(group);
}

void TGroupList::expand(TListGroup *group)
{
    setGroupExpanded(group, true);
}

void TGroupList::collapse(TListGroup *group)
{
    setGroupExpanded(group, false);
}

void TGroupList::expandAll()
{
    setAllExpanded(true);
}

void TGroupList::collapseAll()
{
    setAllExpanded(false);
}

void TGroupList::setAllExpanded(bool expanded)
{
    // One pass over the groups' flags and one count of the rows' places, then the notices: a
    // hundred thousand groups toggled one by one each paid for their own.
    qint64 delta = 0;
    std::vector<TListGroup *> toggled;
    const QMetaMethod signal =
        QMetaMethod::fromSignal(expanded ? &TGroupList::expanded : &TGroupList::collapsed);
    GroupListNotifier *notifier = d->listener();
    const bool tell = notifier || isSignalConnected(signal);
    for (TListGroup *group : d->groups) {
        if (group->m_expanded == expanded)
            continue;
        group->m_expanded = expanded;
        delta += group->rowCount();
        if (tell)
            toggled.push_back(group);
    }
    if (delta == 0 && toggled.empty())
        return;
    d->shownRowCount += int(expanded ? delta : -delta);
    d->geometry.invalidateRows();
    beginUpdate();
    invalidate(RowsMoved);
    for (TListGroup *group : toggled) {
        if (notifier)
            notifier->groupToggled(group, group->rowCount());
        if (expanded)
            Q_EMIT this->expanded(group);
        else
            Q_EMIT collapsed(group);
    }
    endUpdate();
}

int TGroupList::shownRowCount() const
{
    return d->shownRowCount;
}

// --- painting ---

void TGroupList::invalidate(Changes changes)
{
    if (changes & Rows)
        d->geometry.invalidateRows();
    if (changes & Columns) {
        d->geometry.invalidateColumns();
        accessibleReset();
    }
    if ((changes & (Rows | RowsMoved)) && !d->scrollBarPending) {
        d->scrollBarPending = true;
        // One scroll bar update per batch of changes: the scroll area answers every range
        // change with a queued call of its own, which a million added rows must not cause.
        if (!isUpdating())
            QMetaObject::invokeMethod(this, &TGroupList::applyPendingScrollBar, Qt::QueuedConnection);
    }
    if (!isUpdating()) {
        viewport()->update();
        d->header->update();
    }
}

void TGroupList::applyPendingScrollBar()
{
    if (d->scrollBarPending && !isUpdating())
        updateScrollBar();
}

void TGroupList::updateScrollBar()
{
    d->scrollBarPending = false;
    // The rows stay where they are unless the end of the content came above them; with a scaled
    // bar the same value may now stand for another position, so the position decides.
    const qint64 top = d->geometry.scrollTop();
    QScrollBar *bar = verticalScrollBar();
    {
        const QScopedValueRollback<bool> own(d->movingScrollBar, true);
        bar->setRange(0, d->geometry.scrollBarMaximum());
        bar->setPageStep(d->geometry.scrollBarPageStep());
        bar->setSingleStep(d->geometry.scrollBarSingleStep());
    }
    scrollToContentY(top);
}

void TGroupList::scrollToContentY(qint64 top)
{
    moveViewTo(top);
    const QScopedValueRollback<bool> own(d->movingScrollBar, true);
    verticalScrollBar()->setValue(d->geometry.barValueOfScrollTop(d->geometry.scrollTop()));
}

void TGroupList::moveViewTo(qint64 top)
{
    const qint64 before = d->geometry.scrollTop();
    d->geometry.setScrollTop(top);
    const qint64 dy = before - d->geometry.scrollTop();
    if (dy == 0)
        return;
    // Moves the pixels already drawn; only the strip scrolled in is painted.
    if (std::abs(dy) < viewport()->height())
        viewport()->scroll(0, int(dy));
    else
        viewport()->update();
}

void TGroupList::layoutHeader()
{
    const QRect area = contentsRect();
    d->header->setGeometry(area.left(), area.top(), area.width(), GroupListGeometry::HeaderHeight);
    d->header->raise();
}

void TGroupList::beginUpdate()
{
    ++d->updateCount;
}

void TGroupList::endUpdate()
{
    if (d->updateCount == 0 || --d->updateCount > 0)
        return;
    applyPendingScrollBar();
    d->header->repaint();
    viewport()->repaint();
}

bool TGroupList::isUpdating() const
{
    return d->updateCount > 0;
}

void TGroupList::refresh()
{
    if (isUpdating())
        return;
    d->header->repaint();
    viewport()->repaint();
}

int TGroupList::paintedRowCount() const
{
    return d->paintedRowCount;
}

const QWidget *TGroupList::header() const
{
    return d->header;
}

QWidget *TGroupList::header()
{
    return d->header;
}

bool TGroupList::event(QEvent *event)
{
    // The frame is a one-pixel plain box in the colour the background is filled with, so the
    // fill has drawn it already and the style need not be asked on every frame. A corner
    // between two scroll bars is still the scroll area's to paint.
    if (event->type() == QEvent::Paint && frameStyle() == (QFrame::Box | QFrame::Plain) &&
        autoFillBackground() && palette().color(QPalette::WindowText) == palette().color(QPalette::Window) &&
        !(horizontalScrollBar()->isVisible() && verticalScrollBar()->isVisible()))
        return true;
    return QAbstractScrollArea::event(event);
}

void TGroupList::paintEvent(QPaintEvent *event)
{
    applyPendingScrollBar();
    QPainter painter(viewport());
    d->paintedRowCount = GroupListPainter(*this, painter).paint(event->rect());
}

void TGroupList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutHeader();
    updateScrollBar();
}

void TGroupList::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        d->geometry.invalidateFonts();
        d->cutTexts.clear();
        invalidate();
    }
}

void TGroupList::scrollContentsBy(int, int)
{
    // The scroll bar moved by itself (thumb, arrows, wheel, a caller's setValue): the rows follow
    // its value. The list's own moves place the rows exactly and only bring the thumb along.
    if (d->movingScrollBar)
        return;
    moveViewTo(d->geometry.scrollTopOfBarValue(verticalScrollBar()->value()));
}

void TGroupList::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    accessibleFocusMoved();
}

void TGroupList::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- settings ---

const TGroupListColumns *TGroupList::columns() const
{
    return d->columns;
}

TGroupListColumns *TGroupList::columns()
{
    return d->columns;
}

TGroupList::TGroupColumnDisplay TGroupList::groupColumnDisplay() const
{
    return d->groupColumnDisplay;
}

void TGroupList::setGroupColumnDisplay(TGroupColumnDisplay display)
{
    if (d->groupColumnDisplay == display)
        return;
    d->groupColumnDisplay = display;
    invalidate(Columns);
}

int TGroupList::groupItemHeight() const
{
    return d->groupItemHeight;
}

void TGroupList::setGroupItemHeight(int height)
{
    height = std::clamp(height, MinRowHeight, MaxRowHeight);
    if (d->groupItemHeight == height)
        return;
    d->groupItemHeight = height;
    invalidate(Rows);
}

int TGroupList::itemHeight() const
{
    return d->itemHeight;
}

void TGroupList::setItemHeight(int height)
{
    height = std::clamp(height, MinRowHeight, MaxRowHeight);
    if (d->itemHeight == height)
        return;
    d->itemHeight = height;
    invalidate(Rows);
}

bool TGroupList::groupShowCount() const
{
    return d->groupShowCount;
}

void TGroupList::setGroupShowCount(bool on)
{
    if (d->groupShowCount == on)
        return;
    d->groupShowCount = on;
    invalidate();
}

const TFont *TGroupList::groupFont() const
{
    return d->groupFont;
}

TFont *TGroupList::groupFont()
{
    return d->groupFont;
}

const TFont *TGroupList::groupCountFont() const
{
    return d->groupCountFont;
}

TFont *TGroupList::groupCountFont()
{
    return d->groupCountFont;
}

bool TGroupList::hideSelection() const
{
    return d->hideSelection;
}

void TGroupList::setHideSelection(bool on)
{
    if (d->hideSelection == on)
        return;
    d->hideSelection = on;
    invalidate();
}

TGroupList::TSelectionOptions TGroupList::selectionOptions() const
{
    return d->selectionOptions;
}

void TGroupList::setSelectionOptions(TSelectionOptions options)
{
    d->selectionOptions = options;
}

bool TGroupList::showNodes() const
{
    return d->showNodes;
}

void TGroupList::setShowNodes(bool on)
{
    if (d->showNodes == on)
        return;
    d->showNodes = on;
    invalidate();
}

const TGroupListLookUp *TGroupList::lookUp() const
{
    return d->lookUp;
}

TGroupListLookUp *TGroupList::lookUp()
{
    return d->lookUp;
}

const TPreviewSettings *TGroupList::previewSettings() const
{
    return d->previewSettings;
}

TPreviewSettings *TGroupList::previewSettings()
{
    return d->previewSettings;
}

const TSortSettings *TGroupList::sortSettings() const
{
    return d->sortSettings;
}

TSortSettings *TGroupList::sortSettings()
{
    return d->sortSettings;
}

const TURLSettings *TGroupList::urlSettings() const
{
    return d->urlSettings;
}

TURLSettings *TGroupList::urlSettings()
{
    return d->urlSettings;
}

QColor TGroupList::color() const
{
    return d->color;
}

void TGroupList::setColor(const QColor &color)
{
    if (d->color == color)
        return;
    d->color = color;
    invalidate();
}

bool TGroupList::doubleBuffered() const
{
    return d->doubleBuffered;
}

void TGroupList::setDoubleBuffered(bool on)
{
    d->doubleBuffered = on;
}

QColor TGroupList::headerColor() const
{
    return d->headerColor;
}

QColor TGroupList::headerColorTo() const
{
    return d->headerColorTo;
}

void TGroupList::applyFormStyle(const QString &style)
{
    const QColor buttonFace = palette().color(QPalette::Active, QPalette::Button);
    if (style == u"tsOlive"_s) {
        d->headerColor = Qt::white;
        d->headerColorTo = buttonFace;
    } else {
        d->headerColor = buttonFace;
        d->headerColorTo = buttonFace;
    }
    invalidate();
}
