// Frames of a screen painted as a reader sees them at pixel ratio 2, each one timed, for the cases that
// measure what a frame costs.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace ui {
class TableView;
class View;
} // namespace ui

namespace bench {

// One frame per iteration of `state`: `change` runs, then `shown` is painted into an image at pixel
// ratio 2. Each frame is timed from the change to the end of the paint, and the times are reported as
// the counters p50_ms and p99_ms.
void timeFrames(benchmark::State &state, ui::View &shown, const std::function<void()> &change);

// Frames of `list`, of `rows` rows, scrolling 60 rows' worth down and back at 9 points a frame (in the
// middle of a list of more than 100 rows, else from its top), with the pictures that have come in set
// before each paint of `shown`, the view that holds the list.
void timeScrollFrames(benchmark::State &state, ui::TableView &list, int rows, ui::View &shown);

} // namespace bench
