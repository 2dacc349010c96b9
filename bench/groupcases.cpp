// Collapsing and expanding one group, and all groups, each until the view has repainted.
#include "casesupport.h"

#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tlistgroup.h>

#include <QScrollBar>

using Zarvel::GroupListGeometry;
using Zarvel::TGroupList;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

namespace {
// toggle(expanded) changes the middle group.
template <class Toggle> double measureGroupToggles(benchmark::State &state, Toggle toggle)
{
    const double collapse = measureToggles(state, toggle);
    // Average rows per group by integer division: a million rows in 1000 groups give 1000, in 100
    // 000 groups 10.
    state.counters["group_rows"] = state.range(0) / state.range(1);
    return collapse;
}

// The middle group out of view, with the view at the top, and then in view: its row at the top
// of the view, where collapsing it brings the next groups up.
void BM_ToggleGroup_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    TListGroup *group = peer.list.groupAt(peer.list.groupCount() / 2);
    runManual(state, [&] {
        const auto toggle = [&](bool on) { peer.list.setGroupExpanded(group, on); };
        const double collapse = measureGroupToggles(state, toggle);
        const GroupListGeometry &geometry = TGroupListPrivate::get(&peer.list)->geometry;
        peer.list.verticalScrollBar()->setValue(
            geometry.barValueOfScrollTop(geometry.rowOf(group->node()).top));
        settle();
        if (geometry.rowOf(group->node()).rect.top() != 0) {
            state.SkipWithError("the group is not at the top of the view");
            return 0.0;
        }
        measureToggles(state, toggle, 20, "in_view_");
        return collapse;
    });
}

// Works for both tree peers through the model the view shows, so a proxy in between makes no
// difference. Collapsing and expanding leave the model alone, so the plain index stays valid for
// all the toggles.
template <class Peer> void toggleTreeGroup(benchmark::State &state, Peer &peer)
{
    const QModelIndex group = peer.view.model()->index(peer.view.model()->rowCount() / 2, 0);
    runManual(state, [&] {
        return measureGroupToggles(state, [&](bool on) {
            if (on)
                peer.view.expand(group);
            else
                peer.view.collapse(group);
        });
    });
}

void BM_ToggleGroup_VectorTree(benchmark::State &state)
{
    VectorTreePeer peer(shapeOf(state), true);
    toggleTreeGroup(state, peer);
}

void BM_ToggleGroup_StandardTree(benchmark::State &state)
{
    StandardTreePeer peer(shapeOf(state));
    toggleTreeGroup(state, peer);
}

// setAll(expanded) collapses or expands every group; both directions timed with the repaint.
template <class SetAll> double measureAll(benchmark::State &state, SetAll setAll)
{
    Samples collapse, expand;
    // Six passes, of which pass 0 warms up, leave five samples each way. Each pass collapses first
    // and expands last, so the groups must start expanded for the first collapse to do its work,
    // and every later pass finds them expanded again.
    for (int run = 0; run <= 5; ++run) {
        const double c = timeMs([&] {
            setAll(false);
            settle();
        });
        const double e = timeMs([&] {
            setAll(true);
            settle();
        });
        if (run > 0) {
            collapse.add(c);
            expand.add(e);
        }
    }
    collapse.report(state, "collapse_all");
    expand.report(state, "expand_all");
    return collapse.median();
}

void BM_ToggleAll_List(benchmark::State &state)
{
    ListPeer peer(shapeOf(state));
    TGroupList &list = peer.list;
    runManual(state, [&] {
        return measureAll(state, [&](bool on) {
            if (on)
                list.expandAll();
            else
                list.collapseAll();
        });
    });
}

void BM_ToggleAll_VectorTree(benchmark::State &state)
{
    VectorTreePeer peer(shapeOf(state), true);
    runManual(state, [&] {
        return measureAll(state, [&](bool on) {
            if (on)
                peer.view.expandAll();
            else
                peer.view.collapseAll();
        });
    });
}
} // namespace

ZARVEL_CASE(BM_ToggleGroup_List)->Apply(millionShapes);
ZARVEL_CASE(BM_ToggleGroup_VectorTree)->Apply(millionShapes);
ZARVEL_CASE(BM_ToggleGroup_StandardTree)->Apply(millionShapes);
ZARVEL_CASE(BM_ToggleAll_List)->Apply(millionShapes);
// collapseAll() and expandAll() take seconds per call from a thousand groups on, so the tree view
// is measured with two groups only.
ZARVEL_CASE(BM_ToggleAll_VectorTree)->ArgNames({"rows", "groups"})->Args({1'000'000, 2});
