#include <zarvel/list/tgrouplist.h>

#include "grouplisteditor_p.h"
#include "grouplistheader_p.h"
#include "grouplistpainter_p.h"
#include "grouplistscrollbar_p.h"
#include "listlogging_p.h"
#include "tgrouplist_p.h"
#include "tgrouplistcontent_p.h"
#include <zarvel/appearance/colors.h>
#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplistcontent.h>

#include <QMetaEnum>
#include <QMetaMethod>
#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Zarvel {

using namespace Qt::StringLiterals;

TGroupListPrivate::TGroupListPrivate(TGroupList &list)
    : q(&list), columns(new TGroupListColumns(&list)), groupFont(new TFont(&list)),
      groupCountFont(new TFont(&list)), lookUp(new TGroupListLookUp(&list)),
      previewSettings(new TPreviewSettings(columns, &list)), sortSettings(new TSortSettings(&list)),
      urlSettings(new TURLSettings(&list)), headerColor(fixedSystemColor(QPalette::Button)),
      headerColorTo(headerColor), geometry(list), header(nullptr)
{
    showStore(nullptr);
}

TGroupListPrivate::~TGroupListPrivate()
{
    store->removeObserver(this);
}

void TGroupListPrivate::showStore(std::shared_ptr<GroupListStore> shown)
{
    if (store) {
        store->removeObserver(this);
#ifndef NDEBUG
        // Kept, cleared, for one more swap: a handle of it is then named as one from before
        // Clear list. One that another list still shows stays as it is; an empty one has no
        // handle out to name.
        if (store.use_count() == 1 && store->groupCount() > 0) {
            retiredStore = std::move(store);
            retiredStore->clear();
        }
#endif
    }
    store = shown ? std::move(shown) : std::make_shared<GroupListStore>();
    store->addObserver(this);
    geometry.setStore(store.get());
    focused = store->groupCount() > 0 ? store->group(0)->node() : nullptr;
    selected = nullptr;
    m_departure = {};
}

namespace {
constexpr QRgb OwnFrameColor = 0xA0A0A0;

// The 1-px frame's colour, also under it: at fractional device pixel ratios a device pixel
// between the frame and the viewport is covered by neither and would show the page.
void setFrameColor(TGroupList &list, const QColor &color)
{
    QPalette p = list.palette();
    if (p.isBrushSet(QPalette::Active, QPalette::WindowText) && p.color(QPalette::WindowText) == color &&
        p.color(QPalette::Window) == color)
        return;
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Window, color);
    list.setPalette(p);
}
} // namespace

TGroupList::TGroupList(QWidget *parent)
    : QAbstractScrollArea(parent), d(std::make_unique<TGroupListPrivate>(*this))
{
    registerEvent(u"OnItemClick"_s, &OnItemClick);
    registerEvent(u"OnGroupClick"_s, &OnGroupClick);
    // The signals pass node handles under these names: queued connections and signal spies of a
    // program that never registered the list's classes find the type too, by either spelling.
    qRegisterMetaType<PGLItem>("Zarvel::PGLItem");
    qRegisterMetaType<PGLItem>("PGLItem");

    d->groupFont->setStyle(TFont::fsBold);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFrameColor(*this, OwnFrameColor);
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
    d->layoutHeader();

    // Their fonts and widths make the cut texts: the kept layouts of the old ones go.
    connect(d->columns, &TGroupListColumns::changed, this, [this] {
        d->cutTexts.clear();
        d->invalidate(TGroupListPrivate::Columns);
    });
    connect(d->previewSettings, &TPreviewSettings::changed, this, [this] {
        d->cutTexts.clear();
        d->invalidate(TGroupListPrivate::Changes(TGroupListPrivate::Rows) | TGroupListPrivate::Columns);
        Q_EMIT previewSettingsChanged();
    });
    connect(d->groupFont, &TFont::changed, this, [this] {
        d->geometry.invalidateFonts();
        d->invalidate();
    });
    connect(d->groupCountFont, &TFont::changed, this, [this] {
        d->geometry.invalidateFonts();
        d->invalidate();
    });
    connect(d->urlSettings, &TURLSettings::changed, this, [this] { d->invalidate(); });
}

