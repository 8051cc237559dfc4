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
#include <vector>

namespace {

OtherUserController *shownProfile()
{
    ui::ViewController *root = ui::keyWindow().rootViewController();
    return root ? root->descendantOrSelf<OtherUserController>() : nullptr;
}

// The page's notes list holds 100 notes and 1,000 by turns.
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
    ui::TableView *outer = page->tableView();
    std::vector<bench::ScrollSide> sides;
    for (const int rows : {100, 1'000}) {
        QList<NotePointer> made;
        for (int i = 0; i < rows; ++i)
            made.append(bench::makeNote(i));
        sides.push_back(
            {.list = notes, .shown = page, .rows = rows, .show = [notes, outer, made] {
                 notes->notes() = made;
                 notes->reloadData();
                 outer->setContentOffset({0, std::max(0.0, outer->contentSize().height() - outer->height())});
             }});
    }
    bench::timeAlternatingScrollFrames(state, std::move(sides));
    ui::keyWindow().goBack();
    bench::pump(1);
}

} // namespace

// 250 frames of each list, 25 at a time by turns.
BENCHMARK(ProfileFrame)->Iterations(bench::framesEach * 2)->Unit(benchmark::kMicrosecond);

// A frame at 1,000 notes against one at 100, at their medians; the 99th percentile is of the frames at
// 1,000 notes.
[[maybe_unused]] static const bool profileScaling =
    bench::addLimit({.measured = "ProfileFrame/iterations:500", .counter = "scaling", .atMost = 1.2});
[[maybe_unused]] static const bool profileP99 =
    bench::addLimit({.measured = "ProfileFrame/iterations:500", .counter = "p99_ms", .atMost = 8});
