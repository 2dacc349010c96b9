// Changes on a filled peer: done flags flipped with their repaint, a column moved and resized,
// and clearing all rows.
#include "casesupport.h"

#include <zarvel/list/private/tgrouplist_p.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

#include <utility>

using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumns;
using Zarvel::TGroupListPrivate;

using namespace Qt::StringLiterals;

namespace {
constexpr int Flips = 1000;
constexpr int ColumnChanges = 50;

// Any text other than "1", an empty one included, counts as not done and becomes "1".
QString flipped(const QString &done)
{
    return done == u"1"_s ? u"0"_s : u"1"_s;
}

// Rows in the middle of the view, as the user clicks them.
void BM_DoneFlips_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    TGroupList &list = peer.list;
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
    settle();
    // Named, not a structured binding: clang before 16 refuses to capture one in a lambda.
    const std::pair<int, int> view = TGroupListPrivate::get(&list)->geometry.rowsInView();
    const int first = view.first;
    const int last = view.second;
    runManual(state, [&] {
        Samples flips;
        for (int i = 0; i < Flips; ++i) {
            const PGLItem node =
                TGroupListPrivate::get(&list)->geometry.row(first + i % (last - first + 1)).node;
            flips.add(timeMs([&] {
                if (!list.isGroup(node)) {
                    TGLTexts texts = list.nodeTexts(node);
                    texts[4] = flipped(texts[4]);
                }
                list.refresh();
            }));
        }
        flips.report(state, "flip", true);
        // The same flips repainting only the flipped row, as the tree views do by themselves.
        Samples rowFlips;
        for (int i = 0; i < Flips; ++i) {
            const PGLItem node =
                TGroupListPrivate::get(&list)->geometry.row(first + i % (last - first + 1)).node;
            rowFlips.add(timeMs([&] {
                if (!list.isGroup(node)) {
                    TGLTexts texts = list.nodeTexts(node);
                    texts[4] = flipped(texts[4]);
                }
                list.viewport()->update(TGroupListPrivate::get(&list)->geometry.rowOf(node).rect);
                settle();
            }));
        }
        rowFlips.report(state, "flip_row", true);
        return flips.median();
    });
}

// A module name edited in place in a sorted list, as a user commits it with Enter: the text
// written, its sort key and lookup entry following, the row repainted; the row stays in place.
void BM_CellEdit_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    TGroupList &list = peer.list;
    list.sortByColumn(1, Qt::AscendingOrder);
    list.lookUpRow(u'M'); // the lookup index of the sort column is built
    list.setColumnEditable(1, true);
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
    settle();
    const std::pair<int, int> view = TGroupListPrivate::get(&list)->geometry.rowsInView();
    const int first = view.first;
    const int last = view.second;
    runManual(state, [&] {
        Samples edits;
        for (int i = 0; i < Flips; ++i) {
            const PGLItem node =
                TGroupListPrivate::get(&list)->geometry.row(first + i % (last - first + 1)).node;
            if (list.isGroup(node))
                continue;
            if (!list.editCell(node, 1))
                continue;
            auto *editor = static_cast<QLineEdit *>(list.cellEditor());
            editor->setText(u"Bearbeitet "_s + QString::number(i));
            edits.add(timeMs([&] {
                list.commitEdit();
                settle();
            }));
        }
        edits.report(state, "edit", true);
        return edits.median();
    });
}

// Collects the rows in view once, then flips them in turn through the model, whose change signal
// makes the view repaint. The collected indexes are plain, not persistent, so nothing may insert,
// remove or move rows while they are in use. At least one row below a group must be in view, as
// their count is the divisor.
template <class Peer> void doneFlipsInTree(benchmark::State &state, Peer &peer)
{
    QTreeView &view = peer.view;
    QAbstractItemModel *model = view.model();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    settle();
    std::vector<QModelIndex> shown;
    // Starts at the item in the top left corner and steps down until a row begins below the
    // viewport; group rows, which have no parent, are left out. Each kept index is moved to column
    // 4, the done flag.
    for (QModelIndex i = view.indexAt(QPoint(1, 1));
         i.isValid() && view.visualRect(i).top() < view.viewport()->height(); i = view.indexBelow(i))
        if (i.parent().isValid())
            shown.push_back(model->index(i.row(), 4, i.parent()));
    runManual(state, [&] {
        Samples flips;
        for (int i = 0; i < Flips; ++i) {
            const QModelIndex done = shown[size_t(i) % shown.size()];
            flips.add(timeMs([&] {
                model->setData(done, flipped(done.data().toString()), Qt::EditRole);
                settle();
            }));
        }
        flips.report(state, "flip", true);
        return flips.median();
    });
}

void BM_DoneFlips_VectorTree(benchmark::State &state)
{
    VectorTreePeer peer(shapeOf(state), true);
    doneFlipsInTree(state, peer);
}

void BM_DoneFlips_StandardTree(benchmark::State &state)
{
    StandardTreePeer peer(shapeOf(state));
    doneFlipsInTree(state, peer);
}

