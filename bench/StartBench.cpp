// Start-up as a person sees it: from exec to the home tab painted from its cache, and the memory that the
// app holds at home 3 s later, against an empty window with one Chinese label. Each start is a process
// of its own, on the real program.
#include "Bench.h"
#include "Child.h"

#include "sandbox/Server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr double settleSeconds = 3;

// A profile on which the first reader has logged in and the home tab has cached its reply, with no
// start-up ad stored: the sandbox's launch reply carries none.
QString preparedProfile()
{
    static QTemporaryDir folder;
    static bool prepared = false;
    const QString profile = folder.filePath("profile");
    if (prepared)
        return profile;
    bench::backend().transform("config", [](QJsonObject reply) {
        reply.remove("ad");
        return reply;
    });
    const QString script = folder.filePath("login.txt");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write("login\nwait 我的计划\nsleep 2\n") < 0)
        qFatal("cannot write %s", qPrintable(script));
    file.close();
    bench::Child drive({.program = bench::programPath("tavro-drive"),
                        .arguments = {"--deployment", bench::deploymentFile(), "--profile", profile},
                        .input = script});
    if (drive.wait(60) != 0 || !QFile::exists(profile + "/Caches/homeCache.plist"))
        qFatal("the profile for the start-up cases could not be prepared");
    prepared = true;
    return profile;
}

// One of the two programs, and what its starts measured.
struct Side {
    QString program;
    QStringList arguments;
    QByteArray painted;
    std::vector<double> ms;
    double pss = 0;
    double rss = 0;
    double anonymous = 0;
};

// The bare window and the app take turns, a start each, so that whatever else the machine does at one
// moment weighs on both alike: five starts of one after five of the other put their medians up to a
// third apart from run to run. The counters: the app's p50_ms, p99_ms and memory, and the window's as
// base_p50_ms and base_..._mb.
void Start(benchmark::State &state)
{
    const QString profile = preparedProfile();
    std::array<Side, 2> sides{
        Side{.program = "tavro-bench-window", .painted = "painted QLabel"},
        Side{.program = "tavro",
             .arguments = {"--deployment", bench::deploymentFile(), "--profile", profile},
             .painted = "painted ReadController"}};
    int turn = 0;
    for (auto _ : state) {
        Side &side = sides.at(turn++ % 2);
        bench::Child child({.program = bench::programPath(side.program),
                            .arguments = side.arguments,
                            .environment = {"TAVRO_PAINT_TRACE=1"}});
        const double seconds = child.waitForLine(side.painted);
        if (seconds < 0) {
            state.SkipWithError(qPrintable(side.program + " never painted " + side.painted));
            return;
        }
        state.SetIterationTime(seconds);
        side.ms.push_back(seconds * 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(qint64(settleSeconds * 1000)));
        const double pss = child.pssMegabytes();
        const double rss = child.rssMegabytes();
        const double anonymous = child.anonymousMegabytes();
        if (pss < 0 || rss < 0 || anonymous < 0) {
            state.SkipWithError(qPrintable(side.program + " ended before its memory was read"));
            return;
        }
        side.pss += pss;
        side.rss += rss;
        side.anonymous += anonymous;
    }
    const auto &[window, home] = sides;
    if (window.ms.empty() || home.ms.size() != window.ms.size()) {
        state.SkipWithError("the two programs did not start as often");
        return;
    }
    // Shared pages count in the proportional size by the number of processes that map them, which on a
    // busy machine changes from run to run; the resident size counts them whole, and the anonymous size
    // leaves them out: it is what the program has made for itself.
    const double starts = double(home.ms.size());
    for (const auto &[side, prefix] : {std::pair{&home, ""}, std::pair{&window, "base_"}}) {
        state.counters[QString("%1pss_mb").arg(prefix).toStdString()] = side->pss / starts;
        state.counters[QString("%1rss_mb").arg(prefix).toStdString()] = side->rss / starts;
        state.counters[QString("%1anon_mb").arg(prefix).toStdString()] = side->anonymous / starts;
    }
    state.counters["base_p50_ms"] = bench::median(window.ms);
    bench::reportPercentiles(state, home.ms);
}

} // namespace

// Fifteen starts of each program: a start falls into one of two speeds about a third apart, and the
// medians of seven moved the ratio by up to a half from one run to the next.
BENCHMARK(Start)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
constexpr char startCase[] = "Start/iterations:30/manual_time";

// On the median start: a start that the machine held up moves the mean.
[[maybe_unused]] static const bool startRatio = bench::addRatio({.measured = startCase,
                                                                 .baseline = startCase,
                                                                 .target = 2,
                                                                 .counter = "p50_ms",
                                                                 .baselineCounter = "base_p50_ms"});
// The memory check is on the anonymous memory, which other processes do not change; the proportional
// and the resident sizes are shown beside it.
[[maybe_unused]] static const bool memoryRatio = bench::addRatio({.measured = startCase,
                                                                  .baseline = startCase,
                                                                  .target = 2,
                                                                  .counter = "anon_mb",
                                                                  .baselineCounter = "base_anon_mb"});
[[maybe_unused]] static const bool proportionalRatio = bench::addRatio({.measured = startCase,
                                                                        .baseline = startCase,
                                                                        .target = 0,
                                                                        .counter = "pss_mb",
                                                                        .shownOnly = true,
                                                                        .baselineCounter = "base_pss_mb"});
[[maybe_unused]] static const bool residentRatio = bench::addRatio({.measured = startCase,
                                                                    .baseline = startCase,
                                                                    .target = 0,
                                                                    .counter = "rss_mb",
                                                                    .shownOnly = true,
                                                                    .baselineCounter = "base_rss_mb"});
