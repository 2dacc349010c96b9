#pragma once

#include <benchmark/benchmark.h>

class QAbstractScrollArea;

// Whether two peers draw the same picture: both rendered whole at the top and at the bottom of
// their rows, and the pixels that differ counted. More than MaxDifferingShare of them at either
// place fails the case, since a frame time is only comparable for the same pixels. The largest
// share goes to the counter pixel_diff_pct. With ZARVEL_BENCH_PICTURES=DIR both renderings are
// written there for a look.
inline constexpr double MaxDifferingShare = 0.01;
bool checkSamePicture(benchmark::State &state, QAbstractScrollArea &a, QAbstractScrollArea &b);
