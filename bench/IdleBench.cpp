// The home tab left alone after start-up, and the discover tab with its header's carousel: which timers
// still fire. None may but a visible carousel's, whose turns (and the frames of its slide) are allowed; a
// carousel covered by a pushed screen fires nothing.
#include "Bench.h"

#include "foundation/widgets/ADScrollView.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QPointer>

#include <cstdio>
#include <cxxabi.h>
#include <memory>

namespace {

constexpr double idleSeconds = 12;

QString nameOf(const std::type_info &type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? QString(name.get()) : QString(type.name());
}

bool carouselShows()
{
    // The carousel declares no meta-object of its own, so findChildren<ADScrollView *>() would find
    // every widget.
    for (const QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
        if (dynamic_cast<const ADScrollView *>(widget) && widget->isVisible())
            return true;
    return false;
}

// Timers that Qt itself runs outside the app's clock, by the class that receives them.
class QtTimers : public QObject
{
public:
    QtTimers() { qApp->installEventFilter(this); }
    ~QtTimers() override { qApp->removeEventFilter(this); }
    QMap<QString, int> fired;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && !watched->inherits("QTimer"))
            ++fired[watched->metaObject()->className()];
        return false;
    }
};

// The firings of the app's timers and of Qt's own while the app is left alone for `seconds`.
struct Idle {
    QMap<QString, int> fired;
    QMap<QString, int> qtFired;
    int carousel = 0; // Of a carousel that showed meanwhile, and of its slides.
    int others = 0;
};

Idle idleFor(double seconds)
{
    Idle idle;
    shared<Clock>().watch([&](const std::type_info &type) {
        const QString name = nameOf(type);
        ++idle.fired[name];
        const bool carousel = name.contains("ADScrollView") || name.contains("ui::Animator");
        if (carousel && carouselShows())
            ++idle.carousel;
        else
            ++idle.others;
    });
    {
        const QtTimers qt;
        bench::pump(seconds);
        idle.qtFired = qt.fired;
    }
    shared<Clock>().watch({});
    return idle;
}

void report(benchmark::State &state, const char *what, const Idle &idle)
{
    for (auto each = idle.fired.cbegin(); each != idle.fired.cend(); ++each)
        std::printf("  %s, app timer: %4d × %s\n", what, each.value(), qPrintable(each.key().left(160)));
    for (auto each = idle.qtFired.cbegin(); each != idle.qtFired.cend(); ++each)
        std::printf("  %s, Qt timer: %4d × %s\n", what, each.value(), qPrintable(each.key()));
    state.counters["carousel_firings"] = idle.carousel;
    state.counters["other_firings"] = idle.others;
    state.counters["carousel_shows"] = carouselShows() ? 1 : 0;
}

ui::ViewController *homeScreen()
{
    ui::ViewController *top = ui::keyWindow().topViewController();
    if (!top || top->className() != "ReadController")
        qFatal("the home tab does not show");
    return top;
}

void IdleHome(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(3); // Start-up's own requests and prompts are over.
    homeScreen();
    for (auto _ : state)
        report(state, "idle home", idleFor(idleSeconds));
}

// The discover tab with its first page loaded, whose header holds the carousel of the page's banners.
ui::ViewController *discoverScreen()
{
    auto *tabs = dynamic_cast<ui::TabController *>(ui::keyWindow().rootViewController());
    if (!tabs || tabs->tabs().size() < 2)
        qFatal("the tab bar does not show");
    tabs->setSelectedIndex(1);
    bench::pump(3); // The page's request, its pictures and its first turn are over.
    ui::ViewController *top = ui::keyWindow().topViewController();
    if (!top || top->className() != "DiscoverNewController")
        qFatal("the discover tab does not show");
    if (!carouselShows())
        qFatal("the discover header shows no carousel");
    return top;
}

// The discover tab with its header's own carousel: it turns while it shows, and nothing fires while a
// pushed screen covers it.
void IdleDiscoverCarousel(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(1);
    ui::ViewController *discover = discoverScreen();
    for (auto _ : state) {
        const Idle shown = idleFor(idleSeconds);
        report(state, "discover with its carousel", shown);
        state.counters["shown_carousel_firings"] = shown.carousel;
        state.counters["shown_carousel_still"] = shown.carousel == 0 ? 1 : 0;

        discover->navigationController()->pushViewController(std::make_unique<ui::ViewController>(), false);
        bench::pump(1);
        const Idle covered = idleFor(idleSeconds);
        report(state, "discover with its carousel, covered", covered);
        int carouselFirings = 0;
        for (auto each = covered.fired.cbegin(); each != covered.fired.cend(); ++each)
            if (each.key().contains("ADScrollView"))
                carouselFirings += each.value();
        state.counters["covered_carousel_firings"] = carouselFirings;
        state.counters["covered_other_firings"] = covered.others - carouselFirings;
        state.counters["other_firings"] = shown.others;
        discover->navigationController()->popToRootViewController(false);
    }
    if (auto *tabs = dynamic_cast<ui::TabController *>(ui::keyWindow().rootViewController()))
        tabs->setSelectedIndex(0);
}

} // namespace

BENCHMARK(IdleHome)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(IdleDiscoverCarousel)->Iterations(1)->Unit(benchmark::kSecond);

[[maybe_unused]] static const bool idleLimit =
    bench::addLimit({.measured = "IdleHome/iterations:1", .counter = "other_firings", .atMost = 0});
[[maybe_unused]] static const bool shownLimits[] = {
    bench::addLimit(
        {.measured = "IdleDiscoverCarousel/iterations:1", .counter = "other_firings", .atMost = 0}),
    bench::addLimit(
        {.measured = "IdleDiscoverCarousel/iterations:1", .counter = "shown_carousel_still", .atMost = 0}),
    bench::addLimit({.measured = "IdleDiscoverCarousel/iterations:1",
                     .counter = "covered_carousel_firings",
                     .atMost = 0}),
    bench::addLimit(
        {.measured = "IdleDiscoverCarousel/iterations:1", .counter = "covered_other_firings", .atMost = 0}),
};
