#pragma once

#include "rowsource.h"
#include "rowwindow.h"

#include <zarvel/list/tgrouplistrowprovider.h>

#include <QObject>
#include <QPointer>

#include <list>
#include <memory>

namespace Zarvel {
class TGroupList;
class TGroupListContent;
} // namespace Zarvel

using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListRowProvider;

// A database table shown in a list without reading it whole: the list holds the groups and one
// empty place per row (the geometry needs no more), and the rows the list paints are fetched
// by a RowWindow and written into their places; a block of rows written long ago is emptied
// again, so what is held of the rows' texts stays bounded however far one scrolls. A header
// click sorts at the source: the places stay, the rows of the new order fill them.
//
// Lives on the user-interface thread, as its list does.
class WindowedRows : public QObject, public TGroupListRowProvider
{
    Q_OBJECT

public:
    // Blocks of rows whose texts the list holds at most: a few screens and the focus's.
    static constexpr qsizetype MaxWrittenBlocks = RowWindow::MaxBlocks;

    // Takes the source, its table chosen; reads its groups at once (ready() or failed()).
    explicit WindowedRows(std::unique_ptr<RowSource> source, QObject *parent = nullptr);
    // The same with the groups read already: ready at once.
    WindowedRows(std::unique_ptr<RowSource> source, std::vector<RowSource::Group> groups,
                 QObject *parent = nullptr);
    ~WindowedRows() override;

    bool isReady() const { return m_window.hasGroups(); }
    // Once ready: the groups, every row an empty place, for TGroupList::setContent().
    TGroupListContent content();
    // The same for groups, on any thread; progress (rows placed of all, false cancels) now
    // and then. The content takes its provider (TGroupListContent::setRowProvider()) before a
    // list shows it.
    static bool placesFor(const std::vector<RowSource::Group> &groups, TGroupListContent &content,
                          const RowSource::Progress &progress = {});
    RowWindow &window() { return m_window; }
    // Blocks whose texts the list holds now, for tests and the bench.
    qsizetype writtenBlocks() const { return qsizetype(m_written.size()); }

    void rowsShown(TGroupList &list, int group, int first, int count) override;
    void sortRows(TGroupList *list, int column, TGroupListColumn::TSortType type,
                  Qt::SortOrder order) override;
    void lookUpRow(TGroupList &list, char16_t key) override;

signals:
    void ready();
    void failed(const QString &message);

private:
    struct Written
    {
        qsizetype group;
        qint64 block;
        bool operator==(const Written &) const = default;
    };

    void rowsFetched(qsizetype group, qint64 first, qint64 count);
    void lookedUp(char16_t key, bool found, RowSource::Place place);
    // Writes the fetched rows of a range into their places.
    void write(qsizetype group, qint64 first, qint64 count);
    void forget(const Written &block);
    // The list the rows go to: the one that last painted them. Rows written to another go.
    void follow(TGroupList *list);

    RowWindow m_window;
    QPointer<TGroupList> m_list;
    std::list<Written> m_written; // the most recent first
};
