#pragma once

#include <benchmark/benchmark.h>

namespace Zarvel {
class TGroupList;
} // namespace Zarvel

using Zarvel::TGroupList;

class QTreeView;

// Whether a tree peer draws the list's picture: both rendered whole at the top and with the row
// the tree shows first at its middle scroll value at the top of both (the tree scrolls by rows,
// so its end is not the list's), and the pixels that differ counted. More than MaxDifferingShare
// of them at either place fails the case, since a frame time is only comparable for the same
// pixels. The largest share goes to the counter pixel_diff_pct. With ZARVEL_BENCH_PICTURES=DIR
// both renderings are written there for a look.
inline constexpr double MaxDifferingShare = 0.01;
bool checkSamePicture(benchmark::State &state, TGroupList &list, QTreeView &tree);
