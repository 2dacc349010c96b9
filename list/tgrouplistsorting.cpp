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

    // Every row's text is read once into one array over all groups, its lookup key beside it;
    // the sorter orders each group's stretch of it in one call, and one pass then puts the rows
    // and the keys in their new order.
    size_t rowCount = 0;
    for (const auto &group : d->groups)
        rowCount += group->m_rows.size();
    std::vector<PGLItem> rows;
    std::vector<const QString *> texts;
    std::vector<char16_t> keys;
    std::vector<int> begins;
    rows.reserve(rowCount);
    texts.reserve(rowCount);
    keys.reserve(rowCount);
    begins.reserve(d->groups.size() + 1);
    begins.push_back(0);
    const int text = column - 1;
    for (const auto &group : d->groups) {
        for (PGLItem row : group->m_rows) {
            const QString *t = text >= 0 && text < row->texts.size() ? &row->texts.at(text) : nullptr;
            rows.push_back(row);
            texts.push_back(t);
            keys.push_back(t ? lookupKey(*t) : char16_t(0));
        }
        begins.push_back(int(rows.size()));
    }

    RowSorter sorter(sortBy->sortType(), order);
    const std::vector<int> &newOrder = sorter.sortGroups(texts, begins);
    std::vector<char16_t> sortedKeys(rowCount);
    for (size_t g = 0; g < d->groups.size(); ++g) {
        std::vector<PGLItem> &groupRows = d->groups[g]->m_rows;
        const auto begin = size_t(begins[g]);
        for (size_t k = 0; k < groupRows.size(); ++k) {
            const auto from = size_t(newOrder[begin + k]);
            PGLItem row = rows[from];
            groupRows[k] = row;
            row->index = int(k);
            sortedKeys[begin + k] = keys[from];
        }
    }
    d->lookupIndex.reset(column, std::move(sortedKeys), std::move(begins));

    invalidate(Rows);
    accessibleReset();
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
