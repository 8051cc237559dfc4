// The circle's feed as it scrolls at pixel ratio 2 while pictures arrive from a local sandbox: a frame of a
// long feed must cost about what one of a short feed does, and adding a page must stay cheap.
#include "Bench.h"
#include "Frames.h"
#include "Notes.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/widgets/lists/Pager.h"
#include "platform/ui/Window.h"

#include <memory>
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

// One more page of ten notes at the end of a feed, handed to the feed's pager as a reply is, and shown at
// once: at the end of a feed of 100 notes and of one of 10,000 by turns, five pages each, 250 pages of each
// in all; each turn begins at the feed's first length.
struct PagedFeed {
    explicit PagedFeed(int notes) : feed(makeFeed(notes)), first(notes), next(notes)
    {
        pager.attach(feed, {.fullPage = 10}, {&owner, [] {}});
        pager.refresh();
        pager.accept(feed->notes().size());
        feed->setContentOffset({0, feed->rectForRow({0, notes - 3}).top()});
    }
    PagedFeed(const PagedFeed &) = delete;
    PagedFeed &operator=(const PagedFeed &) = delete;
    ~PagedFeed() { feed->removeFromSuperview(); }

    // Untimed, at the start of each turn: the feed as long as it began.
    void trim()
    {
        feed->notes().resize(first);
        feed->reloadData();
        feed->setContentOffset({0, feed->rectForRow({0, first - 3}).top()});
    }

    void addPage()
    {
        pager.loadMore();
        for (int i = 0; i < 10; ++i)
            feed->notes().append(bench::makeNote(next++));
        pager.accept(10);
    }

    NoteListTableView *feed;
    Owner owner;
    Pager pager;
    int first;
    int next;
};

void FeedAddPage(benchmark::State &state)
{
    bench::ensureApp();
    std::vector<std::unique_ptr<PagedFeed>> feeds;
    std::vector<bench::FrameSide> sides;
    for (const int notes : {100, 10'000}) {
        PagedFeed &each = *feeds.emplace_back(std::make_unique<PagedFeed>(notes));
        sides.push_back({.shown = each.feed,
                         .show =
                             [&each] {
                                 each.trim();
                                 each.feed->raise();
                             },
                         .change = [&each] { each.addPage(); }});
    }
    bench::timeAlternatingFrames(state, std::move(sides), 5);
}

} // namespace

BENCHMARK(FeedFrame)->Iterations(bench::framesEach * 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(FeedAddPage)->Iterations(bench::framesEach * 2)->Unit(benchmark::kMicrosecond);

// A frame at 10,000 notes against one at 100, at their medians: a frame in which a picture came in
// counts in the 99th percentile's check.
[[maybe_unused]] static const bool frameScaling =
    bench::addLimit({.measured = "FeedFrame/iterations:500", .counter = "scaling", .atMost = 1.2});
// A page at the end of 10,000 notes against one at the end of 100, at their medians; and at its 99th
// percentile within one frame at 60 Hz, as a tab switch is: the page comes once as the reader reaches the
// end, where the frames of a scroll have 8 ms each.
[[maybe_unused]] static const bool pageScaling =
    bench::addLimit({.measured = "FeedAddPage/iterations:500", .counter = "scaling", .atMost = 1.2});
[[maybe_unused]] static const bool pageP99 =
    bench::addLimit({.measured = "FeedAddPage/iterations:500", .counter = "p99_ms", .atMost = 1000.0 / 60});
[[maybe_unused]] static const bool frameP99 =
    bench::addLimit({.measured = "FeedFrame/iterations:500", .counter = "p99_ms", .atMost = 8});
