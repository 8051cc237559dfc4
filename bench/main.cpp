// tavro-bench: each case file registers its benchmarks and ratios; this runs them in one process.
#include "Bench.h"

#include "platform/core/Environment.h"
#include "platform/core/Process.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"
#include "shell/AppStart.h"
#include "tools/Driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace bench {
namespace {

// What the cases share, filled on demand and in this order: backend() makes the server,
// ensureApp() the environment from the server's deployment, ensureLoggedIn() the start and then
// the driver on its window. A null pointer means that step has not run yet.
struct App {
    QTemporaryDir folder;
    std::unique_ptr<sandbox::Server> backend;
    std::unique_ptr<Environment> environment;
    std::unique_ptr<AppStart> start;
    std::unique_ptr<Driver> driver;

    // Takes the parts down in the reverse of the order they were made. main() calls it while the
    // QApplication still lives; the static App itself goes only after main() has returned, too
    // late for windows.
    void end()
    {
        driver.reset();
        start.reset();
        environment.reset();
        backend.reset();
    }
};

App &app()
{
    static App app;
    return app;
}

// A static inside a function is made at its first use, so the case files can register from their
// own static initialisers, whichever file's run first.
QList<Ratio> &ratios()
{
    static QList<Ratio> ratios;
    return ratios;
}

QList<Limit> &limits()
{
    static QList<Limit> limits;
    return limits;
}

// Keeps each run's time and counters as well as printing them. Run with repetitions, a case is taken at
// its median: the last repetition alone moved the start-up ratio by a fifth from one run to the next.
class Reporter : public benchmark::ConsoleReporter
{
public:
    // Keeps one figure per case name. Plain repetitions overwrite one another until the median
    // aggregate comes; from then on the name is in medians and plain runs are passed over. Means
    // and deviations are not kept.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) {
                // A run with an error leaves no time or counters, so ran() stays false for a case
                // that had no good run.
                failures[QString::fromStdString(run.run_name.str())] =
                    QString::fromStdString(run.error_message);
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            const QString name = QString::fromStdString(run.run_name.str());
            if (!median && medians.contains(name))
                continue;
            if (median)
                medians.insert(name);
            // The time is per iteration and in the unit the case was registered with, so a limit
            // on it must be in that unit too: the 16.7 for SearchToRows is in milliseconds.
            times[name] = run.GetAdjustedRealTime();
            for (const auto &[counter, value] : run.counters)
                counters[name + ' ' + QString::fromStdString(counter)] = value.value;
        }
    }

    // Of the run of that name; nothing when it did not run. A counter may be below zero.
    std::optional<double> value(const QString &name, const QString &counter) const
    {
        // An empty counter name asks for the run's time. Counters are keyed by run name, a space
        // and counter name, as ReportRuns() stored them.
        const auto &values = counter.isEmpty() ? times : counters;
        const auto found = values.constFind(counter.isEmpty() ? name : name + ' ' + counter);
        return found == values.cend() ? std::nullopt : std::optional(*found);
    }

    // Whether the run of that name ended with its figures.
    bool ran(const QString &name) const { return times.contains(name); }

    QMap<QString, double> times;
    QMap<QString, double> counters;
    QSet<QString> medians;
    // The cases that stopped with an error, and why. Each one misses the verdict, whatever its checks.
    QMap<QString, QString> failures;
};

// Sees the first paint of a widget that it is told to count.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<bool(const QWidget *)> counts) : m_counts(std::move(counts))
    {
        // A filter on the application object sees the events of every widget in the main thread,
        // including widgets that are made after the watch.
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the widget gets the event, so seen turns true just before the
        // painting is done; returning false lets the paint go ahead.
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_counts(static_cast<const QWidget *>(watched)))
            seen = true;
        return false;
    }

private:
    std::function<bool(const QWidget *)> m_counts;
};

} // namespace

