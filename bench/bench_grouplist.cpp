// Filling the grouped list and painting one frame of it at 1e5 and 1e6 rows, beside a tree view
// over a standard item model of the same shape: two groups, six texts per row, groups expanded.
#include "tgrouplist.h"
#include "tlistgroup.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {
// Built once and shared: both fills append implicitly shared strings, so the characters are not
// copied for each row and the MB counters show mostly what the containers themselves need.
const QStringList &rowTexts()
{
    static const QStringList texts{u"Adressbuch"_s, u"01.10.2008"_s, u"70"_s,
                                   u"01.07.2009"_s, u"0"_s,          u"Verwaltung von Adressdaten"_s};
    return texts;
}

// Heap in use: unlike the resident size it falls again when memory is freed.
double heapMegabytes()
{
    // uordblks covers the ordinary allocated blocks, hblkhd those mapped on their own, as large
    // arrays are; without the second a big row array would be missing from the sum.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void setUpColumns(TGroupList &list)
{
    const int widths[] = {50, 200, 80, 100, 100, 50, 50};
    for (int w : widths)
        list.columns()->append()->setWidth(w);
    list.columns()->item(3)->setColumnType(TGroupListColumn::ctProgress);
    list.columns()->item(5)->setColumnType(TGroupListColumn::ctCheckBox);
    list.setGroupColumnDisplay(TGroupList::gdHidden);
    list.setGroupItemHeight(34);
    list.setGroupShowCount(true);
    // The tree view gets the same size, so both paint an equal area.
    list.resize(685, 356);
}

// The bracket is the only difference between the two ways of filling; groups, rows and texts are
// the same. The halving is an integer division: 7 rows would give two groups of 3.
void fillList(TGroupList &list, int rows, bool bracketed)
{
    if (bracketed)
        list.beginUpdate();
    for (int g = 0; g < 2; ++g) {
        TListGroup *group = list.addGroup(u"Gruppe %1"_s.arg(g));
        for (int i = 0; i < rows / 2; ++i) {
            // The reference matters: with a plain QStringList here the texts would go into a copy.
            QStringList &texts = list.addRow(group);
            for (const QString &t : rowTexts())
                texts.append(t);
        }
    }
    if (bracketed)
        list.endUpdate();
}

void fillModel(QStandardItemModel &model, int rows)
{
    for (int g = 0; g < 2; ++g) {
        auto *group = new QStandardItem(u"Gruppe %1"_s.arg(g));
        // The model takes ownership of the group here, before it has rows, so each later
        // appendRow() announces an insertion to an attached view. BM_TreeViewFill has a view
        // attached by then and pays for that; BM_TreeViewPaintFrame attaches it after the fill.
        model.appendRow(group);
        for (int i = 0; i < rows / 2; ++i) {
            QList<QStandardItem *> cells;
            for (const QString &t : rowTexts())
                cells.append(new QStandardItem(t));
            group->appendRow(cells);
        }
    }
}

void groupListFill(benchmark::State &state, bool bracketed)
{
    for (auto _ : state) {
        // Taken before the list exists, so the counter includes the widget itself and not just its
        // rows.
        const double before = heapMegabytes();
        TGroupList list;
        setUpColumns(list);
        list.show();
        fillList(list, int(state.range(0)), bracketed);
        // Delivers the events posted during the fill inside the timed part, so that deferred work
        // counts too.
        QCoreApplication::processEvents();
        state.counters["MB"] = heapMegabytes() - before;
        state.PauseTiming();
        // Frees the rows while the clock stands; only the destruction of an emptied list falls
        // into the timed part.
        list.clear();
        state.ResumeTiming();
    }
}

void BM_GroupListFill(benchmark::State &state)
{
    groupListFill(state, false);
}

void BM_GroupListFillInUpdateBracket(benchmark::State &state)
{
    groupListFill(state, true);
}

void BM_TreeViewFill(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = heapMegabytes();
        QStandardItemModel model;
        // A group row holds a single item, so without this the top level would have one column and
        // the view would show only the first of the six texts.
        model.setColumnCount(6);
        QTreeView view;
        // Lets the view take one row's height for all of them instead of asking for each.
        view.setUniformRowHeights(true);
        view.setModel(&model);
        view.resize(685, 356);
        view.show();
        fillModel(model, int(state.range(0)));
        // Expands only the groups present at the time, so it has to follow the fill.
        view.expandAll();
        QCoreApplication::processEvents();
        state.counters["MB"] = heapMegabytes() - before;
        state.PauseTiming();
        // Detached first, so that the view does not react to the model being emptied.
        view.setModel(nullptr);
        model.clear();
        state.ResumeTiming();
    }
}

// One frame with the view scrolled to the middle of the rows.
template <class Widget> void paintFrames(benchmark::State &state, Widget &widget)
{
    widget.show();
    QCoreApplication::processEvents();
    // Read after the events are processed, since the scroll bar's range depends on a finished
    // layout. Where all rows fit, the maximum is 0 and the frame shows the top.
    widget.verticalScrollBar()->setValue(widget.verticalScrollBar()->maximum() / 2);
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        widget.render(&image);
}

void BM_GroupListPaintFrame(benchmark::State &state)
{
    TGroupList list;
    setUpColumns(list);
    fillList(list, int(state.range(0)), true);
    paintFrames(state, list);
}

void BM_TreeViewPaintFrame(benchmark::State &state)
{
    QStandardItemModel model;
    model.setColumnCount(6);
    fillModel(model, int(state.range(0)));
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(685, 356);
    view.expandAll();
    paintFrames(state, view);
}
} // namespace

BENCHMARK(BM_GroupListFill)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupListFillInUpdateBracket)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeViewFill)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
// The small sizes stand beside the large ones to show whether a frame's cost grows with the rows
// out of view.
BENCHMARK(BM_GroupListPaintFrame)
    ->Arg(6)
    ->Arg(1000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeViewPaintFrame)
    ->Arg(6)
    ->Arg(1000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which reads it; a platform chosen by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's options out of argc and argv first, so the benchmark library sees only what is
    // left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