// move(there) puts the second shown column at the end or back; resize(wider) widens the first.
template <class Move, class Resize> double measureColumns(benchmark::State &state, Move move, Resize resize)
{
    Samples moves, resizes;
    // One untimed round trip warms up and leaves the column where it began, as the loop expects.
    move(true);
    move(false);
    settle();
    // Even passes move out and widen, odd ones undo it. ColumnChanges must stay even for the
    // columns to end as they began.
    for (int i = 0; i < ColumnChanges; ++i) {
        moves.add(timeMs([&] {
            move(i % 2 == 0);
            settle();
        }));
        resizes.add(timeMs([&] {
            resize(i % 2 == 0);
            settle();
        }));
    }
    moves.report(state, "move");
    resizes.report(state, "resize");
    return moves.median();
}

void BM_Columns_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    TGroupListColumns *columns = peer.list.columns();
    runManual(state, [&] {
        return measureColumns(
            state, [&](bool there) { peer.list.moveColumn(2, there ? 6 : 2); },
            [&](bool wider) { columns->item(1)->setWidth(wider ? 230 : 200); });
    });
}

void BM_Columns_VectorTree(benchmark::State &state)
{
    VectorTreePeer peer(shapeOf(state), true);
    QHeaderView *header = peer.view.header();
    runManual(state, [&] {
        // moveSection() takes visual positions, so the way back has to fetch the section from 5,
        // where the first move left it; resizeSection() takes a logical index, which moves do not
        // change.
        return measureColumns(
            state, [&](bool there) { there ? header->moveSection(1, 5) : header->moveSection(5, 1); },
            [&](bool wider) { header->resizeSection(0, wider ? 230 : 200); });
    });
}

// fill() builds a filled peer untimed; clear(peer) is timed with the repaint that follows.
template <class Fill, class Clear> double measureClear(benchmark::State &state, Fill fill, Clear clear)
{
    Samples clears;
    // Runs one pass more than repetitionsFor() asks, as pass 0 only warms up. Each pass needs a
    // new peer because the clear empties it; the peer is destroyed at the end of the pass, outside
    // the timing.
    for (int run = 0, runs = repetitionsFor(int(state.range(0))); run <= runs; ++run) {
        auto peer = fill();
        const double ms = timeMs([&] {
            clear(*peer);
            settle();
        });
        if (run > 0)
            clears.add(ms);
    }
    clears.report(state, "clear");
    return clears.median();
}

// With sorted on, the rows are sorted by progress before the clear: they are then released in
// another order than they were allocated in. With own on, every text has a buffer of its own
// that the clear frees; with own off the texts are shared with the generated rows.
void BM_Clear_List(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const bool sorted = state.range(2) != 0;
    const bool own = state.range(3) != 0;
    runManual(state, [&] {
        return measureClear(
            state,
            [&] {
                auto peer = std::make_unique<ListPeer>(shape, own);
                // The list counts its columns one higher than the tree model: progress is 3 here
                // and 2 there.
                if (sorted)
                    peer->list.sort(3, Qt::AscendingOrder);
                settle();
                return peer;
            },
            [](ListPeer &peer) { peer.list.clear(); });
    });
}

void BM_Clear_VectorTree(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const bool sorted = state.range(2) != 0;
    const bool own = state.range(3) != 0;
    runManual(state, [&] {
        return measureClear(
            state,
            [&] {
                auto peer = std::make_unique<VectorTreePeer>(shape, true, own);
                if (sorted)
                    peer->model.sort(2, Qt::AscendingOrder);
                settle();
                return peer;
            },
            [](VectorTreePeer &peer) { peer.model.clear(); });
    });
}

// The floor for a clear: plain vectors with no view to update. Its shapes have no sorted argument,
// so own is range(2), not range(3) as above. clear() destroys the groups with their rows and
// texts, while the outer vector's buffer goes with the unique_ptr, untimed.
void BM_Clear_VectorFloor(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    const bool own = state.range(2) != 0;
    runManual(state, [&] {
        return measureClear(
            state, [&] { return std::make_unique<std::vector<VectorModel::Group>>(buildGroups(shape, own)); },
            [](std::vector<VectorModel::Group> &groups) { groups.clear(); });
    });
}

void middleShape(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups"})->Args({1'000'000, 1000});
}

void largeShape(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups"})->Args({10'000'000, 4000});
}

// Twelve cases: three group counts, each sorted and unsorted, each with shared and own texts. The
// order of the arguments is what range(2) and range(3) rely on.
void clearShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups", "sorted", "own"});
    for (int groups : {2, 1000, 100'000})
        for (int sorted : {0, 1})
            for (int own : {0, 1})
                b->Args({1'000'000, groups, sorted, own});
}

void floorClearShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups", "own"});
    for (int groups : {2, 1000, 100'000})
        for (int own : {0, 1})
            b->Args({1'000'000, groups, own});
}
} // namespace

ZARVEL_CASE(BM_DoneFlips_List)->Apply(middleShape);
ZARVEL_CASE(BM_DoneFlips_VectorTree)->Apply(middleShape);
ZARVEL_CASE(BM_CellEdit_List)->Apply(largeShape);
ZARVEL_CASE(BM_DoneFlips_StandardTree)->Apply(middleShape);
ZARVEL_CASE(BM_Columns_List)->Apply(middleShape);
ZARVEL_CASE(BM_Columns_VectorTree)->Apply(middleShape);
ZARVEL_CASE(BM_Clear_List)->Apply(clearShapes);
ZARVEL_CASE(BM_Clear_VectorTree)->Apply(clearShapes);
ZARVEL_CASE(BM_Clear_VectorFloor)->Apply(floorClearShapes);
