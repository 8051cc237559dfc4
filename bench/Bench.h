// What the cases of tavro-bench share: an app on a temporary profile, and ratios to report.
#pragma once

#include <benchmark/benchmark.h>

#include <QString>

namespace bench {

// Made before the first case runs and ended after the last; the window is ready for views.
void ensureApp();

// After the run, prints how long `measured` took against `baseline`, and whether that is within `target`.
// Names are those that the benchmark library prints, such as "ScrollFrame/100000".
struct Ratio {
    QString measured;
    QString baseline;
    double target;
};
bool addRatio(const Ratio &ratio);

} // namespace bench
