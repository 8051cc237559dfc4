// A search as a person makes it: from the search key to the end of the paint pass that first shows the
// found rows, against the sandbox's reply time alone, the same request made without a screen.
#include "Bench.h"

#include "navigation/Router.h"
#include "navigation/Routes.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "writing/search/ResultTableView.h"
#include "writing/search/SearchController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace {

// Names of readers and the notes' text of the sandbox both hold it.
const QString keyword = "读";

SearchController *shownSearch()
{
    return dynamic_cast<SearchController *>(ui::keyWindow().topViewController());
}

void SearchReply(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(1);
    for (auto _ : state) {
        Owner owner;
        bool found = false;
        QElapsedTimer clock;
        clock.start();
        NetWorkTools::postRequest(
            "search/data", {{"keyword", keyword}},
            {&owner, [&found](const Value &reply) { found = !reply["data"]["note"].list().isEmpty(); }});
        while (!found && clock.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!found) {
            state.SkipWithError("the sandbox found nothing");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        bench::pump(0.05);
    }
}

void SearchToRows(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(1);
    openRoute(route::Search{});
    bench::pump(1);
    SearchController *search = shownSearch();
    if (!search)
        qFatal("the search does not show");
    ResultTableView *rows = search->resultView();
    for (auto _ : state) {
        rows->setData(Dict{}); // Nothing found yet, as before a first search.
        bench::pump(0.05);
        const double seconds = bench::secondsToPaint(
            [&] {
                search->searchBar()->setText(keyword);
                search->searchAction();
            },
            [rows](const QWidget *painted) {
                return !rows->isEmpty() && (painted == rows || rows->isAncestorOf(painted));
            });
        if (seconds < 0) {
            state.SkipWithError("the found rows were not painted");
            break;
        }
        state.SetIterationTime(seconds);
    }
    search->cancelAction();
    bench::pump(1);
}

} // namespace

BENCHMARK(SearchReply)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchToRows)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool searchOverReply =
    bench::addLimit({.measured = "SearchToRows/iterations:20/manual_time",
                     .counter = {},
                     .atMost = 16.7,
                     .baseline = "SearchReply/iterations:20/manual_time"});
