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

    // Each row's text is read once into one array per group, its lookup key beside it; the
    // sorter returns the new order, which the rows and the keys then take.
    RowSorter sorter(sortBy->sortType(), order);
    std::vector<const QString *> texts;
    std::vector<char16_t> keys;
    const int text = column - 1;
    d->lookupIndex.reset(column, d->groups.size());
    for (size_t g = 0; g < d->groups.size(); ++g) {
        TListGroup &group = *d->groups[g];
        texts.clear();
        keys.clear();
        texts.reserve(group.m_rows.size());
        keys.reserve(group.m_rows.size());
        for (PGLItem row : group.m_rows) {
            const QString *t = text >= 0 && text < row->texts.size() ? &row->texts.at(text) : nullptr;
            texts.push_back(t);
            keys.push_back(t ? lookupKey(*t) : char16_t(0));
        }
        const std::vector<int> &newOrder = sorter.sort(texts);
        group.reorder(newOrder);
        std::vector<char16_t> sortedKeys(keys.size());
        for (size_t k = 0; k < newOrder.size(); ++k)
            sortedKeys[k] = keys[size_t(newOrder[k])];
        d->lookupIndex.setGroupKeys(g, std::move(sortedKeys));
    }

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
    d->lookupIndex.update(d->groups, d->sortColumn);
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