// Gives the seconds from just before act to the end of the paint pass, or -1 once patience has run
// out. The watch is installed before act runs, so a paint made inside act counts too. Patience is
// checked between event passes, so one long pass can overrun it.
double secondsToPaint(const std::function<void()> &act, const std::function<bool(const QWidget *)> &counts,
                      double patience)
{
    PaintWatch watch(counts);
    QElapsedTimer clock;
    clock.start();
    act();
    // The pass that paints is over when processEvents() returns.
    while (!watch.seen) {
        if (clock.elapsed() > qint64(patience * 1000))
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

double secondsToPaint(const std::function<void()> &act, const QString &screen, double patience)
{
    return secondsToPaint(
        act,
        [screen](const QWidget *painted) {
            // The top screen is looked up at each paint, not once beforehand, because act is
            // usually what changes it.
            const ui::ViewController *top = ui::keyWindow().topViewController();
            return top && top->className() == screen && (painted == top || top->isAncestorOf(painted));
        },
        patience);
}

// Takes its own copy to sort. An even count gives the upper of the two middle values: 1, 2, 3, 4
// gives 3. No values give 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void reportPercentiles(benchmark::State &state, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = median(ms);
    // Up to 100 values this is the largest one: 20 runs give index 19. With 250 the index is 247,
    // the third largest.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

sandbox::Server &backend()
{
    App &each = app();
    if (!each.backend) {
        each.backend = std::make_unique<sandbox::Server>(
            sandbox::Server::Options{.dataFolder = each.folder.filePath("sandbox"), .keepsRequests = false});
        // No reminder's alert comes over a measured screen.
        each.backend->holdRemindersAway();
    }
    return *each.backend;
}

// Written at the first call, which also starts the backend if need be, and reused afterwards. The
// file closes at the end of the inner block, so it is complete before a child process is given its
// path.
QString deploymentFile()
{
    const QString path = app().folder.filePath("deployment.json");
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QJsonDocument(backend().deployment()).toJson()) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void ensureApp()
{
    App &each = app();
    if (each.environment)
        return;
    QString problem;
    const QByteArray json = QJsonDocument(backend().deployment()).toJson();
    const auto deployment = Deployment::fromValue(Value::fromJson(json).value_or(Value()), problem);
    const Profile profile = Profile::inFolder(each.folder.filePath("profile"));
    // The profile is prepared only when the deployment was read, so the message printed is that of
    // the first step that failed.
    if (!deployment || !profile.prepare(problem))
        qFatal("%s", qPrintable(problem));
    each.environment = std::make_unique<Environment>(*deployment, profile);
    ui::keyWindow().makeVisible();
}

Driver &ensureLoggedIn()
{
    ensureApp();
    App &each = app();
    // The driver marks the login as done. It is set before the login runs, but a failed login ends
    // the process, so no later caller gets a driver that is not logged in.
    if (each.driver)
        return *each.driver;
    each.start = std::make_unique<AppStart>();
    each.driver = std::make_unique<Driver>(each.start->window());
    QStringList output;
    QString problem;
    if (!each.driver->run("login", output, problem))
        qFatal("%s", qPrintable(problem));
    return *each.driver;
}

// Handles events for the whole time given, even when nothing is pending, unlike a single
// processEvents() call. Parts of a millisecond are dropped.
void pump(double seconds)
{
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(int(seconds * 1000));
    loop.exec();
}

// The field must include its colon, since the number is read from right after it: "VmRSS:" on a
// line with 20480 kB gives 20. Gives -1 when the file or the field cannot be found.
double statusMegabytes(const QByteArray &field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// On Linux, writing 5 here sets the process's peak resident size back to its present size, so a
// peak read later covers only what came after.
void resetPeak()
{
    QFile refs("/proc/self/clear_refs");
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        qFatal("cannot reset the peak memory");
}

// Returns true just so that a case file can call it to initialise a static, which runs it before
// main() starts. The check is judged after all the runs.
bool addRatio(const Ratio &ratio)
{
    ratios().append(ratio);
    return true;
}

bool addLimit(const Limit &limit)
{
    limits().append(limit);
    return true;
}

} // namespace bench

int main(int argc, char **argv)
{
    // Takes the benchmark flags out of argv before QApplication reads it. The offscreen output is
    // also asked for first, as QApplication picks its platform when it is constructed.
    benchmark::Initialize(&argc, argv);
    prepareProcess(Output::Offscreen);
    waitForFontSettings();
    const QApplication application(argc, argv);

    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    int missed = 0;
    const auto named = [](const QString &run, const QString &counter) {
        return counter.isEmpty() ? run : run + ' ' + counter;
    };
    for (const bench::Ratio &ratio : std::as_const(bench::ratios())) {
        const auto measured = reporter.value(ratio.measured, ratio.counter);
        const QString baselineCounter =
            ratio.baselineCounter.isEmpty() ? ratio.counter : ratio.baselineCounter;
        const auto baseline = reporter.value(ratio.baseline, baselineCounter);
        // A baseline of zero or less cannot be divided by, so it counts as no figure.
        if (!measured || !baseline || *baseline <= 0) {
            // A run left out, as by a filter, is not judged; one that ran without the figure misses.
            if (reporter.ran(ratio.measured) && reporter.ran(ratio.baseline)) {
                ++missed;
                std::printf("%s against %s: no figure to compare MISSED\n",
                            qPrintable(named(ratio.measured, ratio.counter)),
                            qPrintable(named(ratio.baseline, baselineCounter)));
            }
            continue;
        }
        // Under a target of 1.3, 120 ms against 100 gives 1.2 and is met; 140 gives 1.4 and is
        // missed.
        const double times = *measured / *baseline;
        if (ratio.shownOnly) {
            std::printf("%s against %s: %.3f times (shown beside, no target)\n",
                        qPrintable(named(ratio.measured, ratio.counter)),
                        qPrintable(named(ratio.baseline, baselineCounter)), times);
            continue;
        }
        const bool within = times <= ratio.target;
        missed += within ? 0 : 1;
        std::printf("%s against %s: %.3f times (target at most %.2f) %s\n",
                    qPrintable(named(ratio.measured, ratio.counter)),
                    qPrintable(named(ratio.baseline, baselineCounter)), times, ratio.target,
                    within ? "met" : "MISSED");
    }
    for (const bench::Limit &limit : std::as_const(bench::limits())) {
        const auto measured = reporter.value(limit.measured, limit.counter);
        // Without a baseline zero is subtracted, so the measured figure is judged as it stands. A
        // real baseline may be zero here, as nothing is divided by it.
        const auto baseline =
            limit.baseline.isEmpty()
                ? std::optional(0.0)
                : reporter.value(limit.baseline,
                                 limit.baselineCounter.isEmpty() ? limit.counter : limit.baselineCounter);
        if (!measured || !baseline) {
            if (reporter.ran(limit.measured) && (limit.baseline.isEmpty() || reporter.ran(limit.baseline))) {
                ++missed;
                std::printf("%s: no figure MISSED\n", qPrintable(named(limit.measured, limit.counter)));
            }
            continue;
        }
        // A difference, not a ratio: 60 ms over a reply of 50 is 10, within a limit of 16.7.
        const double figure = *measured - *baseline;
        const bool within = figure <= limit.atMost;
        missed += within ? 0 : 1;
        if (limit.baseline.isEmpty())
            std::printf("%s: %.3f (target at most %.2f) %s\n",
                        qPrintable(named(limit.measured, limit.counter)), figure, limit.atMost,
                        within ? "met" : "MISSED");
        else
            std::printf("%s over %s: %+.3f (target at most %.2f) %s\n",
                        qPrintable(named(limit.measured, limit.counter)),
                        qPrintable(limit.baselineCounter.isEmpty()
                                       ? limit.baseline
                                       : named(limit.baseline, limit.baselineCounter)),
                        figure, limit.atMost, within ? "met" : "MISSED");
    }
    // The loops above pass over a case that left no figures, so a failure is counted here;
    // otherwise a run in which it broke could still exit with 0.
    for (const auto &[name, why] : reporter.failures.asKeyValueRange()) {
        ++missed;
        std::printf("%s failed: %s MISSED\n", qPrintable(name), qPrintable(why));
    }
    // Must come before main() returns, while the application object that the windows need is still
    // there.
    bench::app().end();
    benchmark::Shutdown();
    return missed == 0 ? 0 : 1;
}
