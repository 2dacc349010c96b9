// Sorting a million rows by progress, a date and the name, ascending from the order they were
// added in and then flipped, each until the list has repainted; beside a bare stable sort of the
// same keys read beforehand, the vector model's own sort and the sort proxy. Every sort is checked
// afterwards, untimed: a peer that leaves a group out of order or breaks a tie fails its case.
// Then the one-key lookup at its worst, right after a sort and as the first key press after
// Clear list and a refill.
#include "casesupport.h"
#include "sortcheck.h"
#include "sortkeyreading.h"

#include <QTest>

#include <unordered_map>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

namespace {
// The list's logical column of text index t is t + 1.
constexpr int NameText = 0, DateText = 1, ProgressText = 2;

// make() builds a filled peer untimed, sort(peer, order) sorts it, check(peer, text, order)
// returns what is wrong with the order afterwards (empty when nothing is). before(peer, timed)
// runs untimed after make(), timed telling whether the run counts; it returns a failure, empty
// for none.
template <class Make, class Sort, class Check, class Before>
double measureSorts(benchmark::State &state, int runs, Make make, Sort sort, Check check, Before before)
{
    const int text = int(state.range(2));
    Samples ascending, flipped;
    for (int run = 0; run <= runs; ++run) {
        auto peer = make();
        std::string failure = before(*peer, run > 0 || runs == 0);
        const double a = timeMs([&] {
            sort(*peer, Qt::AscendingOrder);
            settle();
        });
        if (failure.empty())
            failure = check(*peer, text, Qt::AscendingOrder);
        const double d = timeMs([&] {
            sort(*peer, Qt::DescendingOrder);
            settle();
        });
        if (failure.empty())
            failure = check(*peer, text, Qt::DescendingOrder);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return 0;
        }
        if (run > 0 || runs == 0) {
            ascending.add(a);
            flipped.add(d);
        }
        peer.reset();
        settle();
    }
    ascending.report(state, "ascending");
    flipped.report(state, "flipped");
    return ascending.median();
}

template <class Make, class Sort, class Check>
double measureSorts(benchmark::State &state, int runs, Make make, Sort sort, Check check)
{
    return measureSorts(state, runs, make, sort, check, [](auto &, bool) { return std::string(); });
}

// Each generated row's index by its name's buffer: the vector model and the proxy hold the
// generated strings shared, so a row tells which one it is without a text of its own.
const std::unordered_map<const QChar *, qint64> &recordOfName(const BenchData &data)
{
    static std::unordered_map<const BenchData *, std::unordered_map<const QChar *, qint64>> cache;
    auto &records = cache[&data];
    if (records.empty()) {
        records.reserve(size_t(data.rowCount()));
        for (int i = 0; i < data.rowCount(); ++i)
            records.emplace(data.record(i).texts[NameText].constData(), i);
    }
    return records;
}

std::string checkList(const TGroupList &list, const std::unordered_map<PGLItem, qint64> &made, int text,
                      Qt::SortOrder order)
{
    SortCheck check(text, order);
    for (int g = 0; g < list.groupCount(); ++g) {
        const TListGroup *group = list.groupAt(g);
        check.beginGroup();
        for (int i = 0; i < group->rowCount(); ++i)
            check.row(made.at(group->rowAt(i)), group->rowTextsAt(i).value(text));
    }
    return check.failure();
}

// A filled list and the place of each of its rows in the order they were added, or stood in
// before the sort checked.
struct CheckedListPeer
{
    explicit CheckedListPeer(const Shape &shape) : peer(shape)
    {
        made.reserve(size_t(shape.rows));
        renumber();
    }
    // The rows' places as they stand now.
    void renumber()
    {
        qint64 next = 0;
        for (int g = 0; g < peer.list.groupCount(); ++g) {
            const TListGroup *group = peer.list.groupAt(g);
            for (int i = 0; i < group->rowCount(); ++i)
                made[group->rowAt(i)] = next++;
        }
    }
    ListPeer peer;
    std::unordered_map<PGLItem, qint64> made;
};

