// Fill, first frame and a frame in the middle of a million rows, with whatever accessibility the
// platform offers. run-accessible.sh runs this case twice on one X server, with the
// accessibility bus on and off, so the two runs differ in nothing else.
#include "casesupport.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QScrollBar>

using Zarvel::TGroupList;

namespace {
// The bridge to the accessibility bus connects asynchronously once the first window shows.
bool waitForAccessibility(QWidget &window)
{
    showAndExpose(window);
    QElapsedTimer timer;
    timer.start();
    while (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") && !QAccessible::isActive() &&
           timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return QAccessible::isActive();
}

void BM_Accessible_List(benchmark::State &state)
{
    const Shape shape = shapeOf(state);
    shape.data();
    runManual(state, [&] {
        Samples fills, firstFrames, frames;
        bool active = false;
        for (int run = 0; run <= repetitionsFor(shape.rows); ++run) {
            auto list = std::make_unique<TGroupList>();
            setUpList(*list);
            active = waitForAccessibility(*list);
            QImage image = frameImage(ViewSize);
            const double f = timeMs([&] {
                fillList(*list, shape, true);
                settle();
            });
            const double r = timeMs([&] { list->render(&image); });
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
            settle();
            for (int i = 0; i < 50; ++i) {
                const double ms = timeMs([&] { list->viewport()->repaint(); });
                if (run > 0)
                    frames.add(ms);
            }
            if (run > 0) {
                fills.add(f);
                firstFrames.add(r);
            }
            list.reset();
            settle();
        }
        state.counters["accessible"] = active ? 1 : 0;
        fills.report(state, "fill");
        firstFrames.report(state, "frame1");
        frames.report(state, "frame");
        return fills.median();
    });
}
} // namespace

ZARVEL_CASE(BM_Accessible_List)->ArgNames({"rows", "groups"})->Args({1'000'000, 1000});
