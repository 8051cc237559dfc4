// tavro-bench: each case file registers its benchmarks and ratios; this runs them in one process.
#include "Bench.h"

#include "platform/core/Environment.h"
#include "platform/core/Process.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {
namespace {

struct App {
    QTemporaryDir folder;
    std::unique_ptr<Environment> environment;
};

App &app()
{
    static App app;
    return app;
}

QList<Ratio> &ratios()
{
    static QList<Ratio> ratios;
    return ratios;
}

// Keeps each run's time as well as printing it.
class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedRealTime();
    }

    QMap<QString, double> times;
};

} // namespace

void ensureApp()
{
    App &each = app();
    if (each.environment)
        return;
    QString problem;
    const auto deployment = Deployment::fromValue(Dict{{"api_host", "http://127.0.0.1:1"},
                                                       {"signing_salt", "salt"},
                                                       {"login_suffix", "suffix"},
                                                       {"app_version", "1.0.0"}},
                                                  problem);
    const Profile profile = Profile::inFolder(each.folder.filePath("profile"));
    if (!deployment || !profile.prepare(problem))
        qFatal("%s", qPrintable(problem));
    each.environment = std::make_unique<Environment>(*deployment, profile);
    ui::keyWindow().makeVisible();
}

bool addRatio(const Ratio &ratio)
{
    ratios().append(ratio);
    return true;
}

} // namespace bench

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    prepareProcess(Output::Offscreen);
    const QApplication application(argc, argv);

    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    int missed = 0;
    for (const bench::Ratio &ratio : std::as_const(bench::ratios())) {
        const double measured = reporter.times.value(ratio.measured, -1);
        const double baseline = reporter.times.value(ratio.baseline, -1);
        if (measured < 0 || baseline <= 0)
            continue; // Not run this time, as with a filter.
        const double times = measured / baseline;
        const bool within = times <= ratio.target;
        missed += within ? 0 : 1;
        std::printf("%s against %s: %.3f times (target at most %.2f) %s\n", qPrintable(ratio.measured),
                    qPrintable(ratio.baseline), times, ratio.target, within ? "met" : "MISSED");
    }
    bench::app().environment.reset();
    benchmark::Shutdown();
    return missed == 0 ? 0 : 1;
}
