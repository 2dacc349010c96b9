// A Qt item model shown in the list through TGroupListModelAdapter, beside a QTreeView over the
// same model: one row's dataChanged with its repaint, and a model reset, which the adapter
// answers by filling the list again. The reset is set beside the list's own fill from the same
// texts, so the figure shows what reading the model through QVariant adds.
#include "casesupport.h"

#include <zarvel/list/tgrouplistmodeladapter.h>

#include <QScrollBar>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListModelAdapter;
using Zarvel::TListGroup;

namespace {
constexpr int Changes = 1000;

// Shown rows in the middle of the list, each by its model index in the done column.
std::vector<QModelIndex> rowsInView(TGroupList &list, const TGroupListModelAdapter &adapter, int column)
{
    std::vector<QModelIndex> shown;
    const int height = list.viewport()->height();
    for (int y = 1; y < height; y += list.itemHeight()) {
        const PGLItem node = list.itemAt(QPoint(5, y));
        if (node && !list.isGroup(node))
            shown.push_back(adapter.indexOf(node, column + 1));
    }
    return shown;
}

QString flipped(const QString &done)
{
    return done == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1");
}

// What a developer writes without the adapter: every group and row read through data() as text
// and added to the list, which copies the texts.
void fillFromModel(TGroupList &list, const QAbstractItemModel &model)
{
    list.beginUpdate();
    QString texts[6];
    QStringView views[6];
    for (int g = 0, groups = model.rowCount(); g < groups; ++g) {
        const QModelIndex parent = model.index(g, 0);
        TListGroup *group = list.addGroup(parent.data().toString());
        for (int r = 0, rows = model.rowCount(parent); r < rows; ++r) {
            for (int c = 0; c < 6; ++c) {
                texts[c] = model.data(model.index(r, c, parent)).toString();
                views[c] = texts[c];
            }
            list.addRow(group, views);
        }
    }
    list.endUpdate();
}

// One row's done text set in the model: the list rewrites that row and repaints it alone.
void BM_ModelChange_Adapter(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    VectorModel model;
    model.assign(buildGroups(shape));
    TGroupList list;
    setUpList(list);
    showAndExpose(list);
    TGroupListModelAdapter adapter(&list);
    adapter.setShape(TGroupListModelAdapter::Tree);
    adapter.setModel(&model);
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
    settle();
    const std::vector<QModelIndex> shown = rowsInView(list, adapter, 4);
    if (shown.empty()) {
        state.SkipWithError("no rows in view");
        return;
    }
    runManual(state, [&] {
        Samples changes, painted;
        for (int i = 0; i < Changes; ++i) {
            const QModelIndex done = shown[size_t(i) % shown.size()];
            const QString value = flipped(done.data().toString());
            changes.add(timeMs([&] { model.setData(done, value, Qt::EditRole); }));
            painted.add(timeMs([&] { settle(); }));
        }
        changes.report(state, "change", true);
        painted.report(state, "paint", true);
        return changes.median();
    });
}

void BM_ModelChange_VectorTree(benchmark::State &state)
{
    VectorTreePeer peer(shapeOf(state), true);
    QTreeView &view = peer.view;
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    settle();
    std::vector<QModelIndex> shown;
    for (QModelIndex i = view.indexAt(QPoint(1, 1));
         i.isValid() && view.visualRect(i).top() < view.viewport()->height(); i = view.indexBelow(i))
        if (i.parent().isValid())
            shown.push_back(peer.model.index(i.row(), 4, i.parent()));
    runManual(state, [&] {
        Samples changes, painted;
        for (int i = 0; i < Changes; ++i) {
            const QModelIndex done = shown[size_t(i) % shown.size()];
            const QString value = flipped(done.data().toString());
            changes.add(timeMs([&] { peer.model.setData(done, value, Qt::EditRole); }));
            painted.add(timeMs([&] { settle(); }));
        }
        changes.report(state, "change", true);
        painted.report(state, "paint", true);
        return changes.median();
    });
}

// The model replaced whole (one modelReset): the adapter fills the list again from the model.
// Beside it, reported: the list's own fill from the same texts (own_fill), and the fill a
// developer writes by hand, reading the model through data() (model_fill).
void BM_ModelReset_Adapter(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    VectorModel model;
    TGroupList list;
    setUpList(list);
    showAndExpose(list);
    TGroupListModelAdapter adapter(&list);
    adapter.setShape(TGroupListModelAdapter::Tree);
    adapter.setModel(&model);
    TGroupList own;
    setUpList(own);
    showAndExpose(own);
    runManual(state, [&] {
        Samples resets, fills, modelFills, frames;
        for (int run = 0, runs = repetitionsFor(shape.rows); run <= runs; ++run) {
            std::vector<VectorModel::Group> groups = buildGroups(shape);
            const double reset = timeMs([&] { model.assign(std::move(groups)); });
            QImage image = frameImage(ViewSize);
            const double frame = timeMs([&] { list.render(&image); });
            own.clear();
            settle();
            const double fill = timeMs([&] { fillList(own, shape, true); });
            own.clear();
            settle();
            const double modelFill = timeMs([&] { fillFromModel(own, model); });
            own.clear();
            if (run > 0) {
                resets.add(reset);
                frames.add(frame);
                fills.add(fill);
                modelFills.add(modelFill);
            }
            model.clear();
            settle();
        }
        resets.report(state, "reset");
        frames.report(state, "frame1");
        fills.report(state, "own_fill");
        modelFills.report(state, "model_fill");
        state.counters["reset_per_fill"] = resets.median() / fills.median();
        state.counters["reset_per_model_fill"] = resets.median() / modelFills.median();
        return resets.median();
    });
}

void BM_ModelReset_VectorTree(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    VectorTreePeer peer(shape, true);
    peer.model.clear();
    runManual(state, [&] {
        Samples resets, frames;
        for (int run = 0, runs = repetitionsFor(shape.rows); run <= runs; ++run) {
            std::vector<VectorModel::Group> groups = buildGroups(shape);
            const double reset = timeMs([&] {
                peer.model.assign(std::move(groups));
                expandGroups(peer.view);
            });
            QImage image = frameImage(ViewSize);
            const double frame = timeMs([&] { peer.view.render(&image); });
            if (run > 0) {
                resets.add(reset);
                frames.add(frame);
            }
            peer.model.clear();
            settle();
        }
        resets.report(state, "reset");
        frames.report(state, "frame1");
        return resets.median();
    });
}

void adapterShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups"});
    for (int groups : {1000, 100'000})
        b->Args({1'000'000, groups});
}
} // namespace

ZARVEL_CASE(BM_ModelChange_Adapter)->Apply(adapterShapes);
ZARVEL_CASE(BM_ModelChange_VectorTree)->Apply(adapterShapes);
ZARVEL_CASE(BM_ModelReset_Adapter)->Apply(adapterShapes);
ZARVEL_CASE(BM_ModelReset_VectorTree)->Apply(adapterShapes);
