#include "windowedrows.h"

#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tlistgroup.h>

#include <QMetaObject>
#include <QStringList>

#include <algorithm>

using Zarvel::PGLItem;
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
    qint64 total = 0;
    for (const RowSource::Group &group : groups)
        total += group.rows;
    qint64 placed = 0;
    for (const RowSource::Group &group : groups) {
        const int index = content.addGroup(group.caption);
        for (qint64 row = 0; row < group.rows; ++row) {
            content.addRow(index, std::span<const QStringView>());
            if (++placed % 65536 == 0 && progress && !progress(placed, total))
                return false;
        }
    }
    return true;
}

void WindowedRows::follow(TGroupList *list)
{
    if (m_list == list)
        return;
    m_list = list;
    m_written.clear();
}

void WindowedRows::rowsShown(TGroupList &list, int group, int first, int count)
{
    follow(&list);
    // The rows around the view come next: a page either way.
    m_window.prefetch(group, std::max(0, first - count), 3 * qint64(count));
    // Called while the list paints: the texts go in after, from the event loop.
    QMetaObject::invokeMethod(
        this, [this, group, first, count] { write(group, first, count); }, Qt::QueuedConnection);
}

void WindowedRows::rowsFetched(qsizetype group, qint64 first, qint64 count)
{
    write(group, first, count);
}

void WindowedRows::write(qsizetype group, qint64 first, qint64 count)
{
    if (!m_list || group >= m_list->groupCount())
        return;
    TListGroup *listGroup = m_list->groupAt(int(group));
    const qint64 end = std::min<qint64>(first + count, listGroup->rowCount());
    for (qint64 block = first / RowWindow::BlockRows; block * RowWindow::BlockRows < end; ++block) {
        const Written key{group, block};
        const auto kept = std::find(m_written.begin(), m_written.end(), key);
        if (kept != m_written.end()) {
            m_written.splice(m_written.begin(), m_written, kept);
            continue;
        }
        const qint64 blockFirst = block * RowWindow::BlockRows;
        const qint64 blockEnd = std::min<qint64>(blockFirst + RowWindow::BlockRows, listGroup->rowCount());
        // Written whole or not at all, so a block held is a block shown.
        if (!m_window.row(group, blockFirst) || !m_window.row(group, blockEnd - 1))
            continue;
        m_list->beginUpdate();
        for (qint64 row = blockFirst; row < blockEnd; ++row) {
            const RowSource::Row *fetched = m_window.row(group, row);
            listGroup->rowTextsAt(int(row)) =
                QStringList(std::begin(fetched->texts), std::end(fetched->texts));
        }
        m_list->endUpdate();
        m_written.push_front(key);
        if (qsizetype(m_written.size()) > MaxWrittenBlocks) {
            forget(m_written.back());
            m_written.pop_back();
        }
    }
}

void WindowedRows::forget(const Written &block)
{
    TListGroup *listGroup = m_list->groupAt(int(block.group));
    const qint64 first = block.block * RowWindow::BlockRows;
    const qint64 end = std::min<qint64>(first + RowWindow::BlockRows, listGroup->rowCount());
    for (qint64 row = first; row < end; ++row)
        listGroup->rowTextsAt(int(row)) = QStringList();
}

void WindowedRows::sortRows(TGroupList *list, int column, TGroupListColumn::TSortType type,
                            Qt::SortOrder order)
{
    if (list)
        follow(list);
    RowSource::Order by;
    switch (type) {
    case TGroupListColumn::stTextNoCase:
        by.kind = RowSource::Order::Text;
        break;
    case TGroupListColumn::stText:
        by.kind = RowSource::Order::TextCase;
        break;
    case TGroupListColumn::stNumeric:
        by.kind = RowSource::Order::Numeric;
        break;
    case TGroupListColumn::stDate:
        by.kind = RowSource::Order::Date;
        break;
    }
    by.column = column - 1;
    by.descending = order == Qt::DescendingOrder;
    if (by.column < 0 || by.column >= RowSource::ColumnCount)
        by = RowSource::Order{};
    if (by == m_window.order())
        return;
    if (m_list) {
        m_list->beginUpdate();
        for (const Written &block : m_written)
            forget(block);
        m_list->endUpdate();
    }
    m_written.clear();
    m_window.setOrder(by);
    if (m_list)
        m_list->viewport()->update();
}

void WindowedRows::lookUpRow(TGroupList &list, char16_t key)
{
    follow(&list);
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
