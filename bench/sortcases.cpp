// Sorting a million rows by progress, a date and the name, ascending from the order they were
// added in and then flipped, each until the list has repainted; beside a bare stable sort of the
// same keys read beforehand, the vector model's own sort and the sort proxy. Then the one-key
// lookup at its worst.
#include "casesupport.h"
#include "sortkeyreading.h"

namespace {
// The list's logical column of text index t is t + 1.
constexpr int NameText = 0, DateText = 1, ProgressText = 2;

// make() builds a filled peer untimed, sort(peer, order) sorts it.
template <class Make, class Sort> double measureSorts(benchmark::State &state, int runs, Make make, Sort sort)
{
    Samples ascending, flipped;
    for (int run = 0; run <= runs; ++run) {
        auto peer = make();
        const double a = timeMs([&] {
            sort(*peer, Qt::AscendingOrder);
            settle();
        });
        const double d = timeMs([&] {
            sort(*peer, Qt::DescendingOrder);
            settle();
        });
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

int textOf(const benchmark::State &state)
{
    return int(state.range(2));
}

void BM_Sort_List(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const int column = textOf(state) + 1;
    runManual(state, [&] {
        return measureSorts(
            state, repetitionsFor(shape.rows), [&] { return std::make_unique<ListPeer>(shape); },
            [&](ListPeer &peer, Qt::SortOrder order) { peer.list.sort(column, order); });
    });
}

void BM_Sort_VectorTree(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const int column = textOf(state);
    runManual(state, [&] {
        return measureSorts(
            state, 2, [&] { return std::make_unique<VectorTreePeer>(shape, true); },
            [&](VectorTreePeer &peer, Qt::SortOrder order) { peer.model.sort(column, order); });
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
            [&](StandardTreePeer &peer, Qt::SortOrder order) { peer.proxy.sort(column, order); });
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
            for (int i = shape.groupBegin(g), end = shape.groupBegin(g + 1); i < end; ++i) {
                const QString &t = data.record(i).texts[text];
                if constexpr (std::is_same_v<Key, QString>)
                    groups[size_t(g)].emplace_back(t, i);
                else
                    groups[size_t(g)].emplace_back(intKey(text, t), i);
            }
        }
        const double a = timeMs([&] {
            for (auto &keyed : groups)
                stableSortKeyed(keyed, Qt::AscendingOrder);
        });
        const double d = timeMs([&] {
            for (auto &keyed : groups)
                stableSortKeyed(keyed, Qt::DescendingOrder);
        });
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
        return text == NameText ? sortKeysFloor<QString>(state, shape, text) : sortKeysFloor<int>(state, shape, text);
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

// After a sort by name: a key no name begins with walks every group; 'Z' names sort last in
// every group.
void BM_LookUp_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    peer.list.sort(NameText + 1, Qt::AscendingOrder);
    settle();
    runManual(state, [&] {
        const struct
        {
            const char *name;
            QChar key;
        } keys[] = {{"missing", u'Q'}, {"last", u'Z'}, {"first", u'A'}};
        double worst = 0;
        for (const auto &k : keys) {
            Samples samples;
            for (int i = 0; i <= 20; ++i) {
                peer.list.setFocusedNode(peer.list.groupAt(0)->node());
                settle();
                const double ms = timeMs([&] {
                    peer.list.lookUp(k.key);
                    settle();
                });
                if (i > 0)
                    samples.add(ms);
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
