#pragma once

#include "peers.h"
#include "samples.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

// Row and group counts of the cases: 1e4, 1e5 and 1e6 rows in 2, 1000 and 100 000 groups, with
// fewer groups than rows.
inline void allShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups"});
    for (int rows : {10'000, 100'000, 1'000'000})
        for (int groups : {2, 1000, 100'000})
            if (groups < rows)
                b->Args({rows, groups});
}

// The shapes at a million rows, where the targets are set.
inline void millionShapes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "groups"});
    for (int groups : {2, 1000, 100'000})
        b->Args({1'000'000, groups});
}

inline QImage frameImage(QSize size)
{
    return QImage(size, QImage::Format_ARGB32_Premultiplied);
}

// Lets the widgets finish what they post (scroll bar updates, paints, deferred deletes).
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// toggle(expanded) collapses or expands one group; each of toggles changes both ways is timed
// with the repaint it causes, after one untimed warm-up, and reported as prefix + "collapse" and
// prefix + "expand". Returns the median collapse.
template <class Toggle>
double measureToggles(benchmark::State &state, Toggle toggle, int toggles = 20,
                      const std::string &prefix = {})
{
    Samples collapse, expand;
    toggle(false);
    toggle(true);
    settle();
    for (int i = 0; i < toggles; ++i) {
        collapse.add(timeMs([&] {
            toggle(false);
            settle();
        }));
        expand.add(timeMs([&] {
            toggle(true);
            settle();
        }));
    }
    collapse.report(state, prefix + "collapse");
    expand.report(state, prefix + "expand");
    return collapse.median();
}

// One measured case: runs once, timed by our own clock.
#define ZARVEL_CASE(fn) BENCHMARK(fn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
