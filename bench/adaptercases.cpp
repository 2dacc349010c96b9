// A Qt item model shown in the list through TGroupListModelAdapter, beside a QTreeView over the
// same model: one row's dataChanged with its repaint, and a model reset, which the adapter
// answers by filling the list again with the groups and a place per row. The reset is set beside
// the list's own fill from the same texts, and the reading of the places it leaves for later is
// timed apart, so the deferred work shows too.
#include "casesupport.h"

#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tgrouplistmodeladapter.h>

#include <QAbstractTableModel>
#include <QScrollBar>

#include <algorithm>
#include <functional>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListContent;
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

// The list's own fill from the QStrings the model holds, the fastest public way: a content
// built apart and taken over whole, each row's six texts handed as views.
void fillFromTexts(TGroupList &list, const std::vector<VectorModel::Group> &groups)
{
    TGroupListContent content;
    QStringView views[6];
    for (const VectorModel::Group &group : groups) {
        const int g = content.addGroup(group.caption);
        for (const VectorModel::Row &row : group.rows) {
            for (int c = 0; c < 6; ++c)
                views[c] = row.texts[c];
            content.addRow(g, views);
        }
    }
    list.setContent(std::move(content));
}

// Every row's texts wanted once, as a save or a copy of the whole list wants them.
qsizetype readEveryRow(const TGroupList &list)
{
    qsizetype characters = 0;
    for (int g = 0; g < list.groupCount(); ++g) {
        const TListGroup *group = list.groupAt(g);
        for (int r = 0, rows = group->rowCount(); r < rows; ++r)
            characters += group->rowTextsAt(r).view(0).size();
    }
    return characters;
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

// A flat model of the same rows, as a table of seven columns: the group's caption, then the
// six texts. The adapter groups it by column 0.
class FlatModel : public QAbstractTableModel
{
public:
    struct Row
    {
        QString group;
        QString texts[6];
    };

    void assign(std::vector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 7; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const Row &row = m_rows[size_t(index.row())];
        return index.column() == 0 ? row.group : row.texts[index.column() - 1];
    }

private:
    std::vector<Row> m_rows;
};

std::vector<FlatModel::Row> flatRows(const std::vector<VectorModel::Group> &groups)
{
    std::vector<FlatModel::Row> rows;
    for (const VectorModel::Group &group : groups)
        for (const VectorModel::Row &row : group.rows) {
            FlatModel::Row &flat = rows.emplace_back();
            flat.group = group.caption;
            std::copy(std::begin(row.texts), std::end(row.texts), std::begin(flat.texts));
        }
    return rows;
}

// The model replaced whole (one modelReset): prepare(groups) makes the model's next rows, reset()
// hands them to it (timed), clear() empties it. The adapter fills the list again from the model. Beside it,
// reported: the reading of every row the reset left as a place (read_all, after the first frame has read the
// rows in view), the list's own fill from the same QStrings the model holds (own_fill), and, given modelFill,
// the fill a developer writes by hand, reading the model through data() (model_fill).
void runResets(benchmark::State &state, TGroupList &list,
               const std::function<void(std::vector<VectorModel::Group>)> &prepare,
               const std::function<void()> &reset, const std::function<void()> &clear,
               const std::function<void(TGroupList &)> &modelFill)
{
    const Shape shape = shapeOf(state);
    TGroupList own;
    setUpList(own);
    showAndExpose(own);
    runManual(state, [&] {
        Samples resets, fills, modelFills, frames, reads;
        for (int run = 0, runs = repetitionsFor(shape.rows); run <= runs; ++run) {
            std::vector<VectorModel::Group> groups = buildGroups(shape);
            // The same QStrings, shared, for the own fill.
            const std::vector<VectorModel::Group> texts = groups;
            prepare(std::move(groups));
            const double resetTime = timeMs(reset);
            QImage image = frameImage(ViewSize);
            const double frame = timeMs([&] { list.render(&image); });
            qsizetype characters = 0;
            const double read = timeMs([&] { characters = readEveryRow(list); });
            benchmark::DoNotOptimize(characters);
            own.clear();
            settle();
            const double fill = timeMs([&] { fillFromTexts(own, texts); });
            own.clear();
            settle();
            const double modelFillTime = modelFill ? timeMs([&] { modelFill(own); }) : 0;
            own.clear();
            if (run > 0) {
                resets.add(resetTime);
                frames.add(frame);
                reads.add(read);
                fills.add(fill);
                modelFills.add(modelFillTime);
            }
            clear();
            settle();
        }
        resets.report(state, "reset");
        frames.report(state, "frame1");
        reads.report(state, "read_all");
        fills.report(state, "own_fill");
        state.counters["reset_per_fill"] = resets.median() / fills.median();
        if (modelFill) {
            modelFills.report(state, "model_fill");
            state.counters["reset_per_model_fill"] = resets.median() / modelFills.median();
        }
        return resets.median();
    });
}

// A tree: the groups its top-level rows.
void BM_ModelReset_Adapter(benchmark::State &state)
{
    VectorModel model;
    TGroupList list;
    setUpList(list);
    showAndExpose(list);
    TGroupListModelAdapter adapter(&list);
    adapter.setShape(TGroupListModelAdapter::Tree);
    adapter.setModel(&model);
    std::vector<VectorModel::Group> next;
    runResets(
        state, list, [&](std::vector<VectorModel::Group> groups) { next = std::move(groups); },
        [&] { model.assign(std::move(next)); }, [&] { model.clear(); },
        [&](TGroupList &own) { fillFromModel(own, model); });
}

// A flat model: the reset also reads every row's group text.
void BM_ModelReset_AdapterFlat(benchmark::State &state)
{
    FlatModel model;
    TGroupList list;
    setUpList(list);
    showAndExpose(list);
    TGroupListModelAdapter adapter(&list, &model);
    std::vector<FlatModel::Row> next;
    runResets(
        state, list, [&](std::vector<VectorModel::Group> groups) { next = flatRows(groups); },
        [&] { model.assign(std::move(next)); }, [&] { model.assign({}); }, nullptr);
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
ZARVEL_CASE(BM_ModelReset_AdapterFlat)->Apply(adapterShapes);
ZARVEL_CASE(BM_ModelReset_VectorTree)->Apply(adapterShapes);
