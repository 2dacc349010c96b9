// Sorting, the one-key lookup and the screen order of the columns of a TGroupList.
#include "tgrouplist.h"

#include "grouplistheader.h"
#include "sortkeys.h"
#include "tgrouplistprivate.h"

#include <vector>

namespace {
template<typename T> void prefetch(const T *address)
{
    __builtin_prefetch(address);
}
} // namespace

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

    // Every row's text is read once into one array over a run of groups, its lookup key beside
    // it; the sorter orders each group's stretch of that array in one call, and one pass puts the
    // rows and the keys in their new order. A run holds a few thousand rows, so their texts are
    // still in the cache when the sorter reads them.
    constexpr size_t RunRows = 16384;
    size_t rowCount = 0;
    for (const auto &group : d->groups)
        rowCount += group->m_rows.size();
    std::vector<char16_t> sortedKeys(rowCount);
    std::vector<int> begins; // of every group in the whole list
    begins.reserve(d->groups.size() + 1);
    begins.push_back(0);
    std::vector<PGLItem> rows;
    std::vector<const QString *> texts;
    std::vector<char16_t> keys;
    std::vector<int> runBegins; // of the run's groups, within the run
    // A row's text sits three reads away from its node (node, text list, string data), each likely
    // a miss in a big list; reading ahead at each step lets the misses of neighbouring rows overlap
    // instead of queueing one after another.
    const int text = column - 1;
    const auto readSortTexts = [&rows, &texts, &keys, text] {
        constexpr size_t Ahead = 16;
        const size_t n = rows.size();
        const auto textOf = [text](PGLItem row) -> const QString * {
            return text >= 0 && text < row->texts.size() ? &row->texts.at(text) : nullptr;
        };
        texts.resize(n);
        keys.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + 3 * Ahead < n)
                prefetch(rows[i + 3 * Ahead]);
            if (i + 2 * Ahead < n)
                prefetch(rows[i + 2 * Ahead]->texts.constData());
            if (i + Ahead < n) {
                if (const QString *t = textOf(rows[i + Ahead]))
                    prefetch(t->constData());
            }
            const QString *t = textOf(rows[i]);
            texts[i] = t;
            keys[i] = t ? lookupKey(*t) : char16_t(0);
        }
    };

    RowSorter sorter(sortBy->sortType(), order);
    size_t runFirst = 0; // the run's first group
    for (size_t g = 0; g < d->groups.size(); ++g) {
        if (runBegins.empty())
            runBegins.push_back(0);
        rows.insert(rows.end(), d->groups[g]->m_rows.begin(), d->groups[g]->m_rows.end());
        runBegins.push_back(int(rows.size()));
        begins.push_back(begins.back() + int(d->groups[g]->m_rows.size()));
        if (rows.size() < RunRows && g + 1 < d->groups.size())
            continue;

        readSortTexts();

        const std::vector<int> &newOrder = sorter.sortGroups(texts, runBegins);
        for (size_t r = runFirst; r <= g; ++r) {
            std::vector<PGLItem> &groupRows = d->groups[r]->m_rows;
            const auto runBegin = size_t(runBegins[r - runFirst]);
            char16_t *groupKeys = sortedKeys.data() + begins[r];
            for (size_t k = 0; k < groupRows.size(); ++k) {
                const auto from = size_t(newOrder[runBegin + k]);
                PGLItem row = rows[from];
                groupRows[k] = row;
                row->index = int(k);
                groupKeys[k] = keys[from];
            }
        }
        rows.clear();
        runBegins.clear();
        runFirst = g + 1;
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
