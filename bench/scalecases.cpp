// Ten and a hundred million rows in 2 and in 100 000 groups: resident memory, fill, frames at the
// top, middle and bottom and after random jumps, the sort by date, collapse and expand of one
// group and the one-key lookup. No table of all rows is held beside the peer: the rows are made
// ahead of the clock a batch at a time, and the fill's clock runs only while the peer takes them.
// A peer that would not fit in the memory left is not built; its case says how much it would need,
// projected from the same rows at a hundredth of the size or less.
#include "scalecases.h"

#include "framesampling.h"
#include "scalerows.h"
#include "sortcheck.h"
#include "sortkeyreading.h"

#include <QTest>

#include <string>

using Zarvel::PGLItem;
using Zarvel::TGLConstTexts;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

namespace {
constexpr int NameText = 0, DateText = 1;
constexpr double MB = 1024.0 * 1024.0, GB = MB * 1024.0;
constexpr int LookUps = 10;

struct ScaleShape
{
    qint64 rows;
    int groups;
    qint64 groupBegin(int g) const { return rows * g / groups; }
    // The same rows per group at no more than 1e5 rows, to project a peer's size from.
    ScaleShape sample() const
    {
        const qint64 small = std::min<qint64>(rows, 100'000);
        return {small, int(std::max<qint64>(1, qint64(groups) * small / rows))};
    }
};

ScaleShape scaleShapeOf(const benchmark::State &state)
{
    return {state.range(0), int(state.range(1))};
}

// Makes every row in group order: startGroup(g) before the rows of group g, takeRow(record) with
// each row's new texts. For what is read before a clock starts.
template <class StartGroup, class TakeRow>
void makeRows(const ScaleShape &shape, StartGroup startGroup, TakeRow takeRow)
{
    ModuleRecord record;
    for (int g = 0; g < shape.groups; ++g) {
        startGroup(g);
        for (qint64 i = shape.groupBegin(g), end = shape.groupBegin(g + 1); i < end; ++i) {
            ScaleRows::make(i, record);
            takeRow(record);
        }
    }
}

// Rows made ahead: the six texts of each row of a batch, their characters in one buffer, as a
// reader of a source holds the rows it hands over.
class RowBatch
{
public:
    static constexpr qint64 Rows = 1 << 16;

