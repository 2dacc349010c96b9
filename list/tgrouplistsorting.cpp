// Sorting, the one-key lookup and the screen order of the columns of a TGroupList.
#include <zarvel/list/tgrouplist.h>

#include "grouplistheader_p.h"
#include "grouplistnodestore_p.h"
#include "grouplistsortkeys_p.h"
#include "sortkeys_p.h"
#include "tgrouplist_p.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
template <typename T> void prefetch(const T *address)
{
    __builtin_prefetch(address);
}

// A row's record spans about two cache lines.
void prefetchRecord(const TGLItem *row)
{
    if (const char *record = reinterpret_cast<const char *>(row->texts)) {
        prefetch(record);
        prefetch(record + 64);
    }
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
    const TGroupListColumn::TSortType type = sortBy->sortType();
    const bool byValue = type == TGroupListColumn::stNumeric || type == TGroupListColumn::stDate;
    GroupListSortKeys &kept = d->sortKeys;

    // A flip of the column the rows are sorted by, with its keys at hand, is done in place.
    Qt::SortOrder keptOrder;
    if (d->lookupIndex.isCurrentFor(column) && kept.isInOrder(column, type, &keptOrder) &&
        d->lookupIndex.keys().size() == size_t(kept.begins().back())) {
        if (keptOrder != order)
            flipSorted(byValue);
        invalidate();
        accessibleReset();
        scrollIntoView(d->focused);
        return;
    }

    std::vector<int> begins; // of every group in the whole list
    begins.reserve(d->groups.size() + 1);
    begins.push_back(0);
    for (const auto &group : d->groups)
        begins.push_back(begins.back() + int(group->m_rows.size()));
    const auto rowCount = size_t(begins.back());

    // A row's text sits two reads away from its node (node, record), each likely a miss in a big
    // list; reading ahead lets the misses of neighbouring rows overlap instead of queueing.
    const int text = column - 1;
    // With a reader, each text's value is read while its characters are at hand, and the views
    // are not kept (a big group's would take 16 B a row of fresh memory).
    const auto readTexts = [text](const PGLItem *rows, size_t n, QAnyStringView *views, char16_t *keys,
                                  const RowSorter *reader = nullptr, std::int64_t *values = nullptr) {
        constexpr size_t Ahead = 16;
        for (size_t i = 0; i < n; ++i) {
            if (i + 2 * Ahead < n)
                prefetch(rows[i + 2 * Ahead]);
            if (i + Ahead < n)
                prefetchRecord(rows[i + Ahead]);
            const QAnyStringView view = GroupListNodeStore::textOrEmpty(rows[i], text);
            keys[i] = GroupListLookupIndex::keyOf(view);
            if (reader)
                values[i] = reader->valueOf(view);
            else
                views[i] = view;
        }
    };

    // Lookup keys move with their rows; when the index follows another column they are read.
    // The buffers of the last sort are taken over: a million rows' arrays freshly mapped cost the
    // kernel more to clear than the sort takes to fill them.
    const bool keysKept = d->lookupIndex.isCurrentFor(column) && d->lookupIndex.keys().size() == rowCount;
    std::vector<char16_t> lookupKeys = std::move(d->lookupIndex.keys());
    lookupKeys.resize(rowCount);

    // The first sort by a number or date column reads every row's key once, run by run as the
    // rows are gathered for sorting; later sorts reuse them.
    const bool readValues = byValue && !(keysKept && kept.hasValues(column, type));
    if (readValues) {
        std::vector<std::int64_t> fresh = std::move(kept.values());
        fresh.resize(rowCount);
        kept.keep(column, type, std::move(fresh), begins);
    } else if (!byValue) {
        kept.keep(column, type, {}, begins);
    }
    std::vector<std::int64_t> &values = kept.values();
    std::vector<std::uint8_t> &ties = kept.ties();

    // Groups are taken in runs of a few thousand rows: their rows and keys are copied out, put in
    // their new order, and written back in one pass while still in the cache.
    constexpr size_t RunRows = 16384;
    RowSorter sorter(type, order);
    std::vector<PGLItem> rows;
    std::vector<QAnyStringView> views;
    std::vector<char16_t> runKeys;
    std::vector<int> runBegins; // of the run's groups, within the run
    size_t runFirst = 0;        // the run's first group

    // The groups from runFirst to last, their rows gathered in rows.
    const auto sortRun = [&](size_t last) {
        const auto runAt = size_t(begins[runFirst]);
        const size_t n = rows.size();
        runKeys.resize(n);
        const std::vector<int> *newOrder;
        const std::vector<std::uint8_t> *newTies;
        if (byValue) {
            // The run's keys are read into their place among the kept ones, where the sorter
            // puts them in their new order too.
            const std::span<std::int64_t> runValues(values.data() + runAt, n);
            if (readValues)
                readTexts(rows.data(), n, nullptr, runKeys.data(), &sorter, runValues.data());
            else
                std::copy_n(lookupKeys.begin() + std::ptrdiff_t(runAt), n, runKeys.begin());
            newOrder = &sorter.sortValues(runValues, runBegins);
            newTies = &sorter.ties();
        } else {
            views.resize(n);
            readTexts(rows.data(), n, views.data(), runKeys.data());
            newOrder = &sorter.sortGroups(std::span<const QAnyStringView>(views), runBegins);
            newTies = &sorter.ties();
        }

        // The nodes are not told their new places (a million writes in no order in a big
        // group): each group checks a node's stored place when asked and looks it up again.
        for (size_t r = runFirst; r <= last; ++r) {
            TListGroup *group = d->groups[r];
            group->rowsMoved();
            std::vector<PGLItem> &groupRows = group->m_rows;
            const auto runBegin = size_t(runBegins[r - runFirst]);
            const size_t at = runAt + runBegin;
            for (size_t k = 0, count = groupRows.size(); k < count; ++k) {
                const auto from = size_t((*newOrder)[runBegin + k]);
                groupRows[k] = rows[from];
                lookupKeys[at + k] = runKeys[from];
                ties[at + k] = (*newTies)[runBegin + k];
            }
        }
        rows.clear();
        runBegins.clear();
        runFirst = last + 1;
    };

    // A group of a few rows by number or date is read, sorted and written back on its own, all
    // of it in registers and the first-level cache.
    const auto sortFew = [&](TListGroup *group, size_t at) {
        std::vector<PGLItem> &groupRows = group->m_rows;
        const size_t n = groupRows.size();
        PGLItem before[RowSorter::FewRows];
        std::int64_t groupValues[RowSorter::FewRows];
        char16_t groupKeys[RowSorter::FewRows];
        std::copy_n(groupRows.begin(), n, before);
        for (size_t i = 0; i < n; ++i) {
            if (readValues) {
                const QAnyStringView view = GroupListNodeStore::textOrEmpty(before[i], text);
                groupKeys[i] = GroupListLookupIndex::keyOf(view);
                groupValues[i] = sorter.valueOf(view);
            } else {
                groupKeys[i] = lookupKeys[at + i];
                groupValues[i] = values[at + i];
            }
        }
        std::uint8_t place[RowSorter::FewRows];
        std::uint8_t groupTies[RowSorter::FewRows];
        sorter.sortFew(groupValues, n, place, groupTies);
        for (size_t k = 0; k < n; ++k) {
            const size_t from = place[k];
            groupRows[k] = before[from];
            lookupKeys[at + k] = groupKeys[from];
            values[at + k] = groupValues[from];
            ties[at + k] = groupTies[k];
        }
        group->rowsMoved();
    };

    for (size_t g = 0; g < d->groups.size(); ++g) {
        // Small groups are separate objects with row arrays of their own: read them ahead, and
        // in a first sort of a few rows each, their nodes and then their texts too.
        constexpr size_t GroupsAhead = 8;
        if (g + 2 * GroupsAhead < d->groups.size())
            prefetch(d->groups[g + 2 * GroupsAhead]);
        if (g + GroupsAhead < d->groups.size())
            prefetch(d->groups[g + GroupsAhead]->m_rows.data());
        TListGroup *group = d->groups[g];
        if (byValue && group->m_rows.size() <= RowSorter::FewRows) {
            if (readValues) {
                if (g + GroupsAhead / 2 < d->groups.size())
                    for (PGLItem row : d->groups[g + GroupsAhead / 2]->m_rows)
                        prefetch(row);
                if (g + GroupsAhead / 4 < d->groups.size())
                    for (PGLItem row : d->groups[g + GroupsAhead / 4]->m_rows)
                        prefetchRecord(row);
            }
            if (runFirst < g)
                sortRun(g - 1);
            sortFew(group, size_t(begins[g]));
            runFirst = g + 1;
            continue;
        }
        if (runBegins.empty())
            runBegins.push_back(0);
        rows.insert(rows.end(), group->m_rows.begin(), group->m_rows.end());
        runBegins.push_back(int(rows.size()));
        if (rows.size() >= RunRows || g + 1 == d->groups.size())
            sortRun(g);
    }
    kept.sorted(order);
    d->lookupIndex.reset(column, std::move(lookupKeys), std::move(begins));

    // Rows only change places within their groups: every height and span stays as it is.
    invalidate();
    accessibleReset();
    scrollIntoView(d->focused);
}

