// The stable sort of a grouped list's rows, group by group, and its flip.
#include "groupliststore_p.h"

#include "sortkeys_p.h"
#include "tiedrunflip_p.h"
#include <zarvel/list/tlistgroup.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zarvel {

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

void GroupListStore::sort(int column, SortType type, Qt::SortOrder order)
{
    // Told once the rows stand in their new order.
    const bool indicatorMoved = column != m_sortColumn || order != m_sortOrder;
    const auto sorted = [&] {
        tell([&](GroupListStoreObserver *o) { o->sorted(column, order, indicatorMoved); });
    };
    m_sortColumn = column;
    m_sortOrder = order;
    if (m_rowSource)
        m_rowSource->readPlaces(*this);
    if (m_rowProvider || m_placeGroups > 0) {
        // The rows are alike places: the provider fills them in the new order. The places held
        // show their rows of the order before: empty until then.
        dropPlaceTexts();
        if (m_rowProvider)
            m_rowProvider->sortRows(firstList(), column, type, order);
        sorted();
        return;
    }
    const bool byValue = type == TGroupListColumn::stNumeric || type == TGroupListColumn::stDate;
    GroupListSortKeys &kept = m_sortKeys;

    // A flip of the column the rows are sorted by, with its keys at hand, is done in place.
    Qt::SortOrder keptOrder;
    if (m_lookupIndex.isCurrentFor(column) && kept.isInOrder(column, type, &keptOrder) &&
        m_lookupIndex.keys().size() == size_t(kept.begins().back())) {
        if (keptOrder != order)
            flipSorted();
        sorted();
        return;
    }

    std::vector<int> begins; // of every group in the whole list
    begins.reserve(m_groups.size() + 1);
    begins.push_back(0);
    for (const auto &group : m_groups)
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

    // Lookup keys move with their rows; the buffers of the last sort are taken over: a million
    // rows' arrays freshly mapped cost the kernel more to clear than the sort takes to fill them.
    std::vector<char16_t> lookupKeys = std::move(m_lookupIndex.keys());
    lookupKeys.resize(rowCount);

    // A number or date column's keys are read on its first sort and kept: a later sort of it only
    // sorts. The values read are gathered in display order to be kept afterwards.
    // While no column is kept the words take the values, which they are about to code.
    const bool readValues = byValue && !kept.holds(column, type, rowCount);
    std::vector<std::int64_t> &words = kept.words(); // of the kept keys, moved with their rows
    const bool moveWords = !words.empty();
    std::vector<std::int64_t> scratch;
    std::int64_t *values = nullptr;
    if (readValues && moveWords) {
        scratch.resize(rowCount);
        values = scratch.data();
    } else if (readValues) {
        words.resize(rowCount);
        values = words.data();
    }
    std::vector<std::uint8_t> &ties = kept.ties();
    ties.resize(rowCount);

    // Groups are taken in runs of a few thousand rows: their rows and keys are copied out, put in
    // their new order, and written back in one pass while still in the cache.
    constexpr size_t RunRows = 16384;
    RowSorter sorter(type, order);
    std::vector<PGLItem> rows;
    std::vector<QAnyStringView> views;
    std::vector<char16_t> runKeys;
    std::vector<std::int64_t> runValues, runWords;
    std::vector<int> runBegins; // of the run's groups, within the run
    size_t runFirst = 0;        // the run's first group

    // The groups from runFirst to last, their rows gathered in rows.
    const auto sortRun = [&](size_t last) {
        const auto runAt = size_t(begins[runFirst]);
        const size_t n = rows.size();
        runKeys.resize(n);
        if (moveWords)
            runWords.assign(words.begin() + std::ptrdiff_t(runAt), words.begin() + std::ptrdiff_t(runAt + n));
        const std::vector<int> *newOrder;
        if (byValue) {
            // The run's values are read or taken from the kept keys, and put in their new order
            // where they are.
            std::span<std::int64_t> run;
            if (readValues) {
                run = std::span<std::int64_t>(values + runAt, n);
                readTexts(rows.data(), n, nullptr, runKeys.data(), &sorter, run.data());
            } else {
                runValues.resize(n);
                run = std::span<std::int64_t>(runValues);
                kept.valuesOf(column, runAt, n, run.data(), runKeys.data());
            }
            newOrder = &sorter.sortValues(run, runBegins);
        } else {
            views.resize(n);
            readTexts(rows.data(), n, views.data(), runKeys.data());
            newOrder = &sorter.sortGroups(std::span<const QAnyStringView>(views), runBegins);
        }
        const std::vector<std::uint8_t> &newTies = sorter.ties();

        // The nodes are not told their new places (a million writes in no order in a big
        // group): each group checks a node's stored place when asked and looks it up again.
        for (size_t r = runFirst; r <= last; ++r) {
            TListGroup *group = m_groups[r];
            group->rowsMoved();
            std::vector<PGLItem> &groupRows = group->m_rows;
            const auto runBegin = size_t(runBegins[r - runFirst]);
            const size_t at = runAt + runBegin;
            for (size_t k = 0, count = groupRows.size(); k < count; ++k) {
                const auto from = size_t((*newOrder)[runBegin + k]);
                groupRows[k] = rows[from];
                lookupKeys[at + k] = runKeys[from];
                ties[at + k] = newTies[runBegin + k];
                if (moveWords)
                    words[at + k] = runWords[from];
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
        std::int64_t groupWords[RowSorter::FewRows];
        char16_t groupKeys[RowSorter::FewRows];
        std::copy_n(groupRows.begin(), n, before);
        if (readValues) {
            for (size_t i = 0; i < n; ++i) {
                const QAnyStringView view = GroupListNodeStore::textOrEmpty(before[i], text);
                groupKeys[i] = GroupListLookupIndex::keyOf(view);
                groupValues[i] = sorter.valueOf(view);
            }
        } else {
            kept.valuesOf(column, at, n, groupValues, groupKeys);
        }
        if (moveWords)
            std::copy_n(words.begin() + std::ptrdiff_t(at), n, groupWords);
        std::uint8_t place[RowSorter::FewRows];
        std::uint8_t groupTies[RowSorter::FewRows];
        sorter.sortFew(groupValues, n, place, groupTies);
        for (size_t k = 0; k < n; ++k) {
            const size_t from = place[k];
            groupRows[k] = before[from];
            lookupKeys[at + k] = groupKeys[from];
            ties[at + k] = groupTies[k];
            if (readValues)
                values[at + k] = groupValues[from];
            if (moveWords)
                words[at + k] = groupWords[from];
        }
        group->rowsMoved();
    };

    for (size_t g = 0; g < m_groups.size(); ++g) {
        // Small groups are separate objects with row arrays of their own: read them ahead, and
        // in a first sort of a few rows each, their nodes and then their texts too.
        constexpr size_t GroupsAhead = 8;
        if (g + 2 * GroupsAhead < m_groups.size())
            prefetch(m_groups[g + 2 * GroupsAhead]);
        if (g + GroupsAhead < m_groups.size())
            prefetch(m_groups[g + GroupsAhead]->m_rows.data());
        TListGroup *group = m_groups[g];
        if (byValue && group->m_rows.size() <= RowSorter::FewRows) {
            if (readValues) {
                if (g + GroupsAhead / 2 < m_groups.size())
                    for (PGLItem row : m_groups[g + GroupsAhead / 2]->m_rows)
                        prefetch(row);
                if (g + GroupsAhead / 4 < m_groups.size())
                    for (PGLItem row : m_groups[g + GroupsAhead / 4]->m_rows)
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
        if (rows.size() >= RunRows || g + 1 == m_groups.size())
            sortRun(g);
    }
    kept.sorted(column, type, order, begins, values, readValues ? lookupKeys.data() : nullptr);
    m_lookupIndex.reset(column, std::move(lookupKeys), std::move(begins));

    // Rows only change places within their groups: every height and span stays as it is.
    sorted();
}

// A stable sort the other way of rows sorted now, group by group; the kept keys and lookup keys
// move along.
void GroupListStore::flipSorted()
{
    GroupListSortKeys &kept = m_sortKeys;
    const std::vector<int> &begins = kept.begins();
    std::uint8_t *ties = kept.ties().data();
    std::int64_t *words = kept.words().empty() ? nullptr : kept.words().data();
    char16_t *keys = m_lookupIndex.keys().data();
    TiedRunFlip flip;
    constexpr size_t GroupsAhead = 8;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (g + 2 * GroupsAhead < m_groups.size())
            prefetch(m_groups[g + 2 * GroupsAhead]);
        if (g + GroupsAhead < m_groups.size())
            prefetch(m_groups[g + GroupsAhead]->m_rows.data());
        TListGroup *group = m_groups[g];
        const auto first = size_t(begins[g]);
        flip.flip(group->m_rows.data(), keys + first, words ? words + first : nullptr, ties + first,
                  size_t(begins[g + 1]) - first);
        group->rowsMoved();
    }
    kept.flipped(m_sortOrder);
}

} // namespace Zarvel
