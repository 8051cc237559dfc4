// What the cases of tavro-bench share: an app on a temporary profile, and the checks to report.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class Driver;
class QWidget;

namespace sandbox {
class Server;
}

namespace bench {

// The sandbox that the app in this process and the programs it starts talk to, on a free loopback port.
sandbox::Server &backend();
// Its deployment, as a file for the programs that the cases start.
QString deploymentFile();

// Made before the first case runs and ended after the last; the window is ready for views. The
// deployment is the sandbox's.
void ensureApp();
// The whole app on that environment, with its first reader logged in and the home tab showing.
Driver &ensureLoggedIn();
// Handles events for so long.
void pump(double seconds);

// Seconds from just before `act` runs to the end of the first paint of the window's top screen, once
// that screen is of class `screen` (the same moment as the app's TAVRO_PAINT_TRACE line); -1 when it was
// not painted within `patience` seconds.
double secondsToPaint(const std::function<void()> &act, const QString &screen, double patience = 10);
// The same, to the end of the first paint pass that paints a widget for which `counts` holds.
double secondsToPaint(const std::function<void()> &act, const std::function<bool(const QWidget *)> &counts,
                      double patience = 10);

// The middle one of some values (the upper of the two middle ones of an even count); 0 for none.
double median(std::vector<double> values);
// The median and 99th percentile of some times in milliseconds, as the counters p50_ms and p99_ms.
void reportPercentiles(benchmark::State &state, std::vector<double> ms);

// A field of /proc/self/status in megabytes, as "VmRSS:" (resident now) or "VmHWM:" (the peak).
double statusMegabytes(const QByteArray &field);
// Makes the process's peak memory start again from what it holds now.
void resetPeak();

// After the run, prints how `measured` compares with `baseline`, and whether that is within `target`.
// Names are those that the benchmark library prints, such as "ScrollFrame/100000". Without a counter
// the two times are compared; with one, that counter of each run.
struct Ratio {
    QString measured;
    QString baseline;
    double target;
    QString counter;
    // A ratio shown beside a check, with no target of its own and not counted in the verdict.
    bool shownOnly = false;
    // The baseline's counter, when it is another than `counter`: a case that measures both sides itself
    // reports the baseline's under a name of its own.
    QString baselineCounter = {};
};
bool addRatio(const Ratio &ratio);

// After the run, prints `measured`'s counter minus `baseline`'s (or the counter alone without a
// baseline), and whether that is at most `atMost`.
struct Limit {
    QString measured;
    QString counter;
    double atMost;
    QString baseline;
    // The baseline's counter, when it is another than `counter`.
    QString baselineCounter = {};
};
bool addLimit(const Limit &limit);

} // namespace bench
