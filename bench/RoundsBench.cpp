// Opening and closing a pack and a note, over and over, as a reader does all day: the memory that the app
// holds after 200 rounds against after 20.
#include "Bench.h"
#include "Child.h"

#include "navigation/Router.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/HttpClient.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <malloc.h>

namespace {

// Handles events until no request is pending, moving the clock on so that every transition ends.
void settle()
{
    QElapsedTimer waited;
    waited.start();
    do {
        for (int step = 0; step < 4; ++step) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            shared<Clock>().advance(0.25);
        }
    } while (!shared<HttpClient>().isIdle() && waited.elapsed() < 5000);
    QCoreApplication::processEvents();
    // Outside a running event loop, what was handed to deleteLater() waits for this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString firstId(const QString &sql)
{
    const QJsonArray rows = bench::backend().query(sql);
    if (rows.isEmpty())
        qFatal("the sandbox has no row for %s", qPrintable(sql));
    return rows.first().toObject().begin().value().toString();
}

void openAndClose(const QString &className, const QString &id)
{
    if (!shared<Router>().openClass(className, id))
        qFatal("cannot open %s %s", qPrintable(className), qPrintable(id));
    settle();
    ui::keyWindow().goBack();
    settle();
}

// What the process holds itself, once the allocator has handed back what it can: its anonymous memory.
// The proportional size would also count its share of the libraries that it maps, which moves with
// every other process on the machine that maps them too (tens of megabytes, either way, when a web
// engine starts or ends elsewhere); it is shown beside.
struct Held {
    double anonymous;
    double pss;
    // What the program has allocated and not freed, whatever the allocator keeps besides.
    double inUse;
};

Held held()
{
    settle();
    // The sandbox runs in this process and keeps every request that it was sent, for the tests to look at;
    // that is not the app's memory.
    bench::backend().forgetRequests();
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return {bench::ownAnonymousMegabytes(), bench::ownPssMegabytes(),
            double(heap.uordblks + heap.hblkhd) / (1024 * 1024)};
}

void PackAndNoteRounds(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(3); // What earlier cases began, such as a lesson's copy being fetched, ends first.
    const QString pack = firstId("SELECT id FROM packs ORDER BY id LIMIT 1");
    const QString note = firstId("SELECT id FROM notes ORDER BY id LIMIT 1");
    for (auto _ : state) {
        Held after20{};
        for (int round = 1; round <= 200; ++round) {
            openAndClose("BookPackController", pack);
            openAndClose("NoteDetailController", note);
            if (round == 20) {
                after20 = held();
                state.counters["widgets_after_20"] = double(QApplication::allWidgets().size());
            }
        }
        const Held after200 = held();
        state.counters["widgets_after_200"] = double(QApplication::allWidgets().size());
        state.counters["anon_after_20_mb"] = after20.anonymous;
        state.counters["anon_after_200_mb"] = after200.anonymous;
        state.counters["growth_mb"] = after200.anonymous - after20.anonymous;
        state.counters["pss_growth_mb"] = after200.pss - after20.pss;
        state.counters["in_use_growth_mb"] = after200.inUse - after20.inUse;
    }
}

} // namespace

BENCHMARK(PackAndNoteRounds)->Iterations(1)->Unit(benchmark::kSecond);

[[maybe_unused]] static const bool roundsLimit =
    bench::addLimit({.measured = "PackAndNoteRounds/iterations:1", .counter = "growth_mb", .atMost = 10});
