// Sorting, the one-key lookup and the screen order of the columns of a TGroupList.
#include "tgrouplist.h"

#include "grouplistheader.h"
#include "sortkeys.h"
#include "tgrouplistprivate.h"

#include <vector>

void TGroupList::sortByColumn(int column)
{
    if (column < 0 || column >= d->columns->count())
        return;
    Qt::SortOrder order = d->sortOrder;
    if (column == d->sortColumn)
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sort(column, order);
}

void TGroupList::sort(int column, Qt::SortOrder order)
{
    const TGroupListColumn *sortBy = d->columns->item(column);
    if (!sortBy)
        return;
    d->sortColumn = column;
    d->sortOrder = order;

    // Each row's text is read once into one array per group; the sorter returns the new order.
    RowSorter sorter(sortBy->sortType(), order);
    std::vector<const QString *> texts;
    const int text = column - 1;
    for (const auto &group : d->groups) {
        texts.clear();
        texts.reserve(group->m_rows.size());
        for (PGLItem row : group->m_rows)
            texts.push_back(text >= 0 && text < row->texts.size() ? &row->texts.at(text) : nullptr);
        group->reorder(sorter.sort(texts));
    }
    d->lookupIndex.rebuild(d->groups, column);

    invalidate(Rows);
    scrollIntoView(d->focused);
}

int TGroupList::sortColumn() const
{
    return d->sortColumn;
}

Qt::SortOrder TGroupList::sortOrder() const
{
    return d->sortOrder;
}

bool TGroupList::lookUp(QChar key)
{
    if (d->sortColumn < 0 || d->lookUp->method() == TGroupListLookUp::lmNone)
        return false;
    if (d->lookupIndex.isStale())
        d->lookupIndex.rebuild(d->groups, d->sortColumn);
    PGLItem row = d->lookupIndex.find(d->groups, lookupKey(key));
    if (!row)
        return false;
    selectNode(row);
    setFocusedNode(row);
    scrollIntoView(row);
    return true;
}

void TGroupList::moveColumn(int column, int visualIndex)
{
    d->columns->moveColumn(d->columns->visualIndex(column), visualIndex);
}

int TGroupList::visualIndex(int column) const
{
    return d->columns->visualIndex(column);
}