    void make(qint64 first, qint64 count)
    {
        m_chars.clear();
        m_ends.clear();
        for (qint64 i = first; i < first + count; ++i) {
            ScaleRows::make(i, m_record);
            for (const QString &text : m_record.texts) {
                m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
                m_ends.push_back(m_chars.size());
            }
        }
    }
    // The texts of the batch's row k.
    void texts(qint64 k, QStringView (&views)[6]) const
    {
        size_t begin = k == 0 ? 0 : m_ends[size_t(k * 6 - 1)];
        for (int c = 0; c < 6; ++c) {
            const size_t end = m_ends[size_t(k * 6 + c)];
            views[c] = QStringView(m_chars.data() + begin, qsizetype(end - begin));
            begin = end;
        }
    }

private:
    ModuleRecord m_record;
    std::vector<char16_t> m_chars;
    std::vector<size_t> m_ends;
};

// Hands every row to the peer in group order, made ahead in batches: startGroup(g) before the
// rows of group g, takeRow(texts) with each row's six texts as views the peer copies from.
// Returns the milliseconds the peer took; the making of the batches is not timed.
template <class StartGroup, class TakeRow>
double feedRows(const ScaleShape &shape, StartGroup startGroup, TakeRow takeRow)
{
    RowBatch batch;
    QStringView texts[6];
    double ms = 0;
    int next = 0; // the next group to start
    for (qint64 first = 0; first < shape.rows; first += RowBatch::Rows) {
        const qint64 count = std::min(RowBatch::Rows, shape.rows - first);
        batch.make(first, count);
        ms += timeMs([&] {
            for (qint64 k = 0; k < count; ++k) {
                while (next < shape.groups && first + k >= shape.groupBegin(next))
                    startGroup(next++);
                batch.texts(k, texts);
                takeRow(texts);
            }
        });
    }
    ms += timeMs([&] {
        while (next < shape.groups)
            startGroup(next++);
    });
    return ms;
}

// Builds a peer of the sample size and measures the heap it holds per row.
template <class Build> double bytesPerRow(const ScaleShape &shape, Build build)
{
    const ScaleShape sample = shape.sample();
    const double before = heapBytes();
    double held = 0;
    {
        auto peer = build(sample);
        settle();
        held = heapBytes() - before;
    }
    settle();
    return held / double(sample.rows);
}

// Whether a peer of so many bytes per row fits into what the system has left, with 2 GB to spare
// for what a sort or a view adds on top, and into the 16 GB the list may take at 1e8 rows (the
// machine is shared). When it does not, the case says so with the projected size and measures
// nothing.
bool fits(benchmark::State &state, const ScaleShape &shape, double perRow)
{
    const double projected = perRow * double(shape.rows);
    // What this process freed counts as free: the peer would reuse it.
    releaseFreeHeap();
    const double available = availableBytes();
    state.counters["projected_GB"] = projected / GB;
    state.counters["available_GB"] = available / GB;
    if (projected + 2 * GB < available && projected <= 16 * GB)
        return true;
    char label[128];
    std::snprintf(label, sizeof label, "does not fit: projected %.1f GB (at most 16 GB, %.1f GB available)",
                  projected / GB, available / GB);
    state.SetLabel(label);
    return false;
}

void reportMemory(benchmark::State &state, const ScaleShape &shape, double rssBefore, double heapBefore)
{
    state.counters["rss_GB"] = residentBytes() / GB;
    state.counters["rss_added_GB"] = (residentBytes() - rssBefore) / GB;
    state.counters["bytes_per_row"] = (heapBytes() - heapBefore) / double(shape.rows);
}

// sort(order) sorts by date, check(order) says what is wrong afterwards. Ascending from the order
// the rows were made in, then flipped; false when a check failed (the case then fails).
template <class Sort, class Check> bool measureDateSort(benchmark::State &state, Sort sort, Check check)
{
    const double ascending = timeMs([&] {
        sort(Qt::AscendingOrder);
        settle();
    });
    std::string failure = check(Qt::AscendingOrder);
    const double flipped = timeMs([&] {
        sort(Qt::DescendingOrder);
        settle();
    });
    if (failure.empty())
        failure = check(Qt::DescendingOrder);
    if (!failure.empty()) {
        state.SkipWithError(("sort by date " + failure).c_str());
        return false;
    }
    state.counters["sort_ms"] = ascending;
    state.counters["flip_ms"] = flipped;
    return true;
}

void setUpScaleList(TGroupList &list)
{
    setUpList(list);
    showAndExpose(list);
    settle();
}

// Returns the fill's time: the rows taken and the update's end.
double fillScaleList(TGroupList &list, const ScaleShape &shape)
{
    list.beginUpdate();
    TListGroup *group = nullptr;
    const double ms = feedRows(
        shape, [&](int g) { group = list.addGroup(BenchData::caption(g)); },
        [&](const QStringView(&texts)[6]) { list.addRow(group, texts); });
    return ms + timeMs([&] { list.endUpdate(); });
}

std::string checkScaleList(const TGroupList &list, Qt::SortOrder order)
{
    SortCheck check(DateText, order);
    for (int g = 0; g < list.groupCount(); ++g) {
        const TListGroup *group = list.groupAt(g);
        check.beginGroup();
        for (int i = 0; i < group->rowCount(); ++i) {
            const TGLConstTexts texts = group->rowTextsAt(i);
            check.row(ScaleRows::indexOfName(texts.value(NameText)), texts.value(DateText));
        }
    }
    return check.failure();
}

// After the sort by date: no date begins with '3' (days run from 01 to 28), so that key reads the
// whole index; '2' is found. The first press right after the sort is counted on its own.
bool measureScaleLookUps(benchmark::State &state, TGroupList &list)
{
    const struct
    {
        const char *name;
        QChar key;
        bool found;
        int presses;
    } keys[] = {{"lookup_first_press", u'2', true, 1},
                {"lookup_missing", u'3', false, LookUps},
                {"lookup_found", u'2', true, LookUps}};
    for (const auto &k : keys) {
        Samples samples;
        for (int i = 0; i < k.presses; ++i) {
            const PGLItem start = list.groupAt(0)->node();
            list.setFocusedNode(start);
            settle();
            // A real key event, as the user's.
            samples.add(timeMs([&] {
                QTest::keyClick(&list, k.key.toLatin1());
                settle();
            }));
            if ((list.focusedNode() != start) != k.found) {
                state.SkipWithError("the lookup did not find what it should");
                return false;
            }
        }
        samples.report(state, k.name);
    }
    return true;
}

void BM_Scale_List(benchmark::State &state)
{
    const ScaleShape shape = scaleShapeOf(state);
    runManual(state, [&] {
        const double perRow = bytesPerRow(shape, [](const ScaleShape &sample) {
            auto list = std::make_unique<TGroupList>();
            setUpScaleList(*list);
            fillScaleList(*list, sample);
            return list;
        });
        if (!fits(state, shape, perRow))
            return 0.0;
        auto list = std::make_unique<TGroupList>();
        setUpScaleList(*list);
        releaseFreeHeap();
        const double rssBefore = residentBytes(), heapBefore = heapBytes();
        const double fill = fillScaleList(*list, shape);
        QImage image = frameImage(ViewSize);
        state.counters["frame1_ms"] = timeMs([&] { list->render(&image); });
        settle();
        state.counters["fill_ms"] = fill;
        reportMemory(state, shape, rssBefore, heapBefore);
        measureWidgetFrames(state, *list, *list);
        TListGroup *middle = list->groupAt(list->groupCount() / 2);
        measureToggles(state, [&](bool on) { list->setGroupExpanded(middle, on); });
        // The group in view: the first, at the top.
        list->verticalScrollBar()->setValue(0);
        settle();
        TListGroup *first = list->groupAt(0);
        measureToggles(
            state, [&](bool on) { list->setGroupExpanded(first, on); }, 20, "in_view_");
        if (!measureDateSort(
                state, [&](Qt::SortOrder order) { list->sort(DateText + 1, order); },
                [&](Qt::SortOrder order) { return checkScaleList(*list, order); }))
            return 0.0;
        if (!measureScaleLookUps(state, *list))
            return 0.0;
        state.counters["rss_end_GB"] = residentBytes() / GB;
        list.reset();
        settle();
        return fill;
    });
}

// The groups of plain vectors, each text copied into a QString of its own; *ms: the time taken.
std::vector<VectorModel::Group> buildScaleGroups(const ScaleShape &shape, double *ms)
{
    std::vector<VectorModel::Group> groups;
    std::vector<VectorModel::Row> *rows = nullptr;
    *ms = timeMs([&] { groups.reserve(size_t(shape.groups)); });
    *ms += feedRows(
        shape,
        [&](int g) {
            groups.push_back({BenchData::caption(g), {}});
            rows = &groups.back().rows;
            rows->reserve(size_t(shape.groupBegin(g + 1) - shape.groupBegin(g)));
        },
        [&](const QStringView(&t)[6]) {
            rows->push_back({{t[0].toString(), t[1].toString(), t[2].toString(), t[3].toString(),
                              t[4].toString(), t[5].toString()}});
        });
    return groups;
}

void BM_Scale_VectorFloor(benchmark::State &state)
{
    const ScaleShape shape = scaleShapeOf(state);
    runManual(state, [&] {
        const double perRow = bytesPerRow(shape, [](const ScaleShape &sample) {
            double ms = 0;
            return std::make_unique<std::vector<VectorModel::Group>>(buildScaleGroups(sample, &ms));
        });
        if (!fits(state, shape, perRow))
            return 0.0;
        releaseFreeHeap();
        const double rssBefore = residentBytes(), heapBefore = heapBytes();
        double fill = 0;
        std::vector<VectorModel::Group> groups = buildScaleGroups(shape, &fill);
        state.counters["fill_ms"] = fill;
        reportMemory(state, shape, rssBefore, heapBefore);
        state.counters["clear_ms"] = timeMs([&] { groups.clear(); });
        return fill;
    });
}

// The view goes first so that it outlives its model.
struct ScaleVectorTree
{
    LeanTreeView view;
    LeanCellDelegate delegate;
    VectorModel model;
};

std::unique_ptr<ScaleVectorTree> makeScaleVectorTree()
{
    auto peer = std::make_unique<ScaleVectorTree>();
    peer->view.setItemDelegate(&peer->delegate);
    peer->view.setModel(&peer->model);
    setUpTreeView(peer->view);
    showAndExpose(peer->view);
    settle();
    return peer;
}

double fillScaleVectorTree(ScaleVectorTree &peer, const ScaleShape &shape)
{
    double ms = 0;
    std::vector<VectorModel::Group> groups = buildScaleGroups(shape, &ms);
    return ms + timeMs([&] {
               peer.model.assign(std::move(groups));
               expandGroups(peer.view);
           });
}

std::string checkScaleModel(const VectorModel &model, Qt::SortOrder order)
{
    SortCheck check(DateText, order);
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        check.beginGroup();
        for (int r = 0, n = model.rowCount(group); r < n; ++r)
            check.row(ScaleRows::indexOfName(*model.text(model.index(r, NameText, group))),
                      *model.text(model.index(r, DateText, group)));
    }
    return check.failure();
}

// A tree peer of the scale case, made by make() and filled by fill() (which returns its time)
// where its projected size fits: the fill, the first frame and the memory are measured and
// reported, and *fillMs is the fill's time. nullptr (and *fillMs 0) where the peer would not fit.
template <class Make, class Fill>
auto fillTreePeer(benchmark::State &state, const ScaleShape &shape, Make make, Fill fill, double *fillMs)
{
    *fillMs = 0;
    const double perRow = bytesPerRow(shape, [&](const ScaleShape &sample) {
        auto peer = make();
        fill(*peer, sample);
        QImage image = frameImage(ViewSize);
        peer->view.render(&image);
        return peer;
    });
    if (!fits(state, shape, perRow))
        return decltype(make())();
    auto peer = make();
    releaseFreeHeap();
    const double rssBefore = residentBytes(), heapBefore = heapBytes();
    const double ms = fill(*peer, shape);
    QImage image = frameImage(ViewSize);
    state.counters["frame1_ms"] = timeMs([&] { peer->view.render(&image); });
    settle();
    state.counters["fill_ms"] = ms;
    reportMemory(state, shape, rssBefore, heapBefore);
    *fillMs = ms;
    return peer;
}

void BM_Scale_VectorTree(benchmark::State &state)
{
    const ScaleShape shape = scaleShapeOf(state);
    runManual(state, [&] {
        double ms = 0;
        auto peer = fillTreePeer(state, shape, makeScaleVectorTree, fillScaleVectorTree, &ms);
        if (!peer)
            return 0.0;
        measureWidgetFrames(state, peer->view, peer->view);
        const QModelIndex middle = peer->model.groupIndex(peer->model.groupCount() / 2);
        measureToggles(state, [&](bool on) { on ? peer->view.expand(middle) : peer->view.collapse(middle); });
        if (!measureDateSort(
                state, [&](Qt::SortOrder order) { peer->model.sort(DateText, order); },
                [&](Qt::SortOrder order) { return checkScaleModel(peer->model, order); }))
            return 0.0;
        state.counters["rss_end_GB"] = residentBytes() / GB;
        peer.reset();
        settle();
        return ms;
    });
}

// The standard model with the proxy holds far more per row than the others: where it fits it is
// filled (one insert notification per group, as elsewhere) and shown; where not, its projected
// size is the figure.
struct ScaleStandardTree
{
    QTreeView view;
    StandardCellDelegate delegate;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};

std::unique_ptr<ScaleStandardTree> makeScaleStandardTree()
{
    auto peer = std::make_unique<ScaleStandardTree>();
    peer->model.setColumnCount(6);
    peer->proxy.setSortRole(Qt::UserRole);
    peer->proxy.setSourceModel(&peer->model);
    peer->view.setItemDelegate(&peer->delegate);
    peer->view.setModel(&peer->proxy);
    setUpTreeView(peer->view);
    showAndExpose(peer->view);
    settle();
    return peer;
}

double fillScaleStandardTree(ScaleStandardTree &peer, const ScaleShape &shape)
{
    QStandardItem *group = nullptr;
    ModuleRecord record;
    const double ms = feedRows(
        shape,
        [&](int g) {
            if (group)
                peer.model.appendRow(group);
            group = new QStandardItem(BenchData::caption(g));
        },
        [&](const QStringView(&t)[6]) {
            for (int c = 0; c < 6; ++c)
                record.texts[c] = t[c].toString();
            group->appendRow(standardItems(record, false));
        });
    return ms + timeMs([&] {
               if (group)
                   peer.model.appendRow(group);
               expandGroups(peer.view);
           });
}

void BM_Scale_StandardTree(benchmark::State &state)
{
    const ScaleShape shape = scaleShapeOf(state);
    runManual(state, [&] {
        double ms = 0;
        auto peer = fillTreePeer(state, shape, makeScaleStandardTree, fillScaleStandardTree, &ms);
        if (!peer)
            return 0.0;
        peer.reset();
        settle();
        return ms;
    });
}

// The floor of the sort: date keys read before the clock, (key, row) pairs per group stable-sorted.
void BM_Scale_KeyFloor(benchmark::State &state)
{
    const ScaleShape shape = scaleShapeOf(state);
    runManual(state, [&] {
        if (!fits(state, shape, double(sizeof(std::pair<int, int>))))
            return 0.0;
        std::vector<std::vector<std::pair<int, int>>> groups(size_t(shape.groups));
        std::vector<std::pair<int, int>> *keyed = nullptr;
        int row = 0;
        makeRows(
            shape,
            [&](int g) {
                keyed = &groups[size_t(g)];
                keyed->reserve(size_t(shape.groupBegin(g + 1) - shape.groupBegin(g)));
            },
            [&](ModuleRecord &r) { keyed->emplace_back(dateKey(r.texts[DateText]), row++); });
        const auto check = [&](Qt::SortOrder order) -> std::string {
            for (const auto &k : groups) {
                for (size_t i = 1; i < k.size(); ++i) {
                    const bool inOrder = order == Qt::AscendingOrder ? k[i - 1].first <= k[i].first
                                                                     : k[i - 1].first >= k[i].first;
                    if (!inOrder || (k[i - 1].first == k[i].first && k[i - 1].second > k[i].second))
                        return "not sorted";
                }
            }
            return {};
        };
        const auto sort = [&](Qt::SortOrder order) {
            for (auto &k : groups)
                stableSortKeyed(k, order);
        };
        if (!measureDateSort(state, sort, check))
            return 0.0;
        return state.counters["sort_ms"].value;
    });
}

void scaleCase(const char *name, void (*fn)(benchmark::State &), int rows)
{
    benchmark::RegisterBenchmark(name, fn)
        ->ArgNames({"rows", "groups"})
        ->Args({rows, 2})
        ->Args({rows, 100'000})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
} // namespace

void registerScaleCases(int rows)
{
    scaleCase("BM_Scale_List", BM_Scale_List, rows);
    scaleCase("BM_Scale_KeyFloor", BM_Scale_KeyFloor, rows);
    scaleCase("BM_Scale_VectorFloor", BM_Scale_VectorFloor, rows);
    scaleCase("BM_Scale_VectorTree", BM_Scale_VectorTree, rows);
    scaleCase("BM_Scale_StandardTree", BM_Scale_StandardTree, rows);
}
