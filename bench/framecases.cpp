// Full repaints of a filled peer at the top, the middle and the bottom of its rows, and after
// each of 1 000 random jumps. Every frame is timed on its own; the scroll that precedes it and the
// paint the widget posts for it are not.
#include "framesampling.h"
#include "painterfloor.h"
#include "samepicture.h"

using Zarvel::TGroupList;

namespace {
void BM_Frame_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    runManual(state, [&] {
        const double ms = measureWidgetFrames(state, peer.list, peer.list);
        state.counters["painted_rows"] = peer.list.paintedRowCount();
        return ms;
    });
}

// The list's viewport alone: the same pixels the floor draws, without frame and scroll bar.
void BM_Frame_ListViewport(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    runManual(state, [&] { return measureWidgetFrames(state, peer.list, *peer.list.viewport()); });
}

void BM_Frame_VectorTreeStandardDelegate(benchmark::State &state)
{
    VectorTreePeer peer(shapeOf(state), false);
    runManual(state, [&] { return measureWidgetFrames(state, peer.view, peer.view); });
}

// The peer the list's frame is held against: it must draw the list's picture.
void BM_Frame_VectorTreeLeanDelegate(benchmark::State &state)
{
    VectorTreePeer peer(shapeOf(state), true);
    {
        ListPeer list(shapeOf(state));
        if (!checkSamePicture(state, list.list, peer.view))
            return;
    }
    runManual(state, [&] { return measureWidgetFrames(state, peer.view, peer.view); });
}

void BM_Frame_StandardTree(benchmark::State &state)
{
    StandardTreePeer peer(shapeOf(state));
    runManual(state, [&] { return measureWidgetFrames(state, peer.view, peer.view); });
}

void BM_Frame_PainterFloor(benchmark::State &state)
{
    const std::vector<VectorModel::Group> groups = buildGroups(shapeOf(state));
    // The size of the list's viewport: inside the frame, left of the scroll bar.
    TGroupList sizer;
    setUpList(sizer);
    showAndExpose(sizer);
    const QSize size = sizer.viewport()->size();
    const PainterFloor floor(groups, size);
    QImage image = frameImage(size);
    int scrollY = 0;
    runManual(state, [&] {
        return measureFrames(
            state, floor.scrollRange(), [&](int v) { scrollY = v; }, [&] { floor.paint(image, scrollY); });
    });
}
} // namespace

ZARVEL_CASE(BM_Frame_List)->Apply(allShapes);
ZARVEL_CASE(BM_Frame_ListViewport)->Apply(allShapes);
// The two heavier tree views only where the targets are set.
ZARVEL_CASE(BM_Frame_VectorTreeStandardDelegate)->Apply(millionShapes);
ZARVEL_CASE(BM_Frame_VectorTreeLeanDelegate)->Apply(allShapes);
ZARVEL_CASE(BM_Frame_StandardTree)->Apply(millionShapes);
ZARVEL_CASE(BM_Frame_PainterFloor)->Apply(allShapes);
