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

#include <thread>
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

void Start(benchmark::State &state, const QString &program, const QStringList &arguments,
           const QByteArray &painted)
{
    double pss = 0;
    double rss = 0;
    double anonymous = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        bench::Child child({.program = bench::programPath(program),
                            .arguments = arguments,
                            .environment = {"TAVRO_PAINT_TRACE=1"}});
        const double seconds = child.waitForLine(painted);
        if (seconds < 0) {
            state.SkipWithError(qPrintable(program + " never painted " + painted));
            return;
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(qint64(settleSeconds * 1000)));
        pss += child.pssMegabytes();
        rss += child.rssMegabytes();
        anonymous += child.anonymousMegabytes();
    }
    // Shared pages count in the proportional size by the number of processes that map them, which on a
    // busy machine changes from run to run; the resident size counts them whole, and the anonymous size
    // leaves them out: it is what the program has made for itself.
    state.counters["pss_mb"] = benchmark::Counter(pss, benchmark::Counter::kAvgIterations);
    state.counters["rss_mb"] = benchmark::Counter(rss, benchmark::Counter::kAvgIterations);
    state.counters["anon_mb"] = benchmark::Counter(anonymous, benchmark::Counter::kAvgIterations);
    bench::reportPercentiles(state, std::move(ms));
}

void StartWindow(benchmark::State &state)
{
    Start(state, "tavro-bench-window", {}, "painted QLabel");
}

void StartHome(benchmark::State &state)
{
    const QString profile = preparedProfile();
    Start(state, "tavro", {"--deployment", bench::deploymentFile(), "--profile", profile},
          "painted ReadController");
}

} // namespace

BENCHMARK(StartWindow)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartHome)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// On the median start: a start that the machine held up moves the mean of five.
[[maybe_unused]] static const bool startRatio =
    bench::addRatio({.measured = "StartHome/iterations:5/manual_time",
                     .baseline = "StartWindow/iterations:5/manual_time",
                     .target = 2,
                     .counter = "p50_ms"});
// The memory check is on the anonymous memory, which other processes do not change; the proportional
// and the resident sizes are shown beside it.
[[maybe_unused]] static const bool memoryRatio =
    bench::addRatio({.measured = "StartHome/iterations:5/manual_time",
                     .baseline = "StartWindow/iterations:5/manual_time",
                     .target = 2,
                     .counter = "anon_mb"});
[[maybe_unused]] static const bool proportionalRatio =
    bench::addRatio({.measured = "StartHome/iterations:5/manual_time",
                     .baseline = "StartWindow/iterations:5/manual_time",
                     .target = 0,
                     .counter = "pss_mb",
                     .shownOnly = true});
[[maybe_unused]] static const bool residentRatio =
    bench::addRatio({.measured = "StartHome/iterations:5/manual_time",
                     .baseline = "StartWindow/iterations:5/manual_time",
                     .target = 0,
                     .counter = "rss_mb",
                     .shownOnly = true});
