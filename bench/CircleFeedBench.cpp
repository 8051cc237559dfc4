// The circle's feed as it scrolls at pixel ratio 2 while pictures arrive from a local sandbox: a frame of a
// long feed must cost about what one of a short feed does, and adding a page must stay cheap.
#include "Bench.h"
#include "Frames.h"
#include "Notes.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/widgets/lists/Pager.h"
#include "platform/ui/Window.h"

#include <vector>

namespace {

NoteListTableView *makeFeed(int notes)
{
    auto *feed = ui::keyWindow().add<NoteListTableView>(ui::screenBounds());
    for (int i = 0; i < notes; ++i)
        feed->notes().append(bench::makeNote(i));
    feed->reloadData();
    return feed;
}

// A feed of 100 notes and one of 10,000 by turns, the one on top of the other.
void FeedFrame(benchmark::State &state)
{
    bench::ensureApp();
    std::vector<NoteListTableView *> feeds;
    std::vector<bench::ScrollSide> sides;
    for (const int notes : {100, 10'000}) {
        NoteListTableView *feed = makeFeed(notes);
        feeds.push_back(feed);
        sides.push_back({.list = feed, .shown = feed, .rows = notes, .show = [feed] { feed->raise(); }});
    }
    bench::timeAlternatingScrollFrames(state, std::move(sides));
    for (NoteListTableView *feed : feeds)
        feed->removeFromSuperview();
}

// One more page of ten notes at the end of a long feed, handed to the feed's pager as a reply is, and
// shown at once.
void FeedAddPage(benchmark::State &state)
{
    bench::ensureApp();
    NoteListTableView *feed = makeFeed(int(state.range(0)));
    Owner owner;
    Pager pager;
    pager.attach(feed, {.fullPage = 10}, {&owner, [] {}});
    pager.refresh();
    pager.accept(feed->notes().size());
    feed->setContentOffset({0, feed->rectForRow({0, int(state.range(0)) - 3}).top()});
    int next = int(state.range(0));
    bench::timeFrames(state, *feed, [&] {
        pager.loadMore();
        for (int i = 0; i < 10; ++i)
            feed->notes().append(bench::makeNote(next++));
        pager.accept(10);
    });
    feed->removeFromSuperview();
}

} // namespace

BENCHMARK(FeedFrame)->Iterations(bench::framesEach * 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(FeedAddPage)->Arg(10'000)->Iterations(50)->Unit(benchmark::kMicrosecond);

// A frame at 10,000 notes against one at 100, at their medians: a frame in which a picture came in
// counts in the 99th percentile's check.
[[maybe_unused]] static const bool frameScaling =
    bench::addLimit({.measured = "FeedFrame/iterations:500", .counter = "scaling", .atMost = 1.2});
[[maybe_unused]] static const bool pageRatio = bench::addRatio({.measured = "FeedAddPage/10000/iterations:50",
                                                                .baseline = "FeedFrame/iterations:500",
                                                                .target = 2,
                                                                .counter = "p50_ms"});
[[maybe_unused]] static const bool frameP99 =
    bench::addLimit({.measured = "FeedFrame/iterations:500", .counter = "p99_ms", .atMost = 8});
