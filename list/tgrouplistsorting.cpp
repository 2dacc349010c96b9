// Sorting, the one-key lookup and the screen order of the columns of a TGroupList.
#include <zarvel/list/tgrouplist.h>

#include "sortkeys_p.h"
#include "tgrouplist_p.h"
#include <zarvel/list/tgrouplistrowprovider.h>

namespace Zarvel {

void TGroupList::sortByColumn(int column)
{
    if (column < 0 || column >= d->columns->count())
        return;
    Qt::SortOrder order = sortOrder();
    if (column == sortColumn())
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sort(column, order);
}

void TGroupList::sortByColumn(int column, Qt::SortOrder order)
{
    sort(column, order);
}

void TGroupList::sort(int column, Qt::SortOrder order)
{
    // The store sorts; every list that shows it hears of it (TGroupListPrivate::sorted).
    if (const TGroupListColumn *sortBy = d->columns->item(column))
        d->store->sort(column, sortBy->sortType(), order);
}

void TGroupList::clearSortIndicator()
{
    d->store->clearSortIndicator();
}

int TGroupList::sortColumn() const
{
    return d->store->sortColumn();
}

Qt::SortOrder TGroupList::sortOrder() const
{
    return d->store->sortOrder();
}

bool TGroupList::lookUpRow(QChar key)
{
    if (d->lookUp->method() == TGroupListLookUp::lmNone)
        return false;
    if (TGroupListRowProvider *provider = d->store->rowProvider()) {
        // Before the first sort there is no column to look in, as with rows held whole.
        if (sortColumn() < 0)
            return false;
        provider->lookUpRow(*this, lookupKey(key));
        return true;
    }
    PGLItem row = d->store->lookUp(lookupKey(key));
    if (!row)
        return false;
    selectNode(row);
    setFocusedNode(row);
    d->scrollIntoView(row);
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

TGroupListRowProvider *TGroupList::rowProvider() const
{
    return d->store->rowProvider();
}

} // namespace Zarvel
