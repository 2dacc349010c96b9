// Heap per row with texts of their own (own:1) and with the generated texts shared (own:0: what
// the container itself holds), and resident memory over many fills and clears. The list is
// measured after a sort by every column, the others hold no more after a sort than before.
#include "casesupport.h"

#include <QElapsedTimer>

using Zarvel::TGroupList;

namespace {
// make() builds the filled peer; the heap it holds is measured before it is destroyed. A peer of
// the same shape is built and destroyed first: what the process keeps after the first one of a
// shape (about 16 MB at 1e6 rows, whoever holds it) belongs to no peer's rows.
template <class Make> void heapPerRow(benchmark::State &state, Make make)
{
    const Shape shape = shapeOf(state);
    shape.data();
    make(shape).reset();
    settle();
    runManual(state, [&] {
        const double before = heapBytes();
        double ms = 0;
        {
            QElapsedTimer timer;
            timer.start();
            auto filled = make(shape);
            settle();
            ms = double(timer.nsecsElapsed()) / 1e6;
            const double held = heapBytes() - before;
            state.counters["bytes_per_row"] = held / shape.rows;
            state.counters["MB"] = held / (1024.0 * 1024.0);
        }
        settle();
        return ms;
    });
}

// Measured after a sort by every column, so that whatever the sorts keep is counted.
void BM_Heap_List(benchmark::State &state)
{
    const bool own = state.range(2) != 0;
    heapPerRow(state, [own](const Shape &shape) {
        auto list = std::make_unique<TGroupList>();
        setUpList(*list);
        showAndExpose(*list);
        fillList(*list, shape, true, own);
        for (int column = 1; column <= 6; ++column)
            list->sort(column, Qt::AscendingOrder);
        return list;
    });
}

struct VectorTree
{
    LeanTreeView view;
    LeanCellDelegate delegate;
    VectorModel model;
};

// Model and view: the view's own record of every shown row belongs to the peer's cost.
void BM_Heap_VectorTree(benchmark::State &state)
{
    const bool own = state.range(2) != 0;
    heapPerRow(state, [own](const Shape &shape) {
        auto peer = std::make_unique<VectorTree>();
        peer->view.setItemDelegate(&peer->delegate);
        peer->view.setModel(&peer->model);
        setUpTreeView(peer->view);
        showAndExpose(peer->view);
        // Assigned with the view already attached and shown, so the view takes part in the fill;
        // expandGroups() needs these rows to exist.
        peer->model.assign(buildGroups(shape, own));
        expandGroups(peer->view);
        // Rendering forces the layout that expanding left pending, so the view's row records exist
        // when the heap is read. The image itself is freed on return and does not count.
        QImage image = frameImage(ViewSize);
        peer->view.render(&image);
        return peer;
    });
}

// Members are destroyed in reverse order: the proxy before its source model, and both before the
// view.
struct StandardTree
{
    QTreeView view;
    StandardCellDelegate delegate;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};

void BM_Heap_StandardTree(benchmark::State &state)
{
    const bool own = state.range(2) != 0;
    heapPerRow(state, [own](const Shape &shape) {
        auto peer = std::make_unique<StandardTree>();
        // The columns must exist before setUpTreeView(), which sets the width of six header
        // sections; a width for a missing section would be dropped.
        peer->model.setColumnCount(6);
        peer->proxy.setSourceModel(&peer->model);
        peer->view.setItemDelegate(&peer->delegate);
        peer->view.setModel(&peer->proxy);
        setUpTreeView(peer->view);
        showAndExpose(peer->view);
        fillStandardModel(peer->model, shape, own);
        expandGroups(peer->view);
        QImage image = frameImage(ViewSize);
        peer->view.render(&image);
        return peer;
    });
}

// The floor: six QStrings per row in plain vectors.
void BM_Heap_VectorFloor(benchmark::State &state)
{
    const bool own = state.range(2) != 0;
    heapPerRow(state, [own](const Shape &shape) {
        return std::make_unique<std::vector<VectorModel::Group>>(buildGroups(shape, own));
    });
}

// Many fills of 10 000 rows into one shown list, each cleared again.
void BM_FillClearCycles_List(benchmark::State &state)
{
    // The shape is fixed here; the case's one argument is the number of cycles, not of rows.
    const Shape shape{10'000, 2};
    const int cycles = int(state.range(0));
    TGroupList list;
    setUpList(list);
    showAndExpose(list);
    runManual(state, [&] {
        const double rssStart = residentBytes();
        double rssAfterFirst = 0, heapAfterFirst = 0;
        QElapsedTimer timer;
        timer.start();
        for (int c = 0; c < cycles; ++c) {
            fillList(list, shape, true, true);
            list.clear();
            settle();
            // The first cycle is the reference, so memory that one fill and clear leaves behind is
            // not taken for growth. With 200 MB after it and 210 MB at the end, rss_growth_pct is
            // 5. At least one cycle is needed, as this figure is the divisor.
            if (c == 0) {
                rssAfterFirst = residentBytes();
                heapAfterFirst = heapBytes();
            }
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        constexpr double MB = 1024.0 * 1024.0;
        state.counters["rss_start_MB"] = rssStart / MB;
        state.counters["rss_after_first_MB"] = rssAfterFirst / MB;
        state.counters["rss_end_MB"] = residentBytes() / MB;
        state.counters["rss_growth_pct"] = 100.0 * (residentBytes() - rssAfterFirst) / rssAfterFirst;
        state.counters["heap_after_first_MB"] = heapAfterFirst / MB;
        state.counters["heap_end_MB"] = heapBytes() / MB;
        return ms;
    });
}

// Six cases of a million rows: 2, 1000 and 100'000 groups hold 500'000, 1000 and 10 rows each,
// with own and with shared texts.
void heapShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups", "own"});
    for (int groups : {2, 1000, 100'000})
        for (int own : {1, 0})
            b->Args({1'000'000, groups, own});
}
} // namespace

ZARVEL_CASE(BM_Heap_List)->Apply(heapShapes);
ZARVEL_CASE(BM_Heap_VectorTree)->Apply(heapShapes);
// Spelled out instead of using heapShapes: this peer runs with 1000 groups only.
ZARVEL_CASE(BM_Heap_StandardTree)
    ->ArgNames({"rows", "groups", "own"})
    ->Args({1'000'000, 1000, 1})
    ->Args({1'000'000, 1000, 0});
ZARVEL_CASE(BM_Heap_VectorFloor)->Apply(heapShapes);
ZARVEL_CASE(BM_FillClearCycles_List)->ArgName("cycles")->Arg(1000);
