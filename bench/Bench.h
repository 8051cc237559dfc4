// What the cases of tavro-bench share: an app on a temporary profile, and the checks to report.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

class Driver;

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
};
bool addRatio(const Ratio &ratio);

// After the run, prints `measured`'s counter minus `baseline`'s (or the counter alone without a
// baseline), and whether that is at most `atMost`.
struct Limit {
    QString measured;
    QString counter;
    double atMost;
    QString baseline;
};
bool addLimit(const Limit &limit);

} // namespace bench
