// A reader's profile page as it scrolls at pixel ratio 2: the page's table, scrolled past its cover so
// that the tabs' header is at the top, holds the paged lists, whose notes list scrolls inside it. A frame
// at 1,000 notes must cost about what one at 100 does.
#include "Bench.h"
#include "Frames.h"
#include "Notes.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "me/space/OtherUserController.h"
#include "navigation/Router.h"
#include "navigation/Routes.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

OtherUserController *shownProfile()
{
    ui::ViewController *root = ui::keyWindow().rootViewController();
    return root ? root->descendantOrSelf<OtherUserController>() : nullptr;
}

void ProfileFrame(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(1);
    openRoute(route::OtherUser{.id = "2"});
    QElapsedTimer waited;
    waited.start();
    while (!shownProfile() || shownProfile()->noteView()->notes().isEmpty()) {
        if (waited.elapsed() > 10'000)
            qFatal("the profile page showed no notes");
        bench::pump(0.05);
    }
    bench::pump(1);
    OtherUserController *page = shownProfile();
    NoteListTableView *notes = page->noteView();
    const int count = int(state.range(0));
    notes->notes().clear();
    for (int i = 0; i < count; ++i)
        notes->notes().append(bench::makeNote(i));
    notes->reloadData();
    ui::TableView *outer = page->tableView();
    outer->setContentOffset({0, std::max(0.0, outer->contentSize().height() - outer->height())});
    QCoreApplication::processEvents();

    bench::timeScrollFrames(state, *notes, count, *page);
    state.counters["notes"] = double(notes->notes().size());
    ui::keyWindow().goBack();
    bench::pump(1);
}

} // namespace

BENCHMARK(ProfileFrame)->Arg(100)->Arg(1'000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool profileRatio =
    bench::addRatio({.measured = "ProfileFrame/1000", .baseline = "ProfileFrame/100", .target = 1.2});
[[maybe_unused]] static const bool profileP99 =
    bench::addLimit({.measured = "ProfileFrame/1000", .counter = "p99_ms", .atMost = 8});