std::string checkModel(const QAbstractItemModel &model, const BenchData &data, int text, Qt::SortOrder order)
{
    const auto &records = recordOfName(data);
    SortCheck check(text, order);
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        check.beginGroup();
        for (int r = 0, n = model.rowCount(group); r < n; ++r) {
            const QString name = model.index(r, NameText, group).data().toString();
            const auto record = records.find(name.constData());
            if (record == records.end())
                return "a row whose name is not one of the generated ones";
            check.row(record->second, model.index(r, text, group).data().toString());
        }
    }
    return check.failure();
}

int textOf(const benchmark::State &state)
{
    return int(state.range(2));
}

// By a number or date the list keeps the keys it read on the column's first sort, so the sort
// timed is a later one: the column's first sort (timed on its own, "first") and a sort by the
// name come before it, untimed, as a user sorts by one column, then another, then the first
// again. The floor's keys are read before its clock runs too; the list's first sort shows what
// reading them costs. By the name, the first sort is the one timed.
void BM_Sort_List(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const int text = textOf(state);
    const int column = text + 1;
    Samples first;
    runManual(state, [&] {
        const double ms = measureSorts(
            state, repetitionsFor(shape.rows), [&] { return std::make_unique<CheckedListPeer>(shape); },
            [&](CheckedListPeer &p, Qt::SortOrder order) { p.peer.list.sort(column, order); },
            [](CheckedListPeer &p, int sortText, Qt::SortOrder order) {
                return checkList(p.peer.list, p.made, sortText, order);
            },
            [&](CheckedListPeer &p, bool timed) {
                if (text == NameText)
                    return std::string();
                const double a = timeMs([&] {
                    p.peer.list.sort(column, Qt::AscendingOrder);
                    settle();
                });
                if (timed)
                    first.add(a);
                std::string failure = checkList(p.peer.list, p.made, text, Qt::AscendingOrder);
                p.renumber();
                p.peer.list.sort(NameText + 1, Qt::AscendingOrder);
                settle();
                if (failure.empty())
                    failure = checkList(p.peer.list, p.made, NameText, Qt::AscendingOrder);
                // Equal keys now have to keep the order of the name.
                p.renumber();
                return failure;
            });
        if (text != NameText)
            first.report(state, "first");
        return ms;
    });
}

void BM_Sort_VectorTree(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const int column = textOf(state);
    runManual(state, [&] {
        return measureSorts(
            state, 2, [&] { return std::make_unique<VectorTreePeer>(shape, true); },
            [&](VectorTreePeer &peer, Qt::SortOrder order) { peer.model.sort(column, order); },
            [&](VectorTreePeer &peer, int text, Qt::SortOrder order) {
                return checkModel(peer.model, shape.data(), text, order);
            });
    });
}

// Seconds per sort: measured once, without a warm-up run.
void BM_Sort_StandardTree(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const int column = textOf(state);
    runManual(state, [&] {
        return measureSorts(
            state, 0, [&] { return std::make_unique<StandardTreePeer>(shape); },
            [&](StandardTreePeer &peer, Qt::SortOrder order) { peer.proxy.sort(column, order); },
            [&](StandardTreePeer &peer, int text, Qt::SortOrder order) {
                return checkModel(peer.proxy, shape.data(), text, order);
            });
    });
}

// The floor: std::stable_sort of (key, row) pairs per group, the keys read before the clock runs.
template <class Key> double sortKeysFloor(benchmark::State &state, const Shape &shape, int text)
{
    const BenchData &data = shape.data();
    Samples ascending, flipped;
    for (int run = 0; run <= 2; ++run) {
        std::vector<std::vector<std::pair<Key, int>>> groups(size_t(shape.groups));
        for (int g = 0; g < shape.groups; ++g) {
            groups[size_t(g)].reserve(size_t(shape.groupBegin(g + 1) - shape.groupBegin(g)));
            for (int i = shape.groupBegin(g), end = shape.groupBegin(g + 1); i < end; ++i) {
                const QString &t = data.record(i).texts[text];
                if constexpr (std::is_same_v<Key, QString>)
                    groups[size_t(g)].emplace_back(t, i);
                else
                    groups[size_t(g)].emplace_back(intKey(text, t), i);
            }
        }
        const auto check = [&](Qt::SortOrder order) {
            SortCheck sorted(text, order);
            for (const auto &keyed : groups) {
                sorted.beginGroup();
                for (const auto &k : keyed)
                    sorted.row(k.second, data.record(k.second).texts[text]);
            }
            return sorted.failure();
        };
        const double a = timeMs([&] {
            for (auto &keyed : groups)
                stableSortKeyed(keyed, Qt::AscendingOrder);
        });
        std::string failure = check(Qt::AscendingOrder);
        const double d = timeMs([&] {
            for (auto &keyed : groups)
                stableSortKeyed(keyed, Qt::DescendingOrder);
        });
        if (failure.empty())
            failure = check(Qt::DescendingOrder);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return 0.0;
        }
        if (run > 0) {
            ascending.add(a);
            flipped.add(d);
        }
    }
    ascending.report(state, "ascending");
    flipped.report(state, "flipped");
    return ascending.median();
}