TGroupList::~TGroupList()
{
    delete d->cellEditing; // an open editor goes while the list it edits is whole
    if (GroupListNotifier *notifier = d->notifier())
        notifier->listDestroyed();
}

// --- data ---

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

// --- what the store tells ---

void TGroupListPrivate::storeReset()
{
    focused = nullptr;
    selected = nullptr;
    m_departure = {};
    invalidate(Rows);
    accessibleReset();
    Q_EMIT q->contentReset();
}

void TGroupListPrivate::groupInserted(TListGroup *group)
{
    invalidate(Rows);
    // The first group of an empty list becomes the focused node.
    if (store->groupCount() == 1) {
        focused = group->node();
        Q_EMIT q->currentChanged(focused, nullptr);
    }
}

void TGroupListPrivate::rowAppended(PGLItem row)
{
    invalidate(Rows);
    if (m_notifier)
        rowAdded(row);
}

void TGroupListPrivate::nodeRemoving(PGLItem node, PGLItem successor)
{
    if (focused == node) {
        focused = successor;
        m_departure.focusMoved = true;
    }
    if (selected == node) {
        selected = nullptr;
        m_departure.selectionCleared = true;
    }
}

void TGroupListPrivate::layoutChanged()
{
    invalidate(Rows);
    accessibleReset();
    // The node focused before is gone: no handle of it is handed out.
    const Departure departure = std::exchange(m_departure, {});
    if (departure.focusMoved) {
        accessibleFocusMoved();
        Q_EMIT q->currentChanged(focused, nullptr);
    }
    if (departure.selectionCleared) {
        accessibleSelectionMoved(nullptr);
        Q_EMIT q->selectionChanged();
    }
}

void TGroupListPrivate::textChanging(PGLItem node, qsizetype index)
{
    m_boxesBefore.clear();
    if (node->isGroup)
        return;
    const qsizetype first = index < 0 ? 0 : index;
    const qsizetype last = index < 0 ? qsizetype(columns->count()) - 2 : index;
    for (qsizetype i = first; i <= last; ++i) {
        const int column = checkBoxColumnOf(i);
        if (column >= 0)
            m_boxesBefore.append({column, tickedText(node, i)});
    }
}

void TGroupListPrivate::textChanged(PGLItem node, qsizetype index)
{
    if (node->isGroup)
        return;
    if (m_notifier)
        m_notifier->textWritten(node, index);
    // Another list that shows the store may have written it.
    if (!q->isUpdating())
        q->viewport()->update(geometry.rowOf(node).rect);
    // Only the boxes whose reading the write changed are told, once all texts are written.
    const QVarLengthArray<Box, 4> boxes = std::exchange(m_boxesBefore, {});
    for (const Box &box : boxes) {
        const bool ticked = tickedText(node, box.column - 1);
        if (ticked != box.ticked)
            Q_EMIT q->checkStateChanged(node, box.column, ticked);
    }
}

void TGroupListPrivate::groupToggled(TListGroup *group)
{
    const int delta = group->isExpanded() ? group->rowCount() : -group->rowCount();
    geometry.groupRowsChanged(group->node()->index, delta);
    invalidate(RowsMoved);
    accessibleGroupToggled(group, group->rowCount());
    if (group->isExpanded())
        Q_EMIT q->expanded(group);
    else
        Q_EMIT q->collapsed(group);
}

