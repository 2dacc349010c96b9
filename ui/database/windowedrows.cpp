#include "windowedrows.h"

#include "columnorder.h"

#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QMetaObject>
#include <QStringList>

#include <algorithm>
#include <limits>

using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TListGroup;

WindowedRows::WindowedRows(std::unique_ptr<RowSource> source, QObject *parent)
    : QObject(parent), m_window(std::move(source))
{
    connect(&m_window, &RowWindow::groupsReady, this, &WindowedRows::ready);
    connect(&m_window, &RowWindow::failed, this, &WindowedRows::failed);
    connect(&m_window, &RowWindow::rowsFetched, this, &WindowedRows::rowsFetched);
    connect(&m_window, &RowWindow::lookedUp, this, &WindowedRows::lookedUp);
}

WindowedRows::WindowedRows(std::unique_ptr<RowSource> source, std::vector<RowSource::Group> groups,
                           QObject *parent)
    : QObject(parent), m_window(std::move(source), std::move(groups))
{
    connect(&m_window, &RowWindow::failed, this, &WindowedRows::failed);
    connect(&m_window, &RowWindow::rowsFetched, this, &WindowedRows::rowsFetched);
    connect(&m_window, &RowWindow::lookedUp, this, &WindowedRows::lookedUp);
}

WindowedRows::~WindowedRows()
{
    // The list may outlive us: it must no longer ask.
    if (m_list && m_list->rowProvider() == this)
        m_list->clear();
}

TGroupListContent WindowedRows::content()
{
    TGroupListContent content;
    placesFor(m_window.groups(), content);
    content.setRowProvider(this);
    return content;
}

bool WindowedRows::placesFor(const std::vector<RowSource::Group> &groups, TGroupListContent &content,
                             const RowSource::Progress &progress)
{
    qint64 rows = 0;
    for (const RowSource::Group &group : groups) {
        // A list counts a group's rows in an int: a bigger group shows its first ones.
        content.addGroup(group.caption, int(std::min<qint64>(group.rows, std::numeric_limits<int>::max())));
        rows += group.rows;
    }
    // A group costs its count: told once, in the rows the groups' scan counted in.
    return !progress || progress(rows, rows);
}

void WindowedRows::rowsShown(TGroupList &list, int group, int first, int count)
{
    m_list = &list;
    // The rows around the view come next: a page either way.
    m_window.prefetch(group, std::max(0, first - count), 3 * qint64(count));
    // Called while the list paints: the texts go in after, from the event loop.
    QMetaObject::invokeMethod(
        this, [this, group, first, count] { write(group, first, count); }, Qt::QueuedConnection);
}

std::span<const QString> WindowedRows::placeTexts(int group, int row)
{
    const RowSource::Row *fetched = m_window.row(group, row);
    return fetched ? std::span<const QString>(fetched->texts) : std::span<const QString>();
}

void WindowedRows::rowsFetched(qsizetype group, qint64 first, qint64 count)
{
    write(group, first, count);
}

namespace {
bool holds(const TGLTexts &texts, const RowSource::Row &row)
{
    if (texts.count() != RowSource::ColumnCount)
        return false;
    for (int i = 0; i < RowSource::ColumnCount; ++i) {
        if (texts.at(i) != row.texts[i])
            return false;
    }
    return true;
}
} // namespace

void WindowedRows::write(qsizetype group, qint64 first, qint64 count)
{
    if (!m_list || group >= m_list->groupCount())
        return;
    const TListGroup *listGroup = m_list->groupAt(int(group));
    const qint64 end = std::min<qint64>(first + count, listGroup->rowCount());
    qint64 writtenFirst = -1, writtenEnd = -1;
    bool updating = false;
    for (qint64 row = std::max<qint64>(first, 0); row < end; ++row) {
        const PGLItem node = listGroup->heldRowAt(int(row));
        if (!node)
            continue;
        // Looked at without asking for its block: rows scrolled past are not fetched again.
        const RowSource::Row *fetched = m_window.cachedRow(group, row);
        if (!fetched)
            continue;
        TGLTexts texts = m_list->nodeTexts(node);
        // Written only when it changes, so the repaint a write asks for writes nothing again.
        if (holds(texts, *fetched))
            continue;
        if (!updating) {
            m_list->beginUpdate();
            updating = true;
        }
        texts = QStringList(std::begin(fetched->texts), std::end(fetched->texts));
        if (writtenFirst < 0)
            writtenFirst = row;
        writtenEnd = row + 1;
    }
    if (!updating)
        return;
    m_list->endUpdate();
    emit rowsWritten(int(group), int(writtenFirst), int(writtenEnd - writtenFirst));
}

void WindowedRows::sortRows(TGroupList *list, int column, TGroupListColumn::TSortType type,
                            Qt::SortOrder order)
{
    if (list)
        m_list = list;
    const RowSource::Order by = columnOrder(column, type, order);
    if (by == m_window.order())
        return;
    m_window.setOrder(by);
    if (m_list)
        m_list->viewport()->update();
}

void WindowedRows::lookUpRow(TGroupList &list, char16_t key)
{
    m_list = &list;
    m_window.lookup(key, RowSource::Place{});
}

void WindowedRows::lookedUp(char16_t key, bool found, RowSource::Place place)
{
    if (!m_list || !found || place.group >= m_list->groupCount())
        return;
    TListGroup *group = m_list->groupAt(int(place.group));
    if (!group->isExpanded()) {
        // The rows of a collapsed group are not looked in: on from the next group.
        if (place.group + 1 < m_list->groupCount())
            m_window.lookup(key, RowSource::Place{place.group + 1, 0});
        return;
    }
    if (place.row >= group->rowCount())
        return;
    const PGLItem row = group->rowAt(int(place.row));
    m_list->selectNode(row);
    m_list->setFocusedNode(row);
    m_list->scrollTo(row);
}
