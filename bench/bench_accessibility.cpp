// Filling the grouped list with 1e6 rows and painting its first frame, with and without a screen
// reader watching. The list does nothing for assistive tools unless QAccessible::isActive(), which
// only a platform bridge turns on, so compare two runs:
//
//   inactive: QT_QPA_PLATFORM=offscreen bench_accessibility
//   active:   inside dbus-run-session, with at-spi-bus-launcher --launch-immediately running,
//             QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 xvfb-run -a bench_accessibility
//
// The "active" counter says which one ran. The Reader cases also make the list's interface before
// the fill and, after the frame, ask for the focused cell and every cell in view, as a screen
// reader does when it shows up; the Plain cases leave the interface alone.
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using Zarvel::installGroupListAccessibleFactory;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
const QStringList &rowTexts()
{
    static const QStringList texts{u"Adressbuch"_s, u"01.10.2008"_s, u"70"_s,
                                   u"01.07.2009"_s, u"0"_s,          u"Verwaltung von Adressdaten"_s};
    return texts;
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
    list.resize(685, 356);
}

// What a screen reader reads first: the focused cell and the cells in view.
int readView(TGroupList &list)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&list);
    QAccessibleTableInterface *table = iface->tableInterface();
    int read = 0;
    if (QAccessibleInterface *focused = iface->focusChild())
        read += int(focused->text(QAccessible::Name).size());
    const auto [first, last] = TGroupListPrivate::get(&list)->geometry.rowsInView();
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            read += int(table->cellAt(row, column)->text(QAccessible::Name).size());
    }
    return read;
}

void fillAndFirstFrame(benchmark::State &state, bool reader)
{
    const int rows = int(state.range(0));
    TGroupList list;
    setUpColumns(list);
    list.show();
    if (reader)
        QAccessible::queryAccessibleInterface(&list);
    QImage image(list.size(), QImage::Format_ARGB32_Premultiplied);
    const auto fillAndPaint = [&] {
        for (int g = 0; g < 2; ++g) {
            TListGroup *group = list.addGroup(u"Gruppe %1"_s.arg(g));
            for (int i = 0; i < rows / 2; ++i) {
                TGLTexts texts = list.addRow(group);
                for (const QString &t : rowTexts())
                    texts.append(t);
            }
        }
        list.selectNode(list.groupAt(1)->rowAt(0));
        list.setFocusedNode(list.groupAt(1)->rowAt(0));
        QCoreApplication::processEvents();
        list.render(&image);
        if (reader)
            benchmark::DoNotOptimize(readView(list));
    };
    // Once untimed, so that neither case pays for the heap growing to its size.
    fillAndPaint();
    list.clear();
    for (auto _ : state) {
        fillAndPaint();
        state.PauseTiming();
        list.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["active"] = QAccessible::isActive() ? 1 : 0;
}

void BM_FillAndFirstFrame_Plain(benchmark::State &state)
{
    fillAndFirstFrame(state, false);
}

void BM_FillAndFirstFrame_Reader(benchmark::State &state)
{
    fillAndFirstFrame(state, true);
}
} // namespace

BENCHMARK(BM_FillAndFirstFrame_Plain)->Arg(1'000'000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndFirstFrame_Reader)->Arg(1'000'000)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installGroupListAccessibleFactory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