// A stable sort the other way of rows sorted now puts each group's runs of tied rows (ties[i]:
// row i ties with row i - 1) from the last to the first, each run in its own order: every group
// is reversed, and then each run of tied rows again. The kept keys and lookup keys move along.
void TGroupList::flipSorted(bool withValues)
{
    GroupListSortKeys &kept = d->sortKeys;
    const std::vector<int> &begins = kept.begins();
    std::uint8_t *ties = kept.ties().data();
    std::int64_t *values = withValues ? kept.values().data() : nullptr;
    char16_t *keys = d->lookupIndex.keys().data();
    // Rows from..to of a group whose first row is at first in the whole list.
    const auto reverse = [&](PGLItem *rows, size_t first, size_t from, size_t to) {
        std::reverse(rows + from, rows + to);
        std::reverse(keys + first + from, keys + first + to);
        if (values)
            std::reverse(values + first + from, values + first + to);
    };

    // Runs of a few rows end at random, and a branch on each end would miss about every other
    // time. So the runs of a group of millions of rows, reversed, are taken in blocks of whole
    // runs: a row of the run from start to end (end past its last row) goes to
    // start + end - 1 - i, by places worked out with no branch, through a buffer of one block.
    // A run longer than a block is reversed on its own. Tie flags stay: a run keeps its first
    // place.
    constexpr size_t Block = 256;
    std::uint32_t places[Block];
    PGLItem blockRows[Block];
    char16_t blockKeys[Block];
    std::int64_t blockValues[Block];
    const auto move = [&places](auto *items, auto *buffer, size_t n) {
        for (size_t i = 0; i < n; ++i)
            buffer[places[i]] = items[i];
        std::copy_n(buffer, n, items);
    };
    const auto reverseManyRuns = [&](PGLItem *rows, size_t first, size_t count) {
        const std::uint8_t *groupTies = ties + first;
        for (size_t from = 0; from < count;) {
            size_t to = std::min(count, from + Block);
            while (to < count && to > from && groupTies[to])
                --to;
            if (to == from) {
                for (++to; to < count && groupTies[to];)
                    ++to;
                reverse(rows, first, from, to);
                from = to;
                continue;
            }
            const std::uint8_t *blockTies = groupTies + from;
            const size_t n = to - from;
            auto runEnd = std::uint32_t(n);
            for (size_t i = n; i-- > 0;) {
                places[i] = runEnd;
                runEnd = blockTies[i] ? runEnd : std::uint32_t(i);
            }
            std::uint32_t runStart = 0;
            for (size_t i = 0; i < n; ++i) {
                runStart = blockTies[i] ? runStart : std::uint32_t(i);
                places[i] = runStart + places[i] - 1 - std::uint32_t(i);
            }
            move(rows + from, blockRows, n);
            move(keys + first + from, blockKeys, n);
            if (values)
                move(values + first + from, blockValues, n);
            from = to;
        }
    };

    // A group of up to a few thousand rows goes in one pass instead: a row of the run from start
    // to end goes straight to count - end + (i - start), through buffers of the group's size.
    constexpr size_t BufferedRows = 65536;
    std::vector<std::uint32_t> runEnds;
    std::vector<PGLItem> flippedRows;
    std::vector<char16_t> flippedKeys;
    std::vector<std::int64_t> flippedValues;
    std::vector<std::uint8_t> flippedTies;
    const auto flipBuffered = [&](PGLItem *rows, size_t first, size_t count) {
        if (runEnds.size() < count) {
            runEnds.resize(count);
            flippedRows.resize(count);
            flippedKeys.resize(count);
            flippedTies.resize(count);
            if (values)
                flippedValues.resize(count);
        }
        const std::uint8_t *groupTies = ties + first;
        char16_t *groupKeys = keys + first;
        std::int64_t *groupValues = values ? values + first : nullptr;
        auto runEnd = std::uint32_t(count);
        for (size_t i = count; i-- > 0;) {
            runEnds[i] = runEnd;
            runEnd = groupTies[i] ? runEnd : std::uint32_t(i);
        }
        size_t runStart = 0;
        for (size_t i = 0; i < count; ++i) {
            runStart = groupTies[i] ? runStart : i;
            const size_t to = count - runEnds[i] + (i - runStart);
            flippedRows[to] = rows[i];
            flippedKeys[to] = groupKeys[i];
            flippedTies[to] = groupTies[i];
            if (groupValues)
                flippedValues[to] = groupValues[i];
        }
        std::copy_n(flippedRows.begin(), count, rows);
        std::copy_n(flippedKeys.begin(), count, groupKeys);
        std::copy_n(flippedTies.begin(), count, ties + first);
        if (groupValues)
            std::copy_n(flippedValues.begin(), count, groupValues);
    };

    constexpr size_t GroupsAhead = 8;
    constexpr size_t FewRows = 64; // of few runs: their ends are no burden
    for (size_t g = 0; g < d->groups.size(); ++g) {
        if (g + 2 * GroupsAhead < d->groups.size())
            prefetch(d->groups[g + 2 * GroupsAhead]);
        if (g + GroupsAhead < d->groups.size())
            prefetch(d->groups[g + GroupsAhead]->m_rows.data());
        TListGroup *group = d->groups[g];
        const auto first = size_t(begins[g]);
        const size_t count = size_t(begins[g + 1]) - first;
        if (count < 2)
            continue;
        PGLItem *rows = group->m_rows.data();
        if (count > FewRows && count <= BufferedRows) {
            flipBuffered(rows, first, count);
            group->rowsMoved();
            continue;
        }
        reverse(rows, first, 0, count);
        // Ties are symmetric: rows i and i - 1 tie after the reversal exactly when the two rows
        // now there tied before.
        std::reverse(ties + first + 1, ties + first + count);
        if (count > FewRows) {
            reverseManyRuns(rows, first, count);
        } else {
            const std::uint8_t *groupTies = ties + first;
            for (size_t k = 0; k < count;) {
                const size_t start = k++;
                while (k < count && groupTies[k])
                    ++k;
                if (k - start > 1)
                    reverse(rows, first, start, k);
            }
        }
        group->rowsMoved();
    }
    kept.sorted(d->sortOrder);
}

int TGroupList::sortColumn() const
{
    return d->sortColumn;
}

Qt::SortOrder TGroupList::sortOrder() const
{
    return d->sortOrder;
}

bool TGroupList::lookUpRow(QChar key)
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