void TGroupListPrivate::groupsToggled(const std::vector<TListGroup *> &groups)
{
    // The rows' places counted again once, and one repaint, for any number of groups; a signal
    // nobody hears is not raised a hundred thousand times.
    geometry.invalidateRows();
    q->beginUpdate();
    invalidate(RowsMoved);
    const bool expanded = groups.front()->isExpanded();
    const bool tell = q->isSignalConnected(
        QMetaMethod::fromSignal(expanded ? &TGroupList::expanded : &TGroupList::collapsed));
    for (TListGroup *group : groups) {
        accessibleGroupToggled(group, group->rowCount());
        if (!tell)
            continue;
        if (expanded)
            Q_EMIT q->expanded(group);
        else
            Q_EMIT q->collapsed(group);
    }
    q->endUpdate();
}

void TGroupListPrivate::sorted(int column, Qt::SortOrder order, bool indicatorMoved)
{
    invalidate();
    accessibleReset();
    scrollIntoView(focused);
    if (indicatorMoved)
        Q_EMIT q->sortIndicatorChanged(column, order);
}

void TGroupListPrivate::swapStore(std::shared_ptr<GroupListStore> shown)
{
    // Told as Clear list and a fill would tell it: assistive tools hear of the empty list first.
    showStore(nullptr);
    invalidate(Rows);
    accessibleReset();
    showStore(std::move(shown));
    // As the fill would: one run when all shown rows are in one group, else a reset.
    if (m_notifier) {
        PGLItem firstRow = nullptr;
        int rowGroups = 0;
        bool collapsed = false;
        for (const TListGroup *group : store->groups()) {
            collapsed = collapsed || !group->isExpanded();
            if (group->rowCount() > 0) {
                ++rowGroups;
                if (!firstRow)
                    firstRow = group->rowAt(0);
            }
        }
        if (firstRow)
            rowsAdded(firstRow, store->shownRowCount(), rowGroups > 1 || collapsed);
    }
    Q_EMIT q->contentReset();
}

// --- the list's data, all in its store ---

void TGroupList::clear()
{
    d->store->clear();
}

void TGroupList::setContent(TGroupListContent &&content)
{
    std::shared_ptr<GroupListStore> taken = std::move(content.d->store);
    content.clear();
    taken->takeSortIndicator(sortColumn(), sortOrder());
    d->swapStore(std::move(taken));
}

void TGroupList::showContentOf(TGroupList *other)
{
    if (!other || other->d->store == d->store)
        return;
    d->swapStore(other->d->store);
}

bool TGroupList::sharesContentWith(const TGroupList *other) const
{
    return other && other->d->store == d->store;
}

TListGroup *TGroupList::addGroup(const QString &caption)
{
    return d->store->appendGroup(caption);
}

bool TGroupListPrivate::holdsNode(PGLItem node) const
{
    return node == focused || node == selected || (cellEditing && cellEditing->row() == node);
}

void TGroupListPrivate::trimPlaces()
{
    const auto [first, last] = geometry.rowsInView();
    const qsizetype keep = std::max(MinHeldPlaces, 4 * qsizetype(std::max(0, last - first + 1)));
    if (store->heldPlaceCount() > 2 * keep)
        store->trimPlaces(keep);
}

bool TGroupListPrivate::canAddTo(const TListGroup *group, const void *site) const
{
    if (isOwnGroup(group) && !GroupListStore::holdsPlaces(group))
        return true;
    if (firstWarningFrom(site)) {
        if (group && isOwnGroup(group))
            qCWarning(lcZarvelList,
                      "TGroupList::addRow: a group of places has its rows from its source; no row added");
        else
            qCWarning(lcZarvelList, "TGroupList::addRow: no group of this list; no row added");
    }
    return false;
}

TGLTexts TGroupList::addRow(TListGroup *group)
{
    if (!d->canAddTo(group, ZARVEL_LIST_CALL_SITE))
        return d->store->textsOf(nullptr);
    // Room for one text per data column, so the caller's appends move no characters.
    return d->store->textsOf(d->store->appendRow(group, d->columns->count() - 1));
}

TGLTexts TGroupList::checkedAddRow(TListGroup *group)
{
    if (!d->isOwnGroup(group))
        throw ListError(u"Invalid group"_s);
    return d->store->textsOf(d->store->appendRow(group, d->columns->count() - 1));
}

