// Filling each peer with the same rows, and the first frame after the fill: the rows are added
// to a shown widget, then the widget is rendered once (the frame pays for whatever the fill left
// for later, such as a tree view's layout of its rows). With own:1 every peer copies each text
// into a buffer of its own while it fills, as rows read from a source come; with own:0 the
// generated strings are shared, so the fill shows what the container adds.
#include "casesupport.h"
#include "painterfloor.h"

#include <memory>

using Zarvel::TGroupList;

namespace {
// make() builds and shows an empty peer, fill(peer) adds the rows, widget(peer) is rendered.
template <class Make, class Fill, class Widget>
void fillAndFirstFrame(benchmark::State &state, Make make, Fill fill, Widget widget, int maxRuns = 15)
{
    const Shape shape = shapeOf(state);
    shape.data();
    runManual(state, [&] {
        Samples fills, frames, totals;
        for (int run = 0, runs = std::min(repetitionsFor(shape.rows), maxRuns); run <= runs; ++run) {
            auto peer = make();
            QImage image = frameImage(ViewSize);
            const double f = timeMs([&] { fill(*peer); });
            const double r = timeMs([&] { widget(*peer).render(&image); });
            if (run > 0) { // the first run warms up
                fills.add(f);
                frames.add(r);
                totals.add(f + r);
            }
            peer.reset();
            settle();
        }
        fills.report(state, "fill");
        frames.report(state, "frame1");
        totals.report(state, "total");
        return fills.median();
    });
}

void BM_Fill_List(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const bool bracketed = state.range(2) != 0;
    const bool own = state.range(3) != 0;
    fillAndFirstFrame(
        state,
        [] {
            auto list = std::make_unique<TGroupList>();
            setUpList(*list);
            showAndExpose(*list);
            return list;
        },
        [&](TGroupList &list) { fillList(list, shape, bracketed, own); },
        [](TGroupList &list) -> QWidget & { return list; });
}

// The view goes last: a view that outlives its model drops its persistent indexes cheaply, one
// that dies first unregisters each of them from the model, in time quadratic in the groups.
struct VectorTree
{
    LeanTreeView view;
    LeanCellDelegate delegate;
    VectorModel model;
};

void BM_Fill_VectorTree(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const bool bracketed = state.range(2) != 0;
    const bool own = state.range(3) != 0;
    fillAndFirstFrame(
        state,
        [] {
            auto peer = std::make_unique<VectorTree>();
            peer->view.setItemDelegate(&peer->delegate);
            peer->view.setModel(&peer->model);
            setUpTreeView(peer->view);
            showAndExpose(peer->view);
            return peer;
        },
        [&](VectorTree &peer) {
            if (bracketed) {
                peer.model.assign(buildGroups(shape, own));
            } else {
                const BenchData &data = shape.data();
                peer.model.reserveGroups(size_t(shape.groups));
                for (int g = 0; g < shape.groups; ++g) {
                    peer.model.appendGroup(BenchData::caption(g));
                    peer.model.reserveRows(g, size_t(shape.groupBegin(g + 1) - shape.groupBegin(g)));
                    for (int i = shape.groupBegin(g), end = shape.groupBegin(g + 1); i < end; ++i) {
                        const ModuleRecord &r = data.record(i);
                        peer.model.appendRow(g, {{textFor(r.texts[0], own), textFor(r.texts[1], own),
                                                  textFor(r.texts[2], own), textFor(r.texts[3], own),
                                                  textFor(r.texts[4], own), textFor(r.texts[5], own)}});
                    }
                }
            }
            // The list's groups come expanded.
            expandGroups(peer.view);
        },
        [](VectorTree &peer) -> QWidget & { return peer.view; });
}

struct StandardTree
{
    QTreeView view;
    StandardCellDelegate delegate;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};

void BM_Fill_StandardTree(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const bool own = state.range(2) != 0;
    fillAndFirstFrame(
        state,
        [] {
            auto peer = std::make_unique<StandardTree>();
            peer->model.setColumnCount(6);
            peer->proxy.setSortRole(Qt::UserRole);
            peer->proxy.setSourceModel(&peer->model);
            peer->view.setItemDelegate(&peer->delegate);
            peer->view.setModel(&peer->proxy);
            setUpTreeView(peer->view);
            showAndExpose(peer->view);
            return peer;
        },
        [&](StandardTree &peer) {
            fillStandardModel(peer.model, shape, own);
            expandGroups(peer.view);
        },
        [](StandardTree &peer) -> QWidget & { return peer.view; }, 2);
}

// The floor: the texts into plain vectors, and the first frame drawn straight from them.
void BM_Fill_VectorFloor(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const bool own = state.range(2) != 0;
    shape.data();
    runManual(state, [&] {
        Samples fills, frames, totals;
        for (int run = 0, runs = repetitionsFor(shape.rows); run <= runs; ++run) {
            std::vector<VectorModel::Group> groups;
            QImage image = frameImage(ViewSize);
            const double f = timeMs([&] { groups = buildGroups(shape, own); });
            const double r = timeMs([&] { PainterFloor(groups, ViewSize).paint(image, 0); });
            if (run > 0) {
                fills.add(f);
                frames.add(r);
                totals.add(f + r);
            }
        }
        fills.report(state, "fill");
        frames.report(state, "frame1");
        totals.report(state, "total");
        return fills.median();
    });
}

// Shared and owned texts in the bracketed (one reset) fill; shared ones row by row.
void withBracket(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups", "bracket", "own"});
    for (int rows : {10'000, 100'000, 1'000'000})
        for (int groups : {2, 1000, 100'000})
            if (groups < rows)
                for (auto [bracket, own] : {std::pair{1, 0}, {1, 1}, {0, 0}})
                    b->Args({rows, groups, bracket, own});
}

void withOwnTexts(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups", "own"});
    for (int rows : {10'000, 100'000, 1'000'000})
        for (int groups : {2, 1000, 100'000})
            if (groups < rows)
                for (int own : {0, 1})
                    b->Args({rows, groups, own});
}
} // namespace

ZARVEL_CASE(BM_Fill_List)->Apply(withBracket);
ZARVEL_CASE(BM_Fill_VectorTree)->Apply(withBracket);
ZARVEL_CASE(BM_Fill_StandardTree)->Apply(withOwnTexts);
ZARVEL_CASE(BM_Fill_VectorFloor)->Apply(withOwnTexts);