void BM_Sort_KeyFloor(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const int text = textOf(state);
    runManual(state, [&] {
        return text == NameText ? sortKeysFloor<QString>(state, shape, text)
                                : sortKeysFloor<int>(state, shape, text);
    });
}

void sortShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups", "text"});
    for (int groups : {2, 1000, 100'000})
        for (int text : {ProgressText, DateText, NameText})
            b->Args({1'000'000, groups, text});
}

void proxySortShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups", "text"});
    for (int text : {ProgressText, DateText, NameText})
        b->Args({1'000'000, 1000, text});
}

// Keys of the lookup after a sort by name: one no name begins with (it reads the whole index),
// the 'Z' names that sort last in every group, and the 'A' names that sort first.
struct LookupKey
{
    const char *name;
    QChar key;
    bool found;
};
constexpr LookupKey lookupKeys[] = {{"missing", u'Q', false}, {"last", u'Z', true}, {"first", u'A', true}};

// One key press from the first group, a real key event as the user's, timed with the repaint;
// false when the lookup did not find what it should (or found what it should not), so no case
// times a lookup that did nothing.
bool timeLookUp(TGroupList &list, const LookupKey &k, Samples *samples)
{
    const PGLItem start = list.groupAt(0)->node();
    list.setFocusedNode(start);
    settle();
    const double ms = timeMs([&] {
        QTest::keyClick(&list, k.key.toLatin1());
        settle();
    });
    const bool found = list.focusedNode() != start;
    if (samples)
        samples->add(ms);
    return found == k.found;
}

void BM_LookUp_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    peer.list.sort(NameText + 1, Qt::AscendingOrder);
    settle();
    runManual(state, [&] {
        double worst = 0;
        for (const LookupKey &k : lookupKeys) {
            Samples samples;
            for (int i = 0; i <= 20; ++i) {
                if (!timeLookUp(peer.list, k, i > 0 ? &samples : nullptr)) {
                    state.SkipWithError("the lookup did not find what it should");
                    return 0.0;
                }
            }
            samples.report(state, k.name);
            worst = std::max(worst, samples.median());
        }
        return worst;
    });
}

// The first key press after Clear list and a refill of the same rows: the sort column stays,
// the rows come in the order they are added in, and whatever the lookup needs it has to have
// by then or make on this key press.
void BM_LookUpAfterRefill_List(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    ListPeer peer(shape);
    peer.list.sort(NameText + 1, Qt::AscendingOrder);
    settle();
    runManual(state, [&] {
        double worst = 0;
        for (const LookupKey &k : lookupKeys) {
            Samples samples;
            for (int i = 0; i <= 5; ++i) {
                peer.list.clear();
                fillList(peer.list, shape, true);
                settle();
                if (!timeLookUp(peer.list, k, i > 0 ? &samples : nullptr)) {
                    state.SkipWithError("the lookup after a refill did not find what it should");
                    return 0.0;
                }
            }
            samples.report(state, k.name);
            worst = std::max(worst, samples.median());
        }
        return worst;
    });
}
} // namespace

ZARVEL_CASE(BM_Sort_List)->Apply(sortShapes);
ZARVEL_CASE(BM_Sort_VectorTree)->Apply(sortShapes);
ZARVEL_CASE(BM_Sort_KeyFloor)->Apply(sortShapes);
ZARVEL_CASE(BM_Sort_StandardTree)->Apply(proxySortShapes);
ZARVEL_CASE(BM_LookUp_List)->Apply(millionShapes);
ZARVEL_CASE(BM_LookUpAfterRefill_List)->Apply(millionShapes);
