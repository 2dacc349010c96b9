#pragma once

#include "casesupport.h"

#include <QScrollBar>

#include <random>

// Full repaints of a filled peer at the top, the middle and the bottom of its rows, and after
// each of 1 000 random jumps. Every frame is timed on its own; the scroll that precedes it and the
// paint the widget posts for it are not.
constexpr int WarmUpFrames = 20;
constexpr int TimedFrames = 100;
// The paint each jump posts is let through every so many jumps, not after each: the timed frame
// renders the whole view at the new position either way.
constexpr int JumpsPerSettle = 50;
constexpr int Jumps = 1000;

// scrollTo(value) moves the view, frame() renders one frame; range is the scroll bar's maximum.
template <class ScrollTo, class Frame>
inline double measureFrames(benchmark::State &state, int range, ScrollTo scrollTo, Frame frame)
{
    const struct
    {
        const char *name;
        int value;
    } positions[] = {{"top", 0}, {"middle", range / 2}, {"bottom", range}};
    double middle = 0;
    for (const auto &position : positions) {
        scrollTo(position.value);
        settle();
        for (int i = 0; i < WarmUpFrames; ++i)
            frame();
        Samples samples;
        for (int i = 0; i < TimedFrames; ++i)
            samples.add(timeMs(frame));
        samples.report(state, position.name);
        if (position.value == range / 2)
            middle = samples.median();
    }
    std::mt19937 random(7);
    Samples jumps;
    for (int i = 0; i < Jumps; ++i) {
        scrollTo(range > 0 ? int(random() % unsigned(range + 1)) : 0);
        if (i % JumpsPerSettle == 0)
            settle();
        jumps.add(timeMs(frame));
    }
    jumps.report(state, "jump", true);
    return middle;
}

template <class Widget>
inline double measureWidgetFrames(benchmark::State &state, Widget &widget, QWidget &target)
{
    QScrollBar *bar = widget.verticalScrollBar();
    QImage image = frameImage(target.size());
    state.counters["scroll_range"] = bar->maximum();
    return measureFrames(
        state, bar->maximum(), [bar](int v) { bar->setValue(v); }, [&] { target.render(&image); });
}
