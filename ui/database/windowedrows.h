#pragma once

#include "rowsource.h"
#include "rowwindow.h"

#include <zarvel/list/tgrouplistrowprovider.h>

#include <QObject>
#include <QPointer>

#include <memory>

namespace Zarvel {
class TGroupList;
class TGroupListContent;
} // namespace Zarvel

using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListContent;
using Zarvel::TGroupListRowProvider;

// A database table shown in a list without reading it whole: the list holds the groups as
// places (caption, row count, expanded flag; the geometry needs no more) and makes the nodes of
// the rows near the view only; the rows the list paints are fetched by a RowWindow and written
// into the nodes held, and a node the list makes takes the texts the window has at hand. What is
// held stays bounded however far one scrolls: the list lets the nodes far from the view go, the
// window its blocks. A header click sorts at the source: the places stay, the rows of the new
// order fill them.
//
// Lives on the user-interface thread, as its list does.
class WindowedRows : public QObject, public TGroupListRowProvider
{
    Q_OBJECT

public:
    // Takes the source, its table chosen; reads its groups at once (ready() or failed()).
    explicit WindowedRows(std::unique_ptr<RowSource> source, QObject *parent = nullptr);
    // The same with the groups read already: ready at once.
    WindowedRows(std::unique_ptr<RowSource> source, std::vector<RowSource::Group> groups,
                 QObject *parent = nullptr);
    ~WindowedRows() override;

    bool isReady() const { return m_window.hasGroups(); }
    // Once ready: the groups as places, for TGroupList::setContent().
    TGroupListContent content();
    // The same for groups, on any thread, in a time that grows with the groups alone; progress
    // (rows placed of all, false cancels) once they are placed. The content takes its provider
    // (TGroupListContent::setRowProvider()) before a list shows it.
    static bool placesFor(const std::vector<RowSource::Group> &groups, TGroupListContent &content,
                          const RowSource::Progress &progress = {});
    RowWindow &window() { return m_window; }

    void rowsShown(TGroupList &list, int group, int first, int count) override;
    void sortRows(TGroupList *list, int column, TGroupListColumn::TSortType type,
                  Qt::SortOrder order) override;
    void lookUpRow(TGroupList &list, char16_t key) override;
    std::span<const QString> placeTexts(int group, int row) override;

signals:
    void ready();
    void failed(const QString &message);
    // Rows first .. first + count - 1 of group now show their texts in the list.
    void rowsWritten(int group, int first, int count);

private:
    void rowsFetched(qsizetype group, qint64 first, qint64 count);
    void lookedUp(char16_t key, bool found, RowSource::Place place);
    // Writes the fetched rows of a range into the nodes the list holds of them.
    void write(qsizetype group, qint64 first, qint64 count);

    RowWindow m_window;
    QPointer<TGroupList> m_list; // the one that last painted the rows
};
