#include "tgrouplist.h"

#include "grouplistpainter.h"
#include "listerror.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;

TGroupList::TGroupList(QWidget *parent)
    : QAbstractScrollArea(parent), m_columns(new TGroupListColumns(this)), m_groupFont(new TFont(this)),
      m_groupCountFont(new TFont(this)), m_lookUp(new TGroupListLookUp(this)),
      m_previewSettings(new TPreviewSettings(m_columns, this)), m_sortSettings(new TSortSettings(this)),
      m_urlSettings(new TURLSettings(this)),
      m_headerColor(palette().color(QPalette::Active, QPalette::Button)), m_headerColorTo(m_headerColor),
      m_geometry(*this)
{
    registerEvent(u"OnItemClick"_s, &OnItemClick);
    registerEvent(u"OnGroupClick"_s, &OnGroupClick);

    m_groupFont->setStyle(TFont::fsBold);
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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every pixel of the viewport is painted by the list itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    connect(m_columns, &TGroupListColumns::changed, this, [this] { changed(false, true); });
    connect(m_previewSettings, &TPreviewSettings::changed, this, [this] { changed(true, true); });
    connect(m_groupFont, &TFont::changed, this, [this] { changed(); });
    connect(m_groupCountFont, &TFont::changed, this, [this] { changed(); });
    connect(m_urlSettings, &TURLSettings::changed, this, [this] { changed(); });
}

TGroupList::~TGroupList() = default;

// --- data ---

void TGroupList::clear()
{
    m_focused = nullptr;
    m_selected = nullptr;
    m_groups.clear();
    m_shownRowCount = 0;
    changed(true);
}

TListGroup *TGroupList::addGroup(const QString &caption)
{
    m_groups.push_back(std::unique_ptr<TListGroup>(new TListGroup(this, groupCount(), caption)));
    TListGroup *group = m_groups.back().get();
    if (m_groups.size() == 1)
        m_focused = group->node();
    changed(true);
    return group;
}

QStringList &TGroupList::addRow(TListGroup *group)
{
    if (!group || group->list() != this)
        throw ListError(u"Invalid group"_s);
    PGLItem row = group->appendRow();
    // Room for one text per data column, so the caller's appends do not reallocate.
    row->texts.reserve(std::max(m_columns->count() - 1, 0));
    if (group->isExpanded())
        ++m_shownRowCount;
    changed(true);
    return row->texts;
}

TListGroup *TGroupList::groupAt(int index) const
{
    if (index < 0 || index >= groupCount())
        throw ListError(u"Index out of bounds"_s);
    return m_groups[size_t(index)].get();
}

QStringList &TGroupList::nodeTexts(PGLItem node)
{
    if (!node)
        throw ListError(u"Invalid node"_s);
    return node->texts;
}

// --- focus and selection ---

void TGroupList::setFocusedNode(PGLItem node)
{
    if (m_focused == node)
        return;
    m_focused = node;
    changed();
}

void TGroupList::selectNode(PGLItem node)
{
    if (m_selected == node)
        return;
    m_selected = node;
    changed();
}

void TGroupList::setGroupExpanded(TListGroup *group, bool expanded)
{
    if (!group || group->list() != this || group->m_expanded == expanded)
        return;
    group->m_expanded = expanded;
    m_shownRowCount += expanded ? group->rowCount() : -group->rowCount();
    changed(true);
}

// --- painting ---

void TGroupList::changed(bool rowsChanged, bool columnsChanged)
{
    if (rowsChanged)
        m_geometry.invalidateRows();
    if (columnsChanged)
        m_geometry.invalidateColumns();
    if (rowsChanged && !m_scrollBarPending) {
        m_scrollBarPending = true;
        // One scroll bar update per batch of changes: the scroll area answers every range
        // change with a queued call of its own, which a million added rows must not cause.
        if (!isUpdating())
            QMetaObject::invokeMethod(this, &TGroupList::applyPendingScrollBar, Qt::QueuedConnection);
    }
    if (!isUpdating())
        viewport()->update();
}

void TGroupList::applyPendingScrollBar()
{
    if (m_scrollBarPending && !isUpdating())
        updateScrollBar();
}

void TGroupList::updateScrollBar()
{
    m_scrollBarPending = false;
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, m_geometry.scrollRange());
    bar->setPageStep(m_geometry.rowArea().height());
    bar->setSingleStep(m_geometry.cellHeight());
}

void TGroupList::beginUpdate()
{
    ++m_updateCount;
}

void TGroupList::endUpdate()
{
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    applyPendingScrollBar();
    viewport()->repaint();
}

void TGroupList::refresh()
{
    if (isUpdating())
        return;
    viewport()->repaint();
}

void TGroupList::setSortIndicator(int column, Qt::SortOrder order)
{
    if (m_sortColumn == column && m_sortOrder == order)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    changed();
}

void TGroupList::paintEvent(QPaintEvent *event)
{
    applyPendingScrollBar();
    QPainter painter(viewport());
    m_paintedRowCount = GroupListPainter(*this, painter).paint(event->rect());
}

void TGroupList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void TGroupList::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TGroupList::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TGroupList::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- settings ---

void TGroupList::setGroupColumnDisplay(TGroupColumnDisplay display)
{
    if (m_groupColumnDisplay == display)
        return;
    m_groupColumnDisplay = display;
    changed(false, true);
}

void TGroupList::setGroupItemHeight(int height)
{
    if (m_groupItemHeight == height)
        return;
    m_groupItemHeight = height;
    changed(true);
}

void TGroupList::setItemHeight(int height)
{
    if (m_itemHeight == height)
        return;
    m_itemHeight = height;
    changed(true);
}

void TGroupList::setGroupShowCount(bool on)
{
    if (m_groupShowCount == on)
        return;
    m_groupShowCount = on;
    changed();
}

void TGroupList::setHideSelection(bool on)
{
    if (m_hideSelection == on)
        return;
    m_hideSelection = on;
    changed();
}

void TGroupList::setShowNodes(bool on)
{
    if (m_showNodes == on)
        return;
    m_showNodes = on;
    changed();
}

void TGroupList::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    changed();
}

void TGroupList::applyFormStyle(const QString &style)
{
    const QColor buttonFace = palette().color(QPalette::Active, QPalette::Button);
    if (style == u"tsOlive"_s) {
        m_headerColor = Qt::white;
        m_headerColorTo = buttonFace;
    } else {
        m_headerColor = buttonFace;
        m_headerColorTo = buttonFace;
    }
    changed();
}