TGLTexts TGroupList::addRow(TListGroup *group, std::span<const QStringView> texts)
{
    if (!d->canAddTo(group, ZARVEL_LIST_CALL_SITE))
        return d->store->textsOf(nullptr);
    return d->store->textsOf(d->store->appendRow(group, texts));
}

int TGroupList::groupCount() const
{
    return d->store->groupCount();
}

TListGroup *TGroupListPrivate::groupAt(int index, const void *site) const
{
    if (index >= 0 && index < store->groupCount())
        return store->group(size_t(index));
    if (firstWarningFrom(site))
        qCWarning(lcZarvelList, "TGroupList::groupAt(%d): index out of bounds, %d groups", index,
                  store->groupCount());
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
    return d->store->group(size_t(index));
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
    return store->textsOf(node);
}

TGLTexts TGroupList::nodeTexts(PGLItem node)
{
    return d->nodeTexts(node, ZARVEL_LIST_CALL_SITE);
}

TGLConstTexts TGroupList::nodeTexts(PGLItem node) const
{
    return d->nodeTexts(node, ZARVEL_LIST_CALL_SITE);
}

TGLTexts TGroupList::checkedNodeTexts(PGLItem node)
{
    d->checkNode(node);
    if (!node)
        throw ListError(u"Invalid node"_s);
    return d->store->textsOf(node);
}

TGLConstTexts TGroupList::checkedNodeTexts(PGLItem node) const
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
    d->invalidate();
    d->accessibleFocusMoved();
    Q_EMIT currentChanged(node, previous);
}

PGLItem TGroupList::selectedNode() const
{
    return d->selected;
}

bool TGroupList::isSelected(PGLItem node) const
{
    // Without the null test, a null node would count as selected whenever nothing is.
    return node && node == d->selected;
}

void TGroupList::selectNode(PGLItem node)
{
    d->checkNode(node);
    if (d->selected == node)
        return;
    const PGLItem previous = d->selected;
    d->selected = node;
    d->invalidate();
    d->accessibleSelectionMoved(previous);
    Q_EMIT selectionChanged();
}

void TGroupList::setGroupExpanded(TListGroup *group, bool expanded)
{
    // Every list that shows the store hears of it (TGroupListPrivate::groupToggled).
    d->store->setExpanded(group, expanded);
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
    // Every list that shows the store hears of it at once (TGroupListPrivate::groupsToggled).
    d->store->setAllExpanded(true);
}

void TGroupList::collapseAll()
{
    d->store->setAllExpanded(false);
}

int TGroupList::shownRowCount() const
{
    return d->store->shownRowCount();
}

// --- painting ---

void TGroupListPrivate::invalidate(Changes changes)
{
    if (changes & Rows)
        geometry.invalidateRows();
    if (changes & Columns) {
        geometry.invalidateColumns();
        accessibleReset();
    }
    if ((changes & (Rows | RowsMoved)) && !scrollBarPending) {
        scrollBarPending = true;
        // One scroll bar update per batch of changes: the scroll area answers every range
        // change with a queued call of its own, which a million added rows must not cause.
        if (!q->isUpdating())
            QMetaObject::invokeMethod(
                q, [list = q] { get(list)->applyPendingScrollBar(); }, Qt::QueuedConnection);
    }
    if (!q->isUpdating()) {
        q->viewport()->update();
        header->update();
    }
}

void TGroupListPrivate::applyPendingScrollBar()
{
    if (scrollBarPending && !q->isUpdating())
        updateScrollBar();
}

