// A busy live room: 200 comments a second for 10 s over the room's real channel, while the room is painted
// at pixel ratio 2 each frame. A frame, with the comments that came in during it, must stay short, and the
// memory that the comments take must follow their number, a few kilobytes each.
#include "Bench.h"

#include "live/pages/MovieController.h"
#include "navigation/Router.h"
#include "platform/core/Environment.h"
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

constexpr int perSecond = 200;
constexpr int seconds = 10;
constexpr double frameMs = 1000.0 / 60;

const QString lines[] = {
    "老师讲得真好[鼓鼓掌]",
    "打卡",
    "学而时习之，不亦说乎。这一句我读了很多遍，今天才明白说的是温故知新的快乐[好喜欢]",
    "第一次来，打个招呼",
    "能再讲讲这一句吗？",
};

QList<QJsonObject> comments(int count)
{
    QList<QJsonObject> envelopes;
    for (int i = 0; i < count; ++i) {
        const int role = i % 10 == 0 ? 1 : i % 10 == 1 ? 2 : 3;
        const QJsonObject item{
            {"id", QString::number(10000 + i)},
            {"user_id", QString::number(i % 12 + 1)},
            {"share_img", ""},
            {"live_id", "1"},
            {"avatar", bench::backend().url(QString("/pictures/avatar/%1.png").arg(i % 24 + 1))},
            {"name", QString("读者%1").arg(i % 12 + 1)},
            {"content", lines[i % 5]},
            {"type", role},
            {"msg_type", 1},
            {"media", ""},
            {"media_time", ""},
            {"create_time", "2026-05-01 20:00:00"},
        };
        envelopes.append({{"type", 50}, {"join_nums", 128 + i}, {"messages", QJsonArray{item}}});
    }
    return envelopes;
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

void LiveComments(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(2);
    if (!shared<Router>().openClass("MovieController", "1"))
        qFatal("cannot open the live room");
    QElapsedTimer waited;
    waited.start();
    while (bench::backend().liveChannel().listeners("1") < 1 || !shownRoom() ||
           shownRoom()->msgArray().isEmpty()) {
        if (waited.elapsed() > 10'000)
            qFatal("the live room did not join its channel");
        bench::pump(0.05);
    }
    MovieController *room = shownRoom();
    bench::pump(1);
    const int before = int(room->msgArray().size());
    const int count = perSecond * seconds;

    for (auto _ : state) {
        const double heapBefore = heapMegabytes();
        bench::backend().liveChannel().script("1", comments(count), perSecond);
        QImage frame((room->size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(2);
        std::vector<double> ms;
        std::vector<double> handling;
        QElapsedTimer clock;
        QElapsedTimer run;
        run.start();
        while (room->msgArray().size() < before + count && run.elapsed() < (seconds + 5) * 1000) {
            clock.start();
            QCoreApplication::processEvents();
            handling.push_back(double(clock.nsecsElapsed()) / 1e6);
            QPainter painter(&frame);
            room->render(&painter);
            painter.end();
            const double spent = double(clock.nsecsElapsed()) / 1e6;
            ms.push_back(spent);
            // The rest of the frame is idle: what the channel sends meanwhile waits for the next frame,
            // which handles it all before it paints.
            const double rest = frameMs - spent;
            if (rest > 0)
                QThread::usleep((unsigned long)(rest * 1000));
        }
        std::sort(ms.begin(), ms.end());
        std::sort(handling.begin(), handling.end());
        // What the comments that came in cost, apart from painting.
        state.counters["handling_p99_ms"] =
            handling.empty() ? 0 : handling[std::min(handling.size() - 1, handling.size() * 99 / 100)];
        const int arrived = int(room->msgArray().size()) - before;
        const double growth = heapMegabytes() - heapBefore;
        state.counters["frames"] = double(ms.size());
        state.counters["comments"] = arrived;
        state.counters["p50_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
        state.counters["p99_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["heap_growth_mb"] = growth;
        state.counters["kb_per_comment"] = arrived > 0 ? growth * 1024 / arrived : 0;
    }
    ui::keyWindow().goBack();
    bench::pump(1);
}

} // namespace

BENCHMARK(LiveComments)->Iterations(1)->Unit(benchmark::kSecond);

[[maybe_unused]] static const bool liveFrameP99 =
    bench::addLimit({.measured = "LiveComments/iterations:1", .counter = "p99_ms", .atMost = 8});
[[maybe_unused]] static const bool liveMemory =
    bench::addLimit({.measured = "LiveComments/iterations:1", .counter = "kb_per_comment", .atMost = 8});
