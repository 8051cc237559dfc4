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
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

namespace {

OtherUserController *shownProfile()
{
    ui::ViewController *root = ui::keyWindow().rootViewController();
    return root ? root->descendantOrSelf<OtherUserController>() : nullptr;
}

// The two lists take turns, a block of frames each, so that whatever else the machine does at one moment
// weighs on both alike: run one after the other, their medians differed by up to a third either way.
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

    struct Side {
        int rows;
        QList<NotePointer> notes;
        double base = 0;
        double span = 0;
        double offset = 0;
        double step = 9;
        std::vector<double> ms;
    };
    std::array<Side, 2> sides{Side{.rows = 100}, Side{.rows = 1'000}};
    for (Side &side : sides)
        for (int i = 0; i < side.rows; ++i)
            side.notes.append(bench::makeNote(i));
    const auto show = [&](Side &side) {
        notes->notes() = side.notes;
        notes->reloadData();
        outer->setContentOffset({0, std::max(0.0, outer->contentSize().height() - outer->height())});
        const int first = side.rows > 100 ? side.rows / 2 : 0;
        side.base = notes->rectForRow({0, first}).top();
        side.span = notes->rectForRow({0, first + 59}).bottom() - side.base - notes->height();
        notes->setContentOffset({0, side.base + side.offset});
        QCoreApplication::processEvents();
    };

    constexpr int block = 25;
    constexpr double ratio = 2;
    QImage frame((page->size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    QElapsedTimer clock;
    int count = 0;
    for (auto _ : state) {
        Side &side = sides[(count / block) % 2];
        if (count++ % block == 0) {
            state.PauseTiming();
            show(side);
            state.ResumeTiming();
        }
        clock.start();
        side.offset += side.step;
        if (side.offset > side.span || side.offset < 0) {
            side.step = -side.step;
            side.offset += 2 * side.step;
        }
        notes->setContentOffset({0, side.base + side.offset});
        QCoreApplication::processEvents(); // Pictures that have come in are set.
        QPainter painter(&frame);
        page->render(&painter);
        painter.end();
        side.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const auto median = [](std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[ms.size() / 2];
    };
    const double at100 = median(sides[0].ms);
    const double at1000 = median(sides[1].ms);
    state.counters["p50_100_ms"] = at100;
    state.counters["p50_1000_ms"] = at1000;
    state.counters["scaling"] = at100 > 0 ? at1000 / at100 : 0;
    bench::reportPercentiles(state, sides[1].ms);
    ui::keyWindow().goBack();
    bench::pump(1);
}

} // namespace

// At least 400 frames, 200 of each list.
BENCHMARK(ProfileFrame)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// A frame at 1,000 notes against one at 100, at their medians; the 99th percentile is of the frames at
// 1,000 notes.
[[maybe_unused]] static const bool profileScaling =
    bench::addLimit({.measured = "ProfileFrame/min_time:1.000", .counter = "scaling", .atMost = 1.2});
[[maybe_unused]] static const bool profileP99 =
    bench::addLimit({.measured = "ProfileFrame/min_time:1.000", .counter = "p99_ms", .atMost = 8});
