// The home tab left alone after start-up: which timers still fire. None may but a visible carousel's, whose
// turns (and the frames of its slide) are allowed.
#include "Bench.h"

#include "foundation/widgets/ADScrollView.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>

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
    for (const ADScrollView *carousel : ui::keyWindow().findChildren<ADScrollView *>())
        if (carousel->isVisible())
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

void IdleHome(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(3); // Start-up's own requests and prompts are over.
    for (auto _ : state) {
        QMap<QString, int> fired;
        int allowed = 0;
        int others = 0;
        shared<Clock>().watch([&](const std::type_info &type) {
            const QString name = nameOf(type);
            ++fired[name];
            const bool carousel = name.contains("ADScrollView") || name.contains("ui::Animator");
            if (carousel && carouselShows())
                ++allowed;
            else
                ++others;
        });
        const QtTimers qt;
        bench::pump(idleSeconds);
        shared<Clock>().watch({});
        for (auto each = fired.cbegin(); each != fired.cend(); ++each)
            std::printf("  idle home, app timer: %4d × %s\n", each.value(), qPrintable(each.key().left(160)));
        for (auto each = qt.fired.cbegin(); each != qt.fired.cend(); ++each)
            std::printf("  idle home, Qt timer: %4d × %s\n", each.value(), qPrintable(each.key()));
        state.counters["carousel_firings"] = allowed;
        state.counters["other_firings"] = others;
        state.counters["carousel_shows"] = carouselShows() ? 1 : 0;
    }
}

} // namespace

BENCHMARK(IdleHome)->Iterations(1)->Unit(benchmark::kSecond);

[[maybe_unused]] static const bool idleLimit =
    bench::addLimit({.measured = "IdleHome/iterations:1", .counter = "other_firings", .atMost = 0});
