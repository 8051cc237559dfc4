// A busy live room over the room's real channel, painted at pixel ratio 2 each frame. At 200 comments a
// second for 10 s a frame, with the comments that came in during it, must stay short, and a kept comment
// takes a few kilobytes. At 10,000 a second for 6 s, past the bound of the comments that the room keeps,
// the memory must stay where it was once the lists were full.
#include "Bench.h"
#include "Frames.h"

#include "live/MovieModel.h"
#include "live/pages/LiveCommentList.h"
#include "live/pages/MovieController.h"
#include "navigation/Router.h"
#include "platform/core/Environment.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"
#include "sandbox/core/Channel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QThread>

#include <malloc.h>

#include <algorithm>

namespace {

constexpr double frameMs = 1000.0 / 60;

const QString lines[] = {
    "老师讲得真好[鼓鼓掌]",
    "打卡",
    "学而时习之，不亦说乎。这一句我读了很多遍，今天才明白说的是温故知新的快乐[好喜欢]",
    "第一次来，打个招呼",
    "能再讲讲这一句吗？",
};

QString commentId(int i)
{
    return QString::number(10000 + i);
}

// The chat push of the i-th comment; `host` is the sandbox's address.
QJsonObject comment(const QString &host, int i)
{
    const int role = i % 10 == 0 ? 1 : i % 10 == 1 ? 2 : 3;
    const QJsonObject item{
        {"id", commentId(i)},
        {"user_id", QString::number(i % 12 + 1)},
        {"share_img", ""},
        {"live_id", "1"},
        {"avatar", QString("%1/pictures/avatar/%2.png").arg(host).arg(i % 24 + 1)},
        {"name", QString("读者%1").arg(i % 12 + 1)},
        {"content", lines[i % 5]},
        {"type", role},
        {"msg_type", 1},
        {"media", ""},
        {"media_time", ""},
        {"create_time", "2026-05-01 20:00:00"},
    };
    return {{"type", 50}, {"join_nums", 128 + i}, {"messages", QJsonArray{item}}};
}

double heapMegabytes()
{
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

MovieController *shownRoom()
{
    ui::ViewController *root = ui::keyWindow().rootViewController();
    return root ? root->descendantOrSelf<MovieController>() : nullptr;
}

MovieController *openRoom()
{
    bench::ensureLoggedIn();
    bench::pump(2);
    if (!shared<Router>().openClass("MovieController", "1"))
        qFatal("cannot open the live room");
    QElapsedTimer waited;
    waited.start();
    while (bench::backend().liveChannel().listeners("1") < 1 || !shownRoom() ||
           shownRoom()->comments().msgArray().isEmpty()) {
        if (waited.elapsed() > 10'000)
            qFatal("the live room did not join its channel");
        bench::pump(0.05);
    }
    bench::pump(1);
    return shownRoom();
}

void closeRoom()
{
    ui::keyWindow().goBack();
    bench::pump(1);
}

double percentile(std::vector<double> values, int percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

struct Run {
    std::vector<double> frames;   // Each frame, handling and painting, in milliseconds.
    std::vector<double> handling; // What the comments that came in cost of it, apart from painting.
    int arrived = 0;
    double seconds = 0;    // From the first frame to the last.
    bool followed = false; // The list came to its newest row.
};

// The channel sends `count` comments, `perSecond` of them a second. Each frame handles what has come in
// since the last one and paints the whole room; the rest of a 60 Hz frame the process sleeps, so that
// nothing is handled outside the frames that are timed. `arrivedSoFar` is told how many have come after
// each frame.
Run runComments(MovieController &room, int count, double perSecond,
                const std::function<void(int arrivedSoFar)> &arrivedSoFar = {})
{
    const QString lastId = commentId(count - 1);
    const QString before =
        room.comments().msgArray().isEmpty() ? QString() : room.comments().msgArray().last()->comment_id;
    // The room drew itself when it opened, at the window's pixel ratio. A phone's screen would have drawn
    // it at the frames' ratio, so it is drawn so once before the comments come: no frame then pays for
    // what a first drawing at another ratio makes (the poster scaled anew, the glyphs at that size).
    QImage frame = bench::pictureFor(room);
    {
        QPainter painter(&frame);
        room.render(&painter);
    }
    // Each comment is made as the channel sends it, so that the heap holds none that has not come yet.
    bench::backend().liveChannel().script(
        "1", count, [host = bench::backend().url("")](int i) { return comment(host, i); }, perSecond);
    Run run;
    QElapsedTimer clock;
    QElapsedTimer elapsed;
    elapsed.start();
    const bench::HeldRepaints held(room);
    const double patience = (count / perSecond + 5) * 1000;
    while (elapsed.elapsed() < patience) {
        clock.start();
        QCoreApplication::processEvents();
        run.handling.push_back(double(clock.nsecsElapsed()) / 1e6);
        QPainter painter(&frame);
        room.render(&painter);
        painter.end();
        const double spent = double(clock.nsecsElapsed()) / 1e6;
        run.frames.push_back(spent);
        const QString newest =
            room.comments().msgArray().isEmpty() ? QString() : room.comments().msgArray().last()->comment_id;
        if (newest != before) {
            // The scripted comments' ids count up from 10000.
            run.arrived = newest.toInt() - 10000 + 1;
            if (arrivedSoFar)
                arrivedSoFar(run.arrived);
        }
        if (newest == lastId)
            break;
        const double rest = frameMs - spent;
        if (rest > 0)
            QThread::usleep((unsigned long)(rest * 1000));
    }
    run.seconds = double(elapsed.elapsed()) / 1000;
    // What the frames showed is what a reader sees: the list ends at its newest row once its last move ends.
    bench::pump(0.3);
    const ui::TableView &table = *room.comments().table();
    run.followed = table.contentOffset().y() >= table.contentSize().height() - table.height() - 1;
    return run;
}

void reportFrames(benchmark::State &state, const Run &run)
{
    state.counters["frames"] = double(run.frames.size());
    state.counters["comments"] = run.arrived;
    state.counters["p50_ms"] = percentile(run.frames, 50);
    state.counters["p99_ms"] = percentile(run.frames, 99);
    state.counters["handling_p99_ms"] = percentile(run.handling, 99);
}

// 200 a second for 10 s: fewer than the room keeps, so each one stays and its memory counts.
void LiveComments(benchmark::State &state)
{
    MovieController *room = openRoom();
    for (auto _ : state) {
        const double heapBefore = heapMegabytes();
        const Run run = runComments(*room, 200 * 10, 200);
        if (run.arrived != 200 * 10) {
            state.SkipWithError(qPrintable(QString("%1 of the 2000 comments came").arg(run.arrived)));
            break;
        }
        if (!run.followed) {
            state.SkipWithError("the list did not come to its newest comment");
            break;
        }
        reportFrames(state, run);
        const double growth = heapMegabytes() - heapBefore;
        state.counters["heap_growth_mb"] = growth;
        state.counters["kb_per_comment"] = run.arrived > 0 ? growth * 1024 / run.arrived : 0;
    }
    closeRoom();
}

// 10,000 a second for 6 s, sixty thousand comments: the whole list is full after a few thousand, the hosts'
// and sharers' (a fifth of them) after some 25,000. The memory from 30,000 on is what the room takes past
// its bound.
void LiveCommentsFlood(benchmark::State &state)
{
    constexpr int perSecond = 10000;
    constexpr int count = perSecond * 6;
    constexpr int full = 30000;
    MovieController *room = openRoom();
    for (auto _ : state) {
        const double heapBefore = heapMegabytes();
        double heapWhenFull = -1;
        const Run run = runComments(*room, count, perSecond, [&](int arrived) {
            if (heapWhenFull < 0 && arrived >= full)
                heapWhenFull = heapMegabytes();
        });
        reportFrames(state, run);
        const double heapAfter = heapMegabytes();
        state.counters["kept"] = double(room->comments().msgArray().size());
        state.counters["kept_hosts"] = double(room->comments().hostMsgArray().size());
        state.counters["heap_when_full_mb"] = heapWhenFull - heapBefore;
        state.counters["past_bound_mb"] = heapAfter - heapWhenFull;
        state.counters["seconds"] = run.seconds;
    }
    closeRoom();
}

} // namespace

BENCHMARK(LiveComments)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(LiveCommentsFlood)->Iterations(1)->Unit(benchmark::kSecond);

[[maybe_unused]] static const bool liveFrameP99 =
    bench::addLimit({.measured = "LiveComments/iterations:1", .counter = "p99_ms", .atMost = 8});
[[maybe_unused]] static const bool liveMemory =
    bench::addLimit({.measured = "LiveComments/iterations:1", .counter = "kb_per_comment", .atMost = 8});
// Two batches of dropped comments, one of each list, are some 4 MB: the memory past the bound moves within
// them and does not follow the number of comments.
[[maybe_unused]] static const bool liveBound =
    bench::addLimit({.measured = "LiveCommentsFlood/iterations:1", .counter = "past_bound_mb", .atMost = 4});
