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

void DownloadApp(benchmark::State &state)
{
    bench::ensureApp();
    const QUrl url(bulkUrl(megabytes));
    double growth = 0;
    double cpu = 0;
    int round = 0;
    for (auto _ : state) {
        const QString pbId = QString("bulk%1").arg(++round);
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
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        cpu += bench::ownCpuSeconds() - cpuBefore;
        growth += bench::statusMegabytes("VmHWM:") - before;
        const qint64 size = QFileInfo(task->filePath()).size();
        QFile::remove(task->filePath());
        if (!waiter.finished || size != qint64(megabytes) * 1024 * 1024) {
            state.SkipWithError("the download did not complete");
            return;
        }
    }
    state.counters["growth_mb"] = benchmark::Counter(growth, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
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

void DownloadCurl(benchmark::State &state)
{
    bench::ensureApp();
    const QString folder = files::documentsPath("bulk");
    QDir().mkpath(folder);
    const QString file = folder + "/curl.bin";
    const double floor = runCurl(bulkUrl(1), file).peak;
    double growth = 0;
    double cpu = 0;
    double serverCpu = 0;
    for (auto _ : state) {
        const CurlRun run = runCurl(bulkUrl(megabytes), file);
        const qint64 size = QFileInfo(file).size();
        QFile::remove(file);
        if (run.peak < 0 || floor < 0 || size != qint64(megabytes) * 1024 * 1024) {
            state.SkipWithError("curl did not fetch the whole body");
            return;
        }
        state.SetIterationTime(run.seconds);
        growth += run.peak - floor;
        cpu += run.cpuSeconds + run.serverCpuSeconds;
        serverCpu += run.serverCpuSeconds;
    }
    state.counters["growth_mb"] = benchmark::Counter(growth, benchmark::Counter::kAvgIterations);
    // As the app's: the client's and the serving side's together; and the serving side's alone.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["server_cpu_ms"] =
        benchmark::Counter(serverCpu * 1000, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(DownloadCurl)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DownloadApp)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool timeRatio =
    bench::addRatio({.measured = "DownloadApp/iterations:3/manual_time",
                     .baseline = "DownloadCurl/iterations:3/manual_time",
                     .target = 1.3});
[[maybe_unused]] static const bool processorRatio =
    bench::addRatio({.measured = "DownloadApp/iterations:3/manual_time",
                     .baseline = "DownloadCurl/iterations:3/manual_time",
                     .target = 0,
                     .counter = "cpu_ms",
                     .shownOnly = true});
[[maybe_unused]] static const bool memoryLimit =
    bench::addLimit({.measured = "DownloadApp/iterations:3/manual_time",
                     .counter = "growth_mb",
                     .atMost = 20,
                     .baseline = "DownloadCurl/iterations:3/manual_time"});