void TGroupListPrivate::updateScrollBar()
{
    scrollBarPending = false;
    // The rows stay where they are unless the end of the content came above them; with a scaled
    // bar the same value may now stand for another position, so the position decides.
    const qint64 top = geometry.scrollTop();
    QScrollBar *bar = q->verticalScrollBar();
    {
        const QScopedValueRollback<bool> own(movingScrollBar, true);
        bar->setRange(0, geometry.scrollBarMaximum());
        bar->setPageStep(geometry.scrollBarPageStep());
        bar->setSingleStep(geometry.scrollBarSingleStep());
    }
    scrollToContentY(top);
}

void TGroupListPrivate::scrollToContentY(qint64 top)
{
    moveViewTo(top);
    const QScopedValueRollback<bool> own(movingScrollBar, true);
    q->verticalScrollBar()->setValue(geometry.barValueOfScrollTop(geometry.scrollTop()));
}

void TGroupListPrivate::moveViewTo(qint64 top)
{
    const qint64 before = geometry.scrollTop();
    geometry.setScrollTop(top);
    const qint64 dy = before - geometry.scrollTop();
    if (dy == 0)
        return;
    // Moves the pixels already drawn; only the strip scrolled in is painted.
    QWidget *viewport = q->viewport();
    if (std::abs(dy) < viewport->height())
        viewport->scroll(0, int(dy));
    else
        viewport->update();
}

void TGroupListPrivate::layoutHeader()
{
    const QRect area = q->contentsRect();
    header->setGeometry(area.left(), area.top(), area.width(), GroupListGeometry::HeaderHeight);
    header->raise();
}

void TGroupList::beginUpdate()
{
    ++d->updateCount;
}

void TGroupList::endUpdate()
{
    if (d->updateCount == 0 || --d->updateCount > 0)
        return;
    d->applyPendingScrollBar();
    d->header->repaint();
    viewport()->repaint();
}

bool TGroupList::isUpdating() const
{
    return d->updateCount > 0;
}

void TGroupList::refresh()
{
    // Nothing needs remembering: the outermost endUpdate() repaints everything anyway.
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
    d->applyPendingScrollBar();
    if (d->store->heldPlaceCount() > 0)
        d->trimPlaces();
    QPainter painter(viewport());
    d->paintedRowCount = GroupListPainter(*this, painter).paint(event->rect());
}

void TGroupList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    d->layoutHeader();
    d->updateScrollBar();
}

void TGroupList::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // The constructor sets the frame's palette before the header is made.
    if (!d->header)
        return;
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        d->geometry.invalidateFonts();
        d->cutTexts.clear();
        d->invalidate(TGroupListPrivate::Rows);
        break;
    case QEvent::PaletteChange:
        // Following the palette, the frame takes its Mid, which the palette's parent gives.
        if (d->followPalette)
            setFrameColor(*this, palette().color(QPalette::Mid));
        d->invalidate();
        break;
    case QEvent::LayoutDirectionChange:
        d->invalidate();
        break;
    default:
        break;
    }
}

void TGroupList::scrollContentsBy(int, int)
{
    // The scroll bar moved by itself (thumb, arrows, wheel, a caller's setValue): the rows follow
    // its value. The list's own moves place the rows exactly and only bring the thumb along.
    if (d->movingScrollBar)
        return;
    d->moveViewTo(d->geometry.scrollTopOfBarValue(verticalScrollBar()->value()));
}

void TGroupList::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    d->accessibleFocusMoved();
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
    d->invalidate(TGroupListPrivate::Columns);
    Q_EMIT groupColumnDisplayChanged(display);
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
    d->invalidate(TGroupListPrivate::Rows);
    Q_EMIT groupItemHeightChanged(height);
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
    d->invalidate(TGroupListPrivate::Rows);
    Q_EMIT itemHeightChanged(height);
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
    d->invalidate();
    Q_EMIT groupShowCountChanged(on);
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
    d->invalidate();
    Q_EMIT hideSelectionChanged(on);
}

TGroupList::TSelectionOptions TGroupList::selectionOptions() const
{
    return d->selectionOptions;
}

