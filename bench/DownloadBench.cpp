// A large download, as the app makes one for offline use, against curl fetching the same address to the
// same disk: how long it takes, how much processor time it costs, and how much more memory the app holds
// while it runs. The sandbox that serves the file runs in this process, so this process's processor time
// is the serving side's for curl, and the app's and the serving side's together for the app.
#include "Bench.h"
#include "Child.h"

#include "media/downloads/AVRequestTask.h"
#include "platform/system/Files.h"
#include "sandbox/Server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <vector>

namespace {

constexpr int megabytes = 500;

QString bulkUrl(int size)
{
    return bench::backend().url(QString("/bulk/%1").arg(size));
}

class Waiter : public AVRequestTaskDelegate
{
public:
    void didFinishTask(AVRequestTask &) override { ended = finished = true; }
    void didFailTask(AVRequestTask &) override { ended = true; }
    bool ended = false;
    bool finished = false;
};

// One download by the app, as it makes one for offline use.
struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // this process's: the app's and the serving side's
    double growth = 0;     // in megabytes
    bool whole = false;
};

Run runApp(const QUrl &url, int round)
{
    const QString pbId = QString("bulk%1").arg(round);
    Waiter waiter;
    const double before = bench::statusMegabytes("VmRSS:");
    bench::resetPeak();
    const double cpuBefore = bench::ownCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    auto task = AVRequestTask::create(QString("bulk-%1.bin").arg(round), pbId, MediaCopy::Audio);
    task->setBagId(pbId);
    task->setDelegate(&waiter);
    task->setTaskUrl(url);
    while (!waiter.ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Run run{.seconds = double(clock.nsecsElapsed()) / 1e9,
            .cpuSeconds = bench::ownCpuSeconds() - cpuBefore,
            .growth = bench::statusMegabytes("VmHWM:") - before};
    const qint64 size = QFileInfo(task->filePath()).size();
    QFile::remove(task->filePath());
    run.whole = waiter.finished && size == qint64(megabytes) * 1024 * 1024;
    return run;
}

// curl's own memory at the end of a 1 MB fetch is its floor; what a large fetch holds above that counts.
struct CurlRun {
    double seconds = 0;
    double cpuSeconds = 0;       // curl's own
    double serverCpuSeconds = 0; // this process's meanwhile
    double peak = -1;            // in megabytes; -1 when it failed
};

CurlRun runCurl(const QString &url, const QString &file)
{
    const double before = bench::ownCpuSeconds();
    bench::Child curl({.program = "/usr/bin/curl", .arguments = {"-s", "-f", "-o", file, url}});
    if (curl.wait(120) != 0)
        return {};
    return {.seconds = curl.ranFor(),
            .cpuSeconds = curl.cpuSeconds(),
            .serverCpuSeconds = bench::ownCpuSeconds() - before,
            .peak = curl.peakMegabytes()};
}

// curl and the app take turns, a download each, so that whatever else the machine does at one moment
// weighs on both alike. The counters: the app's median time (p50_ms), processor time (cpu_ms) and memory
// growth (growth_mb), and curl's as base_p50_ms, base_cpu_ms (curl's own and the serving side's, as the
// app's counts both) and base_growth_mb, with the serving side's alone as server_cpu_ms.
void Download(benchmark::State &state)
{
    bench::ensureApp();
    const QString folder = files::documentsPath("bulk");
    QDir().mkpath(folder);
    const QString file = folder + "/curl.bin";
    const double floor = runCurl(bulkUrl(1), file).peak;
    // Each of curl's downloads makes its file anew, as the app's do: a file emptied by truncation is
    // written out in full when it is closed.
    QFile::remove(file);
    const QUrl url(bulkUrl(megabytes));
    std::vector<double> appMs;
    std::vector<double> curlMs;
    double appCpu = 0;
    double appGrowth = 0;
    double curlCpu = 0;
    double serverCpu = 0;
    double curlGrowth = 0;
    int turn = 0;
    for (auto _ : state) {
        // Neither download waits behind the writing back of the one before it.
        state.PauseTiming();
        sync();
        state.ResumeTiming();
        if (turn++ % 2 == 0) {
            const CurlRun run = runCurl(bulkUrl(megabytes), file);
            const qint64 size = QFileInfo(file).size();
            QFile::remove(file);
            if (run.peak < 0 || floor < 0 || size != qint64(megabytes) * 1024 * 1024) {
                state.SkipWithError("curl did not fetch the whole body");
                return;
            }
            state.SetIterationTime(run.seconds);
            curlMs.push_back(run.seconds * 1000);
            curlGrowth += run.peak - floor;
            curlCpu += run.cpuSeconds + run.serverCpuSeconds;
            serverCpu += run.serverCpuSeconds;
        } else {
            const Run run = runApp(url, turn);
            if (!run.whole) {
                state.SkipWithError("the download did not complete");
                return;
            }
            state.SetIterationTime(run.seconds);
            appMs.push_back(run.seconds * 1000);
            appCpu += run.cpuSeconds;
            appGrowth += run.growth;
        }
    }
    if (appMs.empty() || appMs.size() != curlMs.size()) {
        state.SkipWithError("curl and the app did not download as often");
        return;
    }
    const double each = double(appMs.size());
    state.counters["p50_ms"] = bench::median(appMs);
    state.counters["base_p50_ms"] = bench::median(curlMs);
    state.counters["cpu_ms"] = appCpu * 1000 / each;
    state.counters["base_cpu_ms"] = curlCpu * 1000 / each;
    state.counters["server_cpu_ms"] = serverCpu * 1000 / each;
    state.counters["growth_mb"] = appGrowth / each;
    state.counters["base_growth_mb"] = curlGrowth / each;
}

} // namespace

// Three downloads of each.
BENCHMARK(Download)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool timeRatio =
    bench::addRatio({.measured = "Download/iterations:6/manual_time",
                     .baseline = "Download/iterations:6/manual_time",
                     .target = 1.3,
                     .counter = "p50_ms",
                     .baselineCounter = "base_p50_ms"});
[[maybe_unused]] static const bool processorRatio =
    bench::addRatio({.measured = "Download/iterations:6/manual_time",
                     .baseline = "Download/iterations:6/manual_time",
                     .target = 0,
                     .counter = "cpu_ms",
                     .shownOnly = true,
                     .baselineCounter = "base_cpu_ms"});
[[maybe_unused]] static const bool memoryLimit =
    bench::addLimit({.measured = "Download/iterations:6/manual_time",
                     .counter = "growth_mb",
                     .atMost = 20,
                     .baseline = "Download/iterations:6/manual_time",
                     .baselineCounter = "base_growth_mb"});
