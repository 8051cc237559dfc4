// The tabs of the logged-in app: the discover tab's first screen shown from its stored reply to painted,
// beside the home tab's shown the same way, and a switch from one tab to the other as the bar's tap makes
// it. Both are timed to the end of the paint pass of the new top screen, as the app's paint trace tells it.
#include "Bench.h"

#include "foundation/Notifications.h"
#include "navigation/Router.h"
#include "navigation/Routes.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabController.h"
#include "platform/ui/Window.h"
#include "services/storage/CacheManage.h"

#include <QFile>

namespace {

constexpr int home = 0;
constexpr int discover = 1;
const QString homeScreen = "ReadController";
const QString discoverScreen = "DiscoverNewController";

ui::TabController &tabs()
{
    auto *tabs = dynamic_cast<ui::TabController *>(ui::keyWindow().rootViewController());
    if (!tabs || tabs->tabs().size() < 2)
        qFatal("the tab bar does not show");
    return *tabs;
}

// What a tap on the bar's button posts.
void choose(int index)
{
    NotificationCenter::post(notice::EventRootTabBar, {.object = QString::number(index)});
}

// Logged in, with the discover tab shown once so that its first page's reply is stored, and the home tab
// showing again.
void prepareTabs()
{
    static bool prepared = false;
    bench::ensureLoggedIn();
    if (prepared)
        return;
    bench::pump(2);
    if (bench::secondsToPaint([] { choose(discover); }, discoverScreen) < 0)
        qFatal("the discover tab was not painted");
    bench::pump(3); // Its reply comes in and is stored.
    if (CacheManage::discoverResponse().isNull() || !QFile::exists(CacheManage::homeReadingPath()))
        qFatal("the tabs stored no reply to show from");
    if (bench::secondsToPaint([] { choose(home); }, homeScreen) < 0)
        qFatal("the home tab was not painted");
    bench::pump(1);
    prepared = true;
}

// A tab's first screen made anew and shown over the home tab, without animation, so that it loads
// from the reply that its tab stored: from the push to its first paint.
template <class Route>
void FromCache(benchmark::State &state)
{
    const QString name = Route::screen.className;
    prepareTabs();
    ui::NavigationController *stack = tabs().selectedViewController();
    std::vector<double> ms;
    for (auto _ : state) {
        const double seconds = bench::secondsToPaint(
            [&] { stack->pushViewController(shared<Router>().make(Route{}), false); }, name);
        if (seconds < 0) {
            state.SkipWithError(qPrintable(name + " was not painted"));
            break;
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        stack->popToRootViewController(false);
        bench::pump(0.3); // Its request comes back and the screen goes, between the timed runs.
    }
    bench::reportPercentiles(state, ms);
}

void HomeFromCache(benchmark::State &state)
{
    FromCache<route::Read>(state);
}

void DiscoverFromCache(benchmark::State &state)
{
    FromCache<route::Discover>(state);
}

// Both tabs loaded: each run taps the other one, to its first screen painted.
void TabSwitch(benchmark::State &state)
{
    prepareTabs();
    std::vector<double> ms;
    int next = discover;
    for (auto _ : state) {
        const double seconds =
            bench::secondsToPaint([next] { choose(next); }, next == home ? homeScreen : discoverScreen);
        if (seconds < 0) {
            state.SkipWithError("the chosen tab was not painted");
            break;
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        next = next == home ? discover : home;
        bench::pump(0.05);
    }
    if (tabs().selectedIndex() != home)
        choose(home);
    bench::pump(0.5);
    bench::reportPercentiles(state, ms);
}

} // namespace

BENCHMARK(HomeFromCache)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DiscoverFromCache)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TabSwitch)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool discoverRatio =
    bench::addRatio({.measured = "DiscoverFromCache/iterations:20/manual_time",
                     .baseline = "HomeFromCache/iterations:20/manual_time",
                     .target = 1.5});
[[maybe_unused]] static const bool switchP99 = bench::addLimit(
    {.measured = "TabSwitch/iterations:40/manual_time", .counter = "p99_ms", .atMost = 1000.0 / 60});