void TGroupList::setSelectionOptions(TSelectionOptions options)
{
    if (d->selectionOptions == options)
        return;
    d->selectionOptions = options;
    Q_EMIT selectionOptionsChanged(options);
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
    d->invalidate();
    Q_EMIT showNodesChanged(on);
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
    d->invalidate();
    Q_EMIT colorChanged(color);
}

bool TGroupList::doubleBuffered() const
{
    return d->doubleBuffered;
}

void TGroupList::setDoubleBuffered(bool on)
{
    if (d->doubleBuffered == on)
        return;
    d->doubleBuffered = on;
    Q_EMIT doubleBufferedChanged(on);
}

QStringList TGroupList::columnLayout() const
{
    QStringList layout;
    const QMetaEnum types = QMetaEnum::fromType<TGroupListColumn::TColumnType>();
    for (int c = 1; c < d->columns->count(); ++c) {
        const TGroupListColumn *column = d->columns->item(c);
        layout << u"%1;%2;%3"_s.arg(column->caption())
                      .arg(column->width())
                      .arg(QLatin1StringView(types.valueToKey(column->columnType())));
    }
    return layout;
}

void TGroupList::setColumnLayout(const QStringList &layout)
{
    const QStringList before = columnLayout();
    beginUpdate();
    if (d->columns->count() == 0)
        d->columns->append();
    const QMetaEnum types = QMetaEnum::fromType<TGroupListColumn::TColumnType>();
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const int c = int(i) + 1;
        TGroupListColumn *column = c < d->columns->count() ? d->columns->item(c) : d->columns->append();
        // The caption is what stands before the last two fields, so it may hold a ';' itself.
        QStringList parts = layout.at(i).split(u';');
        const QString type = parts.size() >= 3 ? parts.takeLast().trimmed() : QString();
        const QString width = parts.size() >= 2 ? parts.takeLast().trimmed() : QString();
        column->setCaption(parts.join(u';'));
        bool ok = false;
        const int w = width.toInt(&ok);
        if (ok && w >= 0)
            column->setWidth(w);
        const int t = types.keyToValue(type.toLatin1().constData(), &ok);
        if (ok)
            column->setColumnType(TGroupListColumn::TColumnType(t));
    }
    d->columns->truncate(int(layout.size()) + 1);
    if (d->store->sortColumn() >= d->columns->count())
        d->store->takeSortIndicator(-1, d->store->sortOrder());
    endUpdate();
    // A text written as the layout reads it back is no change.
    if (columnLayout() != before)
        Q_EMIT columnLayoutChanged();
}

bool TGroupList::previewActive() const
{
    return d->previewSettings->active();
}

void TGroupList::setPreviewActive(bool on)
{
    d->previewSettings->setActive(on);
}

int TGroupList::previewColumn() const
{
    return d->previewSettings->column();
}

void TGroupList::setPreviewColumn(int column)
{
    d->previewSettings->setColumn(column);
}

int TGroupList::previewHeight() const
{
    return d->previewSettings->height();
}

void TGroupList::setPreviewHeight(int height)
{
    d->previewSettings->setHeight(height);
}

bool TGroupList::followPalette() const
{
    return d->followPalette;
}

void TGroupList::setFollowPalette(bool on)
{
    if (d->followPalette == on)
        return;
    d->followPalette = on;
    setFrameColor(*this, on ? palette().color(QPalette::Mid) : QColor(OwnFrameColor));
    Q_EMIT followPaletteChanged(on);
    // The fonts change with the colours: the group row's measures and the kept cut texts go.
    d->geometry.invalidateFonts();
    d->cutTexts.clear();
    d->invalidate(TGroupListPrivate::Rows);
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
    const QColor buttonFace = fixedSystemColor(QPalette::Button);
    if (style == u"tsOlive"_s) {
        d->headerColor = Qt::white;
        d->headerColorTo = buttonFace;
    } else {
        d->headerColor = buttonFace;
        d->headerColorTo = buttonFace;
    }
    d->invalidate();
}

} // namespace Zarvel
